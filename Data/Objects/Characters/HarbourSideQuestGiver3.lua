-- The harbour's old lamplighter: he only talks, and welcomes newcomers.
dofile("../Data/Objects/Characters/TownsfolkBody.lua")
controller = "../Data/Objects/Characters/Controllers/StandAndLookController.lua"
name = "Lamplighter"
CharacterName = "Lamplighter"
hairColour = {0.9, 0.9, 0.9, 1}
conversations =
{
    { name = "SideQuestGiver3Stories", weight = 1 },
    { name = "SideQuestGiver3Advice", weight = 1 },
}
