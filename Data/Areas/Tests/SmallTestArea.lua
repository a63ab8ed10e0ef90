-- A small area for tests and tools: 64 x 48 cells (8 x 6 tiles of 8 cells), a border of
-- ten cells, no gas. Every key of the area file is given, so the file also shows the
-- whole format.
areaName = "Small Test Area"
primaryBlockType = "IslandDirt1Type"
useTimeBasedSeed = false
seed = 1234

worldMaxTilesX = 8
worldMaxTilesY = 6
numEmptyBorderTiles = 1
cellsPerTile = 8

islandPositionVariance = 4.0
caveTileSize = 4.0
cavePositionVariance = 2.5
cavePlacementCutoff = 0.45
caveTilePower = 8.0
minCaveCutoutRadius = 2.0
maxCaveCutoutRadius = 4.0
maxTunnelLength = 40
maxTunnels = 3.0
minTunnels = 1.0
volumeForMinTunnels = 10.0
volumeForMaxTunnels = 200.0

boundarySize = { 10, 10 }
backgroundScrollVel = { 0.5, 0.0 }
windVelocity = { 1.0, 0.0, 0.0 }
windForce = 2.5

gasType = "None"
skyTintMaterial = "../Data/Materials/SkyTintMaterial.lua"
sky = "../Data/Objects/Sky.lua"

middleStamps =
{
    { stampFile = "../Data/Objects/IslandStamps/SmallStamp.lua", selectionWeight = 3.0 },
    { stampFile = "../Data/Objects/IslandStamps/SmallIsland.lua", selectionWeight = 1.0 },
}
topStamps =
{
    { stampFile = "../Data/Objects/IslandStamps/SmallIsland.lua", selectionWeight = 1.0 },
}
groundStamps = {}

npcPlacement = ""
objectPlacement = ""
backgroundObjectPlacement = ""
dirtPlacement = ""
orePlacement = ""
surfaceOrePlacement = ""
gameDirection = ""

townArea = false
ruinArea = false

StartupScript = { script = "../Data/EventScripts/WelcomeEnter.lua", runOnce = true }

noiseDescriptor1 =
{
    islandPlacementCutoffMin = 0.3,
    islandTilePower = 4.0,
    islandBlurAmountX = 0.25,
    islandBlurAmountY = 0.25,
    invert = false,
}
noiseDescriptor2 =
{
    islandPlacementCutoffMin = 0.1,
    islandPlacementCutoffMax = 0.6,
    islandTilePower = 2.0,
    islandBlurAmountX = 0.5,
    islandBlurAmountY = 0.2,
    invert = true,
}

objectSpawners = { "../Data/Objects/Spawners/SkyBats.lua" }

dungeonProbability = 0.5
allowFloatingDungeon = true
dungeonSettings =
{
    dungeonPlacementType = "PlaceOnTopType",
    maxDungeonDimensions = { 60, 40 },
    wallThickness = 2,
    doorObjectName = "Door",
    generatedWallBlock = { foregroundBlockType = "StoneBrickType", backgroundBlockType = "BackgroundIronBlockType" },
    placeEntranceTunnel = false,
    connectionDoorProb = 3.0,
}
