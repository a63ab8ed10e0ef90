#include "Game/Audio/TownMusicScene.h"

#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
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
    GameWorld* world = ActiveWorld::Get();
    m_active = (world ? world->GetCurrentAreaName() : std::wstring()) == m_townName;
    m_sound.Update(dt);
}
