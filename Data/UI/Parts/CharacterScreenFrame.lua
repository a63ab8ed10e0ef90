-- The frame the crafting, store and stash screens share with the inventory screen, for a
-- 1920 x 1080 design: the left panel with the four tabs, a title, the filter column, the
-- item list, the carried weight and the money; along the bottom the HUD strip with the two
-- hands and the ten pockets; the drop box that asks how many of an item to drop. A page
-- runs this with dofile, calls CharacterScreenFrameGlobals() for the frame's layout
-- globals and builds its elements from the functions below:
--
--   dofile("../Data/UI/Parts/CharacterScreenFrame.lua")
--   CharacterScreenFrameGlobals()
--   local left = CharacterScreenLeftPanel("Crafting", true)
--   elements = { left, ScreenImage("LeftPanelBigBG", "MenuPanel.tga", 0, 0, 640, 860, 0),
--                ScreenImage("HudPanelBG", "MenuPanel.tga", 0, 0, 1920, 170, -1),
--                CharacterScreenHudSection(), CharacterScreenDropBox(), PageToolTipElement() }

dofile("../Data/UI/Parts/ToolTip.lua")
dofile("../Data/UI/Parts/InventoryIcon.lua")
dofile("../Data/UI/Parts/ItemRows.lua")

local textures = "../Data/UI/Textures/"

function ScreenFont(fontName)
    return { name = fontName, description = "../Data/Text/Font/" .. fontName .. ".fnt",
             atlas = "../Data/Text/Font/" .. fontName .. ".tga" }
end

ScreenFonts = { small = ScreenFont("DejaVuSans16"), medium = ScreenFont("DejaVuSans24"),
                large = ScreenFont("DejaVuSans32") }
ScreenTitleColour = { 1, 0.85, 0.55, 1 }

-- A picture from the UI textures (file nil: a plain quad in color).
function ScreenImage(elementName, file, x, y, w, h, order, color)
    local sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h }
    if file then
        sprite.texture = { fileName = textures .. file, paramName = "uColorMap", useMipmapping = false }
    end
    return { objectType = "UIImage", name = elementName, localPosition = { x, y }, drawOrder = order or 0,
             imageType = { sprite = sprite, color = color } }
end

function ScreenLabel(elementName, font, text, x, y, justify, color, boxSize)
    return { objectType = "UILabel", name = elementName, localPosition = { x, y }, drawOrder = 3, font = font,
             text = text, justifyHoriz = justify or TextJustify.Left, justifyVert = TextJustify.Center,
             color = color or { 1, 0.97, 0.9, 1 }, textSize = boxSize }
end

-- A button with the menu's plates and a caption; toggle buttons stay pressed.
function ScreenButton(elementName, caption, x, y, w, h, actionName, toggle)
    return { objectType = "UIButton", name = elementName, localPosition = { x, y }, drawOrder = 2,
             action = { name = actionName }, toggleButton = toggle or false,
             pressSound = "AUDIO_EVENT_SOUND_UI_CLICK", mouseOverSound = "AUDIO_EVENT_SOUND_UI_MOUSEOVER",
             buttonType = {
                 idleElement = ScreenImage(elementName .. "Idle", "MenuButton.tga", 0, 0, w, h),
                 highlightElement = ScreenImage(elementName .. "Highlight", "MenuButtonHighlight.tga", 0, 0, w, h),
                 pressedElement = ScreenImage(elementName .. "Pressed", "MenuButtonPressed.tga", 0, 0, w, h),
                 disabledElement = ScreenImage(elementName .. "Disabled", "MenuButton.tga", 0, 0, w, h,
                                               0, { 0.45, 0.45, 0.45, 0.6 }) },
             elements = { ScreenLabel(elementName .. "Caption", ScreenFonts.small, caption, 0, 0, TextJustify.Center) } }
end

-- A scroll list named listName of w x h units at (x, y) with its container and bar (the
-- bar finds its parts by these names).
function ScreenScrollList(listName, x, y, w, h)
    local prefix = listName
    return
    {
        objectType = "UIScroll", name = listName, localPosition = { x, y }, drawOrder = 1,
        bgSprite = { sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h,
                                color = { 0.02, 0.03, 0.07, 0.55 } } },
        elements =
        {
            { objectType = "UIContainer", name = prefix .. "Container", dimensions = { w - 40, 0 }, elementOffset = 0 },
            { objectType = "UIScrollBar", name = prefix .. "Bar", localPosition = { w / 2 - 12, 0 },
              scrollHalfSpan = h / 2 - 30, barMoveEaseSpeed = 1000, scrollSpeed = 1,
              elements = {
                  ScreenButton("UpButton", "", 0, h / 2 - 15, 20, 20, ""),
                  ScreenButton("DownButton", "", 0, -h / 2 + 15, 20, 20, ""),
                  { objectType = "UIImage", name = "BarImage",
                    imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 12, height = h - 60 },
                                  color = { 0.2, 0.25, 0.35, 0.8 } } },
                  { objectType = "UIImage", name = "PositionIndicateImage",
                    imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 16, height = 40 },
                                  color = { 0.85, 0.75, 0.5, 1 } } },
              } },
        },
    }
end

-- The frame's layout globals (see CharacterScreensCommon).
function CharacterScreenFrameGlobals()
    screenBaseSize = { 1920, 1080 }
    leftPanelBaseSize = { 640, 860 }
    leftPanelBasePos = { -640, 70 }
    leftPanelBigBaseSize = { 640, 860 }
    leftPanelBigBasePos = { -640, 70 }
    inventoryTabBigPos = { -225, 395 }
    craftingTabBigPos = { -75, 395 }
    questTabBigPos = { 75, 395 }
    statsTabBigPos = { 225, 395 }
    hudPanelBaseSize = { 1920, 170 }
    hudPanelBasePos = { 0, -455 }
    hudRightSectionBaseSize = { 840, 150 }
    hudRightSectionBasePos = { 540, -465 }
end

-- The left panel: tabs, title, filters (when withFilters), the list "ItemScrollList",
-- weight and money; extra elements are appended.
function CharacterScreenLeftPanel(title, withFilters, extra)
    local panel = ScreenImage("LeftPanelBG", "MenuPanel.tga", 0, 0, 640, 860, 0)
    panel.elements = {
        ScreenButton("InventoryTabButton", "Items", -225, 395, 140, 44, "OpenInventoryPage"),
        ScreenButton("CraftingTabButton", "Craft", -75, 395, 140, 44, "OpenCraftingPage"),
        ScreenButton("QuestTabButton", "Quests", 75, 395, 140, 44, "OpenQuestPage"),
        ScreenButton("StatsTabButton", "Stats", 225, 395, 140, 44, "OpenCharacterStatsPage"),
        ScreenLabel("ScreenTitle", ScreenFonts.large, title, 0, 335, TextJustify.Center, ScreenTitleColour),
        ScreenScrollList("ItemScrollList", 45, -10, 520, 640),
        ScreenLabel("PackCapacityCaption", ScreenFonts.small, "Carried", -255, -375),
        ScreenLabel("PackCapacityValueLabel", ScreenFonts.medium, "", -160, -375),
        ScreenLabel("MoneyCaption", ScreenFonts.small, "Money", 60, -375),
        ScreenLabel("MoneyValueLabel", ScreenFonts.medium, "", 140, -375, nil, { 1, 0.9, 0.45, 1 }),
    }
    -- The scroll list's parts keep the names the inventory screen gives them.
    local list = panel.elements[6]
    list.elements[1].name = "ItemScrollContainer"
    list.elements[2].name = "ScrollBar"
    if withFilters then
        panel.elements[#panel.elements + 1] = ScreenImage("FilterIndicator", "InventoryFilterIndicator.tga",
                                                          -312, 260, 24, 24, 3)
        local filters = {
            { "Filter_ALL", "All" }, { "Filter_CLOTHES", "Wear" }, { "Filter_WEAPONS", "Arms" },
            { "Filter_FOOD", "Food" }, { "Filter_BUILDING", "Build" }, { "Filter_QUEST", "Quest" },
        }
        for i, filter in ipairs(filters) do
            panel.elements[#panel.elements + 1] =
                ScreenButton(filter[1], filter[2], -265, 260 - (i - 1) * 70, 70, 60, filter[1], true)
        end
    else
        -- Without filters the list takes the whole width of the panel.
        list.localPosition = { 0, -10 }
    end
    for _, element in ipairs(extra or {}) do
        panel.elements[#panel.elements + 1] = element
    end
    return panel
end

-- The hands and pockets where the HUD shows them.
function CharacterScreenHudSection()
    local function slot(elementName, location, x, y, size, labelScale, labelWidth)
        local element = ItemSlotElement(elementName, location, { x, y }, size, false)
        element.drawOrder = 2
        for _, child in ipairs(element.elements) do
            if child.name == "EquipSlotNameLabel" or child.name == "EquipSlotWeightLabel" then
                child.localScale = { labelScale, labelScale }
                child.textSize = { labelWidth, 12 }
                local line = child.name == "EquipSlotNameLabel" and 66 or 36
                child.localPosition = { 0, size / 2 + line * labelScale }
            end
        end
        return element
    end
    local section = { objectType = "UIElement", name = "HudRightSection", drawOrder = 1, elements = {} }
    for i = 1, 10 do
        section.elements[#section.elements + 1] = slot("Pocket" .. i, "Pocket" .. i, -390 + (i - 1) * 62, -40, 58,
                                                       0.45, 40)
    end
    section.elements[#section.elements + 1] = slot("PrimaryItem", "PrimaryItem", 255, -10, 100, 0.6, 60)
    section.elements[#section.elements + 1] = slot("SecondaryItem", "SecondaryItem", 365, -10, 100, 0.6, 60)
    return section
end

-- The drop box: the item, how many, and the choice. The inventory page shows the item in
-- "BuySellItemIcon" and the count in "BuySellQuantityLabel"; a page whose quantity panel
-- has elements of those names already (the store's) leaves them out here (withIcon false).
function CharacterScreenDropBox(withIcon)
    local box = { objectType = "UIElement", name = "DropConfirmBox", drawOrder = 50, elements = {
        ScreenImage("DropConfirmBackground", "MenuPanel.tga", 0, 0, 340, 250, 0),
        ScreenLabel("DropConfirmTitle", ScreenFonts.medium, "Drop how many?", 0, 90, TextJustify.Center,
                    ScreenTitleColour),
        ScreenButton("DropCountDownButton", "-", -10, 25, 44, 44, "DropCountDown"),
        ScreenLabel(withIcon and "BuySellQuantityLabel" or "DropCountLabel", ScreenFonts.large, "1", 55, 25,
                    TextJustify.Center),
        ScreenButton("DropCountUpButton", "+", 120, 25, 44, 44, "DropCountUp"),
        ScreenButton("DropConfirmButton", "Drop", -75, -75, 130, 44, "DropItemConfirm"),
        ScreenButton("DropCancelButton", "Cancel", 75, -75, 130, 44, "DropItemCancel"),
    } }
    if withIcon then
        local icon = InventoryIconTemplate(64)
        icon.name = "BuySellItemIcon"
        icon.draggable = false
        icon.localPosition = { -100, 25 }
        icon.drawOrder = 2
        box.elements[#box.elements + 1] = icon
    end
    return box
end

-- A quantity panel named panelName (the store's "BuySellPanelBG", the stash's
-- "StashSplitPanelBG") with the element names of the page (prefix "BuySell" or
-- "StashSplit"), its two action buttons and the icon frame at iconPos.
function TradeQuantityPanel(panelName, prefix, confirmAction, cancelAction, iconPos)
    local icon = InventoryIconTemplate(64)
    icon.name = prefix .. "ItemIcon"
    icon.draggable = false
    icon.drawOrder = 2
    local frame = ScreenImage(prefix .. "IconBG", "ItemSlotFrame.tga", iconPos[1], iconPos[2], 84, 84, 1,
                              { 0.35, 0.35, 0.4, 1 })
    frame.elements = { icon }
    local panel = ScreenImage(panelName, "MenuPanel.tga", 0, 0, 420, 380, 40)
    panel.elements = {
        ScreenLabel(prefix .. "TitleLabel", ScreenFonts.large, "", 0, 145, TextJustify.Center, ScreenTitleColour),
        ScreenLabel(prefix .. "ItemNameLabel", ScreenFonts.medium, "", 0, 95, TextJustify.Center),
        frame,
        ScreenButton("DecreaseQuantityButton", "-", 20, 15, 50, 50, ""),
        ScreenLabel(prefix .. "QuantityLabel", ScreenFonts.large, "1", 90, 15, TextJustify.Center),
        ScreenButton("IncreaseQuantityButton", "+", 160, 15, 50, 50, ""),
        ScreenLabel(prefix .. "ItemTotalLabel", ScreenFonts.medium, "", 0, -65, TextJustify.Center,
                    { 1, 0.9, 0.45, 1 }),
        ScreenButton(prefix .. "ConfirmButton", "Confirm", -90, -135, 150, 50, confirmAction),
        ScreenButton(prefix .. "CancelButton", "Cancel", 90, -135, 150, 50, cancelAction),
    }
    return panel
end
