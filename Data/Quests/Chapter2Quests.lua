-- The second chapter's quests: the proving ground west of the start island, and the ship.
-- The main road: the pilot's skiff came down on the proving ground with the player aboard
-- ("Chapter2JustCrashed"); the wreck, "WreckedSkiff", gets a balloon again, then flies (the
-- story moves on to "Chapter2CanFlyBackToTown"), and the player gets out of the proving
-- ground. Each quest completes itself once its goal is met and hands out the next, once.
local thisFile = "../Data/Quests/Chapter2Quests.lua"

local function CompleteWhenReady(name)
    return "CompleteQuest('" .. name .. "')"
end

local function ThenAdd(name, file)
    return { script = "AddQuest('" .. (file or thisFile) .. "', '" .. name .. "')", runOnce = true }
end

-- The skiff's balloon was torn away in the crash: a hydrogen balloon built onto the wreck,
-- whole, mends her.
Chapter2RepairSkiff =
{
    objectType = "RepairShipQuest",
    visibleName = "The Wreck",
    description = "The skiff lost her balloon when she came down. Build a hydrogen balloon onto the wreck and keep it whole.",
    sideQuest = false,
    shipName = "WreckedSkiff",
    inProgressMapLandmark = "ProvingGround",
    onReadyToCompleteEventScript = CompleteWhenReady("Chapter2RepairSkiff"),
    onCompleteEventScript = ThenAdd("Chapter2SkiffFlies"),
}

-- The wreck in the air again: an engine driving propellers both ways, lift to spare and her
-- control panel. Once she could rise her anchor is let go, and the way back to town is open.
Chapter2SkiffFlies =
{
    objectType = "WorkingShipQuest",
    visibleName = "Airborne Again",
    description = "Get the skiff flying: an engine driving propellers both ways, enough lift and her control panel.",
    sideQuest = false,
    shipName = "WreckedSkiff",
    inProgressMapLandmark = "ProvingGround",
    rewards = { { objectType = "MoneyReward", amount = 60 } },
    onReadyToCompleteEventScript = CompleteWhenReady("Chapter2SkiffFlies"),
    onCompleteEventScript = { script = "../Data/EventScripts/Chapter2/SkiffFlies.lua", runOnce = true },
}

-- Out of the proving ground alive.
Chapter2EscapeProvingGround =
{
    objectType = "EscapeFromAreaQuest",
    visibleName = "Proven",
    description = "The sentinels of the proving ground do not tire. Get out of there.",
    sideQuest = false,
    landmarkToEscapeFrom = "ProvingGround",
    readyToCompleteMapLandmark = "Harbour",
    onReadyToCompleteEventScript = CompleteWhenReady("Chapter2EscapeProvingGround"),
    onCompleteEventScript = { script = "../Data/EventScripts/Chapter2/OutOfTheProvingGround.lua", runOnce = true },
}

-- The ship, its engine and the way back to its controls.
Chapter2ShipEngine =
{
    objectType = "ShipBuildQuest",
    visibleName = "A Beating Heart",
    description = "Your ship needs an engine. Build one onto it.",
    sideQuest = false,
    shipName = "StarterShip",
}

-- A hydrogen balloon built onto the ship, whole: its health rises as it is repaired.
Chapter2HydrogenBalloon =
{
    objectType = "RepairShipQuest",
    visibleName = "Hydrogen",
    description = "Build a hydrogen balloon onto your ship and keep it whole.",
    sideQuest = false,
    shipName = "StarterShip",
}

Chapter2GetShipBack =
{
    objectType = "GetShipBackQuest",
    visibleName = "At the Helm",
    description = "Get back to your ship and take its controls.",
    sideQuest = false,
}

-- The sentinels of the proving ground.
Chapter2KillSentinels =
{
    objectType = "KillQuest",
    visibleName = "Sentinel Breaker",
    description = "Break the chargers that guard the proving ground.",
    sideQuest = false,
    inProgressMapLandmark = "ProvingGround",
    creaturesToKill = { { creatureName = "ChargerSentinel", numCreatures = 2 } },
}

-- Taken once more, in the proving ground, and dressed again once it is back.
Chapter2GetYourGear =
{
    objectType = "GetYourGearQuest",
    visibleName = "Stripped Again",
    description = "The sentinels took everything you carried. Find where it was piled up.",
    sideQuest = false,
    inProgressMapLandmark = "ProvingGround",
}

Chapter2WearQuest =
{
    objectType = "WearQuest",
    visibleName = "Dressed Again",
    description = "Put your trousers and boots back on.",
    sideQuest = false,
}
