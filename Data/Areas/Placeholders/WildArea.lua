-- Stands in for the generation settings of the areas of this kind until islands are
-- generated: a 64 x 40 area whose lower third is ground of the primary block type.
areaName = "WildArea"
seed = 1
primaryBlockType = "IslandDirt1Type"
worldMaxTilesX = 8
worldMaxTilesY = 5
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
boundarySize = { 8, 8 }
sky = "../Data/Objects/Sky.lua"
backgroundObjectPlacement = ""
dirtPlacement = ""
orePlacement = ""
surfaceOrePlacement = ""
noiseDescriptor1 = { islandPlacementCutoffMin = 0, islandTilePower = 1, islandBlurAmountX = 0.3, islandBlurAmountY = 0.3 }
