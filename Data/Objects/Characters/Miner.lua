-- A miner of the wild: he works his claim and means no harm, but he carries a handgun. Shot
-- by someone he fights back; when the area grows dangerous, or a blast comes from nowhere,
-- he runs about (AI/Miner.lua switches between the three). He cannot be talked to.
dofile("../Data/Objects/Characters/TownsfolkBody.lua")
name = "Miner"
CharacterName = "Miner"
faction = "Neutral"
shouldInteract = false
conversations = { }
controller = "../Data/Objects/Characters/Controllers/MinerController.lua"
hairColour = {0.45, 0.3, 0.15, 1}
idleDangerLevel = 0
aggressiveDangerLevel = 2
inventory = { { { name = "Handgun", weight = 1 } } }
