/*
 * Each Update switches the inner scenario on or off from the director's two summed danger values
 * before updating it; until Load hands over a director, the scenario counts as not alarmed.
 */
#include "Game/AI/GameDirector/SpawnWhenAlarmedScenario.h"

#include "Game/AI/GameDirector/GameDirector.h"

bool SpawnWhenAlarmedScenario::Load(ScriptTableAccessor& table, const AreaInfo* area, GameWorld* world,
                                    GameDirector* director)
{
    m_director = director;
    return m_inner.Load(table, area, world, director);
}

void SpawnWhenAlarmedScenario::Update(float dt)
{
    m_alarmed = m_director && (m_director->GetThreatDanger() + m_director->GetCreatureThreatDanger()) > 0.0f;
    if (m_active && m_alarmed)
        m_inner.Activate();
    else
        m_inner.Deactivate();
    m_inner.Update(dt);
}
