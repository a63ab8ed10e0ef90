-- The trading screen of a shop, designed for a 1920 x 1080 window. On the left the frame the
-- character screens share with the player's items (the filter column stays); on the right
-- the shop's panel with its name and its stock. Between them the quantity panel opens to
-- buy or sell: the item, how many (the buttons step round from the most to 1), the total.
-- A stock row the player's money cannot pay for is drawn in the disabled colour. Rows keep
-- their selection after a click, so the trade stays set up until it is confirmed.
objectType = "StorePage"
name = "StorePage"
drawOrder = 30

dofile("../Data/UI/Parts/CharacterScreenFrame.lua")
CharacterScreenFrameGlobals()

rightPanelBaseSize = { 640, 860 }
rightPanelBasePos = { 640, 70 }
buySellPanelBaseSize = { 420, 380 }
buySellPanelBasePos = { 0, 120 }
buySellIconBGMultiQuantityPos = { -120, 15 }
buySellIconBGSingleQuantityPos = { 0, 15 }

local rightPanel = ScreenImage("RightPanelBG", "MenuPanel.tga", 0, 0, 640, 860, 0)
rightPanel.elements = {
    ScreenLabel("StoreNameLabel", ScreenFonts.large, "", 0, 370, TextJustify.Center, ScreenTitleColour),
    ScreenScrollList("StoreScrollList", 0, -20, 560, 700),
    ScreenButton("BuyButton", "Buy", 0, -395, 200, 48, "RequestBuyItem"),
}
local leftPanel = CharacterScreenLeftPanel("Your Items", true, {
    ScreenButton("SellButton", "Sell", 200, 335, 130, 40, "RequestSellItem"),
})

elements =
{
    leftPanel,
    ScreenImage("LeftPanelBigBG", "MenuPanel.tga", 0, 0, 640, 860, 0),
    ScreenImage("HudPanelBG", "MenuPanel.tga", 0, 0, 1920, 170, -1),
    CharacterScreenHudSection(),
    rightPanel,
    TradeQuantityPanel("BuySellPanelBG", "BuySell", "BuySellItemConfirm", "BuySellItemCancel",
                       buySellIconBGMultiQuantityPos),
    CharacterScreenDropBox(false),
    PageToolTipElement(),
}

dynamicElements =
{
    ItemListEntry = ItemListEntryTemplate(true, 480, 56),
    ItemListSeperator = ItemListSeperatorTemplate(480),
    UIInventoryItem = InventoryIconTemplate(64),
}
