-- The harbour's second trainer: a retired rigger who teaches agility up to 30.
dofile("../Data/Objects/Characters/TownsfolkBody.lua")
controller = "../Data/Objects/Characters/Controllers/StandAndLookController.lua"
objectType = "TrainerCharacter"
name = "Rigger"
CharacterName = "Rigger"
hairColour = {0.55, 0.5, 0.45, 1}
trainingOptions =
{
    agilityMax = 30,
}
