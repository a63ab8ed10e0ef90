-- The upper atmosphere: few, small islands of rock far apart in the open sky.
areaName = "UpperArea"
primaryBlockType = "IslandRock1Type"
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
-- The wild layer's enemies, and meteor storms that darken the sky.
gameDirection = "../Data/GameDirection/StormDirection.lua"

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
npcPlacement = "../Data/Areas/Placement/UpperNpcPlacement.lua"
objectPlacement = "../Data/Areas/Placement/ObjectPlacement.lua"
backgroundObjectPlacement = "../Data/Areas/Placement/BackgroundObjectPlacement.lua"
dirtPlacement = "../Data/Areas/Placement/DirtPlacement.lua"
orePlacement = "../Data/Areas/Placement/OrePlacement.lua"
surfaceOrePlacement = "../Data/Areas/Placement/SurfaceOrePlacement.lua"

noiseDescriptor1 =
{
    islandPlacementCutoffMin = 0.45,
    islandTilePower = 6.0,
    islandBlurAmountX = 0.2,
    islandBlurAmountY = 0.2,
}

-- Buildings: every area of the upper layer has one, stood on top of its largest island (held
-- to the island's solid width) and built of wood: panelled rooms with windows, furniture on
-- their floors, doors filling their door holes, and roofs with chimneys. Their entrance is a
-- door, an opening or a gap in an outer wall, with a tunnel dug from it through any rock
-- outside until it meets the open sky; outer side walls over ground high enough get doors
-- of their own.
dungeonProbability = 1.0
dungeonSettings =
{
    dungeonPlacementType = "PlaceOnTopType",
    clampWidthToSolidIsland = true,
    maxDungeonStickOutAmount = 0,
    minArea = 6000,
    maxArea = 12000,
    maxDungeonDimensions = { 120, 60 },
    minRoomThickness = 18,
    maxRoomThickness = 30,
    wallThickness = 2,
    beforeConnectionRegionRemover = { objectType = "BuildingRegionRemover", removalProbability = 0.5, maxRemovalPasses = 3, upwardBuildings = true },
    connectionAdjuster = { objectType = "BuildingConnectionAdjuster" },
    generatedWallBlock = { foregroundBlockType = "WoodType", backgroundBlockType = "BackgroundWoodBlockType" },
    nonGeneratedWallBlock = { foregroundBlockType = "WoodType", backgroundBlockType = "BackgroundWoodBlockType" },
    backgroundBlockPlain = { foregroundBlockType = "ForegroundEmptyType", backgroundBlockType = "BackgroundWoodBlockType" },
    backgroundBlockFancy1 = { foregroundBlockType = "ForegroundEmptyType", backgroundBlockType = "BackgroundStoneBrickBlockType" },
    backgroundBlockFancy2 = { foregroundBlockType = "ForegroundEmptyType", backgroundBlockType = "BackgroundBronzeBlockType" },
    generatedPlatformBlock = { foregroundBlockType = "WoodPlatformType", backgroundBlockType = "BackgroundWoodBlockType" },
    nonGeneratedPlatformBlock = { foregroundBlockType = "WoodPlatformType", backgroundBlockType = "BackgroundWoodBlockType" },
    columnTopBlock = { foregroundBlockType = "WoodSupportsType", backgroundBlockType = "BackgroundWoodBlockType" },
    columnMiddle1Block = { foregroundBlockType = "WoodSupportsType", backgroundBlockType = "BackgroundWoodBlockType" },
    columnMiddle2Block = { foregroundBlockType = "WoodSupportsType", backgroundBlockType = "BackgroundWoodBlockType" },
    columnMiddle3Block = { foregroundBlockType = "WoodSupportsType", backgroundBlockType = "BackgroundWoodBlockType" },
    columnBottomBlock = { foregroundBlockType = "WoodSupportsType", backgroundBlockType = "BackgroundWoodBlockType" },
    -- The wooden door stands on the floor under its hole: one support cell under three door
    -- cells, so the holes are three cells high.
    doorObjectName = "Door",
    doorSize = 3,
    hatchObjectName = "",
    placeEntranceTunnel = true,
    allowAnyBossRegion = true,
    addExtraEntranceConnections = true,
    occluderMaterial = "../Data/Materials/RuinRoomOccluderMaterial.lua",
    roofObjectName = "WoodRoof",
    chimneyRoofObjectName = "WoodChimneyRoof",
    roofSize = { 4, 7 },
    chimneyRoofProbability = 0.2,
    damageNoiseMin = 1.0,
    damageNoiseMax = 1.0,
    DefaultType = "BuildingDiningRoom1WithPlatformsType",
    HallRegionType = "BuildingDiningRoom1WithPlatformsType",
    ShaftRegionType = "BuildingBackgroundPattern1Type",
    HubRegionType = "BuildingCommonerBedRoom1Type",
    BossRegionType = "BuildingStudyRoom1Type",
    OrnateBossRegionType = "BuildingStudyRoom1Type",
    TreasureRoomType = "BuildingTreasureRoom1Type",
    StorageRoomType = "BuildingStorageRoom1Type",
    IntrestingRoomType = "BuildingStudyRoom1Type",
    TrapType = "BuildingStorageRoom1Type",
    EntranceType = "BuildingDiningRoom1WithPlatformsType",
    OutsideType = "BuildingBackgroundPattern1Type",
    InaccessibleRegionType = "BuildingCommonerBedRoom1Type",
}
