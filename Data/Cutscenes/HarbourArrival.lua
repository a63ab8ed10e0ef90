-- The first sight of the harbour, played once, when the player first comes into the town:
-- one still that fades in and out under its subtitles. A click or the accept key moves on
-- to the next event.
name = "HarbourArrival"

local stills = "../Data/UI/Textures/"

events =
{
    { eventType = CutsceneEvent.FadeOut, eventString = "", duration = 0 },
    { eventType = CutsceneEvent.SetImage, eventString = stills .. "CutsceneHarbourArrival.tga", duration = 0 },
    { eventType = CutsceneEvent.SetText, eventString = "At last, the harbour: masts, smoke and voices.", duration = 0 },
    { eventType = CutsceneEvent.FadeIn, eventString = "", duration = 2 },
    { eventType = CutsceneEvent.SetText, eventString = "Here ships are mended, bought and sold.", duration = 4 },
    { eventType = CutsceneEvent.SetText, eventString = "Someone here will have work for you.", duration = 4 },
    { eventType = CutsceneEvent.FadeOut, eventString = "", duration = 1.5 },
}

finishedCutsceneEvent = "../Data/Cutscenes/ReturnToPlay.lua"
