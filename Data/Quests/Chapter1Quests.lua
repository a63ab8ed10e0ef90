-- The first chapter's quests, on the road from the start island east to the harbour. Each
-- one's name is its table's; a start-up script, a trigger or a giver's reply hands them out.

-- The harbour's dock master wants a word: only a script completes it. While it runs, the
-- pilot of the harbour waits at a control panel.
Chapter1Quest1 =
{
    objectType = "ScriptedQuest",
    visibleName = "A Word with the Dock Master",
    description = "The dock master of the harbour asked for you. Find him by the jetty.",
    sideQuest = false,
    inProgressMapLandmark = "Harbour",
    -- What the pilot says while the job is under way, and from when it is done.
    conversations = { inProgress = "PilotQuestInProgress", completed = "PilotQuestCompleted" },
}

-- The ship of the start island must fly: thrust both ways and a control panel. Once it
-- could rise, its anchor is let go.
Chapter1Quest2 =
{
    objectType = "WorkingShipQuest",
    visibleName = "Airworthy",
    description = "Get your ship into the air: it needs an engine driving propellers both ways, enough lift and a control panel.",
    sideQuest = false,
    shipName = "StarterShip",
    inProgressMapLandmark = "StartIsland",
    rewards = { { objectType = "MoneyReward", amount = 40 } },
}

-- Out of the ruin of the east island, and far enough away.
Chapter1EscapeEastIsland =
{
    objectType = "EscapeFromAreaQuest",
    visibleName = "Out of the Ruin",
    description = "Whatever woke in the ruin is coming. Leave the east island behind you.",
    sideQuest = false,
    landmarkToEscapeFrom = "EastIsland",
    readyToCompleteMapLandmark = "Harbour",
}

-- The basilisks that roam the east island.
Chapter1KillBasilisks =
{
    objectType = "KillQuest",
    visibleName = "Basilisk Hunt",
    description = "Two basilisks prowl the east island. Make the way safe.",
    sideQuest = false,
    inProgressMapLandmark = "EastIsland",
    creaturesToKill = { { creatureName = "Basilisk", numCreatures = 2 } },
    rewards = { { objectType = "LootReward", itemName = "Lantern", amount = 2 } },
}

-- Dressed for the road.
Chapter1WearQuest =
{
    objectType = "WearQuest",
    visibleName = "Dressed for the Road",
    description = "Put on trousers and boots before you set out.",
    sideQuest = false,
}

-- What was taken on the east island, to be found again.
Chapter1GetYourGear =
{
    objectType = "GetYourGearQuest",
    visibleName = "Your Gear",
    description = "Everything you carried has been taken. Find where it was piled up.",
    sideQuest = false,
    inProgressMapLandmark = "EastIsland",
}
