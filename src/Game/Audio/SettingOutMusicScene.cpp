#include "Game/Audio/SettingOutMusicScene.h"

#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

SettingOutMusicScene::SettingOutMusicScene(ScriptTableAccessor& table) : m_sound(Loaded(table))
{
    m_townName = table.GetWString("townName", std::wstring(), true);
}

void SettingOutMusicScene::Stop(bool fade)
{
    m_sound.Stop(fade);
    m_settingOut = false;
}

void SettingOutMusicScene::Update(float dt)
{
    GameWorld* world = ActiveWorld::Get();
    WorldMap* map = world ? world->GetWorldMap() : nullptr;
    if (!map)
    {
        // Out of the game (the menus) nobody sets out, and the next game starts afresh:
        // otherwise a departure not yet replaced would play over the title.
        m_leftTown = false;
        m_settingOut = false;
        m_lastCoords = InvalidAreaCoords;
        m_lastAreaName.clear();
    }
    else if (map->GetCurrentCoords() != m_lastCoords)
    {
        m_lastCoords = map->GetCurrentCoords();
        m_leftTown = m_lastAreaName == m_townName;
        if (m_leftTown)
            m_settingOut = true;
        if (WorldArea* area = world->GetCurrentArea())
            m_lastAreaName = area->GetDescriptor().GetAreaName();
    }
    m_sound.Update(dt);
}
