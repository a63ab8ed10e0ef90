#pragma once
// A quest to have items: given numbers of given items (or item groups, whose members all
// count) in the player's inventory, and, when asked, placed on the active ship or in the
// current area (one each). Re-tested every frame, so dropping, selling or using items
// moves a ready quest back to in progress.
//
//   FetchTheTablet = { objectType = "FetchQuest", ..., includeShipItems = false,
//       includeWorldItems = false,
//       itemsToFetch = { { itemName = "JadeSteelTablet", numItems = 1 } } }
//
// A need of 0 or less is reported and taken as 0, which is met at once; a fetch quest with
// nothing to fetch is met and reports full progress.

#include "Core/STL/STLTypes.h"
#include "Game/Quest/Quest.h"

#include <cstdint>
#include <string>

class FetchQuest : public Quest
{
public:
    // The fewest bytes of one saved entry: an empty name's count and the count needed.
    static constexpr int32_t MinimumEntryBytes = 8;

    FetchQuest() {}
    explicit FetchQuest(ScriptTableAccessor& table);
    ~FetchQuest() override {}

    void Update(float dt) override;
    void RefreshState() override;
    // One row per item in name order: its icon and colours, the count and the need. An
    // item the catalogue lacks is reported and keeps a row without an icon.
    void GetProgressItems() override;
    // 1 when completed or when nothing is needed; otherwise the counts, each held to its
    // need, over the sum of the needs.
    float GetPercentProgress() override;
    // The base record, then include ship items and include world items (int8 each), the
    // entry count (int32) and per entry in name order its name and need (int32).
    void Serialize(OutputArchive& archive) override;
    // Reads the same; an entry count the bytes cannot hold, or a negative need, is refused.
    bool Unserialize(InputArchive& archive) override;

    // How many of the item (or the group's members, each name counted once) count for the
    // quest. A group that holds itself, directly or through others, is reported once.
    int32_t CountItems(const std::wstring& name);

    const Map<std::wstring, int32_t>& GetItemsToFetch() const { return m_itemsToFetch; }
    bool IncludesShipItems() const { return m_includeShipItems; }
    bool IncludesWorldItems() const { return m_includeWorldItems; }

private:
    int32_t CountItems(const std::wstring& name, Set<std::wstring>& counted);

    Map<std::wstring, int32_t> m_itemsToFetch;
    bool m_includeShipItems = false;
    bool m_includeWorldItems = false;
    bool m_groupLoopReported = false;
};
