-- The options: the three volumes on the sound tab, the window mode and resolution on the
-- video tab. Laid out for 1920 x 1080; the page scales "PageContentContainer" to the window.
objectType = "OptionsPage"
name = "OptionsPage"
blockEvents = true
drawOrder = 600

local textures = "../Data/UI/Textures/"
local fonts = "../Data/Text/Font/"

local function font(name)
    return { name = name, description = fonts .. name .. ".fnt", atlas = fonts .. name .. ".tga" }
end

local bodyFont = font("DejaVuSans24")
local headingFont = font("DejaVuSans32")
local titleFont = font("DejaVuSansBold48")

local textColor = { 0.95, 0.92, 0.85, 1 }
local valueColor = { 1.0, 0.85, 0.45, 1 }

local function image(file, w, h, fields)
    local element = { objectType = "UIImage",
                      imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h,
                                               texture = { fileName = textures .. file, paramName = "uColorMap",
                                                           useMipmapping = false } } } }
    for k, v in pairs(fields or {}) do element[k] = v end
    return element
end

local function label(labelName, text, x, y, w, labelFont, justify, color)
    return { objectType = "UILabel", name = labelName, localPosition = { x, y }, drawOrder = 2,
             font = labelFont, text = text, textSize = { w, 56 }, color = color or textColor,
             justifyHoriz = justify or TextJustify.Center }
end

-- A button of the menu's look with a caption.
local function button(buttonName, caption, x, y, w, h, actionName, captionFont)
    return { objectType = "UIButton", name = buttonName, localPosition = { x, y }, drawOrder = 1,
             action = { name = actionName },
             pressSound = "AUDIO_EVENT_SOUND_UI_CLICK", mouseOverSound = "AUDIO_EVENT_SOUND_UI_MOUSEOVER",
             buttonType = { idleElement = image("MenuButton.tga", w, h),
                            highlightElement = image("MenuButtonHighlight.tga", w, h),
                            pressedElement = image("MenuButtonPressed.tga", w, h) },
             elements = { label(buttonName .. "Caption", caption, 0, 0, w, captionFont or headingFont) } }
end

-- One volume: its name, a step down, the slider, a step up and the number.
local function volumeRow(prefix, title, y)
    return {
        label(prefix .. "Title", title, -330, y, 340, headingFont, TextJustify.Left),
        button(prefix .. "DownButton", "-", -100, y, 64, 64, prefix .. "Down"),
        {
            objectType = "UIHorizontalSlider", name = prefix .. "Picker", localPosition = { 130, y }, drawOrder = 1,
            actionName = prefix .. "Slide",
            elements =
            {
                image("SliderTrack.tga", 340, 28, { name = "sliderbar" }),
                -- The knob's width at the track's left end: the knob stays on the track.
                { objectType = "UIButton", name = "LeftControl", localPosition = { -152, 0 },
                  buttonType = { idleElement = { objectType = "UIImage",
                                                 imageType = { sprite = { material = "../Data/Materials/Sprite.lua",
                                                                          width = 36, height = 28 },
                                                               color = { 1, 1, 1, 0 } } } } },
                image("SliderKnob.tga", 36, 52, { name = "SliderIndicator", drawOrder = 1 }),
            },
        },
        button(prefix .. "UpButton", "+", 360, y, 64, 64, prefix .. "Up"),
        label(prefix .. "PickerLabel", "1", 470, y, 120, headingFont, TextJustify.Center, valueColor),
    }
end

local soundRows = {}
for _, row in ipairs({ volumeRow("MasterVolume", "Master volume", 90),
                       volumeRow("MusicVolume", "Music volume", -20),
                       volumeRow("EffectsVolume", "Effects volume", -130) }) do
    for _, element in ipairs(row) do table.insert(soundRows, element) end
end

elements =
{
    {
        objectType = "UIElement", name = "PageContentContainer",
        elements =
        {
            image("MenuPanel.tga", 1160, 800, { name = "OptionsPanel", drawOrder = -10 }),
            label("OptionsTitle", "Options", 0, 320, 600, titleFont),
            button("SoundTabButton", "Sound", -150, 215, 260, 72, "SoundTabAction"),
            button("VideoTabButton", "Video", 150, 215, 260, 72, "VideoTabAction"),
            { objectType = "UIElement", name = "SoundPage", elements = soundRows },
            {
                objectType = "UIElement", name = "VideoPage",
                elements =
                {
                    label("WindowedTitle", "Display mode", -330, 90, 340, headingFont, TextJustify.Left),
                    { objectType = "UIButton", name = "WindowedCheckBox", localPosition = { -100, 90 }, drawOrder = 1,
                      toggleButton = true, action = { name = "windowedUp" },
                      pressSound = "AUDIO_EVENT_SOUND_UI_CLICK",
                      buttonType = { idleElement = image("CheckBox.tga", 56, 56),
                                     highlightElement = image("CheckBox.tga", 56, 56),
                                     pressedElement = image("CheckBoxChecked.tga", 56, 56) } },
                    label("WindowedPickerLabel", "Windowed", 130, 90, 340, headingFont, TextJustify.Center, valueColor),
                    label("ResolutionTitle", "Resolution", -330, -20, 340, headingFont, TextJustify.Left),
                    button("ResolutionDownButton", "<", -100, -20, 64, 64, "resolutionDown"),
                    label("ResolutionPickerLabel", "1920x1080", 130, -20, 340, headingFont, TextJustify.Center,
                          valueColor),
                    button("ResolutionUpButton", ">", 360, -20, 64, 64, "resolutionUp"),
                    button("VideoApplyButton", "Apply", 130, -140, 240, 68, "VideoApplyAction"),
                },
            },
            button("BackButton", "Back", 0, -310, 260, 72, "BackAction"),
        },
    },
}
