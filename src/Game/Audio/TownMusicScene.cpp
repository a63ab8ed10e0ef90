/*
 * Compares the current area's name with the configured town at each update and offers its priority
 * while they match.
 */
#include "Game/Audio/TownMusicScene.h"

#include "Lua/ScriptTableAccessor.h"

TownMusicScene::TownMusicScene(ScriptTableAccessor& table) : m_sound(Loaded(table))
{
    m_townName = table.GetWString("townName", std::wstring(), true);
    m_priority = table.GetFloat("priority", 999999.0f, true);
}

void TownMusicScene::Stop(bool fade)
{
    m_sound.Stop(fade);
    // Holds only until the next Update, which works the flag out afresh.
    m_active = false;
}

void TownMusicScene::Update(float dt)
{
    m_active = GetCurrentAreaName() == m_townName;
    m_sound.Update(dt);
}
