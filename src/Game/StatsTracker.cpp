/*
 * Turns game events into metric values through one metrics manager. Each report checks IsRecording
 * and its arguments before it asks for a profile, then writes to that profile. Running totals go
 * to a profile looked up by its parameters, or to a fixed one for heals and the session, while a
 * death or a kill gets a new profile. The writes of one report are chained with &&, and nothing
 * here takes back the values written before a refused one.
 */
#include "Game/StatsTracker.h"

#include "Engine/Timer/SystemTime.h"
#include "Game/Metrics/SearchParameters.h"

bool StatsTracker::RecordBlockMined(const wchar_t* blockTypeName)
{
    if (!IsRecording() || !blockTypeName)
        return false;
    // Blocks of one type share a profile: mining three of them raises one count by 3 instead of
    // making three records.
    Metrics::MetricsProfile* profile = m_metricsManager.FindOrCreateProfile(L"mine_block", L"block_type", blockTypeName);
    return profile && profile->IncrementMetricValue(L"block_mine_count", 1.0);
}

bool StatsTracker::RecordItemPickup(const wchar_t* itemName, int32_t count)
{
    // A negative count would lower the running total, so it is refused along with 0.
    if (!IsRecording() || !itemName || count <= 0)
        return false;
    Metrics::MetricsProfile* profile = m_metricsManager.FindOrCreateProfile(L"pickup_item", L"item_name", itemName);
    return profile && profile->IncrementMetricValue(L"item_count", static_cast<double>(count));
}

bool StatsTracker::RecordCraft(const wchar_t* itemName, int32_t count)
{
    // The first character is read only after the null test, so the order of these conditions
    // matters.
    if (!IsRecording() || !itemName || !*itemName || count <= 0)
        return false;
    Metrics::MetricsProfile* profile = m_metricsManager.FindOrCreateProfile(L"craft_item", L"craft_name", itemName);
    return profile && profile->IncrementMetricValue(L"craft_count", static_cast<double>(count));
}

bool StatsTracker::RecordPlayerHeal(float amount)
{
    // The negated comparison also refuses NaN, which amount <= 0 would let through into the total.
    if (!IsRecording() || !(amount > 0.0f))
        return false;
    // The profile is only looked up, not created: when there is none, the heal is dropped.
    Metrics::MetricsProfile* profile = m_metricsManager.GetProfile(L"player_heal");
    return profile && profile->IncrementMetricValue(L"heal_count", 1.0) &&
           profile->IncrementMetricValue(L"heal_amount", amount);
}

bool StatsTracker::RecordQuestTime(const wchar_t* questFileName, const wchar_t* questName, float seconds)
{
    if (!IsRecording() || !questFileName || !questName || !(seconds > 0.0f))
        return false;
    Metrics::SearchParameters params;
    // Both names form the key, so quests of one name in two files keep separate times. Searching
    // with half the key could book the time on another quest.
    if (!params.AddParam(L"quest_name", questName) || !params.AddParam(L"quest_file_name", questFileName))
        return false;
    Metrics::MetricsProfile* profile = m_metricsManager.FindOrCreateProfile(L"quest", params);
    return profile && profile->IncrementMetricValue(L"quest_time", seconds);
}

bool StatsTracker::RecordQuestComplete(const wchar_t* questFileName, const wchar_t* questName)
{
    if (!IsRecording() || !questFileName || !questName)
        return false;
    Metrics::SearchParameters params;
    if (!params.AddParam(L"quest_name", questName) || !params.AddParam(L"quest_file_name", questFileName))
        return false;
    // The same key as in RecordQuestTime, so the flag joins the quest's time. A quest without any
    // reported time gets its profile here.
    Metrics::MetricsProfile* profile = m_metricsManager.FindOrCreateProfile(L"quest", params);
    return profile && profile->SetMetricValue(L"quest_complete", true);
}

bool StatsTracker::RecordPlayerDeath(const wchar_t* deathType, const wchar_t* killerName, float dangerLevel,
                                     int32_t creaturesAlive)
{
    if (!IsRecording() || !deathType || !killerName || !(dangerLevel >= 0.0f) || creaturesAlive < 0)
        return false;
    // Created, not looked up: two deaths by the same killer must stay two records, each with its
    // own danger level.
    Metrics::MetricsProfile* profile = m_metricsManager.CreateProfile(L"player_death");
    return profile && profile->SetMetricValue(L"death_type", deathType) &&
           profile->SetMetricValue(L"death_by", killerName) &&
           profile->SetMetricValue(L"death_danger_level", static_cast<double>(dangerLevel)) &&
           profile->SetMetricValue(L"death_num_creatures_alive", static_cast<double>(creaturesAlive));
}

bool StatsTracker::RecordEnemyKill(const wchar_t* enemyName, const wchar_t* enemyType, const wchar_t* killerName,
                                   float killTime, float dangerLevel, int32_t creaturesAlive)
{
    if (!IsRecording() || !enemyName || !enemyType || !killerName || !(killTime >= 0.0f) || !(dangerLevel >= 0.0f) ||
        creaturesAlive < 0)
        return false;
    Metrics::MetricsProfile* profile = m_metricsManager.CreateProfile(L"kill_enemy");
    return profile && profile->SetMetricValue(L"kill_name", enemyName) &&
           profile->SetMetricValue(L"kill_type", enemyType) && profile->SetMetricValue(L"kill_by", killerName) &&
           profile->SetMetricValue(L"kill_time", static_cast<double>(killTime)) &&
           profile->SetMetricValue(L"kill_danger_level", static_cast<double>(dangerLevel)) &&
           profile->SetMetricValue(L"kill_num_creatures_alive", static_cast<double>(creaturesAlive));
}

bool StatsTracker::RecordSessionDuration()
{
    // Without the test for 0, all the time since 1970 would count as the session.
    if (!IsRecording() || m_sessionStartTime == 0)
        return false;
    // The clock reads 0 when it cannot be read, which also records nothing.
    const uint64_t now = GetSystemTimeMilliseconds();
    // Also keeps the unsigned subtraction below from wrapping round to a huge value.
    if (now < m_sessionStartTime)
        return false;
    const uint64_t elapsed = now - m_sessionStartTime;
    Metrics::MetricsProfile* profile = m_metricsManager.GetProfile(L"session_statistics");
    // Milliseconds become seconds, so 90500 adds 90.5. The start stays where it is, so a second
    // call counts the earlier time again: calls at 60 s and 90 s add 150 s.
    return profile && profile->IncrementMetricValue(L"session_duration", static_cast<double>(elapsed) / 1000.0);
}
