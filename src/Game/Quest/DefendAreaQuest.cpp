/*
 * Runs a quest in which two enemy ships are spawned and must be destroyed or lose their whole
 * crew. An Update first derives the quest state from the defeats counted so far, then runs the
 * defence or puts the area's own direction back. Ships are held by object id, not by pointer, so
 * their condition is asked of the QuestWorld on each counting tick. Leaving the area and loading a
 * save both set m_relinkPending, which makes the next tick in the area look the ids up again
 * before counting. The quest owns its spawn entry; while that is null no further ship comes.
 */
#include "Game/Quest/DefendAreaQuest.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/String/StringUtilities.h"
#include "Game/AI/GameDirector/EnemySpawner.h"
#include "Game/Events/GameplayEventChannel.h"
#include "Game/Quest/QuestWorld.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/SavedFilePath.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>

namespace
{
const wchar_t* const RowItem = L"ZeppelinHydrogenBalloon";
}

DefendAreaQuest::DefendAreaQuest()
{
}

DefendAreaQuest::DefendAreaQuest(ScriptTableAccessor& table) : Quest(table)
{
    m_directionOverride = table.GetWString("gameDirectionOverride", std::wstring(), true);
    ReadSpawnEntry(table);
}

DefendAreaQuest::~DefendAreaQuest()
{
    // The header only forward-declares SpawnListEntry, so the entry is deleted here, where the
    // type is complete and its destructor can run.
    delete m_spawnEntry;
}

void DefendAreaQuest::ReadSpawnEntry(ScriptTableAccessor& table)
{
    // The pointer is cleared before anything can fail, so every early return below leaves no entry
    // and DefendTick then spawns nothing. It also lets the method run again without leaking the
    // earlier entry.
    delete m_spawnEntry;
    m_spawnEntry = nullptr;
    ScriptTableAccessor spawnInfo;
    if (!table.GetTable("spawnInfo", spawnInfo))
    {
        LogError(L"Error getting spawn info");
        return;
    }
    SpawnListEntry* entry = ENGINE_NEW SpawnListEntry();
    if (!entry)
        return;
    EnemySpawner::LoadSpawnList(spawnInfo, *entry);
    if (entry->spawnType != SpawnType::Ship)
    {
        // Anything else is never taken for a ship, and would be spawned again every frame.
        LogError(L"The spawn info of defend quest %s makes no ship (spawn type %d): nothing is spawned", GetName(),
                 static_cast<int32_t>(entry->spawnType));
        delete entry;
        return;
    }
    m_spawnEntry = entry;
}

// Called by Unserialize once the old entry is gone. A failure here leaves m_spawnEntry null but
// does not fail the load.
void DefendAreaQuest::ReadSpawnEntryFromFile()
{
    std::wstring reason;
    if (!SavedFilePath::Accepts(GetFileName(), SavedFileKind::QuestFile, reason))
    {
        LogError(L"Defend quest %s: its quest file '%s' cannot be read again (%s): no more ships come", GetName(),
                 GetFileName(), reason);
        return;
    }
    ScriptSpace space;
    // A quest file writes values such as SpawnType.Ship, so the enum has to be in the script space
    // before the file is loaded into it.
    space.ExportEnum("SpawnType", &SpawnTypeToName, 1, 5);
    ScriptTableAccessor globals;
    globals.InitFromFile(space, WideToUtf8(GetFileName()));
    ScriptTableAccessor table;
    if (!globals.IsInitialized() || !globals.GetTable(WideToUtf8(GetName()).c_str(), table))
    {
        LogError(L"Defend quest %s: its table is missing from '%s': no more ships come", GetName(), GetFileName());
        return;
    }
    ReadSpawnEntry(table);
}

void DefendAreaQuest::Update(float dt)
{
    (void)dt;
    // The state comes first and the tick second, so a ship that DefendTick finds lost counts
    // towards the state at the next refresh, not in this one.
    RefreshState();
    switch (GetState())
    {
    case QuestState_InProgress:
        DefendTick();
        break;
    case QuestState_ReadyToComplete:
    case QuestState_Completed:
        RestoreDirection();
        break;
    default:
        break;
    }
}

bool DefendAreaQuest::IsPlayerAway() const
{
    const std::wstring& landmark = GetInProgressMapLandmark();
    if (landmark.empty())
        return false;
    QuestWorld& world = World();
    const IntVector2 area = world.GetLandmarkArea(landmark);
    // A landmark the map does not know gives the quest no area: it is held where the
    // player is.
    if (area == IntVector2(-1, -1))
        return false;
    return world.GetCurrentArea() != area;
}

void DefendAreaQuest::DefendTick()
{
    QuestWorld& world = World();
    if (IsPlayerAway())
    {
        // The raiders come for the quest's area: none is spawned elsewhere, and the ships
        // already out stayed behind with their area, so they are neither counted nor lost
        // but found again once the player is back. The area the player is in keeps its
        // own direction.
        if (m_shipsSpawned > 0)
            m_relinkPending = true;
        RestoreDirection();
        return;
    }
    if (!m_directionOverride.empty() && world.GetDirectionFile() != m_directionOverride)
        world.LoadDirectionFile(m_directionOverride);

    if (m_relinkPending)
    {
        // This tick just settles which ids still lead to a ship, and counting waits for the next
        // one. An id that leads nowhere becomes unlinked and is then counted as gone.
        m_relinkPending = false;
        for (ShipSlot& slot : m_slots)
            slot.linked = slot.id != InvalidGameObjectId && world.GetShipStatus(slot.id) != QuestShipStatus::Gone;
        return;
    }

    // m_shipsSpawned doubles as the index of the next free slot. With one ship out, the new id
    // goes into m_slots[1] and the count becomes 2, which ends the spawning. A failed spawn leaves
    // the count alone, so the next tick tries again.
    if (m_shipsSpawned < ShipCount && m_spawnEntry)
    {
        const GameObjectId id = world.SpawnDefenceShip(*m_spawnEntry);
        if (id != InvalidGameObjectId)
        {
            m_slots[m_shipsSpawned].id = id;
            m_slots[m_shipsSpawned].linked = true;
            ++m_shipsSpawned;
        }
    }

    int32_t gone = 0;
    for (ShipSlot& slot : m_slots)
    {
        if (!slot.linked)
        {
            ++gone;
            continue;
        }
        const QuestShipStatus status = world.GetShipStatus(slot.id);
        if (status == QuestShipStatus::Gone)
            ++gone;
        else if (status == QuestShipStatus::Crewless)
        {
            // Clearing the slot makes the defeat final: the hull may still be there, but without
            // an id it stays counted as gone, and a save writes the invalid id, so a load cannot
            // link it again.
            slot = ShipSlot();
            ++gone;
        }
    }
    // Slots that were never filled count as gone too, hence the limit: before the first spawn gone
    // is 2, and min(0, 2) gives 0 defeated.
    m_shipsDefeated = std::min(m_shipsSpawned, gone);
}

void DefendAreaQuest::RestoreDirection()
{
    QuestWorld& world = World();
    // The name test makes the repeated calls from Update harmless: once the area's direction is
    // back there is nothing left to do, and a direction other than this quest's own is left alone.
    if (!m_directionOverride.empty() && world.GetDirectionFile() == m_directionOverride)
        world.RestoreAreaDirection();
}

void DefendAreaQuest::RefreshState()
{
    if (GetState() == QuestState_Completed)
        return;
    if (m_shipsDefeated >= ShipCount)
    {
        // The goal stays met from frame to frame, so m_defenceTold keeps the milestone from being
        // raised on each refresh.
        if (!m_defenceTold && CaseInsensitiveEqual(GetName(), std::wstring(HarbourQuestName)))
        {
            m_defenceTold = true;
            GameplayEvent defended(GameplayEventType::Milestone, nullptr, Milestones::HarbourDefended);
            defended.world = ActiveWorld::Get();
            GameplayEventChannel::RaiseInGame(defended);
        }
        ApplyStateRule(true);
    }
    else
        ApplyStateRule(false);
    GetProgressItems();
}

void DefendAreaQuest::GetProgressItems()
{
    m_progressEntries.clear();
    QuestWorld& world = World();
    if (!world.IsItemKnown(RowItem))
        return;
    QuestProgressEntry row;
    row.name = RowItem;
    row.entryKind = 1;
    world.DescribeItem(row.name, row);
    row.current = m_shipsDefeated / 2;
    row.required = 2;
    m_progressEntries.push_back(row);
}

void DefendAreaQuest::Serialize(OutputArchive& archive)
{
    Quest::Serialize(archive);
    archive.WriteWString(m_directionOverride);
    archive.WriteInt32(m_slots[0].id);
    archive.WriteInt32(m_slots[1].id);
    archive.WriteInt32(m_shipsSpawned);
    archive.WriteInt32(m_shipsDefeated);
}

bool DefendAreaQuest::Unserialize(InputArchive& archive)
{
    if (!Quest::Unserialize(archive))
        return false;
    archive.ReadWString(m_directionOverride);
    m_slots[0] = ShipSlot();
    m_slots[1] = ShipSlot();
    m_slots[0].id = archive.ReadInt32();
    m_slots[1].id = archive.ReadInt32();
    const int32_t spawned = archive.ReadInt32();
    const int32_t defeated = archive.ReadInt32();
    if (archive.GetStatus() != ArchiveOk || !SavedTextFits(m_directionOverride, L"direction"))
        return false;
    // Both counts are checked as locals before they reach the members. DefendTick indexes m_slots
    // with the spawned count, so -1 would write outside the array, and 1 spawned with 2 defeated
    // contradicts the limit taken there.
    if (spawned < 0 || spawned > ShipCount || defeated < 0 || defeated > spawned)
    {
        LogError(L"Defend quest %s: %d ships spawned and %d defeated cannot be", GetName(), spawned, defeated);
        return false;
    }
    m_shipsSpawned = spawned;
    m_shipsDefeated = defeated;
    // Links are not saved, so both slots start unlinked. Without the relink, the first tick after
    // loading two live ships would count min(2, 2) = 2 defeated and meet the goal.
    m_relinkPending = true;
    delete m_spawnEntry;
    m_spawnEntry = nullptr;
    if (m_shipsSpawned < ShipCount && GetState() != QuestState_Completed)
        ReadSpawnEntryFromFile();
    return true;
}
