-- A golden area of the generator's tests and tools with a wooden building: the golden
-- default area (64 x 64 tiles of 10 cells, a border of 10 empty tiles, the game's island
-- stamps, one noise field) that always asks for a dungeon, with the upper layer's building
-- settings: panelled rooms stood on top of its largest island, their furniture, roofs and
-- chimneys, an entrance in an outer wall with its tunnel to the open sky and doors in outer
-- walls over high ground, with the layer's wooden doors. Its dungeon settings stay those of
-- UpperArea.lua (a test compares them). A change here changes the golden results.
areaName = "Golden Building Area"
primaryBlockType = "IslandRock1Type"
seed = 20240601

worldMaxTilesX = 64
worldMaxTilesY = 64
numEmptyBorderTiles = 10
cellsPerTile = 10

islandPositionVariance = 8.0
caveTileSize = 5.0
cavePositionVariance = 3.5
cavePlacementCutoff = 0.4
caveTilePower = 10.0
minCaveCutoutRadius = 3.0
maxCaveCutoutRadius = 7.0
maxTunnelLength = 100
maxTunnels = 20.0
minTunnels = 0.0
volumeForMinTunnels = 16.0
volumeForMaxTunnels = 5000.0

boundarySize = { 0, 0 }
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
    islandPlacementCutoffMin = 0.2,
    islandTilePower = 6.0,
    islandBlurAmountX = 0.3,
    islandBlurAmountY = 0.3,
}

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
