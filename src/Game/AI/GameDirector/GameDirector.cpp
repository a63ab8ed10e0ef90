#include "Game/AI/GameDirector/GameDirector.h"

#include "Game/GameObject/GameObject.h"
#include "Game/World/GameWorld.h"

#include <algorithm>

namespace
{
GameDirector* s_active = nullptr;
}

GameDirector::GameDirector(GameWorld* world) : m_world(world)
{
    s_active = this;
}

GameDirector::~GameDirector()
{
    if (s_active == this)
        s_active = nullptr;
}

GameDirector* GameDirector::GetActive()
{
    return s_active;
}

bool GameDirector::IsLive(const DirectorEntry& entry) const
{
    return m_world && entry.object && m_world->IsObjectAlive(entry.id, entry.object);
}

void GameDirector::DropGone(Vector<DirectorEntry>& entries) const
{
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [this](const DirectorEntry& entry) { return !IsLive(entry); }),
                  entries.end());
}

void GameDirector::Update(float dt)
{
    m_playTime += dt;
    DropGone(m_creatures);
    DropGone(m_ships);
    DropGone(m_dangerousObjects);
    m_totalDanger = 0.0f;
    for (const DirectorEntry& entry : m_creatures)
        m_totalDanger += entry.object->GetDangerLevel();
    for (const DirectorEntry& entry : m_ships)
        m_totalDanger += entry.object->GetDangerLevel();
}

void GameDirector::ClearRegistrations()
{
    m_creatures.clear();
    m_ships.clear();
    m_dangerousObjects.clear();
}

void GameDirector::AddDangerousObject(GameObjectId id, GameObject* object, bool inView, float value)
{
    if (!object)
        return;
    DirectorEntry entry;
    entry.id = id;
    entry.object = object;
    entry.inView = inView;
    entry.lastSeen = value;
    m_dangerousObjects.push_back(entry);
}

void GameDirector::AddCreature(GameObjectId id, GameObject* creature, float spawnTime)
{
    if (!creature)
        return;
    DirectorEntry entry;
    entry.id = id;
    entry.object = creature;
    entry.lastSeen = spawnTime;
    m_creatures.push_back(entry);
}

void GameDirector::RegisterShip(GameObject* ship)
{
    if (!ship)
        return;
    for (const DirectorEntry& entry : m_ships)
        if (entry.object == ship && entry.id == ship->GetId())
            return;
    DirectorEntry entry;
    entry.id = ship->GetId();
    entry.object = ship;
    entry.lastSeen = ship->GetSecondaryDangerLevel();
    m_ships.push_back(entry);
}
