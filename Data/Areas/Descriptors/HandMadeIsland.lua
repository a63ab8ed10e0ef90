-- The small hand-made islands of the wild layer: 64 x 40 cells.
-- Hand-made areas read their blocks from their own file; the descriptor gives the size
-- (worldMaxTiles x cellsPerTile cells), the border the player may stand in beyond the
-- grid, the sky and the gas.
areaName = "HandMadeIsland"
seed = 1
primaryBlockType = "IslandRock1Type"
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
-- No border at the sides: an island's ground runs to its grid's side edges, and who walks
-- off one arrives at the same height on the grid edge of the island beside it.
boundarySize = { 0, 8 }
sky = "../Data/Objects/Sky.lua"
-- Drops the player, who is spawned hanging in the air, whenever the island is entered.
StartupScript = { script = "../Data/Scripts/HandMadeIslandStartup.lua" }
backgroundObjectPlacement = ""
dirtPlacement = ""
orePlacement = ""
surfaceOrePlacement = ""
noiseDescriptor1 = { islandPlacementCutoffMin = 0, islandTilePower = 1, islandBlurAmountX = 0.3, islandBlurAmountY = 0.3 }
