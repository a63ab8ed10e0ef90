-- The harbour's trainer: using her opens the trainer's page; she trains strength up to 40.
dofile("../Data/Objects/Characters/TownsfolkBody.lua")
controller = "../Data/Objects/Characters/Controllers/StandAndLookController.lua"
objectType = "TrainerCharacter"
name = "HarbourTrainer"
CharacterName = "Trainer"
characterType = "FemaleAvatar"
torsoConfig = "../Data/Animations/Avatar/FemaleAvatar/Torso.lua"
legsConfig = "../Data/Animations/Avatar/FemaleAvatar/Legs.lua"
gaspingForAirSound = "AUDIO_EVENT_SOUND_CHARACTER_FEMALE_GASPING_FOR_AIR"
hairColour = {0.1, 0.1, 0.1, 1}
trainingOptions =
{
    strengthMax = 40,
}
