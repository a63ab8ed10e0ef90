-- The hazard test area: 48 x 24 cells (6 x 3 tiles of 8 cells) with poison gas.
-- Hand-made areas read their blocks from their own file; the descriptor gives the size,
-- the border, the sky and the gas.
areaName = "HazardTestArea"
seed = 1
primaryBlockType = "IslandRock1Type"
worldMaxTilesX = 6
worldMaxTilesY = 3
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
gasType = "Poison"
sky = "../Data/Objects/Sky.lua"
backgroundObjectPlacement = ""
dirtPlacement = ""
orePlacement = ""
surfaceOrePlacement = ""
noiseDescriptor1 = { islandPlacementCutoffMin = 0, islandTilePower = 1, islandBlurAmountX = 0.3, islandBlurAmountY = 0.3 }
