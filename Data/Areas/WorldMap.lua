-- The world map: a grid of areas in layers, the landmarks placed on it and the special
-- areas outside it. Rows of mapCells run from the top of the map down; '0' is the gas
-- layer, '1' the wild layer, '2' the upper atmosphere.

WorldSeed = -1

LayerAreaGenerationFiles =
{
    GasLayer = { { fileName = "../Data/Areas/Descriptors/GasArea.lua", weight = 1 } },
    WildLayer =
    {
        { fileName = "../Data/Areas/Descriptors/WildArea.lua", weight = 3 },
        { fileName = "../Data/Areas/Descriptors/WildRocksArea.lua", weight = 1 },
    },
    UpperAtmosphereLayer = { { fileName = "../Data/Areas/Descriptors/UpperArea.lua", weight = 1 } },
}

maxGasDepth = 0
mapWidth = 5
mapHeight = 3
mapCells = "22222" ..
           "11111" ..
           "00000"

-- The wild row is y = 1: the proving ground in its first column, the start island next to
-- it, then the east island, and the harbour in the last column. Walking west off the start
-- island reaches the proving ground; the cell between the east island and the harbour is
-- always generated, so walking east off the east island leads into generated islands.
LayerLandmarkGeneration =
{
    WildLayer =
    {
        {
            areaName = "ProvingGround",
            displayName = "Proving Ground",
            areaFile = "../Data/Areas/Tests/ProvingGround.lua",
            areaType = AreaFileType.Text,
            landmarkType = "QuestLandmark",
            minCount = 1,
            maxCount = 1,
            bounds = { lower = { 0, 1 }, upper = { 0, 1 } },
        },
        {
            areaName = "StartIsland",
            displayName = "Start Island",
            areaFile = "../Data/Areas/StartIsland.lua",
            areaType = AreaFileType.Text,
            -- Neither ruins, town nor quest place: the quest log's map shows it as a plain
            -- visited island. Its own bounds keep later entries off its cell.
            landmarkType = "NoLandmark",
            minCount = 1,
            maxCount = 1,
            bounds = { lower = { 1, 1 }, upper = { 1, 1 } },
            startVisited = true,
            startHere = true,
        },
        {
            areaName = "EastIsland",
            displayName = "East Island",
            areaFile = "../Data/Areas/EastIsland.lua",
            areaType = AreaFileType.Text,
            landmarkType = "RuinLandmark",
            minCount = 1,
            maxCount = 1,
            bounds = { lower = { 2, 1 }, upper = { 2, 1 } },
        },
        {
            areaName = "Harbour",
            displayName = "Harbour",
            areaFile = "../Data/Areas/Towns/Harbour.lua",
            areaType = AreaFileType.Text,
            landmarkType = "TownLandmark",
            minCount = 1,
            maxCount = 1,
            bounds = { lower = { 4, 1 }, upper = { 4, 1 } },
            startVisited = true,
        },
    },
}

SpecialAreas =
{
    {
        layerType = "SpaceLayer",
        areaFile = "../Data/Areas/VaultChamber.lua",
        areaName = "Vault",
        areaType = AreaFileType.Text,
        landmarkType = "QuestLandmark",
        isQuestDestination = false,
        dangerPercent = 1.0,
        minDistFromTown = 100.0,
        displayName = "The Vault",
    },
}

maxDangerTownDist = 3.0

-- The upper row's landmarks, each a boss's home: Leviathan's Drift east of the dreadnought
-- and Mammon's Reach above the harbour.
LayerLandmarkGeneration.UpperAtmosphereLayer = LayerLandmarkGeneration.UpperAtmosphereLayer or {}
table.insert(LayerLandmarkGeneration.UpperAtmosphereLayer,
    {
        areaName = "LeviathansDrift",
        displayName = "Leviathan's Drift",
        areaFile = "../Data/Areas/Landmarks/LeviathansDrift.lua",
        areaType = AreaFileType.Text,
        landmarkType = "QuestLandmark",
        minCount = 1,
        maxCount = 1,
        bounds = { lower = { 3, 2 }, upper = { 3, 2 } },
    })
table.insert(LayerLandmarkGeneration.UpperAtmosphereLayer,
    {
        areaName = "MammonsReach",
        displayName = "Mammon's Reach",
        areaFile = "../Data/Areas/Landmarks/MammonsReach.lua",
        areaType = AreaFileType.Text,
        landmarkType = "QuestLandmark",
        minCount = 1,
        maxCount = 1,
        bounds = { lower = { 4, 2 }, upper = { 4, 2 } },
    })

-- The dreadnought, generated in the upper atmosphere straight above the east island. Rows
-- count from the bottom: row 0 is the gas, where nothing can breathe, row 2 the upper
-- atmosphere.
table.insert(LayerLandmarkGeneration.UpperAtmosphereLayer,
{
    areaName = "Dreadnought",
    displayName = "Dreadnought",
    areaFile = "../Data/Areas/Descriptors/DreadnoughtArea.lua",
    areaType = AreaFileType.Generated,
    landmarkType = "RuinLandmark",
    minCount = 1,
    maxCount = 1,
    bounds = { lower = { 2, 2 }, upper = { 2, 2 } },
})
