-- The side quests of the harbour's second giver, one after another: each one's "completed"
-- line offers the next. All five done unlock the giver's achievement.

local function SideQuest(quest)
    quest.sideQuest = true
    quest.autoMakeActive = false
    quest.readyToCompleteMapLandmark = "Harbour"
    return quest
end

SideQuestGiver2Quest1 = SideQuest
{
    conversations = { inProgress = "SideQuestGiver2Quest1InProgress", completed = "SideQuestGiver2Quest1Completed" },
    objectType = "FetchQuest",
    visibleName = "Copper for the Smith",
    description = "Bring five lumps of copper ore.",
    itemsToFetch = { { itemName = "CopperOre", numItems = 5 } },
    rewards = { { objectType = "MoneyReward", amount = 50 } },
}

SideQuestGiver2Quest2 = SideQuest
{
    conversations = { inProgress = "SideQuestGiver2Quest2InProgress", completed = "SideQuestGiver2Quest2Completed" },
    objectType = "FetchQuest",
    visibleName = "Iron for the Smith",
    description = "Bring five lumps of iron ore.",
    itemsToFetch = { { itemName = "IronOre", numItems = 5 } },
    rewards = { { objectType = "MoneyReward", amount = 70 } },
}

SideQuestGiver2Quest3 = SideQuest
{
    conversations = { inProgress = "SideQuestGiver2Quest3InProgress", completed = "SideQuestGiver2Quest3Completed" },
    objectType = "KillQuest",
    visibleName = "Gliders",
    description = "Gliders snatch the harbour's catch. Kill three.",
    creaturesToKill = { { creatureName = "Glider", numCreatures = 3 } },
    rewards = { { objectType = "MoneyReward", amount = 90 } },
}

SideQuestGiver2Quest4 = SideQuest
{
    conversations = { inProgress = "SideQuestGiver2Quest4InProgress", completed = "SideQuestGiver2Quest4Completed" },
    objectType = "FetchQuest",
    visibleName = "A Diamond",
    description = "Bring a rough diamond for the smith's finest work.",
    itemsToFetch = { { itemName = "Diamond", numItems = 1 } },
    rewards = { { objectType = "MoneyReward", amount = 150 } },
}

SideQuestGiver2Quest5 = SideQuest
{
    conversations = { inProgress = "SideQuestGiver2Quest5InProgress", completed = "SideQuestGiver2Quest5Completed" },
    objectType = "KillQuest",
    visibleName = "Basilisk Hides",
    description = "The smith wants basilisk hide for his bellows. Kill four basilisks.",
    creaturesToKill = { { creatureName = "Basilisk", numCreatures = 4 } },
    rewards = { { objectType = "MoneyReward", amount = 250 } },
}
