-- A long scroll list for measuring the UI: 494 items, the list, its container and its
-- scroll bar with four parts make 500 elements.
objectType = "UIPage"
name = "UIBenchListPage"

local function box(w, h, r, g, b)
    return { objectType = "UIImage",
             imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h },
                           color = { r, g, b, 1 } } }
end

local items = {}
for i = 1, 494 do
    local item = box(180, 20, (i % 5) / 5, 0.4, 1 - (i % 5) / 5)
    item.name = "Item" .. i
    items[i] = item
end

local function arrow(elementName, y)
    local b = { objectType = "UIButton", name = elementName, localPosition = { 0, y },
                buttonType = { idleElement = box(20, 20, 0.6, 0.6, 0.6), highlightElement = box(20, 20, 0.8, 0.8, 0.8) } }
    return b
end

local bar = box(20, 160, 0.2, 0.2, 0.2)
bar.name = "BarImage"
local indicator = box(20, 20, 1, 1, 1)
indicator.name = "PositionIndicateImage"

elements =
{
    {
        objectType = "UIScroll", name = "BenchList", localPosition = { -40, 0 },
        bgSprite = { sprite = { material = "../Data/Materials/Sprite.lua", width = 200, height = 260 } },
        elements =
        {
            { objectType = "UIContainer", name = "BenchItems", dimensions = { 180, 0 }, elementOffset = 0,
              elements = items },
            { objectType = "UIScrollBar", name = "ScrollBar", localPosition = { 110, 0 },
              scrollHalfSpan = 80, barMoveEaseSpeed = 8, scrollSpeed = 1,
              elements = { arrow("UpButton", 90), arrow("DownButton", -90), bar, indicator } },
        },
    },
}
