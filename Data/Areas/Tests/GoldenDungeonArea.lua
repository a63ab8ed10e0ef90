-- A golden area of the generator's tests and tools with a ruin: the golden default area
-- (64 x 64 tiles of 10 cells, a border of 10 empty tiles, the game's island stamps, one
-- noise field) that always asks for a dungeon, carved into its largest island with the
-- wild layer's ruin settings (WildArea.lua): stone doors and hatches, lanterns in its halls,
-- crates and chests in its storerooms, turrets, spiked platforms, and the cultist in its
-- ornate boss hall. Its settings stay those of the wild layer (a test compares them). A
-- change here changes the golden results.
areaName = "Golden Dungeon Area"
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

-- The wild layer's ruin, as WildArea.lua gives it.
dungeonProbability = 1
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
