-- A golden area of the generator's tests and tools: two noise fields, island tiles only
-- where both place them; 32 x 24 tiles of 10 cells with a border of 3 empty tiles, the
-- game's island stamps and no placements. Golden areas keep their seed (never a
-- time-based one) and never ask for a dungeon. A change here changes the golden results.
areaName = "Golden Two Field Area"
primaryBlockType = "IslandRock1Type"
seed = 777

worldMaxTilesX = 32
worldMaxTilesY = 24
numEmptyBorderTiles = 3
cellsPerTile = 10

islandPositionVariance = 6.0
caveTileSize = 4.0
cavePositionVariance = 3.5
cavePlacementCutoff = 0.35
caveTilePower = 8.0
minCaveCutoutRadius = 2.0
maxCaveCutoutRadius = 4.0
maxTunnelLength = 30
maxTunnels = 4.0
minTunnels = 1.0
volumeForMinTunnels = 16.0
volumeForMaxTunnels = 600.0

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
    islandPlacementCutoffMin = 0.25,
    islandTilePower = 3.0,
    islandBlurAmountX = 0.3,
    islandBlurAmountY = 0.25,
}
noiseDescriptor2 =
{
    islandPlacementCutoffMin = 0.4,
    islandPlacementCutoffMax = 0.97,
    islandTilePower = 2.0,
    islandBlurAmountX = 0.2,
    islandBlurAmountY = 0.4,
    invert = true,
}

dungeonProbability = 0
