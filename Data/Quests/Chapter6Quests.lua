-- The sixth chapter's quests: the ruin's teleporter, awake since the raiders were beaten
-- there, sends whoever uses it to the harbour. Out of the east island, the gate's quest
-- completes itself and hands out the homecoming, which the game saves; a moment later the
-- harbour says its farewell and the ending follows. A game loaded from that save is home
-- again as well, so the farewell and the ending come all the same.

Chapter6ThroughTheGate =
{
    objectType = "EscapeFromAreaQuest",
    visibleName = "Through the Gate",
    description = "The ruin's old teleporter hums again. Step through it and see where it leads.",
    sideQuest = false,
    landmarkToEscapeFrom = "EastIsland",
    inProgressMapLandmark = "EastIsland",
    readyToCompleteMapLandmark = "Harbour",
    rewards = { { objectType = "MoneyReward", amount = 500 } },
    onReadyToCompleteEventScript = "CompleteQuest('Chapter6ThroughTheGate')",
    onCompleteEventScript = { script = "AddQuest('../Data/Quests/Chapter6Quests.lua', 'Chapter6HomeAgain')", runOnce = true },
}

-- Home again, away from the east island: the farewell, then the ending, whose close
-- completes this quest.
Chapter6HomeAgain =
{
    objectType = "EscapeFromAreaQuest",
    visibleName = "Home Again",
    description = "The harbour has something to say to you.",
    sideQuest = false,
    landmarkToEscapeFrom = "EastIsland",
    inProgressMapLandmark = "Harbour",
    readyToCompleteMapLandmark = "Harbour",
    onReadyToCompleteEventScript = { script = "../Data/EventScripts/Chapter6/Farewell.lua", runOnce = true },
}
