-- Run when the ending's last still is over: the story reaches its end, play resumes and
-- the credits roll over it.
StartNarrativeSection("End")
ReturnToGame()
ShowCredits()
