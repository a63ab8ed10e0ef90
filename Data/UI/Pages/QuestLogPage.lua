-- The Quest Log screen of play, shown by its sub-state of the main game state. So far it
-- holds its title and a way back to play.
objectType = "UIPage"
name = "QuestLogPage"
drawOrder = 30

dofile("../Data/UI/Parts/PlaceholderScreen.lua")
elements = PlaceholderScreenElements(name, "Quest Log")
