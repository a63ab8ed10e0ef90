/*
 * Load blends a scenario's settings by the area's danger fraction, and Update weighs the danger it
 * wants against the danger it perceives, asking the spawner for something when there is a
 * shortfall. Load has to run first, because it sets the world and director pointers, the limits
 * and the noise curve that Update reads. Live counts and the danger total come from the director,
 * which tracks its lists before it updates its scenarios.
 */
#include "Game/AI/GameDirector/ExploringScenario.h"

#include "Core/Assert.h"
#include "Game/AI/GameDirector/GameDirector.h"
#include "Game/AI/GameDirector/MeteorStormModeler.h"
#include "Game/World/WorldMap.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <cmath>

namespace
{
std::string SourceOf(ScriptTableAccessor& table)
{
    return table.GetSpace() ? table.GetSpace()->GetSourceName() : std::string();
}

// Works in double so that the difference of two int32_t values cannot overflow. The cast drops the
// fraction: 3 to 8 at 0.5 is 5.5 and gives 5.
int32_t BlendCount(int32_t min, int32_t max, float t)
{
    return static_cast<int32_t>(static_cast<double>(min) + (static_cast<double>(max) - min) * static_cast<double>(t));
}
}

void DangerSettings::Load(ScriptTableAccessor& table)
{
    maxDesiredDangerLevel = table.GetFloat("maxDesiredDangerLevel", maxDesiredDangerLevel, true);
    dangerNoisePeriod = table.GetFloat("dangerNoisePeriod", dangerNoisePeriod, true);
    maxCreatures = table.GetInt("maxCreatures", maxCreatures, true);
    maxActiveShips = table.GetInt("maxActiveShips", maxActiveShips, true);
    maxOtherObjects = table.GetInt("maxOtherObjects", maxOtherObjects, true);
}

// t is not clamped here, so a fraction above 1 extrapolates past max.
DangerSettings DangerSettings::Blend(const DangerSettings& min, const DangerSettings& max, float t)
{
    DangerSettings out;
    out.maxDesiredDangerLevel = min.maxDesiredDangerLevel + (max.maxDesiredDangerLevel - min.maxDesiredDangerLevel) * t;
    out.dangerNoisePeriod = min.dangerNoisePeriod + (max.dangerNoisePeriod - min.dangerNoisePeriod) * t;
    out.maxCreatures = BlendCount(min.maxCreatures, max.maxCreatures, t);
    out.maxActiveShips = BlendCount(min.maxActiveShips, max.maxActiveShips, t);
    out.maxOtherObjects = BlendCount(min.maxOtherObjects, max.maxOtherObjects, t);
    return out;
}

bool ExploringScenario::Load(ScriptTableAccessor& table, const AreaInfo* area, GameWorld* world, GameDirector* director)
{
    m_world = world;
    m_director = director;
    m_name = table.GetWString("name", L"", true);
    m_maxActivateTime = table.GetFloat("maxActivateTime", 0.0f, true);

    DangerSettings min;
    DangerSettings max;
    ScriptTableAccessor settings;
    // A missing table leaves that side at the DangerSettings defaults, so maxDangerSettings alone
    // is blended up from counts of 0 and a noise period of 1.
    if (table.GetTable("minDangerSettings", settings))
        min.Load(settings);
    ScriptTableAccessor maxSettings;
    if (table.GetTable("maxDangerSettings", maxSettings))
        max.Load(maxSettings);
    // Without an area the scenario runs on its minimum settings, and the spawn list is filtered
    // for danger 0 as well.
    const float t = area ? area->dangerPercent : 0.0f;
    m_settings = DangerSettings::Blend(min, max, t);

    m_dangerDecreaseSpeed = table.GetFloat("dangerLevelDecreaseSpeed", 2.0f, false);
    m_perceivedDanger = director ? director->GetDangerLevel() : 0.0f;
    m_dangerNoise.Initialize(m_settings.dangerNoisePeriod, m_settings.maxDesiredDangerLevel);
    m_maxTotalShips = table.GetInt("maxTotalShips", 10, true);

    ScriptTableAccessor spawnList;
    if (table.GetTable("spawnList", spawnList))
        m_spawner.Load(spawnList, t, world);

    // Reported but not refused: the scenario still loads and its limits still steer the director's
    // culling, while the ratio in Update stays 0.
    if (m_maxActivateTime <= 0.0f)
        LogError(L"%S: \"maxActivateTime\" of scenario '%s' is not above 0: the scenario never spawns",
                 SourceOf(table), m_name);
    // A period of 0 or less would draw a new noise target every frame.
    if (!(m_settings.dangerNoisePeriod > 0.0f))
    {
        LogError(L"%S: \"dangerNoisePeriod\" of scenario '%s' is not above 0: the scenario is not used",
                 SourceOf(table), m_name);
        // The director deletes a scenario whose Load returns false and leaves its slot null.
        return false;
    }
    return true;
}

void ExploringScenario::Update(float dt)
{
    if (!m_active)
    {
        // The ramp winds down instead of being reset, so a short absence costs only its own
        // length: 45 s reached, then 10 s away, resumes at 35 s. Noise and perceived danger stand
        // still meanwhile.
        m_activationTime = std::max(m_activationTime - dt, 0.0f);
        return;
    }
    m_activationTime = std::min(m_activationTime + dt, m_maxActivateTime);
    // Without a ramp time the ramp never starts: no spawning, and no 0 / 0.
    const float ratio = m_maxActivateTime > 0.0f ? m_activationTime / m_maxActivateTime : 0.0f;
    m_dangerNoise.Update(dt);
    // With a noise value of 4, 15 s into a 60 s ramp, the ratio is 0.25 and the wanted danger 1.
    m_desiredDanger = m_dangerNoise.GetValue() * ratio;

    float meteorIntensity = 0.0f;
    if (m_director && m_director->GetMeteorStormModeler())
        meteorIntensity = m_director->GetMeteorStormModeler()->GetIntensity();

    const float total = m_director ? m_director->GetDangerLevel() : 0.0f;
    // A rise in danger is taken over at once, a fall only gradually, which delays the replacement
    // of something just removed. At a speed of 2, a drop from 4 to 1 takes 1.5 s.
    if (m_perceivedDanger > total)
        m_perceivedDanger = std::max(m_perceivedDanger - m_dangerDecreaseSpeed * dt, total);
    else
        m_perceivedDanger = total;

    if (!m_director)
        return;
    // The size is cast to a signed type so that a negative limit from the script compares as
    // negative; against an unsigned size it would become huge and allow everything.
    const bool creatures = static_cast<int64_t>(m_director->GetCreatures().size()) < m_settings.maxCreatures;
    const bool ships = m_director->GetCrewedShipCount() < m_settings.maxActiveShips &&
                       static_cast<int64_t>(m_director->GetShips().size()) < m_maxTotalShips;
    const bool objects = static_cast<int64_t>(m_director->GetDangerousObjects().size()) < m_settings.maxOtherObjects;
    // One attempt per update: a large shortfall is filled over several frames, with the limits
    // tested anew each time.
    if (m_perceivedDanger < m_desiredDanger)
        m_spawner.TrySpawn(creatures, m_world, ships, objects, meteorIntensity);
}
