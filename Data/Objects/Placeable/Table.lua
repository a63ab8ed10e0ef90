-- A table: three furniture cells (characters pass in front of it) standing on three
-- support cells. Its position is the centre of the bottom-left support cell.
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover: over the cells'
-- bodies, which the grids' collision offset puts there, as the blocks of an island are drawn.
objectType = "PlaceableObject"
name = "Table"
numCellsX = 3
numCellsY = 2
placementMap = "222333"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
sprites =
{
    {
        name = "Table",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_table.tga", paramName = "uColorMap", useMipmapping = false },
        width = 3,
        height = 1,
        offset = { -1.5, 1.5, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "TableBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_table_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 3,
        height = 1,
        offset = { -1.5, 1.5, 0 },
        alphaRef = 0.5,
    },
}
damageEffect = "../Data/GameEffects/PlaceableSmoke.lua"
damageEffectOffset = { 0, 0.2 }
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
