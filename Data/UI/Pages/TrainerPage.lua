-- The Trainer screen of play, shown by its sub-state of the main game state. So far it
-- holds its title and a way back to play.
objectType = "UIPage"
name = "TrainerPage"
drawOrder = 30

dofile("../Data/UI/Parts/PlaceholderScreen.lua")
elements = PlaceholderScreenElements(name, "Trainer")
