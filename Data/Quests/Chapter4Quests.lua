-- The fourth chapter's quests: raider sails on the horizon, and the harbour readies itself.
-- The main road: iron ore for the guns' shot, lanterns along the harbour so the raiders
-- cannot come in the dark, and at the helm of the player's own ship to meet them; then the
-- raiders come (the fifth chapter). Each quest completes itself once its goal is met and hands out the next, once.
local thisFile = "../Data/Quests/Chapter4Quests.lua"

local function CompleteWhenReady(name)
    return "CompleteQuest('" .. name .. "')"
end

local function ThenAdd(name)
    return { script = "AddQuest('" .. thisFile .. "', '" .. name .. "')", runOnce = true }
end

-- Shot for the harbour's guns: the smith casts it from iron ore.
Chapter4Shot =
{
    objectType = "FetchQuest",
    visibleName = "Shot for the Guns",
    description = "The smith casts shot for the harbour's guns against the raid. Bring ten lumps of iron ore.",
    sideQuest = false,
    inProgressMapLandmark = "Harbour",
    itemsToFetch = { { itemName = "IronOre", numItems = 10 } },
    rewards = { { objectType = "LootReward", itemName = "Lantern", amount = 2 } },
    onReadyToCompleteEventScript = CompleteWhenReady("Chapter4Shot"),
    onCompleteEventScript = ThenAdd("Chapter4Lights"),
}

-- Lanterns hung in the area the player is in count, one each, as well as those carried:
-- the harbour lit against a raid by night.
Chapter4Lights =
{
    objectType = "FetchQuest",
    visibleName = "Lights Against the Night",
    description = "The raiders like the dark. Hang lanterns about the harbour: four of them, hung there or in your pack.",
    sideQuest = false,
    includeWorldItems = true,
    inProgressMapLandmark = "Harbour",
    itemsToFetch = { { itemName = "Lantern", numItems = 4 } },
    rewards = { { objectType = "MoneyReward", amount = 120 } },
    onReadyToCompleteEventScript = CompleteWhenReady("Chapter4Lights"),
    onCompleteEventScript = ThenAdd("Chapter4AtTheHelm"),
}

-- At the controls of the player's own ship (the one the dock keeps as active), ready for
-- the raid.
Chapter4AtTheHelm =
{
    objectType = "GetShipBackQuest",
    visibleName = "At the Helm",
    description = "The raiders will come by air. Take the controls of your ship and be ready.",
    sideQuest = false,
    inProgressMapLandmark = "Harbour",
    onReadyToCompleteEventScript = CompleteWhenReady("Chapter4AtTheHelm"),
    onCompleteEventScript = { script = "../Data/EventScripts/Chapter4/HarbourReady.lua", runOnce = true },
}
