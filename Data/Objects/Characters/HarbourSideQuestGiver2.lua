-- The harbour's salvager: he pays for what others leave behind.
dofile("../Data/Objects/Characters/TownsfolkBody.lua")
controller = "../Data/Objects/Characters/Controllers/StandAndLookController.lua"
name = "Salvager"
CharacterName = "Salvager"
hairColour = {0.2, 0.2, 0.2, 1}
conversations =
{
    { name = "SideQuestGiver2Offer", weight = 1 },
}
