-- A scroll list of 30 items of 20 units in a view 200 high, with a scroll bar.
objectType = "UIPage"
name = "UITestListPage"
drawOrder = 1

local function box(w, h, r, g, b)
    return { objectType = "UIImage",
             imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h },
                           color = { r, g, b, 1 } } }
end

local items = {}
for i = 1, 30 do
    local item = box(180, 20, (i % 2 == 0) and 1 or 0, 0, (i % 2 == 0) and 0 or 1)
    item.name = "Item" .. i
    items[i] = item
end

local arrow = function(elementName, y)
    return { objectType = "UIButton", name = elementName, localPosition = { 0, y },
             buttonType = { idleElement = box(20, 20, 0.6, 0.6, 0.6), pressedElement = box(20, 20, 0.3, 0.3, 0.3),
                            highlightElement = box(20, 20, 0.8, 0.8, 0.8) } }
end

local indicator = box(20, 20, 1, 1, 1)
indicator.name = "PositionIndicateImage"
local bar = box(20, 160, 0.2, 0.2, 0.2)
bar.name = "BarImage"

elements =
{
    {
        objectType = "UIScroll", name = "ItemList", localPosition = { -40, 0 },
        bgSprite = { sprite = { material = "../Data/Materials/Sprite.lua", width = 200, height = 200,
                                color = { 0.1, 0.1, 0.1, 1 } } },
        elements =
        {
            { objectType = "UIContainer", name = "Items", dimensions = { 180, 0 }, elementOffset = 0,
              elements = items },
            { objectType = "UIScrollBar", name = "ScrollBar", localPosition = { 110, 0 },
              scrollHalfSpan = 80, barMoveEaseSpeed = 1000, scrollSpeed = 1,
              elements = { arrow("UpButton", 90), arrow("DownButton", -90), bar, indicator } },
        },
    },
}
