-- The sixth chapter's quest: the ruin's teleporter, awake since the raiders were beaten
-- there, sends whoever uses it to the harbour. Out of the east island, the quest completes
-- itself and the harbour says its farewell; the ending follows.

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
    onCompleteEventScript = { script = "../Data/EventScripts/Chapter6/Farewell.lua", runOnce = true },
}
