-- A hull plate for ships: two by two solid cells. Taking it off leaves girders behind its
-- intact cells, so the hull keeps its frame.
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover: over the cells'
-- bodies, which the grids' collision offset puts there, as the blocks of an island are drawn.
objectType = "PlaceableObject"
name = "HullPlate"
numCellsX = 2
numCellsY = 2
placementMap = "1111"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
replaceByGirders = true
sprites =
{
    {
        name = "HullPlate",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_hullplate.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 2,
        offset = { -2, 1, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "HullPlateBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_hullplate_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 2,
        offset = { -2, 1, 0 },
        alphaRef = 0.5,
    },
}
damageEffect = "../Data/GameEffects/PlaceableSmoke.lua"
damageEffectOffset = { 0, 0 }
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
