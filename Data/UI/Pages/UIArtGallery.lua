-- The front end's painted images together, laid out for a 1366 x 768 window: the menu sky
-- with clouds, the title, a column of buttons in their three looks, and a panel holding
-- the slider, check boxes and a text field. Each image names its texture directly.
objectType = "UIPage"
name = "UIArtGallery"
drawOrder = 30

local textures = "../Data/UI/Textures/"
local function fontOf(name)
    return { name = name, description = "../Data/Text/Font/" .. name .. ".fnt",
             atlas = "../Data/Text/Font/" .. name .. ".tga" }
end
local body = fontOf("DejaVuSans24")
local title = fontOf("DejaVuSansBold48")

local function image(elementName, file, x, y, w, h, order)
    return { objectType = "UIImage", name = elementName, localPosition = { x, y }, drawOrder = order or 0,
             imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h,
                                      texture = { fileName = textures .. file, paramName = "uColorMap",
                                                  useMipmapping = false } } } }
end

local function label(elementName, text, x, y, font, order)
    return { objectType = "UILabel", name = elementName, localPosition = { x, y }, drawOrder = order or 5,
             font = font or body, text = text, justifyHoriz = TextJustify.Center,
             color = { 1, 1, 1, 1 } }
end

local function button(elementName, text, x, y)
    return { objectType = "UIButton", name = elementName, localPosition = { x, y },
             action = { name = "ArtGalleryClicked" },
             buttonType = { idleElement = image(elementName .. "Idle", "MenuButton.tga", 0, 0, 300, 64),
                            highlightElement = image(elementName .. "Lit", "MenuButtonHighlight.tga", 0, 0, 300, 64),
                            pressedElement = image(elementName .. "Down", "MenuButtonPressed.tga", 0, 0, 300, 64) },
             elements = { label(elementName .. "Text", text, 0, 0) } }
end

elements =
{
    image("ArtSky", "MenuBackground.tga", 0, 0, 1366, 768, -100),
    image("ArtCloud1", "MenuCloud1.tga", -470, 250, 384, 192, -90),
    image("ArtCloud2", "MenuCloud2.tga", 520, 190, 320, 160, -90),
    image("ArtCloud3", "MenuCloud3.tga", -80, -300, 512, 256, -90),
    image("ArtLogo", "MenuLogo.tga", 0, 250, 880, 220, -50),
    button("ArtNewGame", "New Game", -300, 60),
    button("ArtOptions", "Options", -300, -20),
    button("ArtCredits", "Credits", -300, -100),
    button("ArtQuit", "Quit", -300, -180),
    image("ArtPanel", "MenuPanel.tga", 260, -70, 520, 330, -20),
    label("ArtPanelTitle", "Options", 260, 45, title),
    label("ArtVolume", "Volume", 120, -20),
    image("ArtTrack", "SliderTrack.tga", 320, -20, 220, 16, -10),
    image("ArtKnob", "SliderKnob.tga", 360, -20, 32, 32, -5),
    label("ArtFullScreen", "Full screen", 120, -70),
    image("ArtBox", "CheckBox.tga", 260, -70, 32, 32, -10),
    image("ArtBoxChecked", "CheckBoxChecked.tga", 310, -70, 32, 32, -10),
    label("ArtName", "Name", 120, -130),
    image("ArtField", "TextField.tga", 320, -130, 240, 44, -10),
    { objectType = "UILabel", name = "ArtFieldText", localPosition = { 320, -130 }, drawOrder = 5, font = body,
      text = "Player", justifyHoriz = TextJustify.Center, color = { 0.1, 0.12, 0.2, 1 } },
}
