-- The Quest Log screen of play, designed for a 1920 x 1080 window. In the character screens'
-- frame: three tabs down the left edge of the panel (main quests, side quests, the world
-- map) with a marker beside the current one; on the quest tabs the list of quests with
-- their progress and the active quest's mark, and to the right of the panel the selected
-- quest's title, description and objective rows with the button that makes it the active
-- quest. The map tab widens the panel and shows the world map: one cloud per cell until
-- the area has been visited, town and ruins icons, quest destinations, the ship and the
-- active quest's mark, with the place's name over a marker under the mouse.
objectType = "QuestLogPage"
name = "QuestLogPage"
drawOrder = 30

dofile("../Data/UI/Parts/CharacterScreenFrame.lua")
CharacterScreenFrameGlobals()

local fonts = ScreenFonts

-- The wide panel of the map tab, and the frame's tabs along its top.
leftPanelBigBaseSize = { 1280, 860 }
leftPanelBigBasePos = { -320, 70 }
inventoryTabBigPos = { -545, 395 }
craftingTabBigPos = { -395, 395 }
questTabBigPos = { -245, 395 }
statsTabBigPos = { -95, 395 }

-- The quest tabs, on the normal panel and on the wide one (they trade places with these
-- when the panels change), and the marker beside the current tab.
local tabX = -250
mainQuestBtnBigPos = { -570, 300 }
sideQuestBtnBigPos = { -570, 240 }
worldMapBtnBigPos = { -570, 180 }
verticalIndicatorBigPos = { -625, 300 }

-- The world map's cells: as many as Data/Areas/WorldMap.lua has areas across and down.
gridDimensions = { 5, 3 }
local cellSize = 200
questMarkerOffset = { 60, 60, 0 }
shipMarkerOffset = { -60, -60, 0 }

-- A marker on the map (class MapIndicatorItem) showing one picture.
local function marker(markerName, file, size, color, order)
    return { objectType = "MapIndicatorItem", name = markerName, drawOrder = order or 4,
             elements = { ScreenImage(markerName .. "Image", file, 0, 0, size, size, 0, color) } }
end

-- The map, centred in the wide panel: row 0 of the grid at the bottom, as on the world map
-- (the gas below, the upper air on top).
local mapWidth = gridDimensions[1] * cellSize
local mapHeight = gridDimensions[2] * cellSize
local worldMap = ScreenImage("WorldMap", nil, 60, -20, mapWidth, mapHeight, 1, { 0.16, 0.3, 0.42, 1 })
worldMap.elements = {}
for y = 0, gridDimensions[2] - 1 do
    for x = 0, gridDimensions[1] - 1 do
        local cx = -mapWidth / 2 + cellSize / 2 + x * cellSize
        local cy = -mapHeight / 2 + cellSize / 2 + y * cellSize
        -- The layers' colours under the clouds: gas, the wild islands, the upper air.
        local ground = ({ { 0.35, 0.3, 0.22, 1 }, { 0.22, 0.45, 0.3, 1 }, { 0.5, 0.65, 0.85, 1 } })[y + 1]
                       or { 0.3, 0.4, 0.5, 1 }
        worldMap.elements[#worldMap.elements + 1] =
            ScreenImage("MapCell_" .. x .. "_" .. y, nil, cx, cy, cellSize - 6, cellSize - 6, 1, ground)
        worldMap.elements[#worldMap.elements + 1] =
            ScreenImage("MapOccluder_" .. x .. "_" .. y, nil, cx, cy, cellSize, cellSize, 2,
                        { 0.86, 0.88, 0.92, 0.96 })
    end
end
local current = marker("CurrentQuestIndicator", "LandmarkQuest.tga", 72, { 1, 0.85, 0.3, 1 }, 6)
worldMap.elements[#worldMap.elements + 1] = current
local hover = ScreenImage("HoverImage", "MenuPanel.tga", 0, 0, 300, 90, 9)
hover.elements = { ScreenLabel("HoverText", fonts.small, "", 0, 0, TextJustify.Center, nil, { 280, 80 }) }
worldMap.elements[#worldMap.elements + 1] = hover

local left = CharacterScreenLeftPanel("Quests", true, {
    ScreenButton("MainQuestButton", "Main", tabX, 300, 110, 50, "SwitchToMainQuests", true),
    ScreenButton("SideQuestButton", "Side", tabX, 240, 110, 50, "SwitchToSideQuests", true),
    ScreenButton("WorldMapButton", "Map", tabX, 180, 110, 50, "SwitchToWorldMap", true),
    ScreenImage("VerticalIndicator", "InventoryFilterIndicator.tga", -305, 300, 24, 24, 3),
    ScreenLabel("QuestListActiveLabel", fonts.small, "Active", -100, 300, TextJustify.Left, nil, { 160, 30 }),
    ScreenLabel("QuestListProgressLabel", fonts.small, "Done", 220, 300, TextJustify.Right, nil, { 160, 30 }),
    worldMap,
})
-- The inventory's filter buttons have no place here: only the list stays, under the tabs'
-- headings, to the right of the tabs.
local kept = {}
for _, element in ipairs(left.elements) do
    if not string.find(element.name, "^Filter") then
        kept[#kept + 1] = element
    end
end
left.elements = kept
-- The list, narrower than the inventory's, between the tabs and the panel's right edge;
-- its parts keep the names the inventory screen gives them.
for i, element in ipairs(left.elements) do
    if element.name == "ItemScrollList" then
        local list = ScreenScrollList("ItemScrollList", 60, -40, 480, 600)
        list.elements[1].name = "ItemScrollContainer"
        list.elements[2].name = "ScrollBar"
        left.elements[i] = list
    end
end

-- The selected quest, right of the panel.
local details = ScreenImage("QuestDetailsBackground", "MenuPanel.tga", 40, 70, 640, 760, 5)
details.elements = {
    ScreenLabel("QuestDetailsTitle", fonts.large, "", 0, 330, TextJustify.Center, ScreenTitleColour, { 600, 50 }),
    ScreenLabel("QuestDetailsDescription", fonts.small, "", 0, 150, TextJustify.Left, nil, { 580, 300 }),
    { objectType = "UIContainer", name = "QuestProgressRows", localPosition = { 0, -60 }, dimensions = { 580, 0 },
      elementOffset = 6 },
    ScreenButton("ActiveQuestButton", "Track", 0, -330, 180, 50, "ToggleActiveQuest"),
}
details.elements[2].justifyVert = TextJustify.Top
details.elements[2].wordWrap = true

elements = {
    left,
    ScreenImage("LeftPanelBigBG", "MenuPanel.tga", 0, 0, 1280, 860, 0),
    ScreenImage("HudPanelBG", "MenuPanel.tga", 0, 0, 1920, 170, -1),
    -- The hands and pockets are the inventory screens' business: this screen hides them.
    { objectType = "UIElement", name = "HudRightSection" },
    details,
}

-- One quest of the list: its title, how much of it is done, the active quest's mark.
local function questRow()
    local w, h = 440, 52
    return { objectType = "QuestListEntry", name = "QuestListEntry", elements = {
        ScreenImage("QuestRowBackground", "ItemRowBackground.tga", 0, 0, w, h, 0),
        ScreenImage("QuestMouseOverHighlight", "ItemRowHighlight.tga", 0, 0, w, h, 1),
        ScreenImage("QuestSelectedHighlight", "ItemRowSelected.tga", 0, 0, w, h, 1),
        ScreenImage("ActiveQuestIndicator", "LandmarkQuest.tga", -w / 2 + 24, 0, 32, 32, 2,
                    { 1, 0.85, 0.3, 1 }),
        -- A label's text box is centred on its position: the boxes keep the title right of
        -- the mark and the percentage at the row's right end.
        ScreenLabel("QuestNameLabel", fonts.small, "", 10, 0, TextJustify.Left, nil, { w - 100, 40 }),
        ScreenLabel("QuestProgressPercentageLabel", fonts.small, "", w / 2 - 50, 0, TextJustify.Right, nil,
                    { 80, 40 }),
    } }
end

-- One objective of the selected quest: its picture, its name and "current / required".
local function progressRow()
    return { objectType = "QuestProgressItem", name = "QuestProgressItem", elements = {
        ScreenImage("QuestProgressObjectiveImage", "ItemSlotFrame.tga", -260, 0, 44, 44, 1),
        ScreenLabel("QuestProgressObjectiveLabel", fonts.small, "", -225, 0, TextJustify.Left),
        ScreenLabel("QuestProgressObjectiveQuantityCountLabel", fonts.small, "", 270, 0, TextJustify.Right),
    } }
end

dynamicElements = {
    QuestListEntry = questRow(),
    QuestProgressItem = progressRow(),
    QuestDestinationMarker = marker("QuestDestinationMarker", "LandmarkQuest.tga", 48, { 1, 0.85, 0.3, 1 }),
    TownIcon = marker("TownIcon", "LandmarkDockMaster.tga", 64),
    RuinsIcon = marker("RuinsIcon", "StatPerkMark.tga", 56, { 0.75, 0.7, 0.6, 1 }),
    ShipIcon = marker("ShipIcon", "LandmarkShip.tga", 56),
}
