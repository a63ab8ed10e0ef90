/*
 * Compares the current area's name with the configured one at each update and offers its priority
 * while they match.
 */
#include "Game/Audio/WildernessMusicScene.h"

#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

WildernessMusicScene::WildernessMusicScene(ScriptTableAccessor& table) : m_sound(Loaded(table))
{
    m_areaName = table.GetWString("areaName", std::wstring(), true);
    m_priority = table.GetFloat("priority", 0.0f, true);
}

void WildernessMusicScene::Update(float dt)
{
    GameWorld* world = ActiveWorld::Get();
    WorldArea* area = world ? world->GetCurrentArea() : nullptr;
    // An area is required, so an empty areaName does not match merely because no game is played.
    m_active = area && area->GetDescriptor().GetAreaName() == m_areaName;
    m_sound.Update(dt);
}
