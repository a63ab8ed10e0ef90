-- The inventory screen of play, designed for a 1920 x 1080 window. On the left the frame
-- the character screens share: the panel with the four tabs, the filter column and the
-- item list, the carried weight and the money. Along the bottom the HUD strip with the
-- two hands and the ten pockets where the HUD shows them. On the right the equipment box
-- with the five clothing slots and the worn totals. The player stands between the two,
-- where "CharacterPosition" is. An item dragged over empty screen opens the drop box,
-- which asks how many to drop.
--
-- The panels keep their size on windows at least 1080 high and shrink with lower ones;
-- the HUD strip stretches with the window.
objectType = "ClothingPage"
name = "ClothingPage"
drawOrder = 30

dofile("../Data/UI/Parts/ToolTip.lua")
dofile("../Data/UI/Parts/InventoryIcon.lua")
dofile("../Data/UI/Parts/ItemRows.lua")

-- The frame (see CharacterScreensCommon): sizes and centres of its panels.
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

-- The equipment box on the right.
equipBoxBgBaseSize = { 440, 700 }
equipBoxBgBasePos = { 740, 130 }

local textures = "../Data/UI/Textures/"
local function fontOf(fontName)
    return { name = fontName, description = "../Data/Text/Font/" .. fontName .. ".fnt",
             atlas = "../Data/Text/Font/" .. fontName .. ".tga" }
end
local small = fontOf("DejaVuSans16")
local medium = fontOf("DejaVuSans24")
local large = fontOf("DejaVuSans32")

local function image(elementName, file, x, y, w, h, order, color)
    return { objectType = "UIImage", name = elementName, localPosition = { x, y }, drawOrder = order or 0,
             imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h,
                                      texture = { fileName = textures .. file, paramName = "uColorMap",
                                                  useMipmapping = false } },
                           color = color } }
end

local function label(elementName, font, text, x, y, justify, color, scale)
    return { objectType = "UILabel", name = elementName, localPosition = { x, y }, drawOrder = 3, font = font,
             text = text, justifyHoriz = justify or TextJustify.Left, justifyVert = TextJustify.Center,
             color = color or { 1, 0.97, 0.9, 1 }, localScale = scale and { scale, scale } or nil }
end

-- A button with the menu's plates and a caption; toggle buttons stay pressed.
local function button(elementName, caption, x, y, w, h, actionName, toggle)
    return { objectType = "UIButton", name = elementName, localPosition = { x, y }, drawOrder = 2,
             action = { name = actionName }, toggleButton = toggle or false,
             pressSound = "AUDIO_EVENT_SOUND_UI_CLICK", mouseOverSound = "AUDIO_EVENT_SOUND_UI_MOUSEOVER",
             buttonType = {
                 idleElement = image(elementName .. "Idle", "MenuButton.tga", 0, 0, w, h),
                 highlightElement = image(elementName .. "Highlight", "MenuButtonHighlight.tga", 0, 0, w, h),
                 pressedElement = image(elementName .. "Pressed", "MenuButtonPressed.tga", 0, 0, w, h) },
             elements = { label(elementName .. "Caption", small, caption, 0, 0, TextJustify.Center) } }
end

-- An equipment slot (class ItemSlot) of a location with its name and weight under it. The
-- hands and pockets at the bottom of the window have them above instead, the name over the
-- weight, drawn at labelScale in a text box labelWidth wide: a slot takes a drop anywhere
-- in the box round its frame and labels, so the labels must stay within the slot's column.
local function slot(elementName, location, x, y, size, labelScale, labelWidth)
    local element = ItemSlotElement(elementName, location, { x, y }, size, labelScale == nil)
    element.drawOrder = 2
    if labelScale then
        for _, child in ipairs(element.elements) do
            if child.name == "EquipSlotNameLabel" or child.name == "EquipSlotWeightLabel" then
                child.localScale = { labelScale, labelScale }
                child.textSize = { labelWidth, 12 }
                local line = child.name == "EquipSlotNameLabel" and 66 or 36
                child.localPosition = { 0, size / 2 + line * labelScale }
            end
        end
    end
    return element
end

-- The left panel: tabs, title, filters, the list, weight and money.
local filters = {
    { "Filter_ALL", "All" }, { "Filter_CLOTHES", "Wear" }, { "Filter_WEAPONS", "Arms" },
    { "Filter_FOOD", "Food" }, { "Filter_BUILDING", "Build" }, { "Filter_QUEST", "Quest" },
}
local leftPanel = image("LeftPanelBG", "MenuPanel.tga", 0, 0, 640, 860, 0)
leftPanel.elements = {
    button("InventoryTabButton", "Items", -225, 395, 140, 44, "OpenInventoryPage"),
    button("CraftingTabButton", "Craft", -75, 395, 140, 44, "OpenCraftingPage"),
    button("QuestTabButton", "Quests", 75, 395, 140, 44, "OpenQuestPage"),
    button("StatsTabButton", "Stats", 225, 395, 140, 44, "OpenCharacterStatsPage"),
    label("InventoryTitle", large, "Inventory", 0, 335, TextJustify.Center, { 1, 0.85, 0.55, 1 }),
    image("FilterIndicator", "InventoryFilterIndicator.tga", -312, 260, 24, 24, 3),
    {
        objectType = "UIScroll", name = "ItemScrollList", localPosition = { 45, -10 }, drawOrder = 1,
        bgSprite = { sprite = { material = "../Data/Materials/Sprite.lua", width = 520, height = 640,
                                color = { 0.02, 0.03, 0.07, 0.55 } } },
        elements =
        {
            { objectType = "UIContainer", name = "ItemScrollContainer", dimensions = { 480, 0 }, elementOffset = 0 },
            { objectType = "UIScrollBar", name = "ScrollBar", localPosition = { 248, 0 },
              scrollHalfSpan = 290, barMoveEaseSpeed = 1000, scrollSpeed = 1,
              elements = {
                  button("UpButton", "", 0, 305, 20, 20, ""),
                  button("DownButton", "", 0, -305, 20, 20, ""),
                  { objectType = "UIImage", name = "BarImage",
                    imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 12, height = 580 },
                                  color = { 0.2, 0.25, 0.35, 0.8 } } },
                  { objectType = "UIImage", name = "PositionIndicateImage",
                    imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 16, height = 40 },
                                  color = { 0.85, 0.75, 0.5, 1 } } },
              } },
        },
    },
    label("PackCapacityCaption", small, "Carried", -255, -375),
    label("PackCapacityValueLabel", medium, "", -160, -375),
    label("MoneyCaption", small, "Money", 60, -375),
    label("MoneyValueLabel", medium, "", 140, -375, nil, { 1, 0.9, 0.45, 1 }),
}
for i, filter in ipairs(filters) do
    leftPanel.elements[#leftPanel.elements + 1] =
        button(filter[1], filter[2], -265, 260 - (i - 1) * 70, 70, 60, filter[1], true)
end

-- The hands and pockets, where the HUD shows them.
local rightSection = { objectType = "UIElement", name = "HudRightSection", drawOrder = 1, elements = {} }
for i = 1, 10 do
    rightSection.elements[#rightSection.elements + 1] =
        slot("Pocket" .. i, "Pocket" .. i, -390 + (i - 1) * 62, -40, 58, 0.45, 40)
end
rightSection.elements[#rightSection.elements + 1] =
    slot("PrimaryItem", "PrimaryItem", 255, -10, 100, 0.6, 60)
rightSection.elements[#rightSection.elements + 1] =
    slot("SecondaryItem", "SecondaryItem", 365, -10, 100, 0.6, 60)

-- The equipment box: the clothing slots in a column, names to their right, the totals.
local equipBox = image("EquipBoxBG", "MenuPanel.tga", 0, 0, 440, 700, 0)
equipBox.elements = {
    label("EquipmentTitle", large, "Equipment", 0, 315, TextJustify.Center, { 1, 0.85, 0.55, 1 }),
    label("TotalWeightCaption", small, "Weight", -180, -320),
    label("TotalWeightValueLabel", medium, "0", -100, -320),
    label("TotalArmorCaption", small, "Armour", 30, -320),
    label("TotalArmorValueLabel", medium, "0", 110, -320),
}
local clothing = { { "HeadSlot", "Helmet" }, { "TorsoSlot", "Shirt" }, { "HandsSlot", "Hands" },
                   { "LegsSlot", "Pants" }, { "FeetSlot", "Feet" } }
for i, entry in ipairs(clothing) do
    equipBox.elements[#equipBox.elements + 1] =
        slot(entry[1], entry[2], 0, 255 - (i - 1) * 114, 76)
end

-- The drop box: the item, how many, and the choice.
local dropBox = { objectType = "UIElement", name = "DropConfirmBox", drawOrder = 50, elements = {
    image("DropConfirmBackground", "MenuPanel.tga", 0, 0, 340, 250, 0),
    label("DropConfirmTitle", medium, "Drop how many?", 0, 90, TextJustify.Center, { 1, 0.85, 0.55, 1 }),
    button("DropCountDownButton", "-", -10, 25, 44, 44, "DropCountDown"),
    label("BuySellQuantityLabel", large, "1", 55, 25, TextJustify.Center),
    button("DropCountUpButton", "+", 120, 25, 44, 44, "DropCountUp"),
    button("DropConfirmButton", "Drop", -75, -75, 130, 44, "DropItemConfirm"),
    button("DropCancelButton", "Cancel", 75, -75, 130, 44, "DropItemCancel"),
} }
local dropIcon = InventoryIconTemplate(64)
dropIcon.name = "BuySellItemIcon"
dropIcon.draggable = false
dropIcon.localPosition = { -100, 25 }
dropIcon.drawOrder = 2
dropBox.elements[#dropBox.elements + 1] = dropIcon

elements =
{
    leftPanel,
    image("LeftPanelBigBG", "MenuPanel.tga", 0, 0, 640, 860, 0),
    image("HudPanelBG", "MenuPanel.tga", 0, 0, 1920, 170, -1),
    rightSection,
    equipBox,
    -- Where the player is drawn: a point, not a panel.
    { objectType = "UIElement", name = "CharacterPosition", localPosition = { 90, 40 } },
    dropBox,
    PageToolTipElement(),
}

dynamicElements =
{
    ItemListEntry = ItemListEntryTemplate(false, 480, 56),
    ItemListSeperator = ItemListSeperatorTemplate(480),
    UIInventoryItem = InventoryIconTemplate(64),
}
