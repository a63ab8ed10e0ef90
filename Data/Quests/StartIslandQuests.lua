-- The quests of the start island. A new game's start-up script of the island hands out
-- the first one; the trigger at the west end of the east island completes it.
StartIslandQuest =
{
    objectType = "ScriptedQuest",
    visibleName = "The Way East",
    description = "Walk east off the island where you woke and find the island next to it.",
    sideQuest = false,
    autoMakeActive = true,
    inProgressMapLandmark = "EastIsland",
    -- Once only, also after a save is loaded.
    onCompleteEventScript = { script = "../Data/EventScripts/StartIslandQuestComplete.lua", runOnce = true },
    rewards =
    {
        { objectType = "LootReward", itemName = "Lantern", amount = 3 },
        { objectType = "MoneyReward", amount = 50 },
    },
}
