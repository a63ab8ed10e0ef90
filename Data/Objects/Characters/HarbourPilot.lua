-- The harbour's pilot: his tug lies at the jetty, in need of mending. He offers the job
-- ("Chapter1Quest1"), waits at the tug's panel while it is under way, and talks of the
-- sky once it is done.
dofile("../Data/Objects/Characters/TownsfolkBody.lua")
controller = "../Data/Objects/Characters/Controllers/HarbourPilotController.lua"
name = "Pilot"
CharacterName = "Pilot"
hairColour = {0.35, 0.2, 0.1, 1}
invulnerable = true
conversations =
{
    { name = "PilotOffer", weight = 1 },
}
