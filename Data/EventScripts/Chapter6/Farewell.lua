-- Home again: the lamplighter says the harbour's farewell when he is at hand, and the
-- ending plays once he has had his word (at once without him).
local _, lamplighterHere = GetObjectPos("Lamplighter")
if lamplighterHere then
    StartConversation("Lamplighter", "Chapter6Farewell")
else
    AddDelayedEvent("../Data/EventScripts/Chapter6/PlayEnding.lua", 0)
end
