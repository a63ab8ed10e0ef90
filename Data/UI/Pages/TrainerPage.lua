-- The trainer's screen of play, designed for a 1900 x 1080 window: what the trainer
-- teaches, the player's rating and the most the trainer can teach, the cost of the next
-- point and whether it can be bought, a bar of the rating (the booked points pulse at its
-- end) with its five perk tiers, and the Train, Accept and Back buttons.
objectType = "TrainerPage"
name = "TrainerPage"
drawOrder = 30

dofile("../Data/UI/Parts/CharacterScreenFrame.lua")

local barWidth = 365

local function label(labelName, y, font, colour)
    return ScreenLabel(labelName, font, "", 0, y, TextJustify.Center, colour, { 700, 44 })
end

-- The bar: its frame, the booked fill under the rating's fill (both grow from the left
-- end; the page scales and moves them), and a marker for each perk tier along its top.
local bar = ScreenImage("BarBackground", nil, 0, -70, barWidth + 12, 44, 1, { 0.08, 0.07, 0.07, 1 })
bar.elements = {
    ScreenImage("BarFillAdd", nil, 0, 7, barWidth, 24, 2, { 1, 1, 1, 1 }),
    ScreenImage("BarFill", nil, 0, 7, barWidth, 24, 3, { 1, 1, 1, 1 }),
}
local tiers = { 0.2, 0.4, 0.6, 0.8, 1.0 }
for k, tier in ipairs(tiers) do
    bar.elements[#bar.elements + 1] =
        ScreenImage("PerkFill" .. k, nil, -barWidth / 2 + barWidth * tier - 8, -12, 14, 10, 4, { 0.21, 0.15, 0.15, 1 })
end

local panel = ScreenImage("TrainerPanel", "MenuPanel.tga", 0, 0, 820, 620, 0)
panel.elements = {
    label("TypeLabel", 240, ScreenFonts.large, ScreenTitleColour),
    label("CurrentLevelLabel", 170, ScreenFonts.medium),
    label("AvailableLabel", 120, ScreenFonts.medium),
    label("CostLabel", 60, ScreenFonts.medium, { 0.95, 0.9, 0.6, 1 }),
    label("StatusLabel", 10, ScreenFonts.medium, { 0.8, 0.85, 0.9, 1 }),
    bar,
    ScreenButton("TrainButton", "Train", 0, -160, 220, 56, "TrainAction"),
    ScreenButton("AcceptButton", "Accept", -130, -250, 220, 56, "AcceptAction"),
    ScreenButton("BackButton", "Back", 130, -250, 220, 56, "BackAction"),
}

elements =
{
    -- One unit square, stretched over the whole window by the page.
    ScreenImage("BackgroundColor", nil, 0, 0, 1, 1, -1, { 0, 0, 0, 0.55 }),
    { objectType = "UIElement", name = "Container", localPosition = { 0, 0 }, drawOrder = 0, elements = { panel } },
}
