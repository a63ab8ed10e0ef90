-- What the load and save pages share: the page's draw order and base sizes, the row
-- template of a save, and the builders of the left panel, its buttons, a list's scroll bar
-- and the selected save's details. A page runs this with dofile, then builds its own
-- elements from SaveListPage's functions.
drawOrder = 40

screenBaseSize = { 1920, 1080 }
leftPanelBaseSize = { 700, 1000 }
leftPanelBasePos = { 0, 0 }

local textures = "../Data/UI/Textures/"
local function fontOf(fontName)
    return { name = fontName, description = "../Data/Text/Font/" .. fontName .. ".fnt",
             atlas = "../Data/Text/Font/" .. fontName .. ".tga" }
end
local bodyFont = fontOf("DejaVuSans24")

local function image(elementName, file, x, y, w, h, order)
    return { objectType = "UIImage", name = elementName, localPosition = { x, y }, drawOrder = order or 0,
             imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h,
                                      texture = { fileName = textures .. file, paramName = "uColorMap",
                                                  useMipmapping = false } } } }
end

local function box(elementName, x, y, w, h, colour, order)
    return { objectType = "UIImage", name = elementName, localPosition = { x, y }, drawOrder = order or 0,
             imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h },
                           color = colour } }
end

local function label(elementName, text, x, y, font, colour)
    return { objectType = "UILabel", name = elementName, localPosition = { x, y }, drawOrder = 3,
             font = font or bodyFont, text = text, justifyHoriz = TextJustify.Center,
             justifyVert = TextJustify.Center, color = colour or { 1, 0.97, 0.9, 1 } }
end

local function button(elementName, caption, x, y, actionName)
    return { objectType = "UIButton", name = elementName, localPosition = { x, y }, drawOrder = 2,
             action = { name = actionName },
             pressSound = "AUDIO_EVENT_SOUND_UI_CLICK", mouseOverSound = "AUDIO_EVENT_SOUND_UI_MOUSEOVER",
             buttonType = {
                 idleElement = image(elementName .. "Idle", "MenuButton.tga", 0, 0, 280, 56),
                 highlightElement = image(elementName .. "Highlight", "MenuButtonHighlight.tga", 0, 0, 280, 56),
                 pressedElement = image(elementName .. "Pressed", "MenuButtonPressed.tga", 0, 0, 280, 56),
                 disabledElement = box(elementName .. "Disabled", 0, 0, 280, 56, { 0.3, 0.3, 0.3, 0.8 }) },
             elements = { label(elementName .. "Caption", caption, 0, 0, fontOf("DejaVuSans24")) } }
end

-- A list's scroll bar (wheel, arrows, dragging the bar) for a list of w x h units, in the
-- list's right margin: the rows of such a list are at most w - 40 wide. The list finds the
-- bar by its name.
local function arrowButton(elementName, y)
    return { objectType = "UIButton", name = elementName, localPosition = { 0, y }, drawOrder = 2,
             action = { name = "" },
             pressSound = "AUDIO_EVENT_SOUND_UI_CLICK", mouseOverSound = "AUDIO_EVENT_SOUND_UI_MOUSEOVER",
             buttonType = {
                 idleElement = image(elementName .. "Idle", "MenuButton.tga", 0, 0, 20, 20),
                 highlightElement = image(elementName .. "Highlight", "MenuButtonHighlight.tga", 0, 0, 20, 20),
                 pressedElement = image(elementName .. "Pressed", "MenuButtonPressed.tga", 0, 0, 20, 20),
                 disabledElement = box(elementName .. "Disabled", 0, 0, 20, 20, { 0.3, 0.3, 0.3, 0.8 }) } }
end

local function scrollBar(w, h)
    return { objectType = "UIScrollBar", name = "ScrollBar", localPosition = { w / 2 - 14, 0 }, drawOrder = 2,
             scrollHalfSpan = h / 2 - 30, barMoveEaseSpeed = 1000, scrollSpeed = 1,
             elements = {
                 arrowButton("UpButton", h / 2 - 15),
                 arrowButton("DownButton", -h / 2 + 15),
                 box("BarImage", 0, 0, 12, h - 60, { 0.2, 0.25, 0.35, 0.8 }),
                 box("PositionIndicateImage", 0, 0, 16, 40, { 0.85, 0.75, 0.5, 1 }, 1),
             } }
end

-- The panel's content; the page file adds its own buttons.
local function leftPanel(title, extra)
    local content =
    {
        label("PageTitle", title, 0, 440, fontOf("DejaVuSansBold48"), { 1, 0.85, 0.55, 1 }),
        {
            objectType = "UIScroll", name = "ItemScrollList", localPosition = { 0, 80 }, drawOrder = 1,
            bgSprite = { sprite = { material = "../Data/Materials/Sprite.lua", width = 600, height = 560,
                                    color = { 0.05, 0.07, 0.12, 0.85 } } },
            elements =
            {
                { objectType = "UIContainer", name = "SaveRows", dimensions = { 550, 0 }, elementOffset = 4 },
                scrollBar(600, 560),
            },
        },
        button("BackButton", "Back", 0, -430, "ClosePage"),
    }
    for _, element in ipairs(extra) do
        content[#content + 1] = element
    end
    local panel = image("leftPanelBG", "MenuPanel.tga", 0, 0, 700, 1000, 0)
    panel.elements = content
    return panel
end

local function details()
    return { objectType = "UIImage", name = "SaveDetailsBackground", localPosition = { 400, 0 }, drawOrder = 5,
             imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 520, height = 160 },
                           color = { 0.05, 0.07, 0.12, 0.9 } },
             elements = { label("SaveTitle", "", 0, 0, fontOf("DejaVuSans32")) } }
end

dynamicElements =
{
    SaveEntry =
    {
        objectType = "SaveEntry", name = "SaveEntry",
        elements =
        {
            box("RowBackground", 0, 0, 550, 44, { 0.2, 0.25, 0.35, 0.9 }, 0),
            box("MouseOverHighlight", 0, 0, 550, 44, { 0.45, 0.55, 0.75, 0.6 }, 1),
            box("SelectedHighlight", 0, 0, 550, 44, { 0.95, 0.75, 0.35, 0.6 }, 2),
            label("SaveNameLabel", "", 0, 0),
        },
    },
}

SaveListPage =
{
    fontOf = fontOf,
    bodyFont = bodyFont,
    image = image,
    label = label,
    button = button,
    leftPanel = leftPanel,
    details = details,
    scrollBar = scrollBar,
}
