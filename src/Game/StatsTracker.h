#pragma once
// Gameplay statistics: turns game events into profiles of the metrics service. Every
// report needs the service initialised and an account logged in; otherwise, or when an
// argument is out of range, it records nothing and returns false, without a word. A
// report returns true when every call to the service succeeded, and stops at the first
// one refused.

#include "Core/Singleton/Singleton.h"
#include "Game/Metrics/MetricsManager.h"
#include "Game/World/PlayStatistics.h"

#include <cstdint>

class StatsTracker : public Singleton<StatsTracker>, public PlayStatistics
{
public:
    // Registered as the game's statistics while it lives: it hears the game's events.
    StatsTracker() { PlayStatistics::Register(this); }
    ~StatsTracker() override
    {
        if (PlayStatistics::Get() == this)
            PlayStatistics::Register(nullptr);
    }

    // "mine_block" found by "block_type": "block_mine_count" + 1.
    bool RecordBlockMined(const wchar_t* blockTypeName) override;
    // "pickup_item" found by "item_name": "item_count" + count (count above 0).
    bool RecordItemPickup(const wchar_t* itemName, int32_t count) override;
    // "craft_item" found by "craft_name": "craft_count" + count (count above 0).
    bool RecordCraft(const wchar_t* itemName, int32_t count) override;
    // The existing "player_heal": "heal_count" + 1, "heal_amount" + amount (above 0).
    bool RecordPlayerHeal(float amount) override;
    // "quest" found by "quest_name" and "quest_file_name": "quest_time" + seconds (above 0).
    bool RecordQuestTime(const wchar_t* questFileName, const wchar_t* questName, float seconds) override;
    // The same "quest" profile: "quest_complete" set to true.
    bool RecordQuestComplete(const wchar_t* questFileName, const wchar_t* questName) override;
    // A new "player_death" each time; danger level and count at least 0.
    bool RecordPlayerDeath(const wchar_t* deathType, const wchar_t* killerName, float dangerLevel,
                           int32_t creaturesAlive) override;
    // A new "kill_enemy" each time; the numbers at least 0.
    bool RecordEnemyKill(const wchar_t* enemyName, const wchar_t* enemyType, const wchar_t* killerName, float killTime,
                         float dangerLevel, int32_t creaturesAlive) override;
    // The existing "session_statistics": "session_duration" + the seconds since the session
    // start. Nothing without a session start, or when the clock reads earlier than it.
    bool RecordSessionDuration();

    // Milliseconds since 1 January 1970; 0 until the login sets it.
    uint64_t GetSessionStartTime() const { return m_sessionStartTime; }
    void SetSessionStartTime(uint64_t milliseconds) { m_sessionStartTime = milliseconds; }

    Metrics::MetricsManager& GetMetricsManager() { return m_metricsManager; }

private:
    bool IsRecording() const { return m_metricsManager.IsInitialized() && m_metricsManager.IsLoggedIn(); }

    uint64_t m_sessionStartTime = 0;
    Metrics::MetricsManager m_metricsManager;
};
