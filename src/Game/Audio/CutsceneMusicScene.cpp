/*
 * Compares the shown cutscene's name with the configured one on each Update to decide whether the
 * scene is active.
 */
#include "Game/Audio/CutsceneMusicScene.h"

#include "Game/Audio/MusicGameReadings.h"
#include "Lua/ScriptTableAccessor.h"

CutsceneMusicScene::CutsceneMusicScene(ScriptTableAccessor& table) : m_sound(Loaded(table))
{
    m_name = table.GetWString("cutsceneName", std::wstring(), true);
    m_priority = table.GetFloat("priority", 10.0f, true);
}

void CutsceneMusicScene::Stop(bool fade)
{
    m_sound.Stop(fade);
    m_active = false;
}

void CutsceneMusicScene::Update(float dt)
{
    const std::wstring* shown = MusicGameReadings::Get().GetShownCutsceneName();
    // Null means the page plays nothing, so it is tested before the names are compared.
    m_active = shown && *shown == m_name;
    m_sound.Update(dt);
}
