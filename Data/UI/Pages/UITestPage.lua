-- Widgets for the UI tests: buttons, a slider, text inputs, a draggable box and a stack.
objectType = "UIPage"
name = "UITestPage"
blockEvents = false
drawOrder = 0

local function box(w, h, r, g, b)
    return { objectType = "UIImage",
             imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h },
                           color = { r, g, b, 1 } } }
end

local function named(element, elementName, position)
    element.name = elementName
    element.localPosition = position
    return element
end

local font = { name = "DejaVuSans16", description = "../Data/Text/Font/DejaVuSans16.fnt",
               atlas = "../Data/Text/Font/DejaVuSans16.tga" }

elements =
{
    {
        objectType = "UIButton", name = "OkButton", localPosition = { -120, 100 },
        action = { name = "Clicked", params = { "ok", "1" } },
        actionHold = { name = "Held" },
        pressSound = "ui_press", mouseOverSound = "ui_over",
        buttonType = { idleElement = box(80, 30, 0.5, 0.5, 0.5), pressedElement = box(80, 30, 0.2, 0.2, 0.2),
                       highlightElement = box(80, 30, 0.8, 0.8, 0.8), disabledElement = box(80, 30, 0.1, 0, 0) },
    },
    {
        objectType = "UIButton", name = "ToggleButton", localPosition = { 0, 100 }, toggleButton = true,
        action = { name = "Toggled" }, pressSound = "ui_press",
        buttonType = { idleElement = box(60, 30, 0, 0, 0.5), pressedElement = box(60, 30, 0, 0, 1) },
    },
    {
        objectType = "UIHorizontalSlider", name = "VolumeSlider", localPosition = { -100, 40 },
        actionName = "SliderMoved",
        elements =
        {
            named(box(200, 10, 0.4, 0.4, 0.4), "sliderbar", { 0, 0 }),
            { objectType = "UIButton", name = "LeftControl", localPosition = { -110, 0 },
              buttonType = { idleElement = box(20, 20, 0.6, 0.6, 0.6) } },
            named(box(20, 20, 1, 1, 0), "SliderIndicator", { 0, 0 }),
        },
    },
    {
        objectType = "UITextInput", name = "NameInput", localPosition = { 100, 40 },
        font = font, text = "Name", textSize = { 160, 24 }, maxTextLength = 5,
        elements = { named(box(1, 1, 1, 1, 1), "CaretElement", { 0, 0 }) },
        imageElement = { image = box(160, 24, 0.1, 0.1, 0.3) },
    },
    {
        objectType = "UITextInput", name = "PasswordInput", localPosition = { 100, 0 },
        font = font, textSize = { 160, 24 }, shouldMask = true, textMask = "#",
        elements = { named(box(1, 1, 1, 1, 1), "CaretElement", { 0, 0 }) },
    },
    named(box(30, 30, 1, 0, 1), "DragBox", { -150, -100 }),
    {
        objectType = "UIContainer", name = "Stack", localPosition = { 100, -80 },
        dimensions = { 50, 0 }, elementOffset = 5,
        elements = { named(box(50, 10, 1, 0, 0), "First", { 0, 0 }), named(box(50, 20, 0, 1, 0), "Second", { 0, 0 }),
                     named(box(50, 30, 0, 0, 1), "Third", { 0, 0 }) },
    },
    {
        -- A field inside a container, as dialogs hold theirs.
        objectType = "UIContainer", name = "Dialog", localPosition = { -150, 150 }, dimensions = { 170, 30 }, elementOffset = 0,
        elements =
        {
            {
                objectType = "UITextInput", name = "DialogInput", localPosition = { 0, 0 },
                font = font, textSize = { 160, 24 }, maxTextLength = 8,
                elements = { named(box(1, 1, 1, 1, 1), "CaretElement", { 0, 0 }) },
            },
        },
    },
}
elements[6].draggable = true

-- Templates for elements built at run time.
dynamicElements =
{
    Row = { objectType = "UIImage", name = "Row", imageType = { sprite = { width = 40, height = 10 } } },
    Broken = { objectType = "NoSuchElement" },
    -- A row of several kinds: made from the template once, copied after that.
    Entry =
    {
        objectType = "UIElement", name = "Entry", localScale = { 1.5, 0.5 }, rotation = 10, drawOrder = 2,
        elements =
        {
            { objectType = "UIImage", name = "EntryBack", localPosition = { -4, 2 }, drawOrder = -1,
              imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 120, height = 24, uMax = 0.5,
                                       texture = { fileName = "../Data/UI/Textures/ItemRowBackground.tga",
                                                   paramName = "uColorMap", useMipmapping = false } },
                            color = { 0.2, 0.4, 0.6, 0.8 } } },
            { objectType = "UILabel", name = "EntryText", localPosition = { 10, 0 }, drawOrder = 3, font = font,
              text = "Entry text", textSize = { 100, 20 }, justifyHoriz = 2, color = { 0.9, 0.1, 0.3, 1 } },
            { objectType = "UIElement", name = "EntryGroup", localPosition = { 30, -5 },
              elements = { named(box(8, 8, 0, 1, 0), "EntryMark", { 1, 1 }) } },
        },
    },
    -- A row holding a kind that is always made from its template.
    ButtonEntry =
    {
        objectType = "UIElement", name = "ButtonEntry",
        elements = { { objectType = "UIButton", name = "EntryButton", buttonType = { idleElement = box(20, 20, 1, 1, 1) } } },
    },
}

