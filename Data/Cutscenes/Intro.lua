-- The story's opening, played once the new character is made and before its first chapter
-- begins: three stills that fade in and out under their subtitles. A click or the accept
-- key moves on to the next event; its finishing script starts the first chapter.
name = "Intro"

local stills = "../Data/UI/Textures/"

events =
{
    { eventType = CutsceneEvent.FadeOut, eventString = "", duration = 0 },
    { eventType = CutsceneEvent.SetImage, eventString = stills .. "CutsceneStill1.tga", duration = 0 },
    { eventType = CutsceneEvent.SetText, eventString = "Above the clouds, the islands drift on the wind.",
      duration = 0 },
    { eventType = CutsceneEvent.FadeIn, eventString = "", duration = 2 },
    { eventType = CutsceneEvent.SetText, eventString = "Those who fly between them live by what they find.",
      duration = 4 },
    { eventType = CutsceneEvent.FadeOut, eventString = "", duration = 1.5 },
    { eventType = CutsceneEvent.SetImage, eventString = stills .. "CutsceneStill2.tga", duration = 0 },
    { eventType = CutsceneEvent.SetText, eventString = "Your ship is small, your pockets are empty.", duration = 0 },
    { eventType = CutsceneEvent.FadeIn, eventString = "", duration = 2 },
    { eventType = CutsceneEvent.SetText, eventString = "The harbour lies far to the east.", duration = 4 },
    { eventType = CutsceneEvent.FadeOut, eventString = "", duration = 1.5 },
    { eventType = CutsceneEvent.SetImage, eventString = stills .. "CutsceneStill3.tga", duration = 0 },
    { eventType = CutsceneEvent.SetText, eventString = "Set out, and see what the sky will give.", duration = 0 },
    { eventType = CutsceneEvent.FadeIn, eventString = "", duration = 2 },
    { eventType = CutsceneEvent.SetText, eventString = "", duration = 3 },
    { eventType = CutsceneEvent.FadeOut, eventString = "", duration = 1.5 },
}

finishedCutsceneEvent = "../Data/EventScripts/IntroFinished.lua"
