-- A golden area of the generator's tests and tools with the dreadnought: the dreadnought
-- area's one great island of dark plating and its halls (the entrance hall with its round
-- window and teleporter, the chamber of the magnum opus with its throne and figure), with
-- the golden areas' placement files and no direction file; its doors, hatches and boss are
-- the dreadnought area's (DreadnoughtArea.lua, whose dungeon settings a test compares with
-- these). A change here changes the golden results.
areaName = "Golden Dreadnought Area"
primaryBlockType = "IslandDreadnaughtType"
seed = 3

-- 64 x 64 tiles of 10 cells: a 640 x 640 cell area. Islands lie in the middle, inside a
-- border of 8 empty tiles on every side.
worldMaxTilesX = 64
worldMaxTilesY = 64
cellsPerTile = 10
numEmptyBorderTiles = 8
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
maxTunnels = 3.0
minTunnels = 0.0
volumeForMinTunnels = 16.0
volumeForMaxTunnels = 2000.0

boundarySize = { 8, 8 }
gasType = "None"
sky = "../Data/Objects/Sky.lua"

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

npcPlacement = "../Data/Areas/Tests/Placement/NpcPlacement.lua"
objectPlacement = "../Data/Areas/Tests/Placement/ObjectPlacement.lua"
backgroundObjectPlacement = "../Data/Areas/Tests/Placement/BackgroundObjectPlacement.lua"
dirtPlacement = "../Data/Areas/Tests/Placement/DirtPlacement.lua"
orePlacement = "../Data/Areas/Tests/Placement/OrePlacement.lua"
surfaceOrePlacement = "../Data/Areas/Tests/Placement/SurfaceOrePlacement.lua"

noiseDescriptor1 =
{
    islandPlacementCutoffMin = 0.05,
    islandTilePower = 2.0,
    islandBlurAmountX = 1.0,
    islandBlurAmountY = 1.0,
}

-- The halls, in the middle of the ship: rooms at least 37 cells across, so that the entrance
-- hall's window (31 cells) and the pedestal room's (37 cells) fit inside their rooms.
dungeonProbability = 1.0
dungeonSettings =
{
    dungeonPlacementType = "PlaceInMiddleType",
    minArea = 30000,
    maxArea = 40000,
    islandAreaRatio = 0.8,
    maxDungeonDimensions = { 240, 160 },
    minRoomThickness = 37,
    maxRoomThickness = 80,
    minDungeonDimension = 80,
    bossRoomMinDimensions = { 120, 40 },
    EntranceType = "DreadnaughtEntrancePattern1Type",
    OrnateBossRegionType = "DreadnaughtMagnumOpusChamberPattern1Type",
    generatedWallBlock = { foregroundBlockType = "IslandDreadnaughtType", backgroundBlockType = "BackgroundIronBlockType" },
    placeEntranceTunnel = true,
    allowAnyBossRegion = true,
}
