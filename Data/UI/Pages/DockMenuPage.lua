-- The Dock screen of play, shown by its sub-state of the main game state. So far it
-- holds its title and a way back to play.
objectType = "UIPage"
name = "DockMenuPage"
drawOrder = 30

local function fontOf(fontName)
    return { name = fontName, description = "../Data/Text/Font/" .. fontName .. ".fnt",
             atlas = "../Data/Text/Font/" .. fontName .. ".tga" }
end

local function box(elementName, x, y, w, h, colour, order)
    return { objectType = "UIImage", name = elementName, localPosition = { x, y }, drawOrder = order or 0,
             imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h },
                           color = colour } }
end

elements =
{
    box("DockMenuPagePanel", 0, 0, 640, 360, { 0.08, 0.1, 0.16, 0.92 }),
    { objectType = "UILabel", name = "DockMenuPageTitle", localPosition = { 0, 110 }, drawOrder = 2,
      font = fontOf("DejaVuSansBold48"), text = "Dock", justifyHoriz = TextJustify.Center,
      justifyVert = TextJustify.Center, color = { 1, 0.85, 0.55, 1 } },
    {
        objectType = "UIButton", name = "DockMenuPageCloseButton", localPosition = { 0, -110 }, drawOrder = 2,
        action = { name = "ReturnToGame" },
        buttonType = { idleElement = box("DockMenuPageCloseIdle", 0, 0, 200, 56, { 0.3, 0.35, 0.45, 1 }),
                       highlightElement = box("DockMenuPageCloseHighlight", 0, 0, 200, 56, { 0.45, 0.55, 0.7, 1 }) },
        elements = { { objectType = "UILabel", name = "DockMenuPageCloseCaption", drawOrder = 1,
                       font = fontOf("DejaVuSans32"), text = "Close", justifyHoriz = TextJustify.Center,
                       justifyVert = TextJustify.Center } },
    },
}
