-- The camp's bandits are beaten, but a third one was watching: the player wakes with empty
-- pockets. The gear quest takes everything the player carried; the pile lies in the old
-- vault under the hill.
SetScreenFade({ fadeOutTime = 0.3, holdTime = 1.0, fadeInTime = 1.5, fadeColour = { 0.0, 0.0, 0.0, 1.0 } })
ShowInformationText("A blow from behind... When you come to, everything you carried is gone. The camp hoards its loot in the old vault under the hill.", 8)
AddQuest("../Data/Quests/Chapter1Quests.lua", "Chapter1GetYourGear")
