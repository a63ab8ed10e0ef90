-- The main menu's backdrop: the painted sky, three drifting cloud layers and the version.
-- The sky's sprite has its texture's size, so the page can scale it to cover the window.
-- The clouds share the sky's scale; the version label rides with them (only images drift),
-- so it keeps to the bottom-left corner of any window, above the clouds.
objectType = "MainMenuBasePage"
name = "MainMenuBasePage"
drawOrder = 0

local textures = "../Data/UI/Textures/"

local function image(elementName, file, x, y, w, h, order)
    return { objectType = "UIImage", name = elementName, localPosition = { x, y }, drawOrder = order or 0,
             imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h,
                                      texture = { fileName = textures .. file, paramName = "uColorMap",
                                                  useMipmapping = false } } } }
end

elements =
{
    image("MainMenuBackground", "MenuBackground.tga", 0, 0, 1024, 1024, -100),
    {
        objectType = "UIElement", name = "MainMenuClouds", drawOrder = -90,
        elements =
        {
            image("MenuCloudFar", "MenuCloud1.tga", -420, 170, 512, 256, 0),
            image("MenuCloudMiddle", "MenuCloud2.tga", 260, 40, 512, 256, 1),
            image("MenuCloudNear", "MenuCloud3.tga", -80, -230, 512, 256, 2),
            {
                objectType = "UILabel", name = "VersionLabel", localPosition = { -398, -270 }, drawOrder = 10,
                localScale = { 0.6, 0.6 },
                font = { name = "DejaVuSans24", description = "../Data/Text/Font/DejaVuSans24.fnt",
                         atlas = "../Data/Text/Font/DejaVuSans24.tga" },
                text = "Ver.", textSize = { 340, 36 }, justifyHoriz = TextJustify.Left,
                color = { 1, 1, 1, 0.9 },
            },
        },
    },
}
