/*
 * Reads the ship's name from the quest table or a save, and builds a one-row progress list from
 * counts that a derived quest passes in.
 */
#include "Game/Quest/NamedShipQuest.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Game/Quest/QuestWorld.h"
#include "Lua/ScriptTableAccessor.h"

NamedShipQuest::NamedShipQuest(ScriptTableAccessor& table) : Quest(table)
{
    m_shipName = table.GetWString("shipName", std::wstring(), true);
}

void NamedShipQuest::SetSingleRow(const wchar_t* item, int32_t current, int32_t required)
{
    m_progressEntries.clear();
    QuestWorld& world = World();
    // An unknown item leaves the list empty, since the old row is already gone.
    if (!world.IsItemKnown(item))
        return;
    QuestProgressEntry row;
    row.name = item;
    row.entryKind = 1;
    // Called before the counts are set, so the caller's numbers stand whatever it fills in.
    world.DescribeItem(row.name, row);
    row.current = current;
    row.required = required;
    m_progressEntries.push_back(row);
}

void NamedShipQuest::Serialize(OutputArchive& archive)
{
    Quest::Serialize(archive);
    archive.WriteWString(m_shipName);
}

bool NamedShipQuest::Unserialize(InputArchive& archive)
{
    if (!Quest::Unserialize(archive))
        return false;
    archive.ReadWString(m_shipName);
    return archive.GetStatus() == ArchiveOk && SavedTextFits(m_shipName, L"ship name");
}
