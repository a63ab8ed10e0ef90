-- The conversation screen of play: a speech panel that hangs over the character who talks,
-- with the character's name, what is said and the replies to choose. The page moves the
-- panel over its speaker every frame and stretches its middle to the text; the panel
-- keeps its top (57 units above its anchor) and grows downwards.
objectType = "ConversationPage"
name = "ConversationPage"
drawOrder = 30

local textures = "../Data/Textures/UI/ConversationPage/"
local panelWidth = 660

local function font(fontName)
    return { name = fontName, description = "../Data/Text/Font/" .. fontName .. ".fnt",
             atlas = "../Data/Text/Font/" .. fontName .. ".tga" }
end

local function picture(elementName, file, x, y, w, h, order, colour)
    local sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h }
    if file then
        sprite.texture = { fileName = textures .. file, paramName = "uColorMap", useMipmapping = false }
    end
    return { objectType = "UIImage", name = elementName, localPosition = { x, y }, drawOrder = order or 0,
             imageType = { sprite = sprite, color = colour or { 1, 1, 1, 1 } } }
end

elements =
{
    {
        objectType = "UIElement", name = "ConversationContainer", localPosition = { 0, 0 }, drawOrder = 0,
        elements =
        {
            -- The cap, the stretched middle (one unit high) and the foot with its tail.
            picture("UIBackground", "Convo_panel_top.dds", 0, 87, panelWidth, 60, 0),
            picture("UIBackgroundMiddle", "Convo_panel_middle.dds", 0, 0, panelWidth, 1, 0),
            picture("UIBackgroundBottom", "Convo_panel_bottom.dds", 0, -60, panelWidth, 60, 0),
            { objectType = "UILabel", name = "CharacterName", localPosition = { 0, 71 }, drawOrder = 2,
              font = font("DejaVuSans24"), text = "", justifyHoriz = TextJustify.Center,
              justifyVert = TextJustify.Center, color = { 1, 0.85, 0.55, 1 } },
            -- The text starts at the top of the middle and wraps in the panel's width.
            { objectType = "UILabel", name = "ConversationText", localPosition = { 0, -153 }, drawOrder = 2,
              font = font("DejaVuSans24"), text = "", textSize = { panelWidth - 60, 400 }, wordWrap = true,
              justifyHoriz = TextJustify.Left, justifyVert = TextJustify.Top },
            { objectType = "UIContainer", name = "ReplyListContainer", localPosition = { 0, 0 }, drawOrder = 3,
              dimensions = { panelWidth - 60, 0 }, elementOffset = 4 },
        },
    },
}

dynamicElements =
{
    -- One reply: a circle that lights up and the reply's text.
    ReplyElement =
    {
        objectType = "ConversationReplyElement", name = "ReplyElement", drawOrder = 0,
        normalColor = { 0.85, 0.85, 0.8, 1 }, selectedColor = { 1, 0.85, 0.4, 1 },
        elements =
        {
            picture("ReplyArea", nil, 0, 0, panelWidth - 60, 34, 0, { 1, 1, 1, 0 }),
            picture("RepyCircleIcon", "Convo_off_state.dds", -(panelWidth - 60) / 2 + 14, 0, 20, 20, 1),
            { objectType = "UILabel", name = "RecipeTextLabel", localPosition = { 16, 0 }, drawOrder = 2,
              font = font("DejaVuSans24"), text = "", textSize = { panelWidth - 100, 34 },
              justifyHoriz = TextJustify.Left, justifyVert = TextJustify.Center },
        },
    },
}
