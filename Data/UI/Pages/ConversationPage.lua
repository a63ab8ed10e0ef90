-- The conversation screen of play: the speaker's name, what is said, up to four replies
-- to click and a Close button back to play. Filled by the page when it is shown.
objectType = "ConversationPage"
name = "ConversationPage"
drawOrder = 30

local function fontOf(fontName)
    return { name = fontName, description = "../Data/Text/Font/" .. fontName .. ".fnt",
             atlas = "../Data/Text/Font/" .. fontName .. ".tga" }
end

local function box(elementName, x, y, w, h, colour, order)
    return { objectType = "UIImage", name = elementName, localPosition = { x, y }, drawOrder = order or 0,
             imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h },
                           color = colour } }
end

local function button(buttonName, x, y, w, h, action, params, caption)
    return
    {
        objectType = "UIButton", name = buttonName, localPosition = { x, y }, drawOrder = 2,
        action = { name = action, params = params },
        buttonType = { idleElement = box(buttonName .. "Idle", 0, 0, w, h, { 0.2, 0.24, 0.32, 1 }),
                       highlightElement = box(buttonName .. "Highlight", 0, 0, w, h, { 0.45, 0.55, 0.7, 1 }) },
        elements = { { objectType = "UILabel", name = buttonName .. "Caption", drawOrder = 1,
                       font = fontOf("DejaVuSans32"), text = caption, textSize = { w - 20, h },
                       justifyHoriz = TextJustify.Center, justifyVert = TextJustify.Center } },
    }
end

elements =
{
    box("ConversationPagePanel", 0, -50, 900, 520, { 0.08, 0.1, 0.16, 0.92 }),
    { objectType = "UILabel", name = "ConversationPageTitle", localPosition = { 0, 170 }, drawOrder = 2,
      font = fontOf("DejaVuSansBold48"), text = "", justifyHoriz = TextJustify.Center,
      justifyVert = TextJustify.Center, color = { 1, 0.85, 0.55, 1 } },
    { objectType = "UILabel", name = "ConversationTextLabel", localPosition = { 0, 75 }, drawOrder = 2,
      font = fontOf("DejaVuSans32"), text = "", textSize = { 840, 150 }, wordWrap = true,
      justifyHoriz = TextJustify.Center, justifyVert = TextJustify.Center },
    button("ConversationReply1", 0, -35, 820, 44, "ChooseReply", { "1" }, ""),
    button("ConversationReply2", 0, -85, 820, 44, "ChooseReply", { "2" }, ""),
    button("ConversationReply3", 0, -135, 820, 44, "ChooseReply", { "3" }, ""),
    button("ConversationReply4", 0, -185, 820, 44, "ChooseReply", { "4" }, ""),
    button("ConversationPageCloseButton", 0, -250, 200, 48, "ReturnToGame", nil, "Close"),
}
