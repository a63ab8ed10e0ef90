-- The built-in widgets on one page: labels, images, buttons (plain, hold, toggle,
-- disabled), a slider, text inputs, a draggable box and a clipped scroll list with its bar.
objectType = "UIPage"
name = "WidgetGallery"
drawOrder = 20

local font = { name = "DejaVuSans16", description = "../Data/Text/Font/DejaVuSans16.fnt",
               atlas = "../Data/Text/Font/DejaVuSans16.tga" }

local function box(w, h, r, g, b, a)
    return { objectType = "UIImage",
             imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h },
                           color = { r, g, b, a or 1 } } }
end

local function with(element, fields)
    for k, v in pairs(fields) do element[k] = v end
    return element
end

local function label(text, x, y)
    return { objectType = "UILabel", name = text, localPosition = { x, y }, drawOrder = 1, font = font,
             text = text, justifyHoriz = TextJustify.Left }
end

local function button(buttonName, x, y, actionName, extra)
    local b = { objectType = "UIButton", name = buttonName, localPosition = { x, y },
                action = { name = actionName },
                buttonType = { idleElement = box(90, 28, 0.3, 0.3, 0.35), pressedElement = box(90, 28, 0.15, 0.15, 0.2),
                               highlightElement = box(90, 28, 0.45, 0.45, 0.5), disabledElement = box(90, 28, 0.2, 0.1, 0.1) } }
    return with(b, extra or {})
end

local items = {}
for i = 1, 30 do
    items[i] = with(box(150, 22, 0.2 + (i % 3) * 0.2, 0.3, 0.6 - (i % 3) * 0.2), { name = "GalleryItem" .. i })
end

elements =
{
    with(box(620, 440, 0.08, 0.08, 0.1, 0.9), { name = "GalleryBackground", drawOrder = -10 }),
    label("Buttons", -290, 190),
    button("PlainButton", -240, 155, "GalleryClicked"),
    button("HoldButton", -140, 155, "GalleryClicked", { actionHold = { name = "GalleryHeld" } }),
    button("ToggleButton", -40, 155, "GalleryToggled", { toggleButton = true }),
    button("DisabledButton", 60, 155, "GalleryClicked", { enable = false }),
    label("Slider", -290, 110),
    {
        objectType = "UIHorizontalSlider", name = "GallerySlider", localPosition = { -180, 80 },
        actionName = "GallerySlider",
        elements =
        {
            with(box(200, 8, 0.4, 0.4, 0.4), { name = "sliderbar" }),
            { objectType = "UIButton", name = "LeftControl", localPosition = { -112, 0 },
              buttonType = { idleElement = box(20, 20, 0.6, 0.6, 0.6) } },
            with(box(20, 20, 0.9, 0.8, 0.2), { name = "SliderIndicator", drawOrder = 1 }),
        },
    },
    label("Text input", -290, -15),
    {
        objectType = "UITextInput", name = "GalleryName", localPosition = { -180, -45 }, font = font,
        text = "Type here", textSize = { 200, 22 }, maxTextLength = 16,
        elements = { with(box(1, 1, 1, 1, 1), { name = "CaretElement" }) },
        imageElement = { image = box(200, 22, 0.15, 0.15, 0.25) },
    },
    {
        objectType = "UITextInput", name = "GalleryPassword", localPosition = { -180, -80 }, font = font,
        textSize = { 200, 22 }, shouldMask = true, maxTextLength = 12,
        elements = { with(box(1, 1, 1, 1, 1), { name = "CaretElement" }) },
        imageElement = { image = box(200, 22, 0.15, 0.15, 0.25) },
    },
    label("Scroll list", 110, 110),
    {
        objectType = "UIScroll", name = "GalleryList", localPosition = { 160, -20 },
        bgSprite = { sprite = { material = "../Data/Materials/Sprite.lua", width = 170, height = 200,
                                color = { 0.12, 0.12, 0.15, 1 } } },
        elements =
        {
            { objectType = "UIContainer", name = "GalleryItems", dimensions = { 150, 0 }, elementOffset = 2,
              elements = items },
            { objectType = "UIScrollBar", name = "ScrollBar", localPosition = { 100, 0 },
              scrollHalfSpan = 80, barMoveEaseSpeed = 8, scrollSpeed = 1,
              elements =
              {
                  button("UpButton", 0, 90, "", { buttonType = { idleElement = box(16, 16, 0.5, 0.5, 0.5),
                         pressedElement = box(16, 16, 0.3, 0.3, 0.3), highlightElement = box(16, 16, 0.7, 0.7, 0.7) } }),
                  button("DownButton", 0, -90, "", { buttonType = { idleElement = box(16, 16, 0.5, 0.5, 0.5),
                         pressedElement = box(16, 16, 0.3, 0.3, 0.3), highlightElement = box(16, 16, 0.7, 0.7, 0.7) } }),
                  with(box(12, 160, 0.2, 0.2, 0.2), { name = "BarImage" }),
                  with(box(16, 16, 0.8, 0.8, 0.8), { name = "PositionIndicateImage", drawOrder = 1 }),
              },
            },
        },
    },
    with(box(40, 40, 0.8, 0.3, 0.8), { name = "GalleryDraggable", localPosition = { -240, -150 }, draggable = true }),
}
