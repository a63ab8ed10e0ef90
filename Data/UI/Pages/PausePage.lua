-- The pause menu of play: a panel over a dimmed scene with five buttons. The game is
-- paused while it shows; escape and the pause key close it too.
objectType = "PausePage"
name = "PausePage"
drawOrder = 40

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

local function button(elementName, caption, row, actionName)
    return { objectType = "UIButton", name = elementName, localPosition = { 0, 120 - row * 76 }, drawOrder = 2,
             action = { name = actionName },
             pressSound = "AUDIO_EVENT_SOUND_UI_CLICK", mouseOverSound = "AUDIO_EVENT_SOUND_UI_MOUSEOVER",
             buttonType = {
                 idleElement = image(elementName .. "Idle", "MenuButton.tga", 0, 0, 320, 64),
                 highlightElement = image(elementName .. "Highlight", "MenuButtonHighlight.tga", 0, 0, 320, 64),
                 pressedElement = image(elementName .. "Pressed", "MenuButtonPressed.tga", 0, 0, 320, 64) },
             elements = {
                 { objectType = "UILabel", name = elementName .. "Caption", drawOrder = 1, font = fontOf("DejaVuSans32"),
                   text = caption, localScale = { 0.8, 0.8 }, justifyHoriz = TextJustify.Center,
                   justifyVert = TextJustify.Center, color = { 1, 0.97, 0.9, 1 } } } }
end

elements =
{
    {
        objectType = "UIImage", name = "PauseDim", drawOrder = -10,
        imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 4096, height = 4096 },
                      color = { 0, 0, 0, 0.45 } },
    },
    image("PausePanel", "MenuPanel.tga", 0, 0, 420, 540, 0),
    { objectType = "UILabel", name = "PauseTitle", localPosition = { 0, 210 }, drawOrder = 2,
      font = fontOf("DejaVuSansBold48"), text = "Paused", justifyHoriz = TextJustify.Center,
      justifyVert = TextJustify.Center, color = { 1, 0.85, 0.55, 1 } },
    button("ResumeButton", "Resume", 0, "ResumeAction"),
    button("SaveButton", "Save Game", 1, "SaveAction"),
    button("LoadButton", "Load Game", 2, "LoadAction"),
    button("OptionsButton", "Options", 3, "OptionsAction"),
    button("ExitButton", "Main Menu", 4, "ExitAction"),
}
