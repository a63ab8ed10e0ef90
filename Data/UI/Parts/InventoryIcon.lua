-- The template of an item icon (class UIInventoryItem): the item's picture, 64 units
-- square, with the count badge of a stack in its bottom-right corner (the icon places it
-- for the cell it sits in). A page runs this with dofile and names the template among its
-- dynamic elements:
--
--   dofile("../Data/UI/Parts/InventoryIcon.lua")
--   dynamicElements = { UIInventoryItem = InventoryIconTemplate() }

local function fontOf(fontName)
    return { name = fontName, description = "../Data/Text/Font/" .. fontName .. ".fnt",
             atlas = "../Data/Text/Font/" .. fontName .. ".tga" }
end

function InventoryIconTemplate(size)
    local side = size or 64
    return
    {
        objectType = "UIInventoryItem", name = "UIInventoryItem", draggable = true,
        imageType = { sprite = { material = "../Data/Materials/InventoryIcon.lua", width = side, height = side } },
        elements =
        {
            {
                objectType = "UIImage", name = "UIInventoryItemCountBackground", drawOrder = 1,
                localPosition = { side / 2 - 14, -(side / 2 - 10) },
                imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 28, height = 20,
                                         texture = { fileName = "../Data/UI/Textures/InventoryCountBadge.tga",
                                                     paramName = "uColorMap", useMipmapping = false } } },
            },
            {
                objectType = "UILabel", name = "UIInventoryItemCountLabel", drawOrder = 2,
                localPosition = { side / 2 - 13, -(side / 2 - 9) },
                font = fontOf("DejaVuSans16"), text = "", justifyHoriz = TextJustify.Center,
                justifyVert = TextJustify.Center, color = { 1, 1, 1, 1 },
            },
        },
    }
end
