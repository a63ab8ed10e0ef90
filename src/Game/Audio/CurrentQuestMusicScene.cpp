/*
 * Polls the configured quest's state on each Update and keeps the answer for GetPriority to read.
 */
#include "Game/Audio/CurrentQuestMusicScene.h"

#include "Game/Audio/MusicGameReadings.h"
#include "Lua/ScriptTableAccessor.h"

CurrentQuestMusicScene::CurrentQuestMusicScene(ScriptTableAccessor& table) : m_sound(Loaded(table))
{
    m_name = table.GetWString("questName", std::wstring(), true);
    m_priority = table.GetFloat("priority", 10.0f, true);
}

void CurrentQuestMusicScene::Stop(bool fade)
{
    m_sound.Stop(fade);
    // The next Update sets this again if the quest is still in progress.
    m_active = false;
}

void CurrentQuestMusicScene::Update(float dt)
{
    m_active = MusicGameReadings::Get().IsQuestInProgress(m_name);
    m_sound.Update(dt);
}
