-- Runs once the new character is made on the customization page: the intro plays, and its
-- finishing script moves the story on from its "Default" section (so the page never comes
-- up again in this game) and resumes play.
PlayCutscene("Intro.lua")
