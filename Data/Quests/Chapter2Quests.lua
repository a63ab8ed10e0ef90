-- The second chapter's quests: the proving ground west of the start island, and the ship.
-- The tug floats ("Chapter2") and the pilot takes the player up in his skiff; the main road:
-- the skiff came down on the proving ground with the player aboard ("Chapter2JustCrashed");
-- the wreck, "WreckedSkiff", gets a balloon again, then an engine, then flies (the story
-- moves on to "Chapter2CanFlyBackToTown"), and the player gets out of the proving ground.
-- Each quest completes itself once its goal is met and hands out the next, once. Beside the
-- road, handed out with the wreck's mending: the gear the crash threw out, then dressed
-- again.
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
    onCompleteEventScript = ThenAdd("Chapter2ShipEngine"),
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

-- The crash tore the skiff's engine away with her balloon: an engine built onto the wreck
-- again, once she has her balloon. Her flight follows.
Chapter2ShipEngine =
{
    objectType = "ShipBuildQuest",
    visibleName = "A Beating Heart",
    description = "The skiff lost her engine in the crash. Build one onto the wreck.",
    sideQuest = false,
    shipName = "WreckedSkiff",
    inProgressMapLandmark = "ProvingGround",
    onReadyToCompleteEventScript = CompleteWhenReady("Chapter2ShipEngine"),
    onCompleteEventScript = ThenAdd("Chapter2SkiffFlies"),
}

-- The crash threw out everything the player carried: it lies in a pile on the ground east of
-- the wreck, and using the pile gives it back. Dressed again follows.
Chapter2GetYourGear =
{
    objectType = "GetYourGearQuest",
    visibleName = "Stripped Again",
    description = "The crash threw everything you carried out of the skiff. Find where it came down: on the ground just east of the wreck.",
    sideQuest = false,
    inProgressMapLandmark = "ProvingGround",
    onReadyToCompleteEventScript = CompleteWhenReady("Chapter2GetYourGear"),
    onCompleteEventScript = ThenAdd("Chapter2WearQuest"),
}

-- Dressed again: checked when the player walks back from the pile to the wreck (the trigger
-- between them).
Chapter2WearQuest =
{
    objectType = "WearQuest",
    visibleName = "Dressed Again",
    description = "Put your trousers and boots back on, then go back to the wreck.",
    sideQuest = false,
    inProgressMapLandmark = "ProvingGround",
    rewards = { { objectType = "LootReward", itemName = "Lantern", amount = 1 } },
}
