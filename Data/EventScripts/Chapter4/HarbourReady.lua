-- The harbour is ready: the raiders come, and the fifth chapter begins with the call to
-- its defence (the townsman's, when he is at hand).
StartNarrativeSection("Chapter5")
ShowInformationText("Raider ships are closing on the harbour. Hold it!", 6)
AddQuest("../Data/Quests/Chapter5Quests.lua", "Chapter5Quest1")
local _, townsmanHere = GetObjectPos("Townsman")
if townsmanHere then
    StartConversation("Townsman", "Chapter5DefenceCall")
end
