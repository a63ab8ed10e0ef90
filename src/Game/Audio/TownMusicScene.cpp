#include "Game/Audio/TownMusicScene.h"

#include "Game/GameUtilities.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
// The base keys come first, as every kind reads them before its own.
ScriptTableAccessor& Loaded(MusicScene& scene, ScriptTableAccessor& table)
{
    scene.Load(table);
    return table;
}
} // namespace

TownMusicScene::TownMusicScene(ScriptTableAccessor& table) : m_sound(Loaded(*this, table))
{
    m_townName = table.GetWString("townName", std::wstring(), true);
    m_priority = table.GetFloat("priority", 999999.0f, true);
}

void TownMusicScene::Stop(bool fade)
{
    m_sound.Stop(fade);
    m_active = false;
}

void TownMusicScene::Update(float dt)
{
    m_active = GetCurrentAreaName() == m_townName;
    m_sound.Update(dt);
}
