-- The harbour welcomes a newcomer: the workshop's recipe book and its recipes, some money
-- to start with, a flash of the screen, and the town's blocks mend themselves from then
-- on; the townsman, the lamplighter and the rigger say a word while the newcomer listens.
-- A player who carries the book has been welcomed already.
if not HasItem("WorkshopRecipeBook") then
    GiveItem("WorkshopRecipeBook")
    AddMoney(100)
    UnlockRecipe("Workshop")
    SetScreenFade({ fadeOutTime = 0.4, holdTime = 0.3, fadeInTime = 1.2, fadeColour = { 1.0, 0.95, 0.8, 1.0 } })
    StartBlockHealBlockProcessor(0.05)
    StartConversation("Townsman", "Chapter1HarbourRumour")
end
