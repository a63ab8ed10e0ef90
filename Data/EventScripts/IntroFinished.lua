-- Run when the intro's last still is over: the story begins and play resumes.
StartNarrativeSection("Chapter1")
ReturnToGame()
