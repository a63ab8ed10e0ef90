-- A deckhand of a raider ship: a person of the towns' body who serves the ship he was
-- spawned with and fights on its side with his rifle, at its panel and at its guns (the
-- crew's behaviour). He cannot be talked to.
dofile("../Data/Objects/Characters/TownsfolkBody.lua")
objectType = "CrewCharacter"
name = "RaiderDeckhand"
CharacterName = "Raider"
faction = "Cultist"
shouldInteract = false
conversations = { }
informationIndicator = "../Data/UI/Indicators/CrewSelected.lua"
shipOwnerName = "Captain Harrow"
hairColour = {0.1, 0.1, 0.1, 1}
controller = "../Data/Objects/Characters/Controllers/CrewController.lua"
inventory = { { { name = "Rifle", weight = 1 } } }
