/*
 * Holds the achievement table and turns an unlock request, by row or by API name, into a call on
 * the Steam link. A name is first resolved to its row, so both ways share the same checks. The
 * unlocked flag is only read here; once the link has set it, repeated requests stop at this point.
 */
#include "Engine/Steam/AchievementManager.h"

#include "Core/Assert.h"
#include "Engine/Steam/SteamManager.h"

#include <cwchar>

// Rows stand in the order of AchievementIndex, because unlocking by index uses the row position
// and not the index field: AchievementTutorial is 14 and must find row 14. The empty texts and
// false flags are filled in at run time, so the table cannot be const.
AchievementEntry g_achievementTable[AchievementCount] = {
    {0, L"ACHIEVEMENT_VEGITARIAN", {}, {}, false},
    {1, L"ACHIEVEMENT_MEATATARIAN", {}, {}, false},
    {2, L"ACHIEVEMENT_BEATTHEGAME", {}, {}, false},
    {3, L"ACHIEVEMENT_STRENGTH", {}, {}, false},
    {4, L"ACHIEVEMENT_VITALITY", {}, {}, false},
    {5, L"ACHIEVEMENT_AGILITY", {}, {}, false},
    {6, L"ACHIEVEMENT_WISDOM", {}, {}, false},
    {7, L"ACHIEVEMENT_SAUSAGE", {}, {}, false},
    {8, L"ACHIEVEMENT_SHIPLESSTRAVEL", {}, {}, false},
    {9, L"ACHIEVEMENT_VISITWHOLEWORLD", {}, {}, false},
    {10, L"ACHIEVEMENT_DEFENDENGLESTROME", {}, {}, false},
    {11, L"ACHIEVEMENT_MILLIONDOLLARS", {}, {}, false},
    {12, L"ACHIEVEMENT_WHALECRUSH", {}, {}, false},
    {13, L"ACHIEVEMENT_ALLTABLETS", {}, {}, false},
    {14, L"ACHIEVEMENT_TUTORIAL", {}, {}, false},
    {15, L"ACHIEVEMENT_REPAIRSHIPCH2", {}, {}, false},
    {16, L"ACHIEVEMENT_FALLTHROUGH", {}, {}, false},
    {17, L"ACHIEVEMENT_ROUNDTHEWORLD", {}, {}, false},
    {18, L"ACHIEVEMENT_KILLLEVIATHAN", {}, {}, false},
    {19, L"ACHIEVEMENT_KILLKRAKEN", {}, {}, false},
    {20, L"ACHIEVEMENT_KILLMAMMON", {}, {}, false},
    {21, L"ACHIEVEMENT_OPUSKEY", {}, {}, false},
    // The two side-quest lines, named after the characters who give them.
    {22, L"ACHIEVEMENT_HALVARDQUESTS", {}, {}, false},
    {23, L"ACHIEVEMENT_ORSOLYAQUESTS", {}, {}, false},
    {24, L"ACHIEVEMENT_WHALEFRIEND", {}, {}, false},
};

AchievementEntry* AchievementManager::FindAchievement(const wchar_t* apiName) const
{
    if (!apiName || !m_entries)
        return nullptr;
    for (int32_t i = 0; i < m_count; ++i)
    {
        if (m_entries[i].apiName && std::wcscmp(m_entries[i].apiName, apiName) == 0)
            return &m_entries[i];
    }
    return nullptr;
}

void AchievementManager::UnlockAchievement(int32_t index)
{
    if (!m_entries)
        return;
    if (!CHECK(index >= 0 && index < m_count, L"Achievement index %d is outside the table of %d entries.", index,
               m_count))
        return;
    AchievementEntry& entry = m_entries[index];
    if (entry.unlocked)
        return;
    if (SteamManager* steam = SteamManager::Find())
        steam->UnlockAchievement(entry.apiName);
}

void AchievementManager::UnlockAchievement(const wchar_t* apiName)
{
    // FindAchievement points into m_entries, so the difference of the two pointers is the row
    // number.
    if (const AchievementEntry* entry = FindAchievement(apiName))
        UnlockAchievement(static_cast<int32_t>(entry - m_entries));
}
