-- The ship has her lift for the long flight: the fourth chapter begins. Raider sails are
-- sighted, and the harbour readies itself; the rigger brings the news when he is at hand.
StartNarrativeSection("Chapter4")
ShowInformationText("Raider sails on the horizon. The harbour must be ready for them.", 6)
AddQuest("../Data/Quests/Chapter4Quests.lua", "Chapter4Shot")
local _, riggerHere = GetObjectPos("Rigger")
if riggerHere then
    StartConversation("Rigger", "Chapter4RaiderRumour")
end
