-- The harbour's old lamplighter: he talks, welcomes newcomers, and keeps the temple's old
-- word (his talk of the tablets offers the temple's errands).
dofile("../Data/Objects/Characters/TownsfolkBody.lua")
controller = "../Data/Objects/Characters/Controllers/StandAndLookController.lua"
name = "Lamplighter"
CharacterName = "Lamplighter"
hairColour = {0.9, 0.9, 0.9, 1}
conversations =
{
    { name = "SideQuestGiver3Stories", weight = 1 },
    { name = "SideQuestGiver3Advice", weight = 1 },
    { name = "Chapter3TabletRumour", weight = 1 },
}
