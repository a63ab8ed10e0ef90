-- A ship's grinder: a toothed wheel on a frame, two cells square, that grinds what it touches.
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover: over the cells'
-- bodies, which the grids' collision offset puts there, as the blocks of an island are drawn.
-- The sensor box is centred on the wheel and reaches half a cell past its sides, so it meets
-- what the ship is rammed against, but no higher or lower than the wheel, so that who climbs
-- onto a cell over the wheel's side stays clear of it (a walker stepping up a cell passes
-- with its feet about half a cell into that cell's corner). It is of the World category,
-- which meets grids and creatures alike. The wheel spins (animation 1) while the grinder has
-- power.
objectType = "GrinderShipComponent"
name = "Grinder"
numCellsX = 2
numCellsY = 2
placementMap = "1111"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
damageSensor =
{
    objectType = "b2_dynamicBody",
    allowSleep = false,
    fixtures =
    {
        { shapeType = "box", halfExtentX = 1.5, halfExtentY = 1.0, sensor = true, collisionCategory = "World" },
    },
}
sprites =
{
    {
        name = "Grinder",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_grinder_Running.tga", paramName = "uColorMap", useMipmapping = false },
        animationConfig = "../Data/Materials/Animations/Grinder.lua",
        startAnimation = 1,
        width = 2,
        height = 2,
        offset = { -2, 1, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "GrinderBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_grinder_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 2,
        offset = { -2, 1, 0 },
        alphaRef = 0.5,
    },
}
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
