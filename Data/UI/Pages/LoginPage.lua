-- The account login, laid out for a 1920 x 1080 screen and scaled to the window: a user
-- name, a password, and the account service's pages.
objectType = "LoginPage"
name = "LoginPage"
drawOrder = 20

baseScreenSize = { 1920, 1080 }
loginBaseSize = { 900, 700 }
-- The account service of this project (a placeholder address).
accountServiceAddress = "https://example.invalid/torvellan"

local textures = "../Data/UI/Textures/"
local function fontOf(fontName)
    return { name = fontName, description = "../Data/Text/Font/" .. fontName .. ".fnt",
             atlas = "../Data/Text/Font/" .. fontName .. ".tga" }
end
local bodyFont = fontOf("DejaVuSans32")

local function image(elementName, file, x, y, w, h, order)
    return { objectType = "UIImage", name = elementName, localPosition = { x, y }, drawOrder = order or 0,
             imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h,
                                      texture = { fileName = textures .. file, paramName = "uColorMap",
                                                  useMipmapping = false } } } }
end

local function label(elementName, text, x, y, font, colour, justify, size)
    return { objectType = "UILabel", name = elementName, localPosition = { x, y }, drawOrder = 2,
             font = font or bodyFont, text = text, textSize = size, justifyHoriz = justify or TextJustify.Center,
             justifyVert = TextJustify.Center, color = colour or { 1, 0.97, 0.9, 1 } }
end

local function button(elementName, caption, x, y, w, actionName)
    return { objectType = "UIButton", name = elementName, localPosition = { x, y }, drawOrder = 2,
             action = { name = actionName },
             pressSound = "AUDIO_EVENT_SOUND_UI_CLICK", mouseOverSound = "AUDIO_EVENT_SOUND_UI_MOUSEOVER",
             buttonType = {
                 idleElement = image(elementName .. "Idle", "MenuButton.tga", 0, 0, w, 64),
                 highlightElement = image(elementName .. "Highlight", "MenuButtonHighlight.tga", 0, 0, w, 64),
                 pressedElement = image(elementName .. "Pressed", "MenuButtonPressed.tga", 0, 0, w, 64) },
             elements = { label(elementName .. "Caption", caption, 0, 0) } }
end

local function field(elementName, y, masked)
    return { objectType = "UITextInput", name = elementName, localPosition = { 80, y }, drawOrder = 2,
             font = bodyFont, textSize = { 440, 44 }, maxTextLength = 64, shouldMask = masked,
             justifyHoriz = TextJustify.Left, justifyVert = TextJustify.Center, color = { 0.1, 0.12, 0.2, 1 },
             -- A unit square: the field scales it to the caret's width and the font's height.
             elements = { { objectType = "UIImage", name = "CaretElement", drawOrder = 3,
                            imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 1, height = 1 },
                                          color = { 0.1, 0.12, 0.2, 1 } } } },
             imageElement = { image = image(elementName .. "Field", "TextField.tga", 0, 0, 480, 64, 1) } }
end

elements =
{
    image("LoginMenuBackground", "MenuBackground.tga", 0, 0, 2560, 2560, -100),
    {
        objectType = "UIElement", name = "LoginMenuBase",
        elements =
        {
            image("LoginPanel", "MenuPanel.tga", 0, 0, 900, 700, 0),
            label("LoginTitle", "Sign In", 0, 270, fontOf("DejaVuSansBold48"), { 1, 0.85, 0.55, 1 }),
            label("UsernameCaption", "Name", -290, 150, bodyFont, nil, TextJustify.Left, { 240, 44 }),
            field("UsernameTextInput", 150, false),
            label("PasswordCaption", "Password", -290, 60, bodyFont, nil, TextJustify.Left, { 240, 44 }),
            field("PasswordTextInput", 60, true),
            label("InvalidLoginLabel", "The name or password was not accepted.", 0, -15, bodyFont, { 1, 0.45, 0.4, 1 }),
            button("LoginButton", "Sign In", -165, -100, 310, "LoginAction"),
            button("RegisterButton", "Register", 165, -100, 310, "RegisterAction"),
            button("ForgotPasswordButton", "Forgot Password", -165, -190, 310, "ForgotPasswordAction"),
            button("QuitButton", "Quit", 165, -190, 310, "QuitAction"),
        },
    },
}
