-- The main menu: the title over a column of buttons. The page scales the whole column to
-- 90 % of the window's height and centres it.
objectType = "MainMenuPage"
name = "MainMenuPage"
drawOrder = 10

-- Opened by the "Community" button; a placeholder of this project.
socialPageAddress = "https://example.invalid/torvellan/community/"

local textures = "../Data/UI/Textures/"
local buttonFont = { name = "DejaVuSans32", description = "../Data/Text/Font/DejaVuSans32.fnt",
                     atlas = "../Data/Text/Font/DejaVuSans32.tga" }

local function image(elementName, file, x, y, w, h, order)
    return { objectType = "UIImage", name = elementName, localPosition = { x, y }, drawOrder = order or 0,
             imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h,
                                      texture = { fileName = textures .. file, paramName = "uColorMap",
                                                  useMipmapping = false } } } }
end

local buttonWidth, buttonHeight, buttonStep = 320, 64, 76

local function button(elementName, caption, row, actionName)
    return { objectType = "UIButton", name = elementName, localPosition = { 0, -row * buttonStep },
             action = { name = actionName },
             pressSound = "AUDIO_EVENT_SOUND_UI_CLICK", mouseOverSound = "AUDIO_EVENT_SOUND_UI_MOUSEOVER",
             buttonType = {
                 idleElement = image(elementName .. "Idle", "MenuButton.tga", 0, 0, buttonWidth, buttonHeight),
                 highlightElement = image(elementName .. "Highlight", "MenuButtonHighlight.tga", 0, 0,
                                          buttonWidth, buttonHeight),
                 pressedElement = image(elementName .. "Pressed", "MenuButtonPressed.tga", 0, 0,
                                        buttonWidth, buttonHeight) },
             elements = {
                 { objectType = "UILabel", name = elementName .. "Caption", drawOrder = 1, font = buttonFont,
                   text = caption, localScale = { 0.8, 0.8 }, justifyHoriz = TextJustify.Center,
                   justifyVert = TextJustify.Center, color = { 1, 0.97, 0.9, 1 } } } }
end

elements =
{
    {
        objectType = "UIElement", name = "MenuContainer",
        elements =
        {
            image("MenuLogo", "MenuLogo.tga", 0, 170, 768, 192, 0),
            button("NewGameButton", "New Game", 0, "NewGameAction"),
            button("LoadGameButton", "Load Game", 1, "LoadGameAction"),
            button("OptionsButton", "Options", 2, "OptionsAction"),
            button("CreditsButton", "Credits", 3, "ShowCredits"),
            button("CommunityButton", "Community", 4, "FacebookAction"),
            button("ExitButton", "Exit", 5, "ExitAction"),
        },
    },
}
