-- A golden area of the generator's tests and tools with a dungeon: the golden default area
-- (64 x 64 tiles of 10 cells, a border of 10 empty tiles, the game's island stamps, one
-- noise field) that always asks for a dungeon, with the default dungeon settings, carved
-- into its largest island; its doors and hatches are holes without objects, and its boss
-- halls have no boss (a creature's pictures and sounds want the renderer and the sound
-- system). A change here changes the golden results.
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

dungeonProbability = 1
dungeonSettings =
{
    doorObjectName = "",
    hatchObjectName = "",
    bossObjectFile = "",
}
