-- The stash screen, designed for a 1920 x 1080 window. On the left the frame the character
-- screens share with the player's items; on the right the stash. Between them the quantity
-- panel opens to stash or take: the item, how many (stepping round from the whole stack to
-- 1) and what that much is worth. A row dragged to the other side moves its whole stack.
-- Rows keep their selection after a click, so the move stays set up until it is confirmed.
objectType = "PlayerStashPage"
name = "PlayerStashPage"
drawOrder = 30

dofile("../Data/UI/Parts/CharacterScreenFrame.lua")
CharacterScreenFrameGlobals()

rightPanelBaseSize = { 640, 860 }
rightPanelBasePos = { 640, 70 }
stashSplitPanelBaseSize = { 420, 380 }
stashSplitPanelBasePos = { 0, 120 }
stashSplitIconBGMultiQuantityPos = { -120, 15 }
stashSplitIconBGSingleQuantityPos = { 0, 15 }

local rightPanel = ScreenImage("RightPanelBG", "MenuPanel.tga", 0, 0, 640, 860, 0)
rightPanel.elements = {
    ScreenLabel("StashNameLabel", ScreenFonts.large, "Stash", 0, 370, TextJustify.Center, ScreenTitleColour),
    ScreenScrollList("StashScrollList", 0, -20, 560, 700),
    ScreenButton("UnStashButton", "Take", 0, -395, 200, 48, "RequestUnStashItem"),
}
local leftPanel = CharacterScreenLeftPanel("Your Items", true, {
    ScreenButton("StashButton", "Stash", 200, 335, 130, 40, "RequestStashItem"),
})

elements =
{
    leftPanel,
    ScreenImage("LeftPanelBigBG", "MenuPanel.tga", 0, 0, 640, 860, 0),
    ScreenImage("HudPanelBG", "MenuPanel.tga", 0, 0, 1920, 170, -1),
    CharacterScreenHudSection(),
    rightPanel,
    TradeQuantityPanel("StashSplitPanelBG", "StashSplit", "StashSplitItemConfirm", "StashSplitItemCancel",
                       stashSplitIconBGMultiQuantityPos),
    CharacterScreenDropBox(true),
    PageToolTipElement(),
}

dynamicElements =
{
    ItemListEntry = ItemListEntryTemplate(true, 480, 56),
    ItemListSeperator = ItemListSeperatorTemplate(480),
    UIInventoryItem = InventoryIconTemplate(64),
}
