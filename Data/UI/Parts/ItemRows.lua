-- The templates of the inventory pages' item list rows (class ItemListEntry), the headings
-- between groups of rows (class ItemListSeperator) and the equipment slots (class ItemSlot).
-- A page runs this with dofile, names the row templates among its dynamic elements and puts
-- the slots among its elements:
--
--   dofile("../Data/UI/Parts/ItemRows.lua")
--   elements = { ItemSlotElement("Pocket1", "Pocket1", { -200, -400 }, 64, false) }
--   dynamicElements = { ItemListEntry = ItemListEntryTemplate(false),
--                       ItemListSeperator = ItemListSeperatorTemplate() }

local function fontOf(fontName)
    return { name = fontName, description = "../Data/Text/Font/" .. fontName .. ".fnt",
             atlas = "../Data/Text/Font/" .. fontName .. ".tga" }
end

local function image(name, file, width, height, position, drawOrder, colour)
    return
    {
        objectType = "UIImage", name = name, localPosition = position or { 0, 0 }, drawOrder = drawOrder or 0,
        imageType =
        {
            color = colour,
            sprite = { material = "../Data/Materials/Sprite.lua", width = width, height = height,
                       texture = { fileName = "../Data/UI/Textures/" .. file, paramName = "uColorMap",
                                   useMipmapping = false } },
        },
    }
end

-- A label's text box is centred on its position: a box of boxSize (when given) keeps the
-- text to one side of it by the justification.
local function label(name, position, justify, fontName, colour, drawOrder, boxSize)
    return
    {
        objectType = "UILabel", name = name, localPosition = position, drawOrder = drawOrder or 3,
        font = fontOf(fontName or "DejaVuSans16"), text = "", justifyHoriz = justify,
        justifyVert = TextJustify.Center, color = colour or { 1, 1, 1, 1 }, textSize = boxSize,
    }
end

-- One row of an item list, width x height units (520 x 56 unless given): the item's icon on
-- the left, its name, its count on the right, and a mark when the player holds or wears it.
-- holdSelection true: each press toggles the row's selection (stores, stashes); false: a
-- press selects until the button goes up.
function ItemListEntryTemplate(holdSelection, width, height)
    local w = width or 520
    local h = height or 56
    local iconSide = h - 8
    return
    {
        objectType = "ItemListEntry", name = "ItemListEntry",
        holdSelectionAfterClick = holdSelection,
        enabledColor = { 1, 1, 1, 1 }, disabledColor = { 1, 0.5, 0.5, 1 },
        mouseOverSound = "AUDIO_EVENT_SOUND_UI_MOUSEOVER",
        elements =
        {
            image("ListEntryBackground", "ItemRowBackground.tga", w, h, { 0, 0 }, 0),
            image("ListEntryMouseOver", "ItemRowHighlight.tga", w, h, { 0, 0 }, 1),
            image("ListEntrySelected", "ItemRowSelected.tga", w, h, { 0, 0 }, 1),
            {
                objectType = "UIImage", name = "ItemIcon", localPosition = { -w / 2 + h / 2, 0 }, drawOrder = 2,
                imageType = { sprite = { material = "../Data/Materials/InventoryIcon.lua",
                                         width = iconSide, height = iconSide } },
            },
            image("EquipSlotImageFull", "ItemRowEquipped.tga", 16, 16, { -w / 2 + h + 6, h / 2 - 12 }, 3),
            -- The name from just right of the icon to the count's column, the count at the right.
            label("ItemNameLabel", { (h + 12 - 80) / 2, 0 }, TextJustify.Left, nil, nil, 3, { w - h - 92, 24 }),
            label("ItemQuantityLabel", { w / 2 - 44, 0 }, TextJustify.Right, nil, nil, 3, { 64, 24 }),
        },
    }
end

-- A heading between groups of rows, as wide as the rows.
function ItemListSeperatorTemplate(width, height)
    local w = width or 520
    local h = height or 32
    return
    {
        objectType = "ItemListSeperator", name = "ItemListSeperator",
        elements =
        {
            image("SeperatorBackground", "ItemListSeperator.tga", w, h, { 0, 0 }, 0),
            label("SeperatorText", { 0, 0 }, TextJustify.Center, "DejaVuSans16", { 0.98, 0.85, 0.55, 1 }),
        },
    }
end

-- An equipment slot named name at position, side units square, bound to the equipment
-- location of that name ("PrimaryItem", "Pocket3", "Helmet" ...), with the item's name and
-- weight under it; withLabels false leaves the labels out of sight (the pockets).
function ItemSlotElement(name, location, position, side, withLabels)
    local s = side or 64
    local labelColour = { 0.36, 0.6, 0.93, 1 }
    local slot =
    {
        objectType = "ItemSlot", name = name, equipLocation = location, localPosition = position,
        elements =
        {
            image("EquipSlotImage", "ItemSlotFrame.tga", s, s, { 0, 0 }, -1, { 0.3, 0.3, 0.3, 1 }),
        },
    }
    -- The labels go under the frame. A pocket's are folded away to nothing (scale 0): there
    -- is no room for them between pockets.
    local nameLabel = label("EquipSlotNameLabel", { 0, -s / 2 - 12 }, TextJustify.Center, "DejaVuSans16", labelColour)
    local weightLabel = label("EquipSlotWeightLabel", { 0, -s / 2 - 30 }, TextJustify.Center, "DejaVuSans16",
                              { 0.8, 0.8, 0.8, 1 })
    if not withLabels then
        nameLabel.localPosition = { 0, 0 }
        weightLabel.localPosition = { 0, 0 }
        nameLabel.localScale = { 0, 0 }
        weightLabel.localScale = { 0, 0 }
    end
    table.insert(slot.elements, nameLabel)
    table.insert(slot.elements, weightLabel)
    return slot
end
