-- The third chapter's quests: the two tablets of the ruins, and what a ship must carry.
-- The tablets count towards the temple's achievement with the secret temple's quests.
-- The main road: at the helm of the player's own ship again ("Chapter3GetShipBack"), she
-- is given lift for the long flight: two hydrogen balloons, built onto her or carried. Once
-- she has them the fourth chapter begins. Beside the road, for the ship of the start island
-- while she keeps her name: an engine, her balloon mended, and in the air, one after
-- another.
local thisFile = "../Data/Quests/Chapter3Quests.lua"

local function CompleteWhenReady(name)
    return "CompleteQuest('" .. name .. "')"
end

local function ThenAdd(name)
    return { script = "AddQuest('" .. thisFile .. "', '" .. name .. "')", runOnce = true }
end

-- Both tablets lie in the east island's ruin, and both quests are handed out when the
-- chapter begins: the jade steel tablet in the old vault under the hill, the cloudstone one
-- in the shrine on the island's east end. Each quest completes itself once its tablet is
-- carried.

Chapter3GetJadeSteelTablet =
{
    objectType = "FetchQuest",
    visibleName = "The Jade Steel Tablet",
    description = "A tablet of green steel lies somewhere in the ruins of the east island, below ground. Bring it back.",
    sideQuest = false,
    inProgressMapLandmark = "EastIsland",
    itemsToFetch = { { itemName = "JadeSteelTablet", numItems = 1 } },
    onReadyToCompleteEventScript = "CompleteQuest('Chapter3GetJadeSteelTablet')",
}

Chapter3GetCloudstoneTablet =
{
    objectType = "FetchQuest",
    visibleName = "The Cloudstone Tablet",
    description = "A pale tablet of cloudstone lies somewhere in the ruins of the east island, in its shrine. Bring it back.",
    sideQuest = false,
    inProgressMapLandmark = "EastIsland",
    itemsToFetch = { { itemName = "CloudstoneTablet", numItems = 1 } },
    onReadyToCompleteEventScript = "CompleteQuest('Chapter3GetCloudstoneTablet')",
}

-- Balloons built on the ship count, one each, as well as those carried.
Chapter3ShipBalloons =
{
    objectType = "FetchQuest",
    visibleName = "Lift",
    description = "Have two hydrogen balloons, built onto your ship or in your pack.",
    sideQuest = false,
    includeShipItems = true,
    itemsToFetch = { { itemName = "ZeppelinHydrogenBalloon", numItems = 2 } },
    inProgressMapLandmark = "Harbour",
    rewards = { { objectType = "MoneyReward", amount = 100 } },
    onReadyToCompleteEventScript = CompleteWhenReady("Chapter3ShipBalloons"),
    onCompleteEventScript = { script = "../Data/EventScripts/Chapter3/ShipReady.lua", runOnce = true },
}

-- The ship for the long flight: a second engine's worth of power, airworthy, and back at
-- its helm after every landing.
Chapter3ShipEngine =
{
    objectType = "ShipBuildQuest",
    visibleName = "More Steam",
    description = "Make sure your ship carries an engine for the long flight.",
    sideQuest = true,
    shipName = "StarterShip",
    inProgressMapLandmark = "Harbour",
    onReadyToCompleteEventScript = CompleteWhenReady("Chapter3ShipEngine"),
    onCompleteEventScript = ThenAdd("Chapter3HydrogenBalloon"),
}

Chapter3ShipFlies =
{
    objectType = "WorkingShipQuest",
    visibleName = "Ready to Fly",
    description = "Get your ship into the air again: thrust both ways, lift and a control panel.",
    sideQuest = true,
    shipName = "StarterShip",
    inProgressMapLandmark = "Harbour",
    rewards = { { objectType = "MoneyReward", amount = 60 } },
    onReadyToCompleteEventScript = CompleteWhenReady("Chapter3ShipFlies"),
}

Chapter3GetShipBack =
{
    objectType = "GetShipBackQuest",
    visibleName = "Back at the Helm",
    description = "Get back to your ship and take its controls.",
    sideQuest = false,
    inProgressMapLandmark = "Harbour",
    -- The main road: at the helm again, the ship is given lift for the long flight.
    onReadyToCompleteEventScript = "CompleteQuest('Chapter3GetShipBack')",
    onCompleteEventScript = { script = "../Data/EventScripts/Chapter3/ShipBack.lua", runOnce = true },
}

Chapter3HydrogenBalloon =
{
    objectType = "RepairShipQuest",
    visibleName = "Patched",
    description = "Mend the hydrogen balloon of your ship until it is whole again.",
    sideQuest = true,
    shipName = "StarterShip",
    inProgressMapLandmark = "Harbour",
    onReadyToCompleteEventScript = CompleteWhenReady("Chapter3HydrogenBalloon"),
    onCompleteEventScript = ThenAdd("Chapter3ShipFlies"),
}
