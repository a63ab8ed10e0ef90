-- The cutscene screen of play: the story's stills over a black ground that fills the
-- window, in a frame of 16:9 that fits inside it, with a subtitle along the bottom. The
-- frame is scaled from its picture's size to the window; the subtitle stands outside it,
-- in the window's own units, so that the scaling neither moves it off the screen nor
-- blows its letters up.
objectType = "CutscenePage"
name = "CutscenePage"
drawOrder = 45

dofile("../Data/UI/Parts/CharacterScreenFrame.lua")

local subtitles = ScreenLabel("CutsceneSubtitles", ScreenFonts.large, "", 0, -230, TextJustify.Center, nil,
                              { 900, 80 })
subtitles.wordWrap = true

elements =
{
    -- Stretched over the whole window; its texture's proportions are the frame's.
    ScreenImage("BackgroundColor", "CutsceneBackground.tga", 0, 0, 64, 36, -10),
    {
        objectType = "UIElement", name = "CutsceneContainer",
        elements = {
            ScreenImage("CutsceneImage", "CutsceneStill1.tga", 0, 0, 64, 36, 0),
        },
    },
    subtitles,
}
