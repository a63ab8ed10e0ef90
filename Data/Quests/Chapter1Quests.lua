-- The first chapter's quests, on the road from the start island east to the harbour. Each
-- one's name is its table's; a start-up script, a trigger or a giver's reply hands them out.
-- The main road runs from one to the next by their events: a quest whose goal is met
-- completes itself (its ready event), and its completion hands out the next (once only, also
-- after a save is loaded):
--   the east island's camp: its bandits, the gear they took, dressed again, out of the ruin;
--   the wild islands' basilisks on the way to the harbour, whose pilot offers his job;
--   the pilot's job: a word with him at the jetty's end, then his tug mended, after which
--   the second chapter begins.
local thisFile = "../Data/Quests/Chapter1Quests.lua"

-- The event that completes a quest as soon as its goal is met.
local function CompleteWhenReady(name)
    return "CompleteQuest('" .. name .. "')"
end

-- The event that hands out the next quest of the road, once.
local function ThenAdd(name, file)
    return { script = "AddQuest('" .. (file or thisFile) .. "', '" .. name .. "')", runOnce = true }
end

-- The bandits of the east island's old camp, posted in the vault under its hill: who climbs
-- down the shaft's ladder at the hill's east foot meets them.
Chapter1KillBandits =
{
    objectType = "KillQuest",
    visibleName = "The Camp",
    description = "Bandits of the old camp guard the vault under the east island's hill. Climb down the ladder at the hill's east foot and deal with them.",
    sideQuest = false,
    inProgressMapLandmark = "EastIsland",
    creaturesToKill = { { creatureName = "Bandit", numCreatures = 2 } },
    onReadyToCompleteEventScript = CompleteWhenReady("Chapter1KillBandits"),
    onCompleteEventScript = { script = "../Data/EventScripts/Chapter1/BanditsBeaten.lua", runOnce = true },
}

-- The harbour's pilot wants a hand with his tug: a word with him at the jetty's end, where
-- the tug lies; only a script completes it. While it runs, he waits at the tug's panel.
Chapter1Quest1 =
{
    objectType = "ScriptedQuest",
    visibleName = "A Hand for the Pilot",
    description = "The harbour's pilot needs a hand with his tug. Meet him at the end of the jetty.",
    sideQuest = false,
    inProgressMapLandmark = "Harbour",
    onCompleteEventScript = ThenAdd("Chapter1Quest2"),
    -- What the pilot says while the job is under way, and from when it is done.
    conversations = { inProgress = "PilotQuestInProgress", completed = "PilotQuestCompleted" },
}

-- The pilot's tug lost its balloon in the storm: a hydrogen balloon built onto her, whole,
-- mends her, while the pilot waits at her panel. Once she floats the second chapter begins.
Chapter1Quest2 =
{
    objectType = "RepairShipQuest",
    visibleName = "Mending the Tug",
    description = "The tug lost her balloon in the storm. Build a hydrogen balloon onto her and keep it whole.",
    sideQuest = false,
    shipName = "HarbourTug",
    inProgressMapLandmark = "Harbour",
    rewards = { { objectType = "MoneyReward", amount = 40 } },
    onReadyToCompleteEventScript = CompleteWhenReady("Chapter1Quest2"),
    onCompleteEventScript = { script = "../Data/EventScripts/Chapter1/TugMended.lua", runOnce = true },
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
    onReadyToCompleteEventScript = CompleteWhenReady("Chapter1EscapeEastIsland"),
    onCompleteEventScript = ThenAdd("Chapter1KillBasilisks"),
}

-- The basilisks that roam the wild islands between the ruin and the harbour. Once they are
-- dealt with, the way leads on to the harbour, whose pilot has a job to offer.
Chapter1KillBasilisks =
{
    objectType = "KillQuest",
    visibleName = "Basilisk Hunt",
    description = "Basilisks prowl the wild islands on the way to the harbour. Kill two of them to make the way safe.",
    sideQuest = false,
    readyToCompleteMapLandmark = "Harbour",
    onReadyToCompleteEventScript = CompleteWhenReady("Chapter1KillBasilisks"),
    onCompleteEventScript = { script = "../Data/EventScripts/Chapter1/BasilisksHunted.lua", runOnce = true },
    creaturesToKill = { { creatureName = "Basilisk", numCreatures = 2 } },
    rewards = { { objectType = "LootReward", itemName = "Lantern", amount = 2 } },
}

-- Dressed for the road, once the gear is back: checked when the player climbs out of the
-- vault (the trigger at the top of its ladder).
Chapter1WearQuest =
{
    objectType = "WearQuest",
    visibleName = "Dressed for the Road",
    description = "Put your trousers and boots back on, then climb out of the vault.",
    sideQuest = false,
    inProgressMapLandmark = "EastIsland",
    onCompleteEventScript = ThenAdd("Chapter1EscapeEastIsland"),
}

-- What was taken on the east island, to be found again.
Chapter1GetYourGear =
{
    objectType = "GetYourGearQuest",
    visibleName = "Your Gear",
    description = "Everything you carried has been taken. Find where it was piled up: in the old vault under the hill.",
    sideQuest = false,
    inProgressMapLandmark = "EastIsland",
    onReadyToCompleteEventScript = CompleteWhenReady("Chapter1GetYourGear"),
    onCompleteEventScript = ThenAdd("Chapter1WearQuest"),
}
