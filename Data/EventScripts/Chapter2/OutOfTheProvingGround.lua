-- Out of the proving ground: the third chapter begins, with the player's own ship to find
-- again and take the helm of.
StartNarrativeSection("Chapter3")
ShowInformationText("You are out of the proving ground. Your own ship waits for you at the harbour's dock.", 6)
AddQuest("../Data/Quests/Chapter3Quests.lua", "Chapter3GetShipBack")
