-- The loading screen: a darker sky over the whole window, a bar along the bottom with a
-- square piece at each end, and a tip for where the player is in the story. The page sizes
-- everything to the window; the sprites have their textures' sizes.
objectType = "LoadingPage"
name = "LoadingPage"
drawOrder = 60
blockEvents = true

local textures = "../Data/UI/Textures/"
local function fontOf(fontName)
    return { name = fontName, description = "../Data/Text/Font/" .. fontName .. ".fnt",
             atlas = "../Data/Text/Font/" .. fontName .. ".tga" }
end

local function image(elementName, file, x, y, w, h, order)
    return { objectType = "UIImage", name = elementName, localPosition = { x, y }, drawOrder = order or 0,
             imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h,
                                      texture = { fileName = textures .. file, paramName = "uColorMap",
                                                  useMipmapping = false } } } }
end

elements =
{
    {
        objectType = "UIElement", name = "Background", drawOrder = -100,
        elements = { image("BackgroundImage", "LoadingBackground.tga", 0, 0, 1024, 1024) },
    },
    image("BottomBarImage", "MenuPanel.tga", 0, 0, 256, 256, 0),
    image("LeftCornerImage", "MenuPanel.tga", 0, 0, 256, 256, 1),
    image("RightCornerImage", "MenuPanel.tga", 0, 0, 256, 256, 1),
    {
        objectType = "UILabel", name = "LoadingTitle", localPosition = { 0, 40 }, drawOrder = 5,
        font = fontOf("DejaVuSansBold48"), text = "Loading...", justifyHoriz = TextJustify.Center,
        color = { 1, 0.95, 0.85, 1 },
    },
    {
        objectType = "UILabel", name = "LoadingInfoLabel", drawOrder = 5, font = fontOf("DejaVuSans24"),
        textSize = { 1100, 40 }, justifyHoriz = TextJustify.Center, justifyVert = TextJustify.Center,
        color = { 1, 1, 1, 1 },
    },
}
