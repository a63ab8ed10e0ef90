-- A page of the tests: the selection grids side by side. "Bag" is a plain grid that the
-- icons start in, "Pockets" the player's quick slots 0 to 3 (two rows), "DropSlot" throws
-- what it is given into the world, and "Favourites" shows aliases of what is dropped on it.
dofile("../Data/UI/Parts/InventoryIcon.lua")

objectType = "UIPage"
name = "UITestSelectionGridsPage"
drawOrder = 50

local textures = "../Data/UI/Textures/"

local function cellImage(file)
    return { material = "../Data/Materials/Sprite.lua", width = 58, height = 58,
             texture = { fileName = textures .. file, paramName = "uColorMap", useMipmapping = false } }
end

local function grid(class, gridName, x, y, rows, columns)
    return { objectType = class, name = gridName, localPosition = { x, y }, drawOrder = 0,
             rows = rows, columns = columns, cellWidth = 56, cellHeight = 56,
             cellImage = cellImage("HudPocketFrame.tga") }
end

local favourites = grid("UIAliasGrid", "Favourites", 120, -70, 1, 2)
favourites.aliasElement = "FavouriteMark"

elements =
{
    grid("UISelectionGrid", "Bag", -100, 90, 1, 3),
    grid("Pockets", "Pockets", -88, -42, 2, 4),
    grid("DropSlot", "DropSlot", 120, 90, 1, 1),
    favourites,
}

-- Icons lie in cells: the grids pick them up, so they do not drag themselves.
local icon = InventoryIconTemplate(64)
icon.draggable = false
icon.drawOrder = 1

dynamicElements =
{
    UIInventoryItem = icon,
    FavouriteMark =
    {
        objectType = "UIImage", name = "FavouriteMark", drawOrder = 1,
        imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 40, height = 40,
                                 texture = { fileName = textures .. "HudHeldItemFrame.tga", paramName = "uColorMap",
                                             useMipmapping = false } } },
    },
}
