-- The crafting screen of play, designed for a 1920 x 1080 window. On the left the frame the
-- character screens share, its list holding the recipe sets under a heading for each tool
-- that makes them, with the filter column and the show-all switch. To its right the recipe
-- panel: the product's name and description, up to four ingredient rows (a fixed
-- ingredient, or a choice that drops down while pressed) and the craft button, which
-- gives way to a notice while ingredients are missing. Holding the button crafts again
-- after delayTillQuickCraft seconds, then every quickCraftDelay seconds.
objectType = "CraftingPage"
name = "CraftingPage"
drawOrder = 30

dofile("../Data/UI/Parts/CharacterScreenFrame.lua")
CharacterScreenFrameGlobals()

recipePanelBaseSize = { 720, 860 }
recipePanelBasePos = { 0, 70 }
recipePanelEdgeOffset = 20
quickCraftDelay = 0.1
delayTillQuickCraft = 0.5

local craftable = { 1, 0.97, 0.9, 1 }
local notCraftable = { 1, 0.45, 0.4, 1 }

local function ingredientIcon(x)
    return { objectType = "UIImage", name = "IngredientIcon", localPosition = { x, 0 }, drawOrder = 2,
             imageType = { sprite = { material = "../Data/Materials/InventoryIcon.lua", width = 56, height = 56 } } }
end

-- A fixed ingredient row, 600 x 76.
local function normalRow(index, y)
    return
    {
        objectType = "NormalIngredientEntry", name = "NormalIngredientEntry" .. index, localPosition = { 0, y },
        drawOrder = 2, craftableColor = craftable, notCraftableColor = notCraftable,
        elements =
        {
            ScreenImage("IngredientBackground", "ItemRowBackground.tga", 0, 0, 600, 76, 0),
            ingredientIcon(-260),
            ScreenLabel("IngredientNameLabel", ScreenFonts.medium, "", -40, 0, TextJustify.Left, nil, { 380, 30 }),
            ScreenLabel("IngredientCountLabel", ScreenFonts.medium, "", 230, 0, TextJustify.Right, nil, { 120, 30 }),
        },
    }
end

-- One option of a drop-down, 560 x 40.
local function option(index, y)
    return
    {
        objectType = "IngredientSelection", name = "IngredientSelection" .. index, localPosition = { 0, y },
        craftableColor = craftable, notCraftableColor = notCraftable,
        elements =
        {
            ScreenImage("OptionBackground", nil, 0, 0, 560, 40, 0, { 0.06, 0.08, 0.14, 0.97 }),
            ScreenImage("HighlightImage", "ItemRowHighlight.tga", 0, 0, 560, 40, 1),
            ScreenLabel("NameLabel", ScreenFonts.small, "", -40, 0, TextJustify.Left, nil, { 440, 24 }),
            ScreenLabel("CountLabel", ScreenFonts.small, "", 215, 0, TextJustify.Right, nil, { 100, 24 }),
        },
    }
end

-- A choice ingredient row with its drop-down of ten options under it.
local function choiceRow(index, y)
    local box = { objectType = "IngredientDropDownBox", name = "IngredientDropDownBox", drawOrder = 20,
                  elements = {} }
    for i = 1, 10 do
        box.elements[i] = option(i, -60 - (i - 1) * 40)
    end
    return
    {
        objectType = "SelectableIngredientEntry", name = "SelectableIngredientEntry" .. index,
        localPosition = { 0, y }, drawOrder = 3 + (5 - index), craftableColor = craftable,
        notCraftableColor = notCraftable,
        elements =
        {
            ScreenImage("IngredientBackground", "ItemRowBackground.tga", 0, 0, 600, 76, 0),
            ingredientIcon(-260),
            ScreenLabel("IngredientNameLabel", ScreenFonts.medium, "", -40, 0, TextJustify.Left, nil, { 380, 30 }),
            ScreenLabel("IngredientCountLabel", ScreenFonts.medium, "", 200, 0, TextJustify.Right, nil, { 120, 30 }),
            ScreenImage("UpButtonIdleImage", "DropArrowUp.tga", 275, 0, 28, 28, 2, { 0.8, 0.8, 0.85, 1 }),
            ScreenImage("UpButtonHighlightImage", "DropArrowUp.tga", 275, 0, 28, 28, 2, { 1, 0.9, 0.55, 1 }),
            ScreenImage("DownButtonIdleImage", "DropArrowDown.tga", 275, 0, 28, 28, 2, { 0.8, 0.8, 0.85, 1 }),
            ScreenImage("DownButtonHighlightImage", "DropArrowDown.tga", 275, 0, 28, 28, 2, { 1, 0.9, 0.55, 1 }),
            box,
        },
    }
end

local recipePanel = ScreenImage("RecipePanelBG", "MenuPanel.tga", 0, 0, 720, 860, 0)
recipePanel.elements = {
    ScreenLabel("RecipeNameLabel", ScreenFonts.large, "", 0, 360, TextJustify.Center, ScreenTitleColour),
    ScreenLabel("RecipeDescriptionLabel", ScreenFonts.small, "", 0, 270, TextJustify.Center, nil, { 620, 110 }),
    ScreenLabel("IngredientsCaption", ScreenFonts.medium, "Ingredients", 0, 190, TextJustify.Center,
                ScreenTitleColour),
    ScreenButton("CraftButton", "Craft", 0, -340, 260, 64, ""),
    ScreenLabel("CantCraftLabel", ScreenFonts.medium, "Missing ingredients", 0, -340, TextJustify.Center,
                { 1, 0.45, 0.4, 1 }),
}
for i = 1, 4 do
    local y = 120 - (i - 1) * 95
    recipePanel.elements[#recipePanel.elements + 1] = normalRow(i, y)
    recipePanel.elements[#recipePanel.elements + 1] = choiceRow(i, y)
end

local leftPanel = CharacterScreenLeftPanel("Crafting", true, {
    ScreenButton("ShowAllButton", "Show all", 200, 335, 130, 40, "ShowAllAction", true),
    ScreenLabel("ShowAllLabel", ScreenFonts.small, "", 200, 368, TextJustify.Center, { 0.8, 0.8, 0.85, 1 }),
})

elements =
{
    leftPanel,
    ScreenImage("LeftPanelBigBG", "MenuPanel.tga", 0, 0, 640, 860, 0),
    ScreenImage("HudPanelBG", "MenuPanel.tga", 0, 0, 1920, 170, -1),
    CharacterScreenHudSection(),
    recipePanel,
    CharacterScreenDropBox(true),
    PageToolTipElement(),
}

-- A row of the recipe list: the product's icon, the set's name, the highlights.
local recipeRow = ItemListEntryTemplate(false, 480, 56)
recipeRow.objectType = "RecipeSetListEntry"
recipeRow.name = "RecipeSetListEntry"
recipeRow.craftableColor = craftable
recipeRow.notCraftableColor = notCraftable
recipeRow.holdSelectionAfterClick = nil
recipeRow.mouseOverSound = nil

dynamicElements =
{
    RecipeSetListEntry = recipeRow,
    ItemListEntry = ItemListEntryTemplate(false, 480, 56),
    ItemListSeperator = ItemListSeperatorTemplate(480),
    UIInventoryItem = InventoryIconTemplate(64),
}
