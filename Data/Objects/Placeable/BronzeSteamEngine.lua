-- The bronze steam engine of the story's ships, the one the ship quests show: as the ship's
-- engine, two cells wide and one high, the power of the ship's components. While
-- intact it makes availableEnergy (the item's engineSetupInfo replaces it when the engine
-- is made from its item); broken or destroyed it makes nothing, and its flywheel keeps
-- turning (animation 1) on every look.
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover: over the cells'
-- bodies, which the grids' collision offset puts there, as the blocks of an island are drawn.
objectType = "ShipEngine"
name = "BronzeSteamEngine"
availableEnergy = 100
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
        name = "BronzeSteamEngine",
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
        name = "BronzeSteamEngineBroken",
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
