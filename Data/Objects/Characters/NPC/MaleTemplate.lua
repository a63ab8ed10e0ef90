-- The male figure of the new-character page: the townsfolk's body in the male avatar's
-- look, bare of clothing and of talk. The page dresses it in the chosen home town's
-- clothing and tints its hair; the player takes over its look when the character is made.
dofile("../Data/Objects/Characters/TownsfolkBody.lua")
name = "MaleTemplate"
CharacterName = "MaleTemplate"
shouldInteract = false
conversations = { }
