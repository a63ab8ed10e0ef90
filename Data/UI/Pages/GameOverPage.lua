-- Game over: a black veil closes over the scene in two seconds behind three choices. The
-- choices are laid out for a 1080-pixel-high screen and scaled to the window.
objectType = "GameOverPage"
name = "GameOverPage"
drawOrder = 45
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

local function button(elementName, caption, x, actionName)
    return { objectType = "UIButton", name = elementName, localPosition = { x, -120 }, drawOrder = 2,
             action = { name = actionName },
             pressSound = "AUDIO_EVENT_SOUND_UI_CLICK", mouseOverSound = "AUDIO_EVENT_SOUND_UI_MOUSEOVER",
             buttonType = {
                 idleElement = image(elementName .. "Idle", "MenuButton.tga", 0, 0, 320, 64),
                 highlightElement = image(elementName .. "Highlight", "MenuButtonHighlight.tga", 0, 0, 320, 64),
                 pressedElement = image(elementName .. "Pressed", "MenuButtonPressed.tga", 0, 0, 320, 64),
                 disabledElement = image(elementName .. "Disabled", "MenuButtonPressed.tga", 0, 0, 320, 64) },
             elements = {
                 { objectType = "UILabel", name = elementName .. "Caption", drawOrder = 1, font = fontOf("DejaVuSans32"),
                   text = caption, localScale = { 0.8, 0.8 }, justifyHoriz = TextJustify.Center,
                   justifyVert = TextJustify.Center, color = { 1, 0.97, 0.9, 1 } } } }
end

elements =
{
    -- A unit square the page stretches over the window.
    {
        objectType = "UIImage", name = "BackgroundColor", drawOrder = -10,
        imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 1, height = 1 },
                      color = { 0, 0, 0, 0 } },
    },
    {
        objectType = "UIElement", name = "GameOverContainer",
        elements =
        {
            { objectType = "UILabel", name = "GameOverTitle", localPosition = { 0, 80 }, drawOrder = 2,
              font = fontOf("DejaVuSansBold48"), text = "You have fallen", justifyHoriz = TextJustify.Center,
              justifyVert = TextJustify.Center, color = { 0.95, 0.3, 0.25, 1 } },
            button("GameOverContinueButton", "Continue", -360, "GameOverContinue"),
            button("GameOverLoadButton", "Load Game", 0, "GameOverLoad"),
            button("GameOverExitButton", "Main Menu", 360, "GameOverExit"),
        },
    },
}
