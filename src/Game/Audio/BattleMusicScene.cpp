/*
 * Turns the director's danger sums into the state behind the battle music's priority. Each Update
 * tests the area, then the danger, then runs the cool-down, which needs both results.
 */
#include "Game/Audio/BattleMusicScene.h"

#include "Game/Audio/MusicGameReadings.h"
#include "Lua/ScriptTableAccessor.h"

BattleMusicScene::BattleMusicScene(ScriptTableAccessor& table) : m_sound(Loaded(table))
{
    m_areaName = table.GetWString("areaName", std::wstring(), true);
    m_priority = table.GetFloat("priority", 0.0f, true);
    m_coolDownTime = table.GetFloat("coolDownTime", 0.0f, true);
    m_humanBattleType = table.GetBool("humanBattleType", false, true) ? 1 : 0;
    m_aggressionThreshold = table.GetFloat("aggressionThreshold", 0.0f, true);
}

void BattleMusicScene::Update(float dt)
{
    m_inArea = m_areaName.empty() || GetCurrentAreaName() == m_areaName;

    float threat = 0.0f, creatureThreat = 0.0f, shipThreat = 0.0f;
    if (MusicGameReadings::Get().GetDangers(threat, creatureThreat, shipThreat))
    {
        const float value = m_humanBattleType != 0 ? threat : creatureThreat;
        // With a threshold of 5, danger 5 begins the battle and danger 1 still holds it. This is
        // tracked outside the area too.
        const float threshold = m_aggressive ? HoldThreshold : m_aggressionThreshold;
        m_aggressive = value >= threshold;
    }
    else
        m_aggressive = false;

    // Refilled on each update in battle, so the countdown starts once the danger ends or the area
    // is left.
    if (m_inArea && m_aggressive)
        m_coolDownTimer = m_coolDownTime;
    else if (m_coolDownTimer > 0.0f)
        m_coolDownTimer -= dt;
    m_sound.Update(dt);
}
