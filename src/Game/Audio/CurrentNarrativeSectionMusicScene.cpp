/*
 * Polls the game's current narrative section on each Update and is active while its name equals
 * the configured one.
 */
#include "Game/Audio/CurrentNarrativeSectionMusicScene.h"

#include "Game/Audio/MusicGameReadings.h"
#include "Lua/ScriptTableAccessor.h"

CurrentNarrativeSectionMusicScene::CurrentNarrativeSectionMusicScene(ScriptTableAccessor& table) : m_sound(Loaded(table))
{
    m_name = table.GetWString("narrativeSectionName", std::wstring(), true);
    m_priority = table.GetFloat("priority", 10.0f, true);
}

void CurrentNarrativeSectionMusicScene::Stop(bool fade)
{
    m_sound.Stop(fade);
    // Lasts only until the next Update, which sets the flag again if the section still matches.
    m_active = false;
}

void CurrentNarrativeSectionMusicScene::Update(float dt)
{
    const std::wstring* section = MusicGameReadings::Get().GetNarrativeSectionName();
    m_active = section && *section == m_name;
    m_sound.Update(dt);
}
