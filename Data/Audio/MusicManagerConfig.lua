-- The game's music and ambience scenes. Each list holds scene tables; "objectType" names
-- the scene's kind, "musicName" the looping event it plays. Of each list the scene with
-- the highest positive priority plays (the first of equals); "noAmbience" on a music scene
-- and "noMusic" on an ambience scene keep the other list silent while it plays.

musicScenes =
{
    -- Outside a game the current area has no name: the title music plays in the menus.
    {
        objectType = "townMusicScene",
        musicName = "AUDIO_EVENT_MUSIC_TITLE_SCREEN",
        townName = "",
        priority = 1.0,
        fadeInTime = 1.0,
        fadeOutTime = 2.0,
    },
    {
        objectType = "uiMusicScene",
        musicName = "AUDIO_EVENT_MUSIC_ENDING_THEME",
        pageName = "../Data/UI/Pages/CreditsPage.lua",
        priority = 10.0,
        fadeInTime = 1.0,
        fadeOutTime = 1.0,
    },
    {
        objectType = "townMusicScene",
        musicName = "AUDIO_EVENT_MUSIC_ALDERSTEIN",
        townName = "Alderstein",
        priority = 50.0,
        fadeInTime = 2.0,
        fadeOutTime = 2.0,
    },
    {
        objectType = "townMusicScene",
        musicName = "AUDIO_EVENT_MUSIC_ENGLESTROME",
        townName = "Englestrome",
        priority = 50.0,
        fadeInTime = 2.0,
        fadeOutTime = 2.0,
    },
}

ambienceScenes =
{
    {
        objectType = "townMusicScene",
        musicName = "AUDIO_EVENT_SOUND_AMBIENT_TOWN_AMBIENCE_ALDERSTEIN",
        townName = "Alderstein",
        priority = 50.0,
        fadeInTime = 2.0,
        fadeOutTime = 2.0,
    },
    {
        objectType = "townMusicScene",
        musicName = "AUDIO_EVENT_SOUND_AMBIENT_TOWN_AMBIENCE_ENGLESTROME",
        townName = "Englestrome",
        priority = 50.0,
        fadeInTime = 2.0,
        fadeOutTime = 2.0,
    },
}
