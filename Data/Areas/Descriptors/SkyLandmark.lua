-- The hand-made landmarks of the upper sky: open sky of 320 x 200 cells, no island in it,
-- with the upper layer's sky and distant scenery. A beast killed there stays dead: the
-- area is not restored on a visit, and no enemies are sent into it.
seed = 5
primaryBlockType = "IslandRock1Type"
worldMaxTilesX = 40
worldMaxTilesY = 25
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
gasType = "None"
sky = "../Data/Objects/Sky.lua"
townArea = false
ruinArea = false
gameDirection = ""
backgroundObjectPlacement = "../Data/Areas/Placement/BackgroundObjectPlacement.lua"
dirtPlacement = ""
orePlacement = ""
surfaceOrePlacement = ""
noiseDescriptor1 = { islandPlacementCutoffMin = 0, islandTilePower = 1, islandBlurAmountX = 0.3, islandBlurAmountY = 0.3 }
dungeonProbability = 0
