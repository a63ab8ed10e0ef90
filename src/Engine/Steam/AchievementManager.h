#pragma once
// The table of the game's achievements. The start-up code attaches the program's table
// before the Steam link starts; the link fills in display texts and achieved flags when
// the player's statistics arrive. Game code unlocks by table index:
//
//   AchievementManager::GetInstance()->UnlockAchievement(AchievementTutorial);

#include "Core/Singleton/Singleton.h"

#include <cstdint>

struct AchievementEntry
{
    int32_t index;
    const wchar_t* apiName;
    wchar_t displayName[128];
    wchar_t description[256];
    bool unlocked;
};

// Indices of the program's table.
enum AchievementIndex
{
    AchievementVegitarian = 0,
    AchievementMeatatarian,
    AchievementBeatTheGame,
    AchievementStrength,
    AchievementVitality,
    AchievementAgility,
    AchievementWisdom,
    AchievementSausage,
    AchievementShiplessTravel,
    AchievementVisitWholeWorld,
    AchievementDefendEnglestrome,
    AchievementMillionDollars,
    AchievementWhaleCrush,
    AchievementAllTablets,
    AchievementTutorial,
    AchievementRepairShipCh2,
    AchievementFallThrough,
    AchievementRoundTheWorld,
    AchievementKillLeviathan,
    AchievementKillKraken,
    AchievementKillMammon,
    AchievementOpusKey,
    AchievementFirstQuestLine,
    AchievementSecondQuestLine,
    AchievementWhaleFriend,
    AchievementCount
};

// The program's table (AchievementCount rows), in static data.
extern AchievementEntry g_achievementTable[AchievementCount];

class AchievementManager : public Singleton<AchievementManager>
{
public:
    AchievementManager() {}
    ~AchievementManager() override {}

    // The table is not owned.
    void SetEntries(AchievementEntry* entries, int32_t count)
    {
        m_entries = entries;
        m_count = count;
    }
    AchievementEntry* GetEntries() const { return m_entries; }
    int32_t GetCount() const { return m_count; }

    // The first entry whose API name equals apiName exactly (case counts); null when none.
    AchievementEntry* FindAchievement(const wchar_t* apiName) const;
    // Sends the entry's API name to the Steam link unless the entry is already unlocked.
    // The unlocked flag itself changes only when the link next reports the statistics.
    void UnlockAchievement(int32_t index);
    // The same for the entry of that API name; nothing for a name the table lacks.
    void UnlockAchievement(const wchar_t* apiName);

private:
    AchievementEntry* m_entries = nullptr;
    int32_t m_count = 0;
};
