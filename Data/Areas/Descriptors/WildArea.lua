-- The wild layer: islands of rock of every size, from single rocks to hills a hundred
-- cells across, with caves and tunnels in them.
areaName = "WildArea"
primaryBlockType = "IslandRock1Type"
seed = 1

-- 64 x 64 tiles of 10 cells: a 640 x 640 cell area. Islands lie in the middle, inside a
-- border of 6 empty tiles on every side.
worldMaxTilesX = 64
worldMaxTilesY = 64
cellsPerTile = 10
numEmptyBorderTiles = 6
islandPositionVariance = 8.0

-- Caves: cave-noise tiles of 5 cells, the highest of them over rock hollowed out with
-- circles of 2.5 to 4.5 cells, and a tunnel or a few walked through each island.
caveTileSize = 5.0
cavePositionVariance = 3.5
cavePlacementCutoff = 0.4
caveTilePower = 10.0
minCaveCutoutRadius = 2.5
maxCaveCutoutRadius = 4.5
maxTunnelLength = 40
maxTunnels = 6.0
minTunnels = 0.0
volumeForMinTunnels = 16.0
volumeForMaxTunnels = 2000.0

boundarySize = { 8, 8 }
gasType = "None"
sky = "../Data/Objects/Sky.lua"
-- Enemies come to the player here as the danger swells (walkers, flyers, cave dwellers).
gameDirection = "../Data/GameDirection/WildDirection.lua"

middleStamps =
{
    { stampFile = "../Data/Objects/IslandStamps/MiddleBoulder.lua", selectionWeight = 2.0 },
    { stampFile = "../Data/Objects/IslandStamps/MiddleSlab.lua", selectionWeight = 1.0 },
    { stampFile = "../Data/Objects/IslandStamps/MiddleHang.lua", selectionWeight = 1.0 },
}
topStamps =
{
    { stampFile = "../Data/Objects/IslandStamps/TopRidge.lua", selectionWeight = 1.0 },
    { stampFile = "../Data/Objects/IslandStamps/TopMound.lua", selectionWeight = 1.0 },
    { stampFile = "../Data/Objects/IslandStamps/TopCrag.lua", selectionWeight = 1.0 },
}
groundStamps =
{
    { stampFile = "../Data/Objects/IslandStamps/GroundShelf.lua", selectionWeight = 1.0 },
    { stampFile = "../Data/Objects/IslandStamps/GroundLump.lua", selectionWeight = 1.0 },
    { stampFile = "../Data/Objects/IslandStamps/GroundStep.lua", selectionWeight = 1.0 },
}

-- What is placed on the islands: a dirt skin, ores near the top and deeper, scenery,
-- characters, and the distant scenery behind the area.
npcPlacement = "../Data/Areas/Placement/NpcPlacement.lua"
objectPlacement = "../Data/Areas/Placement/ObjectPlacement.lua"
backgroundObjectPlacement = "../Data/Areas/Placement/BackgroundObjectPlacement.lua"
dirtPlacement = "../Data/Areas/Placement/DirtPlacement.lua"
orePlacement = "../Data/Areas/Placement/OrePlacement.lua"
surfaceOrePlacement = "../Data/Areas/Placement/SurfaceOrePlacement.lua"

noiseDescriptor1 =
{
    islandPlacementCutoffMin = 0.25,
    islandTilePower = 6.0,
    islandBlurAmountX = 0.25,
    islandBlurAmountY = 0.25,
}

-- A ruin in the largest island: stone rooms joined by stone doors, hatches, openings and rows
-- of columns, entered by a tunnel from open air or by a door over the ground outside; lanterns
-- light its halls, crates and chests fill its storerooms, turrets guard its rooms, and the
-- cultist holds its boss hall. Every area of the kind has one.
dungeonProbability = 1.0
dungeonSettings =
{
    travelRegionObjects =
    {
        { objectName = "Lantern", isPlaceable = true, minDimToPlace = { 1, 2 }, weight = 1 },
    },
    storageRegionObjects =
    {
        { objectName = "StorageCrate", isPlaceable = true, minDimToPlace = { 2, 3 }, weight = 2 },
        { objectName = "LootChest", isPlaceable = true, minDimToPlace = { 2, 2 }, weight = 1 },
    },
    turretSelections =
    {
        { objectName = "AutoTurret", isPlaceable = true, minDimToPlace = { 2, 2 }, weight = 1 },
        { objectName = "", isPlaceable = true, minDimToPlace = { 1, 1 }, weight = 3 },
    },
    largeRegionSectionSelections =
    {
        { subRegionType = "RuinPattern1Type", weight = 10 },
        { subRegionType = "RuinSolidBlockPattern1Type", weight = 0.5 },
        { subRegionType = "RuinSolidPlatformPattern1Type", weight = 0.5 },
        { subRegionType = "RuinSpikePlatformPattern1Type", weight = 0.5 },
    },
}
