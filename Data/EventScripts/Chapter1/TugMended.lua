-- The tug floats again: the second chapter begins. The pilot, at her panel, asks the player
-- up in his skiff; once he has had his word the skiff takes off and crashes (the next
-- script; the jetty's end has him ask again after a load). Without the pilot at hand the
-- skiff takes off at once.
StartNarrativeSection("Chapter2")
local _, pilotHere = GetObjectPos("Pilot")
if pilotHere then
    StartConversation("Pilot", "Chapter2WreckRumour")
else
    AddDelayedEvent("../Data/EventScripts/Chapter2/SkiffCrash.lua", 0.1)
end
