/*
 * Creates a scene's Sound from its table and hands it to the fade controller, which only borrows
 * it.
 */
#include "Game/Audio/MusicSceneSound.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/Sound.h"
#include "Lua/ScriptTableAccessor.h"

MusicSceneSound::MusicSceneSound(ScriptTableAccessor& table)
{
    const std::wstring musicName = table.GetWString("musicName", std::wstring(), true);
    m_sound = ENGINE_NEW Sound(GetAudioGUID(musicName));
    m_fade.SetSound(m_sound);
    m_fade.SetFadeInTime(table.GetFloat("fadeInTime", 0.0f, true));
    m_fade.SetFadeOutTime(table.GetFloat("fadeOutTime", 0.0f, true));
}

MusicSceneSound::~MusicSceneSound()
{
    // The controller outlives this body, so it lets go of the Sound before that is deleted.
    m_fade.SetSound(nullptr);
    delete m_sound;
}
