-- The inventory the script of the game functions' test loads into the player: boots worn
-- and a stack of wood.
ItemList = { { itemName = "LeatherBoots", itemCount = 1 }, { itemName = "Wood", itemCount = 7 } }
Clothes = { { itemIndex = 0 } }
