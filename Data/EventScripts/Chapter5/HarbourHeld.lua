-- Both raiders beaten: the harbour holds, and its own danger returns. The raiders turn to
-- the east island's ruin.
ShowInformationText("The raiders are beaten. The harbour holds. Their last ships are heading for the east island's ruin.", 6)
AddQuest("../Data/Quests/Chapter5Quests.lua", "Chapter5DefendEastIsland")
