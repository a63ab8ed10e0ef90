-- The main road is done: once the screen that completed the quest has closed, the ending
-- plays.
AddDelayedEvent("PlayCutscene('Ending.lua')", 1.0)
