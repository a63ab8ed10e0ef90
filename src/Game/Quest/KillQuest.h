#pragma once
// A quest to kill given numbers of given creatures, counted by the creature's object name
// (exact) as each one dies while the quest is in progress or ready. Kills beyond the need
// go on counting.
//
//   ClearTheCamp = { objectType = "KillQuest", ...,
//       creaturesToKill = { { creatureName = "Bandit", numCreatures = 3 } } }
//
// A need of 0 or less is reported and taken as 0, which is met at once.

#include "Core/STL/STLTypes.h"
#include "Game/Quest/Quest.h"

#include <cstdint>
#include <string>

class KillQuest : public Quest
{
public:
    struct KillRecord
    {
        int32_t needed = 0;
        int32_t killed = 0;
    };
    // The fewest bytes of one saved record: an empty name's count, the need and the kills.
    static constexpr int32_t MinimumRecordBytes = 12;

    KillQuest() {}
    explicit KillQuest(ScriptTableAccessor& table);
    ~KillQuest() override {}

    // Only before the quest is started ("Attempting to add creatures to kill quest %s when
    // it is in a state other than NotStarted" otherwise, and it is added all the same): a
    // new name gets a record, a known one its need replaced (its kills stay).
    void AddCreaturesToKill(const std::wstring& name, int32_t count);
    // A creature's death counts as a kill of its kind, its object name (CountKill).
    void OnGameplayEvent(const GameplayEvent& event) override;
    // A listed creature's kills grow by one; the goal is re-tested in any case.
    void CountKill(const std::wstring& creatureName);

    void RefreshState() override;
    // One row per creature in name order, with the unknown icon and white colours.
    void GetProgressItems() override;
    // 1 when completed, 0 without records; otherwise the average over the records of the
    // kills, held to the need, over the need (a need of 0 counts as done).
    float GetPercentProgress() override;
    // The base record, then the record count (int32) and per record in name order the
    // creature's name, the need and the kills (int32 each).
    void Serialize(OutputArchive& archive) override;
    // Reads the same; a count the bytes cannot hold, or a negative need or kill count, is
    // refused.
    bool Unserialize(InputArchive& archive) override;

    const Map<std::wstring, KillRecord>& GetCreaturesToKill() const { return m_creaturesToKill; }

private:
    Map<std::wstring, KillRecord> m_creaturesToKill;
};
