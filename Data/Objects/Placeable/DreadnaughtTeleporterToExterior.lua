-- The teleporter that the flower of platforms keeps at its centre: two cells wide and
-- three high, all furniture cells, so that characters pass in front of it and it needs
-- no block to rest on.
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover: over the cells'
-- bodies, which the grids' collision offset puts there, as the blocks of an island are drawn.
objectType = "PlaceableObject"
name = "DreadnaughtTeleporterToExterior"
numCellsX = 2
numCellsY = 3
placementMap = "333333"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
sprites =
{
    {
        name = "DreadnaughtTeleporterToExterior",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_teleporter.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 3,
        offset = { -2, 1.5, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "DreadnaughtTeleporterToExteriorBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_teleporter_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 3,
        offset = { -2, 1.5, 0 },
        alphaRef = 0.5,
    },
}
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
