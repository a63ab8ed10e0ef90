-- A small engine for a hut or a skiff: the ship engine's body and pictures with a tenth of
-- its power, enough for one air purifier.
objectType = "ShipEngine"
name = "SmallEngine"
availableEnergy = 10
numCellsX = 2
numCellsY = 1
placementMap = "11"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
sprites =
{
    {
        name = "ShipEngine",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_engine_Running.tga", paramName = "uColorMap", useMipmapping = false },
        animationConfig = "../Data/Materials/Animations/ShipEngineRunning.lua",
        startAnimation = 1,
        width = 2,
        height = 1,
        offset = { -2, 0.5, 0 },
        alphaRef = 0.5,
    },
}
-- Also the destroyed look, darkened.
brokenSprites =
{
    {
        name = "ShipEngineBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_engine_Broken_Running.tga", paramName = "uColorMap", useMipmapping = false },
        animationConfig = "../Data/Materials/Animations/ShipEngineBrokenRunning.lua",
        startAnimation = 1,
        width = 2,
        height = 1,
        offset = { -2, 0.5, 0 },
        alphaRef = 0.5,
    },
}
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
