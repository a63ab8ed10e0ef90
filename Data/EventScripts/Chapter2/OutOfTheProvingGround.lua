-- Out of the proving ground: the third chapter begins, with the player's own ship to find
-- again and take the helm of, and the two tablets of the east island's ruin to find.
StartNarrativeSection("Chapter3")
ShowInformationText("You are out of the proving ground. Your own ship waits for you at the harbour's dock.", 6)
AddQuest("../Data/Quests/Chapter3Quests.lua", "Chapter3GetShipBack")
AddQuest("../Data/Quests/Chapter3Quests.lua", "Chapter3GetJadeSteelTablet")
AddQuest("../Data/Quests/Chapter3Quests.lua", "Chapter3GetCloudstoneTablet")
