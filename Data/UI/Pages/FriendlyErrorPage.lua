-- Tells the player about a failure in plain words over a dimmed screen; keeps the game's
-- keys while shown. The content is laid out for 1500 x 1000 and scaled to the window.
objectType = "FriendlyErrorPage"
name = "FriendlyErrorPage"
blockEvents = true
drawOrder = 900

local function fontOf(fontName)
    return { name = fontName, description = "../Data/Text/Font/" .. fontName .. ".fnt",
             atlas = "../Data/Text/Font/" .. fontName .. ".tga" }
end

local function box(elementName, w, h, colour, order)
    return { objectType = "UIImage", name = elementName, drawOrder = order or 0,
             imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h },
                           color = colour } }
end

elements =
{
    -- A unit square the page stretches over the window.
    box("BackgroundColor", 1, 1, { 0, 0, 0, 0.5 }, -10),
    {
        objectType = "UIElement", name = "PageContentContainer",
        elements =
        {
            box("ErrorBackground", 900, 420, { 0.15, 0.05, 0.05, 0.95 }),
            {
                objectType = "UILabel", name = "FriendlyErrorDetails", localPosition = { 0, 40 }, drawOrder = 1,
                font = fontOf("DejaVuSans32"), textSize = { 840, 280 }, wordWrap = true,
                justifyHoriz = TextJustify.Center, justifyVert = TextJustify.Center,
            },
            {
                objectType = "UIButton", name = "ErrorOkButton", localPosition = { 0, -150 }, drawOrder = 1,
                action = { name = "Done" },
                buttonType =
                {
                    idleElement = box("ErrorOkIdle", 200, 60, { 0.4, 0.4, 0.4, 1 }),
                    highlightElement = box("ErrorOkHighlight", 200, 60, { 0.6, 0.6, 0.6, 1 }),
                },
                elements = { { objectType = "UILabel", name = "ErrorOkCaption", drawOrder = 1,
                               font = fontOf("DejaVuSans32"), text = "OK", justifyHoriz = TextJustify.Center,
                               justifyVert = TextJustify.Center } },
            },
        },
    },
}
