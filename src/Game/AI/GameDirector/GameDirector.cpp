#include "Game/AI/GameDirector/GameDirector.h"

#include <algorithm>

void GameDirector::Update(float dt)
{
    m_playTime += dt;
}

void GameDirector::ClearRegistrations()
{
    m_creatures.clear();
    m_ships.clear();
}

void GameDirector::RegisterCreature(GameObject* creature)
{
    if (creature && std::find(m_creatures.begin(), m_creatures.end(), creature) == m_creatures.end())
        m_creatures.push_back(creature);
}

void GameDirector::RegisterShip(GameObject* ship)
{
    if (ship && std::find(m_ships.begin(), m_ships.end(), ship) == m_ships.end())
        m_ships.push_back(ship);
}
