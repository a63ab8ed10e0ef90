-- The game's music and ambience scenes. Each list holds scene tables; "objectType" names
-- the scene's kind, "musicName" the looping event it plays. Of each list the scene with
-- the highest positive priority plays (the first of equals); "noAmbience" on a music scene
-- and "noMusic" on an ambience scene keep the other list silent while it plays.
--
-- Music, from the least wanted up: the title in the menus (1); each wild area's own
-- (1.5); setting out from the harbour (always 2); the ruins (3); stranded after the
-- crash (5); the harbour (20); battles against creatures (30), people (35) and airships
-- (40); holding the harbour against the raiders (45); the stories' cutscenes and the
-- credits (100).

-- A wild area's own music.
local function Wilderness(areaName, musicName)
    return {
        objectType = "wildernessMusicScene",
        musicName = musicName,
        areaName = areaName,
        priority = 1.5,
        fadeInTime = 2.0,
        fadeOutTime = 2.0,
    }
end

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
        priority = 100.0,
        fadeInTime = 1.0,
        fadeOutTime = 1.0,
    },
    {
        objectType = "cutsceneMusicScene",
        musicName = "AUDIO_EVENT_MUSIC_INTROCUTSCENE",
        cutsceneName = "Intro",
        priority = 100.0,
        fadeInTime = 1.0,
        fadeOutTime = 2.0,
        noAmbience = true,
    },
    {
        objectType = "cutsceneMusicScene",
        musicName = "AUDIO_EVENT_MUSIC_INTROCUTSCENE",
        cutsceneName = "HarbourArrival",
        priority = 100.0,
        fadeInTime = 1.0,
        fadeOutTime = 2.0,
        noAmbience = true,
    },
    {
        objectType = "cutsceneMusicScene",
        musicName = "AUDIO_EVENT_MUSIC_ENDING_THEME",
        cutsceneName = "Ending",
        priority = 100.0,
        fadeInTime = 1.0,
        fadeOutTime = 2.0,
        noAmbience = true,
    },
    {
        objectType = "townMusicScene",
        musicName = "AUDIO_EVENT_MUSIC_WALSTROME",
        townName = "Harbour",
        priority = 20.0,
        fadeInTime = 2.0,
        fadeOutTime = 2.0,
    },
    Wilderness("StartIsland", "AUDIO_EVENT_MUSIC_JUNGLE_AMBIENT"),
    Wilderness("EastIsland", "AUDIO_EVENT_MUSIC_AETHERKIN_COMPLEX"),
    Wilderness("ProvingGround", "AUDIO_EVENT_MUSIC_UPPER_ATMOSPHERE_AMBIENT"),
    Wilderness("WildArea", "AUDIO_EVENT_MUSIC_GAS_LAYER_AMBIENT"),
    Wilderness("WildRocksArea", "AUDIO_EVENT_MUSIC_GAS_LAYER_AMBIENT"),
    Wilderness("UpperArea", "AUDIO_EVENT_MUSIC_GAS_LAYER_AMBIENT"),
    Wilderness("GasArea", "AUDIO_EVENT_MUSIC_GAS_LAYER_AMBIENT"),
    -- The first area after the harbour.
    {
        objectType = "settingOutMusicScene",
        musicName = "AUDIO_EVENT_MUSIC_JUNGLE_SETTING_OUT",
        townName = "Harbour",
        fadeInTime = 2.0,
        fadeOutTime = 3.0,
    },
    -- Inside a ruin, once the player has been in it for a while.
    {
        objectType = "ruinExploreMusicScene",
        musicName = "AUDIO_EVENT_MUSIC_RUINS",
        priority = 3.0,
        startDelayTime = 4.0,
        stopDelayTime = 6.0,
        fadeInTime = 3.0,
        fadeOutTime = 3.0,
    },
    {
        objectType = "currentNarrativeSectionMusicScene",
        musicName = "AUDIO_EVENT_MUSIC_WURSTEIN",
        narrativeSectionName = "Chapter2JustCrashed",
        priority = 5.0,
        fadeInTime = 2.0,
        fadeOutTime = 2.0,
    },
    -- Battles: creatures raging, aggressive people and their ships, and airships.
    {
        objectType = "battleMusicScene",
        musicName = "AUDIO_EVENT_MUSIC_BATTLE_CREATURES",
        areaName = "",
        priority = 30.0,
        coolDownTime = 8.0,
        humanBattleType = false,
        aggressionThreshold = 1.0,
        fadeInTime = 0.5,
        fadeOutTime = 3.0,
    },
    {
        objectType = "battleMusicScene",
        musicName = "AUDIO_EVENT_MUSIC_UPPER_ATMOSPHERE_BATTLE",
        areaName = "",
        priority = 35.0,
        coolDownTime = 8.0,
        humanBattleType = true,
        aggressionThreshold = 1.0,
        fadeInTime = 0.5,
        fadeOutTime = 3.0,
    },
    {
        objectType = "shipBattleMusicScene",
        musicName = "AUDIO_EVENT_MUSIC_BATTLE_AIRSHIPS",
        priority = 40.0,
        coolDownTime = 10.0,
        aggressionThreshold = 1.0,
        fadeInTime = 0.5,
        fadeOutTime = 3.0,
    },
    {
        objectType = "currentQuestMusicScene",
        musicName = "AUDIO_EVENT_MUSIC_BOSS_BATTLES",
        questName = "Chapter5Quest1",
        priority = 45.0,
        fadeInTime = 1.0,
        fadeOutTime = 3.0,
    },
}

-- A wild area's wind.
local function OpenSky(areaName)
    return {
        objectType = "wildernessMusicScene",
        musicName = "AUDIO_EVENT_SOUND_AMBIENT_OPEN_SKY_AMBIENCE",
        areaName = areaName,
        priority = 1.0,
        fadeInTime = 2.0,
        fadeOutTime = 2.0,
    }
end

ambienceScenes =
{
    {
        objectType = "townMusicScene",
        musicName = "AUDIO_EVENT_SOUND_AMBIENT_TOWN_AMBIENCE",
        townName = "Harbour",
        priority = 10.0,
        fadeInTime = 2.0,
        fadeOutTime = 2.0,
    },
    OpenSky("StartIsland"),
    OpenSky("EastIsland"),
    OpenSky("ProvingGround"),
    OpenSky("WildArea"),
    OpenSky("WildRocksArea"),
    OpenSky("UpperArea"),
    OpenSky("GasArea"),
    -- Under ground, in a ruin and at a ship's controls, after a short while.
    {
        objectType = "caveExploreMusicScene",
        musicName = "AUDIO_EVENT_SOUND_AMBIENT_CAVE_AMBIENCE",
        priority = 5.0,
        startDelayTime = 1.0,
        stopDelayTime = 3.0,
        fadeInTime = 2.0,
        fadeOutTime = 2.0,
    },
    {
        objectType = "ruinExploreMusicScene",
        musicName = "AUDIO_EVENT_SOUND_AMBIENT_DUNGEON_AMBIENCE",
        priority = 5.0,
        startDelayTime = 1.0,
        stopDelayTime = 3.0,
        fadeInTime = 2.0,
        fadeOutTime = 2.0,
    },
    {
        objectType = "flyingMusicScene",
        musicName = "AUDIO_EVENT_SOUND_AMBIENT_FLYING_AMBIENCE",
        priority = 4.0,
        startDelayTime = 2.0,
        stopDelayTime = 3.0,
        fadeInTime = 2.0,
        fadeOutTime = 2.0,
    },
}
