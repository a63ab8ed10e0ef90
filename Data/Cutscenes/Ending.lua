-- The story's end, played when the last quest of the main road is done: one still that
-- fades in and out under its subtitles; its finishing script moves the story to its end
-- and rolls the credits.
name = "Ending"

local stills = "../Data/UI/Textures/"

events =
{
    { eventType = CutsceneEvent.FadeOut, eventString = "", duration = 0 },
    { eventType = CutsceneEvent.SetImage, eventString = stills .. "CutsceneEnding.tga", duration = 0 },
    { eventType = CutsceneEvent.SetText, eventString = "The raiders are gone, and the harbour stands.", duration = 0 },
    { eventType = CutsceneEvent.FadeIn, eventString = "", duration = 2 },
    { eventType = CutsceneEvent.SetText, eventString = "Your name is spoken on every jetty.", duration = 4 },
    { eventType = CutsceneEvent.SetText, eventString = "The sky is still wide. Fly on.", duration = 4 },
    { eventType = CutsceneEvent.FadeOut, eventString = "", duration = 1.5 },
}

finishedCutsceneEvent = "../Data/EventScripts/EndingFinished.lua"
