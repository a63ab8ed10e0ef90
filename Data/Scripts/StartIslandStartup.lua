-- Runs whenever the start island becomes the current area (a new game, a load, an
-- arrival). The player is spawned hanging free in the air; this drops it. A game that has
-- just begun gets its first quest, once. Being here marks the landmark visited.
SetPlayerInAir()
SetLandmarkIsVisited("StartIsland")
local _, found = GetScriptPercentProgress("StartIslandQuest")
if not found and GetCurrentNarrativeSection() == "Default" then
    AddQuest("../Data/Quests/StartIslandQuests.lua", "StartIslandQuest")
end
-- A new game begins with the new-character page; the page's finishing script moves the
-- story past "Default", so it never comes up again.
if GetCurrentNarrativeSection() == "Default" then
    DisplayPage("../Data/UI/Pages/PlayerCustomizationPage.lua")
end
