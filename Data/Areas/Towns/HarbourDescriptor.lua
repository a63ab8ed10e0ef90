-- The harbour town: a hand-made area of 160 x 80 cells (its blocks are in Harbour.lua),
-- restored on every visit, with a dock on its right for ships.
areaName = "Harbour"
townArea = true
ruinArea = false
seed = 0
worldMaxTilesX = 20
worldMaxTilesY = 10
numEmptyBorderTiles = 0
cellsPerTile = 8

islandPositionVariance = 0.0
caveTileSize = 5.0
cavePositionVariance = 0.0
cavePlacementCutoff = 1.0
caveTilePower = 10.0
minCaveCutoutRadius = 0.0
maxCaveCutoutRadius = 0.0
maxTunnelLength = 0
maxTunnels = 0.0
minTunnels = 0.0
volumeForMinTunnels = 16.0
volumeForMaxTunnels = 5000.0

boundarySize = { 40, 20 }
backgroundScrollVel = { 0.0, 0.0 }
windVelocity = { 0.0, 0.0, 0.0 }
windForce = 0.0
gasType = "None"
skyTintMaterial = "../Data/Materials/SkyTintMaterial.lua"
sky = "../Data/Objects/Sky.lua"
-- Marks the landmark visited whenever the harbour is entered.
StartupScript = { script = "../Data/Scripts/HarbourStartup.lua", runOnce = true }

backgroundObjectPlacement = ""
dirtPlacement = ""
orePlacement = ""
surfaceOrePlacement = ""

noiseDescriptor1 =
{
    islandPlacementCutoffMin = 0.2,
    islandTilePower = 6.0,
    islandBlurAmountX = 0.3,
    islandBlurAmountY = 0.3,
}

dungeonProbability = 0.0
