-- The main menu's backdrop: the painted sky, three drifting cloud layers and the version.
-- The sky's sprite has its texture's size, so the page can scale it to cover the window.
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
        },
    },
    {
        objectType = "UILabel", name = "VersionLabel", localPosition = { -500, -355 }, drawOrder = 10,
        font = { name = "DejaVuSans16", description = "../Data/Text/Font/DejaVuSans16.fnt",
                 atlas = "../Data/Text/Font/DejaVuSans16.tga" },
        text = "Ver.", textSize = { 340, 24 }, justifyHoriz = TextJustify.Left,
        color = { 1, 1, 1, 0.85 },
    },
}
