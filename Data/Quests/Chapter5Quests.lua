-- The fifth chapter's quests: the raiders come for the harbour.

-- Two raider ships against the harbour; the harbour's own danger returns once they are
-- beaten.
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

-- The raiders come back for the east island's ruin. The last quest of the main road: once
-- it is done the ending plays.
Chapter5DefendEastIsland =
{
    objectType = "DefendAreaQuest",
    onCompleteEventScript = "../Data/EventScripts/Chapter5/PlayEnding.lua",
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
    },
}
