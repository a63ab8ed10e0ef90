#pragma once
// A quest whose start takes the player's whole inventory away: once the quest manager takes
// it on, it stores the name and count of every item the player carries (stacks of one name
// added up) and empties the inventory.
// A world object (the pile of the player's gear) hands the gear back with
// RestorePlayerGear, which meets the goal. Re-created from a save it takes nothing; the
// stored gear and whether it was returned are saved after the base record.

#include "Core/STL/STLTypes.h"
#include "Game/Quest/Quest.h"

#include <cstdint>
#include <string>

class Character;

class GetYourGearQuest : public Quest
{
public:
    // The fewest bytes of one saved gear entry: an empty name's count and the item count.
    static constexpr int32_t MinimumEntryBytes = 8;

    // For a save to fill: takes nothing.
    GetYourGearQuest() {}
    // The quest keys; nothing is taken yet.
    explicit GetYourGearQuest(ScriptTableAccessor& table) : Quest(table) {}
    ~GetYourGearQuest() override {}

    // Met once the gear was returned.
    void RefreshState() override { ApplyStateRule(m_gearReturned); }
    // No objective rows.
    void GetProgressItems() override { m_progressEntries.clear(); }
    float GetPercentProgress() override { return m_gearReturned ? 1.0f : 0.0f; }
    // The base record, then gear returned (int8), the entry count (int32) and per entry in
    // name order its item name and count.
    void Serialize(OutputArchive& archive) override;
    // Reads the same; an entry count the bytes left cannot hold is refused (logged).
    bool Unserialize(InputArchive& archive) override;

    // The pile of the player's gear used (an ObjectUsed event of that name): the gear
    // comes back (RestorePlayerGear) and the goal is re-tested at once, so that a quest of
    // the main road goes on from there.
    void OnGameplayEvent(const GameplayEvent& event) override;
    // Once: every stored item, in name order, is made with its count and added to the
    // player's inventory; the store is emptied. Nothing after the first call.
    void RestorePlayerGear();
    // Stores every item of the character's inventory by name (stacks of one name are added
    // up) and empties the inventory, its quick slots and clothing.
    void TakeGear(Character* character);
    // TakeGear of the first player (nothing without one): when the quest is started.
    void TakePlayerGear();

    bool IsGearReturned() const { return m_gearReturned; }
    const Map<std::wstring, int32_t>& GetStoredGear() const { return m_storedGear; }

private:
    bool m_gearReturned = false;
    Map<std::wstring, int32_t> m_storedGear;
};
