-- The Character screen of play, designed for a 1920 x 1080 window. On the left the frame
-- the character screens share: the panel with the four tabs, the player's name and
-- condition, the four statistics with their perk tiers, the carried weight, and the
-- carried weight and money along the bottom of the panel. A click on a statistic opens the
-- panel on the right with the progress through each of its five tiers.
objectType = "CharacterStatsPage"
name = "CharacterStatsPage"
drawOrder = 30

dofile("../Data/UI/Parts/CharacterScreenFrame.lua")
CharacterScreenFrameGlobals()

local textures = "../Data/UI/Textures/"
local fonts = ScreenFonts

-- A statistic: its name, the value over 100, the meters of the current value (with
-- temporary bonuses) over the base value, a star per reached tier (gold: trained; pale:
-- reached only through a bonus) and the highlight a hover or a click lights.
local function statBar(barName, statType, caption, y)
    local bar = { objectType = "CharacterStatBar", name = barName, statType = statType,
                  localPosition = { 0, y }, drawOrder = 2, elements = {} }
    local e = bar.elements
    e[#e + 1] = ScreenImage("highlight", nil, 0, 0, 580, 110, 0, { 0, 0, 0, 0 })
    -- The caption and the value keep to boxes over the meter's two halves, so their text
    -- starts at the meter's left end and ends at its right end, inside the panel.
    e[#e + 1] = ScreenLabel(barName .. "Caption", fonts.medium, caption, -160, 25, TextJustify.Left, nil, { 220, 40 })
    e[#e + 1] = ScreenLabel("statCurrentValueLabel", fonts.medium, "", 160, 25, TextJustify.Right, nil, { 220, 40 })
    e[#e + 1] = ScreenImage(barName .. "Track", nil, 0, -20, 520, 28, 1, { 0.02, 0.03, 0.07, 0.7 })
    e[#e + 1] = { objectType = "UIProgress", name = "statCurrentValueBar", localPosition = { 0, -20 },
                  drawOrder = 2, textureDesc = { value = textures .. "StatMeterCurrent.tga", useMipmapping = false },
                  spriteSize = { 512, 22 } }
    e[#e + 1] = { objectType = "UIProgress", name = "statBaseValueBar", localPosition = { 0, -20 },
                  drawOrder = 3, textureDesc = { value = textures .. "StatMeterBase.tga", useMipmapping = false },
                  spriteSize = { 512, 22 } }
    for tier = 1, 5 do
        -- The tiers' marks stand over the meter where the tier's value (20 per tier) is.
        local x = -256 + tier * 512 / 5 - 10
        e[#e + 1] = ScreenImage("perk" .. tier .. "Indicator", "StatPerkMark.tga", x, 12, 28, 28, 4,
                                { 1, 0.85, 0.4, 1 })
        e[#e + 1] = ScreenImage("perk" .. tier .. "TempIndicator", "StatPerkMark.tga", x, 12, 28, 28, 4,
                                { 0.6, 0.85, 1, 0.6 })
    end
    return bar
end

-- The carried weight: "carried / capacity" and a marker over a scale from light to full.
local weightBar = { objectType = "CharacterWeightBar", name = "CharacterWeightBar", localPosition = { 0, -290 },
                    drawOrder = 2, indicatorMinPos = { -256, -4 }, indicatorMaxPos = { 256, -4 },
                    elements = {
                        ScreenLabel("WeightCaption", fonts.medium, "Weight", -160, 30, TextJustify.Left, nil,
                                    { 220, 40 }),
                        ScreenLabel("statCurrentValueLabel", fonts.medium, "", 160, 30, TextJustify.Right, nil,
                                    { 220, 40 }),
                        ScreenImage("WeightScale", "StatWeightScale.tga", 0, -20, 512, 16, 1),
                        ScreenImage("weightIndicator", "DropArrowDown.tga", -256, -4, 24, 24, 3,
                                    { 1, 0.97, 0.9, 1 }),
                    } }

local leftPanel = ScreenImage("LeftPanelBG", "MenuPanel.tga", 0, 0, 640, 860, 0)
leftPanel.elements = {
    ScreenButton("InventoryTabButton", "Items", -225, 395, 140, 44, "OpenInventoryPage"),
    ScreenButton("CraftingTabButton", "Craft", -75, 395, 140, 44, "OpenCraftingPage"),
    ScreenButton("QuestTabButton", "Quests", 75, 395, 140, 44, "OpenQuestPage"),
    ScreenButton("StatsTabButton", "Stats", 225, 395, 140, 44, "OpenCharacterStatsPage"),
    ScreenLabel("CharacterNameLabel", fonts.large, "", 0, 335, TextJustify.Center, ScreenTitleColour),
    ScreenLabel("CharacterStatusCaption", fonts.small, "Condition", -270, 290),
    -- The status lines run down from the caption's height, from a box's top-left corner (a
    -- label without a box centres its lines on its position, above the caption).
    ScreenLabel("CharacterStatusValueLabel", fonts.small, "", 25, 230, TextJustify.Left, nil, { 430, 120 }),
    statBar("AgilityBar", "Agility", "Agility", 150),
    statBar("StrengthBar", "Strength", "Strength", 40),
    statBar("IntelligenceBar", "Intelligence", "Wisdom", -70),
    statBar("VitalityBar", "Vitality", "Vitality", -180),
    weightBar,
    ScreenLabel("PackCapacityCaption", fonts.small, "Carried", -255, -375),
    ScreenLabel("PackCapacityValueLabel", fonts.medium, "", -160, -375),
    ScreenLabel("MoneyCaption", fonts.small, "Money", 60, -375),
    ScreenLabel("MoneyValueLabel", fonts.medium, "", 140, -375, nil, { 1, 0.9, 0.45, 1 }),
}
leftPanel.elements[7].justifyVert = TextJustify.Top

-- One statistic's tiers: the progress through each and a star once it is all but done.
local function statGroup(groupName, title)
    local group = { objectType = "UIElement", name = groupName, drawOrder = 1, elements = {
        ScreenLabel(groupName .. "Title", fonts.large, title, 0, 300, TextJustify.Center, ScreenTitleColour) } }
    for tier = 1, 5 do
        local y = 300 - tier * 110
        group.elements[#group.elements + 1] = ScreenLabel(groupName .. "Tier" .. tier, fonts.medium,
                                                          "Tier " .. tier, -190, y)
        group.elements[#group.elements + 1] = ScreenLabel("PerkValue" .. tier, fonts.medium, "", 150, y,
                                                          TextJustify.Right)
        group.elements[#group.elements + 1] = ScreenImage("PerkIcon" .. tier, "StatPerkMark.tga", 190, y, 32, 32,
                                                          2, { 1, 0.85, 0.4, 1 })
    end
    return group
end

-- Kept to the right edge of the window by the page.
local rightPanel = ScreenImage("RightPanelContainer", "MenuPanel.tga", 700, 70, 480, 760, 5)
rightPanel.elements = {
    statGroup("AgilityGroup", "Agility"),
    statGroup("StrengthGroup", "Strength"),
    statGroup("WisdomGroup", "Wisdom"),
    statGroup("VitalityGroup", "Vitality"),
}

elements = {
    leftPanel,
    ScreenImage("LeftPanelBigBG", "MenuPanel.tga", 0, 0, 640, 860, 0),
    ScreenImage("HudPanelBG", "MenuPanel.tga", 0, 0, 1920, 170, -1),
    -- The hands and pockets are the inventory screens' business: this screen hides them.
    { objectType = "UIElement", name = "HudRightSection" },
    rightPanel,
}
