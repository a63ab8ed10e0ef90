-- A hole trap: a plate that, once stepped on, blasts the blocks under and beside it (one
-- column to its left, two to its right, the row under it and its own bottom row), drags down what
-- stands on it for a moment and then falls apart. Two furniture cells on two support cells.
-- It goes off a twentieth of a second after it is stepped on: a player running over it is
-- still over the hole then.
-- Its position is the centre of the bottom-left support cell. The sensor lies over the
-- floor of the furniture row and meets characters and creatures (the "Trigger" category).
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover: over the cells'
-- bodies, which the grids' collision offset puts there, as the blocks of an island are drawn;
-- a little lower, for the island sliver shader draws them slightly enlarged.
objectType = "HoleTrap"
name = "HoleTrap"
numCellsX = 2
numCellsY = 2
placementMap = "2233"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
depressAmount = 0.12
removeDepth = 1
extendAmount = 1
createHoleDelay = 0.05
applyForceTime = 0.2
downAccelAmount = 40
physics =
{
    objectType = "b2_staticBody",
    fixtures =
    {
        { shapeType = "box", halfExtentX = 0.95, halfExtentY = 0.2, localPosition = { -2.0, 1.2 }, sensor = true, collisionCategory = "Trigger" },
    },
}
sprites =
{
    {
        name = "HoleTrap",
        material = "../Data/Materials/PlaceablePlate.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_holetrap.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 1,
        offset = { -2.0, 1.4, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "HoleTrapBroken",
        material = "../Data/Materials/PlaceablePlate.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_holetrap_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 1,
        offset = { -2.0, 1.4, 0 },
        alphaRef = 0.5,
    },
}
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
