-- The first quest is done: the story moves on to its first chapter, and the camp on the
-- east island's west end, where the player has just walked in, is the road's next step.
ShowInformationText("You made it to the east island. Your journey begins here.", 6)
StartNarrativeSection("Chapter1")
AddQuest("../Data/Quests/Chapter1Quests.lua", "Chapter1KillBandits")
