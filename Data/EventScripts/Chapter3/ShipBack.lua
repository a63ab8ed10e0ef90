-- At the helm of the player's own ship again: raiders have been sighted, and the harbour
-- must be held.
StartNarrativeSection("Chapter5")
ShowInformationText("Raider ships are closing on the harbour. Hold it!", 6)
AddQuest("../Data/Quests/Chapter5Quests.lua", "Chapter5Quest1")
