-- The side quests of the harbour's first giver, one after another: each one's "completed"
-- line offers the next. All four done unlock the giver's achievement.

local function SideQuest(quest)
    quest.sideQuest = true
    quest.autoMakeActive = false
    quest.readyToCompleteMapLandmark = "Harbour"
    return quest
end

SideQuestGiver1Quest1 = SideQuest
{
    conversations = { inProgress = "SideQuestGiver1Quest1InProgress", completed = "SideQuestGiver1Quest1Completed" },
    objectType = "FetchQuest",
    visibleName = "Light for the Jetty",
    description = "The jetty is dark at night. Bring three lanterns.",
    itemsToFetch = { { itemName = "Lantern", numItems = 3 } },
    rewards = { { objectType = "MoneyReward", amount = 60 } },
}

SideQuestGiver1Quest2 = SideQuest
{
    conversations = { inProgress = "SideQuestGiver1Quest2InProgress", completed = "SideQuestGiver1Quest2Completed" },
    objectType = "KillQuest",
    visibleName = "Bats in the Rigging",
    description = "Bats nest in the rigging of every ship that comes in. Kill five.",
    creaturesToKill = { { creatureName = "Bat", numCreatures = 5 } },
    rewards = { { objectType = "MoneyReward", amount = 80 } },
}

SideQuestGiver1Quest3 = SideQuest
{
    conversations = { inProgress = "SideQuestGiver1Quest3InProgress", completed = "SideQuestGiver1Quest3Completed" },
    objectType = "FetchQuest",
    visibleName = "Planks",
    description = "The jetty needs mending. Bring twenty lengths of wood.",
    itemsToFetch = { { itemName = "Wood", numItems = 20 } },
    rewards = { { objectType = "LootReward", itemName = "Lantern", amount = 1 } },
}

SideQuestGiver1Quest4 = SideQuest
{
    conversations = { inProgress = "SideQuestGiver1Quest4InProgress", completed = "SideQuestGiver1Quest4Completed" },
    objectType = "KillQuest",
    visibleName = "The Mantis of the Cliffs",
    description = "A mantis hunts the cliffs below the harbour. End it.",
    creaturesToKill = { { creatureName = "Mantis", numCreatures = 1 } },
    rewards = { { objectType = "MoneyReward", amount = 200 } },
}
