/*
 * Passes sound settings from Lua to the audio and music managers. Each function reads its argument
 * first and then looks for the manager; without one the call does nothing. They return 0, which
 * tells Lua that there are no results.
 */
#include "Game/ScriptFunctions/AudioScriptFunctions.h"

#include "Game/Audio/AudioManager.h"
#include "Game/Audio/MusicManager.h"
#include "Game/GameManager.h"

namespace
{
// Shared by the three volume functions, which differ only in the strip. The level is passed on as
// given, without a clamp here.
int SetStripVolume(lua_State* state, MixerStrip strip)
{
    float level = 1.0f;
    {
        ScriptSpace space(state);
        level = space.GetFloat(1, 1.0f, true);
    }
    if (AudioManager* audio = AudioManager::Find())
        audio->SetMixerStripVolume(level, strip);
    return 0;
}
} // namespace

int ScriptSetMasterVolume(lua_State* state)
{
    return SetStripVolume(state, MixerStrip::Master);
}

int ScriptSetMusicVolume(lua_State* state)
{
    return SetStripVolume(state, MixerStrip::Music);
}

int ScriptSetSoundEffectsVolume(lua_State* state)
{
    return SetStripVolume(state, MixerStrip::SoundEffects);
}

int ScriptSetEnableMusic(lua_State* state)
{
    bool enable = true;
    {
        ScriptSpace space(state);
        enable = space.GetBool(1, true, true);
    }
    GameManager* manager = GameManager::Find();
    if (!manager)
        return 0;
    MusicManager& music = manager->GetMusicManager();
    // Stopping comes before the switch is set; enabling starts no scene here.
    if (!enable)
        music.StopCurrentScenes();
    music.SetEnabled(enable);
    return 0;
}
