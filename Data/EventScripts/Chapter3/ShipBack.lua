-- At the helm of the player's own ship again: she is given lift for the long flight (the
-- road), and the ship of the start island is fitted beside it, beginning with her engine;
-- the rigger says what the ship wants when he is at hand.
ShowInformationText("Your ship is yours again. Fit her for the long flight.", 6)
AddQuest("../Data/Quests/Chapter3Quests.lua", "Chapter3ShipBalloons")
AddQuest("../Data/Quests/Chapter3Quests.lua", "Chapter3ShipEngine")
local _, riggerHere = GetObjectPos("Rigger")
if riggerHere then
    StartConversation("Rigger", "Chapter3ShipFitting")
end
