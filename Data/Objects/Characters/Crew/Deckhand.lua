-- A deckhand of the player's ship: a person of the towns' body on the player's side. He
-- takes the player's orders (click him at the ship's panel, then a station or a place on
-- the deck), mans the guns and fights who boards the ship. He cannot be talked to.
dofile("../Data/Objects/Characters/TownsfolkBody.lua")
objectType = "CrewCharacter"
name = "Deckhand"
CharacterName = "Deckhand"
faction = "Player"
shouldInteract = false
conversations = { }
informationIndicator = "../Data/UI/Indicators/CrewSelected.lua"
shipOwnerName = "The Captain"
hairColour = {0.45, 0.3, 0.15, 1}
controller = "../Data/Objects/Characters/Controllers/CrewController.lua"
inventory = { { { name = "Rifle", weight = 1 } } }
