-- The test island: 64 x 32 cells (8 x 4 tiles of 8 cells), no gas. Hand-made areas read
-- their blocks from their own file; the descriptor gives the size, the border and the sky.
areaName = "TestIsland"
seed = 1
primaryBlockType = "IslandRock1Type"
worldMaxTilesX = 8
worldMaxTilesY = 4
cellsPerTile = 8
numEmptyBorderTiles = 0
islandPositionVariance = 0
caveTileSize = 5
cavePositionVariance = 0
cavePlacementCutoff = 1
caveTilePower = 1
minCaveCutoutRadius = 0
maxCaveCutoutRadius = 0
maxTunnelLength = 0
maxTunnels = 0
minTunnels = 0
volumeForMinTunnels = 16
volumeForMaxTunnels = 5000
boundarySize = { 4, 4 }
gasType = "None"
sky = "../Data/Objects/Sky.lua"
backgroundObjectPlacement = ""
dirtPlacement = ""
orePlacement = ""
surfaceOrePlacement = ""
noiseDescriptor1 = { islandPlacementCutoffMin = 0, islandTilePower = 1, islandBlurAmountX = 0.3, islandBlurAmountY = 0.3 }
