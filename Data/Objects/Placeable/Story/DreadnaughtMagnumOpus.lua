-- The dreadnought's magnum opus, on the pedestal of its chamber: a pedestal over two furniture cells and, a cell above it, a
-- gem that spins and bobs in place, on two support cells (its position is the centre of
-- the bottom-left one). The gem is the second sprite (hoverSpriteId 2).
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover, over the cells'
-- bodies.
objectType = "MagnumOpusObject"
name = "DreadnaughtMagnumOpus"
numCellsX = 2
numCellsY = 3
placementMap = "223333"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = false
sprites =
{
    {
        name = "MagnumOpusStand",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_displaystand.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 1,
        offset = { -2, 1.5, 0 },
        alphaRef = 0.5,
    },
    {
        name = "MagnumOpusGem",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_displaygem.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -2, 2.6, 0 },
        alphaRef = 0.5,
    },
}
hoverObjectSetup =
{
    hoverSpriteId = 2,
    spinVelocity = 1.5,
    bounceVelocity = 2,
    bounceRadius = 0.2,
}
