-- The main road is done: the story reaches its last chapter and, once the screen that
-- ended it has closed, the ending plays.
StartNarrativeSection("Chapter7")
AddDelayedEvent("PlayCutscene('Ending.lua')", 1.0)
