-- The trainer's screen of play: what the trainer teaches, the player's rating and the most
-- the trainer can teach (filled by the trainer when used), and a Close button back to play.
objectType = "TrainerPage"
name = "TrainerPage"
drawOrder = 30

local function fontOf(fontName)
    return { name = fontName, description = "../Data/Text/Font/" .. fontName .. ".fnt",
             atlas = "../Data/Text/Font/" .. fontName .. ".tga" }
end

local function label(labelName, y, fontName, colour)
    return { objectType = "UILabel", name = labelName, localPosition = { 0, y }, drawOrder = 2,
             font = fontOf(fontName), text = "", justifyHoriz = TextJustify.Center,
             justifyVert = TextJustify.Center, color = colour or { 1, 1, 1, 1 } }
end

dofile("../Data/UI/Parts/PlaceholderScreen.lua")
elements = PlaceholderScreenElements(name, "Trainer")
table.insert(elements, label("TypeLabel", 50, "DejaVuSans32", { 1, 0.85, 0.55, 1 }))
table.insert(elements, label("CurrentLevelLabel", 5, "DejaVuSans32"))
table.insert(elements, label("AvailableLabel", -40, "DejaVuSans32"))
