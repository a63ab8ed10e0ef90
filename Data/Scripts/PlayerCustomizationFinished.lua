-- Runs once the new character is made on the customization page: the story moves on from
-- its "Default" section, so the page never comes up again in this game, and play resumes.
StartNarrativeSection("Chapter1")
ReturnToGame()
