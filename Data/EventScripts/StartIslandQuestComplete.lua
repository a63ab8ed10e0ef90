-- The first quest is done: the story moves on to its first chapter.
ShowInformationText("You made it to the east island. Your journey begins here.", 6)
StartNarrativeSection("Chapter1")
