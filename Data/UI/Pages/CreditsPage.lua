-- The credits roll, laid out for a 1920 x 1080 screen: three team pages, a rolling column
-- of thanks under the title, and two closing pages. The page fits the layout into the
-- window and starts the roll each time it is shown; "Back" ends it early.
objectType = "CreditsPage"
name = "CreditsPage"
drawOrder = 40
blockEvents = true

local textures = "../Data/UI/Textures/"
local function fontOf(fontName)
    return { name = fontName, description = "../Data/Text/Font/" .. fontName .. ".fnt",
             atlas = "../Data/Text/Font/" .. fontName .. ".tga" }
end
local titleFont = fontOf("DejaVuSansBold48")
local bodyFont = fontOf("DejaVuSans32")

local function image(elementName, file, x, y, w, h, order, alpha, children)
    return { objectType = "UIImage", name = elementName, localPosition = { x, y }, drawOrder = order or 0,
             imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h,
                                      texture = { fileName = textures .. file, paramName = "uColorMap",
                                                  useMipmapping = false } },
                           color = { 1, 1, 1, alpha or 1 } },
             elements = children }
end

local function label(elementName, text, x, y, font, colour)
    return { objectType = "UILabel", name = elementName, localPosition = { x, y }, drawOrder = 1,
             font = font or bodyFont, text = text, justifyHoriz = TextJustify.Center,
             justifyVert = TextJustify.Center, color = colour or { 1, 0.97, 0.9, 1 } }
end

-- A panel with a title and lines below it.
local function page(elementName, w, h, title, lines, order)
    local children = { label(elementName .. "Title", title, 0, h / 2 - 70, titleFont, { 1, 0.85, 0.55, 1 }) }
    for i, line in ipairs(lines) do
        children[#children + 1] = label(elementName .. "Line" .. i, line, 0, h / 2 - 110 - i * 52)
    end
    return image(elementName, "MenuPanel.tga", 0, 0, w, h, order, 1, children)
end

-- A band of the rolling column: as tall as the panel's texture, so the bands stack.
local function band(elementName, title, names)
    local children = { label(elementName .. "Title", title, 0, 80, bodyFont, { 1, 0.85, 0.55, 1 }) }
    for i, entry in ipairs(names) do
        children[#children + 1] = label(elementName .. "Name" .. i, entry, 0, 80 - i * 46)
    end
    return image(elementName, "MenuPanel.tga", 0, 0, 900, 256, 0, 1, children)
end

elements =
{
    image("background", "CreditsBackground.tga", 0, 0, 1920, 1080, -100),
    {
        objectType = "UIElement", name = "CreditsContainer",
        elements =
        {
            {
                objectType = "UIElement", name = "CreditsTeamPages", drawOrder = 10,
                elements =
                {
                    page("CreditsTeam1", 1000, 560, "Torvellan",
                         { "A side-view sandbox of sky islands and airships", "",
                           "Made by the Torvellan team" }),
                    page("CreditsTeam2", 1000, 560, "Design and Programming",
                         { "Engine and tools", "World and generation", "Game flow and screens" }),
                    page("CreditsTeam3", 1000, 560, "Art and Sound",
                         { "Every picture is painted by our own tools", "Fonts: DejaVu",
                           "Built with Lua, Box2D, SDL, OpenAL and zlib" }),
                },
            },
            image("CreditsBackPage1", "MenuPanel.tga", 0, -60, 1040, 900, 1, 0),
            image("CreditsBackPage2", "MenuPanel.tga", 0, 430, 1040, 200, 2, 0),
            image("KickHeader", "MenuLogo.tga", 0, 430, 640, 160, 30, 0),
            {
                objectType = "UIElement", name = "CreditsBackerPages", drawOrder = 20,
                elements =
                {
                    band("CreditsThanks1", "Special Thanks", { "Our families and friends", "Everyone who played early builds" }),
                    band("CreditsThanks2", "Playtesting", { "The sky-island cartographers", "The airship riggers" }),
                    band("CreditsThanks3", "Support", { "The open-source projects we build on", "Their many contributors" }),
                    band("CreditsThanks4", "And You", { "For climbing aboard", "and taking to the skies" }),
                },
            },
            {
                objectType = "UIElement", name = "CreditsEndPages", drawOrder = 10,
                elements =
                {
                    page("CreditsEnd1", 1000, 400, "Thank You for Playing", { "See you in the skies" }),
                },
            },
            {
                objectType = "UIButton", name = "CreditsBackButton", localPosition = { 820, -480 }, drawOrder = 40,
                action = { name = "HideCredits" },
                pressSound = "AUDIO_EVENT_SOUND_UI_CLICK", mouseOverSound = "AUDIO_EVENT_SOUND_UI_MOUSEOVER",
                buttonType = {
                    idleElement = image("CreditsBackIdle", "MenuButton.tga", 0, 0, 200, 56),
                    highlightElement = image("CreditsBackHighlight", "MenuButtonHighlight.tga", 0, 0, 200, 56),
                    pressedElement = image("CreditsBackPressed", "MenuButtonPressed.tga", 0, 0, 200, 56) },
                elements = { label("CreditsBackCaption", "Back", 0, 0) },
            },
        },
    },
}
