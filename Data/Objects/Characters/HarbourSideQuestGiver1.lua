-- The harbour's net mender: she has errands for a capable flyer.
dofile("../Data/Objects/Characters/TownsfolkBody.lua")
controller = "../Data/Objects/Characters/Controllers/StandAndLookController.lua"
name = "Net Mender"
CharacterName = "Net Mender"
characterType = "FemaleAvatar"
torsoConfig = "../Data/Animations/Avatar/FemaleAvatar/Torso.lua"
legsConfig = "../Data/Animations/Avatar/FemaleAvatar/Legs.lua"
gaspingForAirSound = "AUDIO_EVENT_SOUND_CHARACTER_FEMALE_GASPING_FOR_AIR"
hairColour = {0.75, 0.6, 0.3, 1}
conversations =
{
    { name = "SideQuestGiver1Offer", weight = 1 },
}
