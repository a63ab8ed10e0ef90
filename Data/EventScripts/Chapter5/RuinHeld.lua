-- The raiders are beaten at the ruin too: the sixth chapter begins. The teleporter of the
-- dreadnought's wreck in the ruin wakes (it works from this chapter on) and leads home.
StartNarrativeSection("Chapter6")
ShowInformationText("The raiders are beaten. Deep in the ruin, the old teleporter hums awake.", 6)
AddQuest("../Data/Quests/Chapter6Quests.lua", "Chapter6ThroughTheGate")
