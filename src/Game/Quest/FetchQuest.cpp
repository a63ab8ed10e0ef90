/*
 * Tests whether the player has the needed number of each listed item and reports how far along
 * that is. The needs come from a script table or a save, and the state, the progress rows and the
 * percentage are each worked out from fresh calls to CountItems, so none of them relies on an
 * earlier count. CountItems resolves an item group by calling itself on the members, with one
 * shared set of the names already seen.
 */
#include "Game/Quest/FetchQuest.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Game/Quest/QuestWorld.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>

FetchQuest::FetchQuest(ScriptTableAccessor& table) : Quest(table)
{
    m_includeShipItems = table.GetBool("includeShipItems", false, false);
    m_includeWorldItems = table.GetBool("includeWorldItems", false, false);
    ScriptTableAccessor items;
    if (!table.GetTable("itemsToFetch", items))
        return;
    items.ForEachTableEntry(
        [this](ScriptTableAccessor& entry) {
            const std::wstring name = entry.GetWString("itemName", std::wstring(), true);
            int32_t count = entry.GetInt("numItems", 0, true);
            if (count <= 0)
            {
                LogError(L"Fetch quest %s needs %d of %s: taken as none", GetName(), count, name);
                count = 0;
            }
            // The map holds one need per name, so a name listed twice keeps the later number.
            m_itemsToFetch[name] = count;
        },
        [this] { LogError(L"Error getting fetch items for quest %s", GetName()); });
}

int32_t FetchQuest::CountItems(const std::wstring& name)
{
    // The set starts empty for each outer call, so a name counts once per entry of the quest, not
    // once per quest: an item listed by itself and also inside a listed group counts towards both.
    Set<std::wstring> counted;
    return CountItems(name, counted);
}

int32_t FetchQuest::CountItems(const std::wstring& name, Set<std::wstring>& counted)
{
    // The name is recorded before its group is opened, which is what ends the recursion when a
    // group leads back to itself. For members A, B, A with 3 of A and 2 of B at hand, the second A
    // adds 0 and the total is 5.
    if (!counted.insert(name).second)
    {
        // A name met twice counts once; a group met again is a loop of groups.
        if (!m_groupLoopReported && World().GetItemGroup(name))
        {
            m_groupLoopReported = true;
            LogError(L"Item group %s holds itself in fetch quest %s: it is counted once", name, GetName());
        }
        return 0;
    }
    QuestWorld& world = World();
    if (const Vector<std::wstring>* group = world.GetItemGroup(name))
    {
        // Summed in 64 bits and then capped, because two members that each return INT32_MAX would
        // overflow an int32_t.
        int64_t total = 0;
        for (const std::wstring& member : *group)
            total += CountItems(member, counted);
        return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
    }
    int64_t count = world.CountCarriedItem(name);
    if (m_includeShipItems)
        count += world.CountActiveShipPlaceables(name);
    if (m_includeWorldItems)
        count += world.CountAreaPlaceables(name);
    return static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX));
}

void FetchQuest::Update(float dt)
{
    (void)dt;
    RefreshState();
}

void FetchQuest::RefreshState()
{
    bool met = true;
    for (const auto& entry : m_itemsToFetch)
        if (CountItems(entry.first) < entry.second)
        {
            met = false;
            break;
        }
    ApplyStateRule(met);
}

void FetchQuest::GetProgressItems()
{
    m_progressEntries.clear();
    QuestWorld& world = World();
    for (const auto& entry : m_itemsToFetch)
    {
        QuestProgressEntry row;
        row.name = entry.first;
        row.entryKind = 1;
        if (!world.DescribeItem(entry.first, row))
            ASSERT(false, L"Invalid item name %s in fetch quest %s encountered while updating quest progress",
                   entry.first, GetName());
        // The count is not held to the need here, so a row can read 7 of 5; GetPercentProgress
        // does its own limiting.
        row.current = CountItems(entry.first);
        row.required = entry.second;
        m_progressEntries.push_back(row);
    }
}

float FetchQuest::GetPercentProgress()
{
    if (GetState() == QuestState_Completed)
        return 1.0f;
    int64_t have = 0;
    int64_t need = 0;
    for (const auto& entry : m_itemsToFetch)
    {
        // Each item is held to its need so that a surplus of one cannot hide a lack of another.
        // With needs of 2 and 4 and counts of 5 and 1 this gives (2 + 1) / 6 = 0.5, where the bare
        // counts would give 6 / 6.
        have += std::max(0, std::min(CountItems(entry.first), entry.second));
        need += entry.second;
    }
    // Also keeps the division below from being 0 / 0 when the list is empty or its needs are all
    // 0.
    if (need <= 0)
        return 1.0f;
    return std::max(0.0f, std::min(1.0f, static_cast<float>(static_cast<double>(have) / static_cast<double>(need))));
}

void FetchQuest::Serialize(OutputArchive& archive)
{
    Quest::Serialize(archive);
    archive.WriteInt8(m_includeShipItems ? 1 : 0);
    archive.WriteInt8(m_includeWorldItems ? 1 : 0);
    archive.WriteInt32(static_cast<int32_t>(m_itemsToFetch.size()));
    for (const auto& entry : m_itemsToFetch)
    {
        archive.WriteWString(entry.first);
        archive.WriteInt32(entry.second);
    }
}

bool FetchQuest::Unserialize(InputArchive& archive)
{
    if (!Quest::Unserialize(archive))
        return false;
    m_itemsToFetch.clear();
    m_includeShipItems = archive.ReadInt8() == 1;
    m_includeWorldItems = archive.ReadInt8() == 1;
    const int32_t count = archive.ReadInt32();
    if (archive.GetStatus() != ArchiveOk)
        return false;
    // Refuses a count the rest of the archive cannot hold before the loop starts: 100 entries need
    // at least 800 bytes. The product is taken in 64 bits because 300,000,000 * 8 no longer fits
    // an int32_t.
    if (count < 0 || static_cast<int64_t>(count) * MinimumEntryBytes > BytesLeft(archive))
    {
        LogError(L"Invalid fetch item count %d in quest %s", count, GetName());
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        std::wstring name;
        archive.ReadWString(name);
        const int32_t need = archive.ReadInt32();
        if (archive.GetStatus() != ArchiveOk)
            return false;
        // The constructor turns a negative need into 0, so Serialize has none to write from a
        // scripted quest, and one found here means a damaged record.
        if (need < 0)
        {
            LogError(L"Invalid fetch item count %d in quest %s", need, GetName());
            m_itemsToFetch.clear();
            return false;
        }
        // The writer lists each item once, from its own table.
        if (!SavedTextFits(name, L"item name") || m_itemsToFetch.count(name) != 0)
        {
            if (m_itemsToFetch.count(name) != 0)
                LogError(L"Quest %s: the item %s is saved twice among its fetch items.", GetName(), name.substr(0, 64));
            m_itemsToFetch.clear();
            return false;
        }
        m_itemsToFetch[name] = need;
    }
    return true;
}
