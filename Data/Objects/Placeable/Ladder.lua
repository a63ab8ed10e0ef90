-- A ladder segment: three ladder cells standing on a support cell ('2', the ground or the
-- top cell of the segment below, since a ladder rests on ladder cells too). Segments stack
-- into one tall ladder, each one three cells higher. Its position is the centre of the
-- support cell; the picture covers the three ladder cells above it.
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover: over the cells'
-- bodies, which the grids' collision offset puts there, as the blocks of an island are drawn.
objectType = "PlaceableObject"
name = "Ladder"
numCellsX = 1
numCellsY = 4
placementMap = "2888"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isLadder = true
isBuildingObject = true
sprites =
{
    {
        name = "Ladder",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_ladder.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 3,
        offset = { -2.5, 2.5, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "LadderBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_ladder_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 3,
        offset = { -2.5, 2.5, 0 },
        alphaRef = 0.5,
    },
}
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
