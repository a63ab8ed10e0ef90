-- The main road is done: once the screen that ended it has closed, the ending plays. The
-- story moves on only when the ending is over (its closing script), so that a game saved
-- before then still has the ending to come.
AddDelayedEvent("PlayCutscene('Ending.lua')", 1.0)
