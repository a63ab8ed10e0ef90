-- The female figure of the new-character page: the townsfolk's body in the female avatar's
-- look, bare of clothing and of talk (see MaleTemplate.lua).
dofile("../Data/Objects/Characters/TownsfolkBody.lua")
name = "FemaleTemplate"
CharacterName = "FemaleTemplate"
shouldInteract = false
conversations = { }
characterType = "FemaleAvatar"
torsoConfig = "../Data/Animations/Avatar/FemaleAvatar/Torso.lua"
legsConfig = "../Data/Animations/Avatar/FemaleAvatar/Legs.lua"
gaspingForAirSound = "AUDIO_EVENT_SOUND_CHARACTER_FEMALE_GASPING_FOR_AIR"
