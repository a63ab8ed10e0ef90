-- The fifth chapter's quests: the raiders come for the harbour, then for the east island's ruin.

-- Two raider ships against the harbour, which come when the player is there; the
-- harbour's own danger returns once they are beaten, and the raiders turn to the east
-- island's ruin.
Chapter5Quest1 =
{
    objectType = "DefendAreaQuest",
    visibleName = "Hold the Harbour",
    description = "Two raider ships are closing on the harbour. Sink them or kill their crews.",
    sideQuest = false,
    inProgressMapLandmark = "Harbour",
    gameDirectionOverride = "../Data/GameDirection/HarbourDefence.lua",
    spawnInfo =
    {
        spawnFile = "../Data/Objects/AirShips/RaiderShip.lua",
        spawnType = SpawnType.Ship,
        faction = "Cultist",
        minPlaceSize = { 10, 6, 0 },
        allowInAir = true,
        allowInExterior = true,
    },
    rewards = { { objectType = "MoneyReward", amount = 300 } },
    -- Both raiders beaten, the quest completes itself.
    onReadyToCompleteEventScript = "CompleteQuest('Chapter5Quest1')",
    onCompleteEventScript = { script = "../Data/EventScripts/Chapter5/HarbourHeld.lua", runOnce = true },
}

-- The raiders come back for the east island's ruin: handed out once the harbour holds, their
-- two ships come when the player is on the east island. Both beaten, it completes itself
-- and the sixth chapter begins: the ruin's teleporter wakes.
Chapter5DefendEastIsland =
{
    objectType = "DefendAreaQuest",
    visibleName = "The Ruin Besieged",
    description = "Raiders are after what lies in the east island's ruin. Drive them off.",
    sideQuest = false,
    inProgressMapLandmark = "EastIsland",
    gameDirectionOverride = "../Data/GameDirection/HarbourDefence.lua",
    spawnInfo =
    {
        spawnFile = "../Data/Objects/AirShips/RaiderShip.lua",
        spawnType = SpawnType.Ship,
        faction = "Cultist",
        minPlaceSize = { 10, 6, 0 },
        allowInAir = true,
        allowInExterior = true,
        -- The island's area is too small to keep them out of sight: they come down into the
        -- sky over the ruin's west end, clear of the wreck over the hill.
        placementZone = { lowerBound = { -26, 7, 0 }, upperBound = { -8, 13, 0 } },
    },
    rewards = { { objectType = "MoneyReward", amount = 300 } },
    onReadyToCompleteEventScript = "CompleteQuest('Chapter5DefendEastIsland')",
    onCompleteEventScript = { script = "../Data/EventScripts/Chapter5/RuinHeld.lua", runOnce = true },
}
