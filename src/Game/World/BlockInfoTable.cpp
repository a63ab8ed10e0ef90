/*
 * Fills two maps, foreground and background, with one record per 8-bit block type, and answers
 * queries by type or by cell. The records come either from Load, which builds and owns them, or
 * from ShareFrom, which copies another table's pointers; m_ownsRecords tells which, and so decides
 * whether Clear deletes them. Load and ShareFrom both end by registering LookUp with
 * BlockInstance, and Clear withdraws it before the records go.
 */
#include "Game/World/BlockInfoTable.h"

#include "Core/Assert.h"
#include "Core/Containers/ContainerUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
const char* const SharedBlockInfoFile = "..\\Data\\Objects\\SharedBlockInfo.lua";
} // namespace

BlockInfoTable::~BlockInfoTable()
{
    Clear();
}

// Loading again into a table that already owns records keeps the old ones, since Add deletes each
// duplicate.
void BlockInfoTable::Load()
{
    // Records of its own from here on.
    if (!m_ownsRecords)
        Clear();
    ScriptSpace space;
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    // The file has to run before the loop below, because the records are built from its globals.
    space.RunFile(SharedBlockInfoFile);

    struct BlockRange
    {
        int first;
        int last;
        bool background;
    };
    // Both ends of a range are included, so foreground types 16 to 18, 63 and 64 get no record,
    // and background types stop at 28.
    static const BlockRange ranges[] = {{1, 15, false}, {19, 62, false}, {1, 28, true}, {65, 89, false}};
    for (const BlockRange& range : ranges)
    {
        for (int type = range.first; type <= range.last; ++type)
        {
            SharedBlockInfo* info = ENGINE_NEW SharedBlockInfo(static_cast<uint8_t>(type), range.background, globals);
            if (info)
                Add(info);
        }
    }

    BlockInstance::SetInfoLookup(&BlockInfoTable::LookUp, this);
}

void BlockInfoTable::ShareFrom(const BlockInfoTable& source)
{
    // Sharing with itself would clear the very maps that are about to be copied.
    if (&source == this)
        return;
    // Records this table owns are deleted here, before their pointers are overwritten; afterwards
    // nothing would free them.
    Clear();
    m_foreground = source.m_foreground;
    m_background = source.m_background;
    m_ownsRecords = false;
    BlockInstance::SetInfoLookup(&BlockInfoTable::LookUp, this);
}

void BlockInfoTable::Clear()
{
    BlockInstance::ClearInfoLookup(this);
    if (m_ownsRecords)
    {
        DeleteAllAndClear(m_foreground);
        DeleteAllAndClear(m_background);
    }
    m_foreground.clear();
    m_background.clear();
    // An emptied table counts as an owner again, so Add accepts records once sharing has ended.
    m_ownsRecords = true;
}

bool BlockInfoTable::Add(SharedBlockInfo* info)
{
    if (!info)
        return false;
    if (!m_ownsRecords)
    {
        LogError(L"A block information table that shares another's records takes none of its own: type %d",
                 static_cast<int>(info->GetType()));
        // Ownership passed to the table with the call, so a refused record is freed here, after
        // the log has read its type.
        delete info;
        return false;
    }
    Map<uint8_t, SharedBlockInfo*>& infos = info->IsBackground() ? m_background : m_foreground;
    // emplace leaves an existing entry alone, so the first record of a type wins.
    if (!infos.emplace(info->GetType(), info).second)
    {
        delete info;
        return false;
    }
    return true;
}

SharedBlockInfo* BlockInfoTable::Get(uint8_t blockType, bool background) const
{
    const Map<uint8_t, SharedBlockInfo*>& infos = background ? m_background : m_foreground;
    auto found = infos.find(blockType);
    if (found == infos.end() || !found->second)
    {
        LogError(L"Couldn't get shared info for block type:  %d, background: %d", static_cast<int>(blockType),
                 background ? 1 : 0);
        return nullptr;
    }
    return found->second;
}

SharedBlockInfo* BlockInfoTable::GetForBlock(BlockInstance block) const
{
    SharedBlockInfo* info = block.HasForeground() ? Get(block.GetForegroundType(), false)
                                                  : Get(block.GetBackgroundType(), true);
    ASSERT(info != nullptr, L"Could not get shared block info for block.");
    return info;
}

void BlockInfoTable::GetVariations(uint8_t blockType, bool background, Vector<SharedBlockInfo*>& out) const
{
    const Map<uint8_t, SharedBlockInfo*>& infos = background ? m_background : m_foreground;
    auto found = infos.find(blockType);
    if (found == infos.end() || !found->second)
    {
        LogError(L"Couldn't get shared info for type: %d, background: %d", static_cast<int>(blockType),
                 background ? 1 : 0);
        return;
    }
    SharedBlockInfo* first = found->second;
    out.push_back(first);
    int32_t count = first->GetNumVariations();
    for (int32_t i = 1; i < count; ++i)
    {
        // Variations are numbered in 8 bits, as the cells store them.
        uint8_t variation = static_cast<uint8_t>(blockType + i);
        // The sum wraps at 256: type 254 with 3 variations looks up 254, 255 and 0. A missing
        // variation is appended as null, so the position in the appended run stays the variation
        // number.
        auto next = infos.find(variation);
        out.push_back(next == infos.end() ? nullptr : next->second);
    }
}

// Static so that it can be registered as a plain callback; the table comes back through context.
const SharedBlockInfo* BlockInfoTable::LookUp(void* context, uint8_t type, bool background)
{
    const BlockInfoTable* table = static_cast<const BlockInfoTable*>(context);
    const Map<uint8_t, SharedBlockInfo*>& infos = background ? table->m_background : table->m_foreground;
    auto found = infos.find(type);
    return found == infos.end() ? nullptr : found->second;
}
