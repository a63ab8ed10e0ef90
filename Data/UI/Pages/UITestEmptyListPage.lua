-- A scroll list without items.
objectType = "UIPage"
name = "UITestEmptyListPage"
drawOrder = 2

local function box(w, h)
    return { objectType = "UIImage", imageType = { sprite = { width = w, height = h } } }
end

elements =
{
    {
        objectType = "UIScroll", name = "EmptyList", localPosition = { -100, 0 },
        bgSprite = { sprite = { width = 100, height = 100 } },
        elements =
        {
            { objectType = "UIContainer", name = "NoItems", dimensions = { 100, 0 }, elementOffset = 0 },
            { objectType = "UIScrollBar", name = "ScrollBar", localPosition = { 60, 0 },
              scrollHalfSpan = 30, barMoveEaseSpeed = 1000, scrollSpeed = 1,
              elements = {
                  { objectType = "UIButton", name = "UpButton", localPosition = { 0, 40 }, buttonType = { idleElement = box(10, 10) } },
                  { objectType = "UIButton", name = "DownButton", localPosition = { 0, -40 }, buttonType = { idleElement = box(10, 10) } },
                  { objectType = "UIImage", name = "BarImage", imageType = { sprite = { width = 10, height = 60 } } },
                  { objectType = "UIImage", name = "PositionIndicateImage", imageType = { sprite = { width = 10, height = 10 } } },
              } },
        },
    },
}
