-- The load page, over the main menu and in play: every save on a panel at the window's
-- left edge (the autosave and the quicksave among them), the selected one's name beside
-- it. Laid out for a 1080-pixel-high screen.
objectType = "LoadPage"
name = "LoadPage"
-- The draw order, the base sizes and the save row template come with the shared part.
dofile("../Data/UI/Parts/SaveListPage.lua")
local button, leftPanel, details = SaveListPage.button, SaveListPage.leftPanel, SaveListPage.details

elements =
{
    leftPanel("Load Game", { button("LoadButton", "Load", 0, -320, "LoadGame") }),
    details(),
}
