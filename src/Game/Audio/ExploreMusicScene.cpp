#include "Game/Audio/ExploreMusicScene.h"

#include "Lua/ScriptTableAccessor.h"

ExploreMusicScene::ExploreMusicScene(ScriptTableAccessor& table, MusicGameReadings::Scenario scenario)
    : m_scenario(scenario), m_sound(Loaded(table))
{
    m_priority = table.GetFloat("priority", 0.0f, true);
    m_startDelayTime = table.GetFloat("startDelayTime", 0.0f, true);
    m_stopDelayTime = table.GetFloat("stopDelayTime", 0.0f, true);
}

void ExploreMusicScene::Update(float dt)
{
    const bool condition = MusicGameReadings::Get().IsScenarioActive(m_scenario);
    // The delay runs while the condition differs from the flag: it is started at the
    // change and counted off while the condition holds; at its end the flag follows.
    if (condition != m_active)
    {
        if (condition != m_lastCondition)
            m_delayTimer = condition ? m_startDelayTime : m_stopDelayTime;
        else if (m_delayTimer > 0.0f)
            m_delayTimer -= dt;
        else
            m_active = condition;
    }
    m_lastCondition = condition;
    m_sound.Update(dt);
}
