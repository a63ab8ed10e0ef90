-- The new-character page, designed for a 1900 x 1080 window: the player picks a gender, a
-- hair colour and a home town with the arrows beside each, sees the live figure change,
-- types a name and approves. The page comes up at the start of a new game, put there by
-- the start island's start-up script; finishedPlayerEvent runs once the character is made.
-- The whole page is scaled to the window (by its width on narrow windows, else by its
-- height) and laid over a dark veil.
objectType = "PlayerCustomizationPage"
name = "PlayerCustomizationPage"
drawOrder = 60

finishedPlayerEvent = "../Data/Scripts/PlayerCustomizationFinished.lua"
startingInventory = "../Data/Objects/Items/StartingInventory.lua"

-- The home towns (each with the clothing the character starts in and the base statistics
-- it starts with: the harbour's child is an all-rounder, the others lean one way) and the hair colours, in the order the arrows step through them.
PlayerCustomizationData =
{
    Hometowns =
    {
        {
            name = "Harbour", occupation = "Dock Hand",
            info = "Raised among the moorings, you can haul a crate\nand climb a rope before breakfast.",
            clothing = { "SuspenderShirt", "BrownParatrooperPants", "LeatherBoots" },
            startTraits = { agility = 0, strength = 0, wisdom = 0, vitality = 0 },
        },
        {
            name = "Highcliff", occupation = "Quarry Worker",
            info = "The wind on the cliffs made you hardy;\nthe rock made you strong.",
            clothing = { "HomespunShirt", "WorkTrousers", "LeatherGloves" },
            startTraits = { agility = 0, strength = 10, wisdom = 0, vitality = 10 },
        },
        {
            name = "Windmere", occupation = "Cartographer",
            info = "You charted the sky lanes from the observatory\nand know where the islands drift.",
            clothing = { "StripedShirt", "BlueParatrooperPants", "PilotHelmet" },
            startTraits = { agility = 10, strength = 0, wisdom = 10, vitality = 0 },
        },
    },
    HairColors =
    {
        { name = "Chestnut", value = { 0.45, 0.26, 0.13, 1 } },
        { name = "Black", value = { 0.12, 0.1, 0.1, 1 } },
        { name = "Blond", value = { 0.93, 0.8, 0.45, 1 } },
        { name = "Copper", value = { 0.78, 0.36, 0.16, 1 } },
        { name = "Silver", value = { 0.8, 0.82, 0.86, 1 } },
    },
}

local textures = "../Data/UI/Textures/"
local function fontOf(fontName)
    return { name = fontName, description = "../Data/Text/Font/" .. fontName .. ".fnt",
             atlas = "../Data/Text/Font/" .. fontName .. ".tga" }
end
local small = fontOf("DejaVuSans16")
local medium = fontOf("DejaVuSans24")
local large = fontOf("DejaVuSans32")
local title = fontOf("DejaVuSansBold48")
local gold = { 1, 0.85, 0.55, 1 }

local function image(elementName, file, x, y, w, h, order, color)
    local sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h }
    if file then
        sprite.texture = { fileName = textures .. file, paramName = "uColorMap", useMipmapping = false }
    end
    return { objectType = "UIImage", name = elementName, localPosition = { x, y }, drawOrder = order or 0,
             imageType = { sprite = sprite, color = color } }
end

local function label(elementName, font, text, x, y, justify, color, boxSize)
    return { objectType = "UILabel", name = elementName, localPosition = { x, y }, drawOrder = 3, font = font,
             text = text, justifyHoriz = justify or TextJustify.Center, justifyVert = TextJustify.Center,
             color = color or { 1, 0.97, 0.9, 1 }, textSize = boxSize }
end

local function button(elementName, caption, x, y, w, h, actionName)
    return { objectType = "UIButton", name = elementName, localPosition = { x, y }, drawOrder = 2,
             action = { name = actionName },
             pressSound = "AUDIO_EVENT_SOUND_UI_CLICK", mouseOverSound = "AUDIO_EVENT_SOUND_UI_MOUSEOVER",
             buttonType = {
                 idleElement = image(elementName .. "Idle", "MenuButton.tga", 0, 0, w, h),
                 highlightElement = image(elementName .. "Highlight", "MenuButtonHighlight.tga", 0, 0, w, h),
                 pressedElement = image(elementName .. "Pressed", "MenuButtonPressed.tga", 0, 0, w, h) },
             elements = { label(elementName .. "Caption", medium, caption, 0, 0) } }
end

-- A choice: its caption, the value between two arrows.
local function chooser(caption, labelName, leftAction, rightAction, y)
    return {
        label(labelName .. "Caption", small, caption, 260, y + 42, TextJustify.Center, { 0.8, 0.8, 0.85, 1 }),
        button(labelName .. "Left", "<", 80, y, 60, 56, leftAction),
        label(labelName, large, "", 260, y, TextJustify.Center, gold),
        button(labelName .. "Right", ">", 440, y, 60, 56, rightAction),
    }
end

local panel = image("CustomizationPanel", "MenuPanel.tga", 0, 0, 1500, 900, 0)
local container = { objectType = "UIElement", name = "PageContainer", drawOrder = 1, elements = { panel } }
local parts = {
    label("CustomizationTitle", title, "A New Life", 0, 380, TextJustify.Center, gold),
    -- Where the figure stands.
    image("FigurePlinth", "ItemSlotFrame.tga", -400, -270, 200, 200, 1, { 0.25, 0.28, 0.36, 0.8 }),
    label("NameCaption", small, "Your name", 260, 300, TextJustify.Center, { 0.8, 0.8, 0.85, 1 }),
    {
        objectType = "UITextInput", name = "PlayerNameInput", localPosition = { 260, 250 }, drawOrder = 5,
        font = medium, textSize = { 460, 40 }, maxTextLength = 24,
        justifyHoriz = TextJustify.Left, justifyVert = TextJustify.Center, color = { 0.1, 0.12, 0.2, 1 },
        elements = { { objectType = "UIImage", name = "CaretElement", drawOrder = 6,
                       imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 1, height = 1 },
                                     color = { 0.1, 0.12, 0.2, 1 } } } },
        imageElement = { image = image("PlayerNameField", "TextField.tga", 0, 0, 500, 56, 4) },
    },
    label("JobLabel", medium, "", 260, -190, TextJustify.Center),
    label("InfoLabel", small, "", 260, -250, TextJustify.Center, { 0.85, 0.85, 0.9, 1 }, { 560, 70 }),
    button("ApproveButton", "Approve", 260, -350, 260, 64, "CharacterApprove"),
    image("ApproveStamp", "ApproveStamp.tga", 420, -330, 200, 200, 8),
}
for _, element in ipairs(parts) do
    container.elements[#container.elements + 1] = element
end
for _, group in ipairs({ chooser("Gender", "GenderLabel", "GenderLeft", "GenderRight", 150),
                         chooser("Hair", "HairLabel", "HairLeft", "HairRight", 40),
                         chooser("Home town", "TownLabel", "TownLeft", "TownRight", -70) }) do
    for _, element in ipairs(group) do
        container.elements[#container.elements + 1] = element
    end
end

elements =
{
    -- A unit quad the page stretches over the window.
    image("BackgroundColor", nil, 0, 0, 1, 1, -10, { 0.02, 0.03, 0.06, 0.85 }),
    container,
    -- The live figure, its feet where it stands on the plinth.
    { objectType = "UIPlayerRepresentation", name = "CustomPlayer", localPosition = { -400, -300 }, drawOrder = 10 },
}
