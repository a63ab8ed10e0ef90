/*
 * Turns the ship danger reading into a flag and a cool-down timer, from which GetPriority decides.
 */
#include "Game/Audio/ShipBattleMusicScene.h"

#include "Game/Audio/MusicGameReadings.h"
#include "Lua/ScriptTableAccessor.h"

ShipBattleMusicScene::ShipBattleMusicScene(ScriptTableAccessor& table) : m_sound(Loaded(table))
{
    m_priority = table.GetFloat("priority", 0.0f, true);
    m_coolDownTime = table.GetFloat("coolDownTime", 0.0f, true);
    m_aggressionThreshold = table.GetFloat("aggressionThreshold", 0.0f, true);
}

void ShipBattleMusicScene::Update(float dt)
{
    float threat = 0.0f, creatureThreat = 0.0f, shipThreat = 0.0f;
    m_aggressive = MusicGameReadings::Get().GetDangers(threat, creatureThreat, shipThreat) &&
                   shipThreat >= m_aggressionThreshold;
    // The timer is refilled on every aggressive update, so it runs down only once the danger has
    // passed: with a coolDownTime of 5, a new threat after 3 seconds restores the full 5.
    if (m_aggressive)
        m_coolDownTimer = m_coolDownTime;
    else if (m_coolDownTimer > 0.0f)
        m_coolDownTimer -= dt;
    m_sound.Update(dt);
}
