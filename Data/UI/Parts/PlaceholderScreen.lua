-- The elements of a screen of play that so far holds only its title and a way back to play
-- (a panel, the title and a Close button that returns to the game), named after its page:
-- "<page>Panel", "<page>Title", "<page>CloseButton" and so on. A page runs this with dofile:
--
--   dofile("../Data/UI/Parts/PlaceholderScreen.lua")
--   elements = PlaceholderScreenElements(name, "Examine")

local function fontOf(fontName)
    return { name = fontName, description = "../Data/Text/Font/" .. fontName .. ".fnt",
             atlas = "../Data/Text/Font/" .. fontName .. ".tga" }
end

local function box(elementName, x, y, w, h, colour, order)
    return { objectType = "UIImage", name = elementName, localPosition = { x, y }, drawOrder = order or 0,
             imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h },
                           color = colour } }
end

function PlaceholderScreenElements(page, title)
    return
    {
        box(page .. "Panel", 0, 0, 640, 360, { 0.08, 0.1, 0.16, 0.92 }),
        { objectType = "UILabel", name = page .. "Title", localPosition = { 0, 110 }, drawOrder = 2,
          font = fontOf("DejaVuSansBold48"), text = title, justifyHoriz = TextJustify.Center,
          justifyVert = TextJustify.Center, color = { 1, 0.85, 0.55, 1 } },
        {
            objectType = "UIButton", name = page .. "CloseButton", localPosition = { 0, -110 }, drawOrder = 2,
            action = { name = "ReturnToGame" },
            buttonType = { idleElement = box(page .. "CloseIdle", 0, 0, 200, 56, { 0.3, 0.35, 0.45, 1 }),
                           highlightElement = box(page .. "CloseHighlight", 0, 0, 200, 56, { 0.45, 0.55, 0.7, 1 }) },
            elements = { { objectType = "UILabel", name = page .. "CloseCaption", drawOrder = 1,
                           font = fontOf("DejaVuSans32"), text = "Close", justifyHoriz = TextJustify.Center,
                           justifyVert = TextJustify.Center } },
        },
    }
end
