-- The item tooltip every page with items owns: the element "PageToolTip" of class ToolTip,
-- a frame of nine pictures (corners 141 x 33, walls one unit along and stretched, the
-- middle one unit square and stretched) around a container of four labels that the
-- tooltip stacks from the top. The corners are 16 units wider and 8 taller than the frame
-- the tooltip fits around its texts needs (250 x 50 for the four), which leaves that much
-- room around the texts. The tooltip puts the stacked texts half a line (of the name's
-- font) below its centre, so the frame sits in a group lowered as much.
-- A page runs this with dofile and adds the element to its own elements:
--
--   dofile("../Data/UI/Parts/ToolTip.lua")
--   elements = { ..., PageToolTipElement() }

local textures = "../Data/UI/Textures/"

local function fontOf(fontName)
    return { name = fontName, description = "../Data/Text/Font/" .. fontName .. ".fnt",
             atlas = "../Data/Text/Font/" .. fontName .. ".tga" }
end

local function piece(elementName, file, w, h)
    return { objectType = "UIImage", name = elementName, drawOrder = 0,
             imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h,
                                      texture = { fileName = textures .. file, paramName = "uColorMap",
                                                  useMipmapping = false } } } }
end

local function label(elementName, fontName, text)
    -- Left-aligned and centred on the line (the labels' defaults).
    return { objectType = "UILabel", name = elementName, drawOrder = 2, font = fontOf(fontName), text = text }
end

function PageToolTipElement(order)
    return
    {
        objectType = "ToolTip", name = "PageToolTip", drawOrder = order or 500,
        elements =
        {
            {
                objectType = "UIElement", name = "TipFrame", localPosition = { 0, -14 }, drawOrder = 0,
                elements =
                {
                    piece("TipBackground", "ToolTipBackground.tga", 1, 1),
                    piece("TipCornerBL", "ToolTipCornerBL.tga", 141, 33),
                    piece("TipCornerBR", "ToolTipCornerBR.tga", 141, 33),
                    piece("TipCornerTL", "ToolTipCornerTL.tga", 141, 33),
                    piece("TipCornerTR", "ToolTipCornerTR.tga", 141, 33),
                    piece("TipWallTop", "ToolTipWallTop.tga", 1, 33),
                    piece("TipWallBottom", "ToolTipWallBottom.tga", 1, 33),
                    piece("TipWallLeft", "ToolTipWallLeft.tga", 141, 1),
                    piece("TipWallRight", "ToolTipWallRight.tga", 141, 1),
                },
            },
            {
                objectType = "UIElement", name = "TipContentContainer", drawOrder = 2,
                elements =
                {
                    label("TipName", "DejaVuSans24", ""),
                    label("TipEquippedLabel", "DejaVuSans16", "Equipped"),
                    label("TipDesc", "DejaVuSans16", ""),
                    label("TipExtraInfo", "DejaVuSans16", ""),
                },
            },
        },
    }
end
