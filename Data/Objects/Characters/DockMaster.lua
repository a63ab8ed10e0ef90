-- The harbour's dock master: he registers the ship in the dock and lets the player manage
-- the ships kept at the docks. The HUD's dock master arrow finds him by his name.
dofile("../Data/Objects/Characters/TownsfolkBody.lua")
controller = "../Data/Objects/Characters/Controllers/StandAndLookController.lua"
name = "DockMaster"
CharacterName = "Dock Master"
hairColour = {0.8, 0.8, 0.8, 1}
-- He does not fall: the town cannot do without him.
invulnerable = true
conversations =
{
    { name = "DockMasterGreeting", weight = 1 },
}
