-- A pressure plate: it sinks while anything stands on it. One furniture cell on one
-- support cell.
-- Its position is the centre of the bottom-left support cell. The sensor lies over the
-- floor of the furniture row and meets characters and creatures (the "Trigger" category).
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover: over the cells'
-- bodies, which the grids' collision offset puts there, as the blocks of an island are drawn;
-- a little lower, for the island sliver shader draws them slightly enlarged.
objectType = "PressurePlate"
name = "PressurePlate"
numCellsX = 1
numCellsY = 2
placementMap = "23"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
depressAmount = 0.12

physics =
{
    objectType = "b2_staticBody",
    fixtures =
    {
        { shapeType = "box", halfExtentX = 0.45, halfExtentY = 0.2, localPosition = { -2.5, 1.2 }, sensor = true, collisionCategory = "Trigger" },
    },
}
sprites =
{
    {
        name = "PressurePlate",
        material = "../Data/Materials/PlaceablePlate.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_pressureplate.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -2.5, 1.4, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "PressurePlateBroken",
        material = "../Data/Materials/PlaceablePlate.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_pressureplate_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -2.5, 1.4, 0 },
        alphaRef = 0.5,
    },
}
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
