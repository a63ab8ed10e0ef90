-- A woman of the harbour town, in the female avatar's look: she talks about the market,
-- the sky and the dock.
dofile("../Data/Objects/Characters/TownsfolkBody.lua")
controller = "../Data/Objects/Characters/Controllers/TownsfolkController.lua"
name = "Townswoman"
CharacterName = "Townswoman"
characterType = "FemaleAvatar"
torsoConfig = "../Data/Animations/Avatar/FemaleAvatar/Torso.lua"
legsConfig = "../Data/Animations/Avatar/FemaleAvatar/Legs.lua"
gaspingForAirSound = "AUDIO_EVENT_SOUND_CHARACTER_FEMALE_GASPING_FOR_AIR"
hairColour = {0.6, 0.35, 0.15, 1}
conversations =
{
    { name = "TownsfolkMarket", weight = 2 },
    { name = "TownsfolkWeather", weight = 1 },
    { name = "TownsfolkDock", weight = 1 },
}
