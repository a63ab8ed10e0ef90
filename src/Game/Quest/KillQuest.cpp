/*
 * Keeps the need and the kills per creature name, and derives both the goal and the progress from
 * that one table. The script table or a save fills it; in play a CreatureDied event passes its
 * detail text to CountKill, which raises the count and then calls RefreshState. That compares
 * every record and leaves the change of state to the base class's ApplyStateRule.
 */
#include "Game/Quest/KillQuest.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Game/Events/GameplayEvent.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>

namespace
{
const wchar_t* const UnknownIcon = L"../Data/Textures/Icons/UnknownIcon.dds";
}

KillQuest::KillQuest(ScriptTableAccessor& table) : Quest(table)
{
    ScriptTableAccessor creatures;
    if (!table.GetTable("creaturesToKill", creatures))
        return;
    creatures.ForEachTableEntry(
        [this](ScriptTableAccessor& entry) {
            const std::wstring name = entry.GetWString("creatureName", std::wstring(), true);
            int32_t count = entry.GetInt("numCreatures", 0, true);
            if (count <= 0)
            {
                LogError(L"Kill quest %s needs %d of %s: taken as none", GetName(), count, name);
                count = 0;
            }
            AddCreaturesToKill(name, count);
        },
        [this] { LogError(L"Error getting creature information for kill quest %s", GetName()); });
}

void KillQuest::AddCreaturesToKill(const std::wstring& name, int32_t count)
{
    ASSERT(GetState() == QuestState_NotStarted,
           L"Attempting to add creatures to kill quest %s when it is in a state other than NotStarted", GetName());
    m_creaturesToKill[name].needed = count;
}

void KillQuest::OnGameplayEvent(const GameplayEvent& event)
{
    // A kill counts by the creature's kind (its object name): the name people call it by is
    // often shared ("Raider") or the creature's own.
    if (event.type == GameplayEventType::CreatureDied)
        CountKill(event.detail ? std::wstring(event.detail) : std::wstring());
}

void KillQuest::CountKill(const std::wstring& creatureName)
{
    auto found = m_creaturesToKill.find(creatureName);
    // A creature that is not listed gets no record. The upper limit keeps the count from
    // overflowing into a negative number, which Unserialize would refuse.
    if (found != m_creaturesToKill.end() && found->second.killed < INT32_MAX)
        ++found->second.killed;
    RefreshState();
}

void KillQuest::RefreshState()
{
    // Starts as met and is cleared by the first record still short of its need, so a quest without
    // records counts as met.
    bool met = true;
    for (const auto& entry : m_creaturesToKill)
        if (entry.second.killed < entry.second.needed)
            met = false;
    ApplyStateRule(met);
}

void KillQuest::GetProgressItems()
{
    m_progressEntries.clear();
    for (const auto& entry : m_creaturesToKill)
    {
        QuestProgressEntry row;
        row.name = entry.first;
        row.icon = UnknownIcon;
        row.entryKind = 1;
        row.primaryColour = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
        row.secondaryColour = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
        row.current = entry.second.killed;
        row.required = entry.second.needed;
        m_progressEntries.push_back(row);
    }
}

float KillQuest::GetPercentProgress()
{
    // Tested before the records, because a forced completion can end the quest with kills still
    // missing.
    if (GetState() == QuestState_Completed)
        return 1.0f;
    if (m_creaturesToKill.empty())
        return 0.0f;
    // Each creature weighs the same however many are needed. With needs of 4 and 2 and kills of 1
    // and 5, the shares are 0.25 and 1 (5 is held to 2), so the result is 1.25 / 2 = 0.625.
    double sum = 0.0;
    for (const auto& entry : m_creaturesToKill)
    {
        const KillRecord& record = entry.second;
        // Taken apart from the rest because the share below would divide by zero.
        if (record.needed <= 0)
            sum += 1.0;
        else
            sum += static_cast<double>(std::max(0, std::min(record.killed, record.needed))) / record.needed;
    }
    return static_cast<float>(sum / static_cast<double>(m_creaturesToKill.size()));
}

void KillQuest::Serialize(OutputArchive& archive)
{
    Quest::Serialize(archive);
    // The count goes first because the reader needs it to know how many records follow; the order
    // within a record must match Unserialize.
    archive.WriteInt32(static_cast<int32_t>(m_creaturesToKill.size()));
    for (const auto& entry : m_creaturesToKill)
    {
        archive.WriteWString(entry.first);
        archive.WriteInt32(entry.second.needed);
        archive.WriteInt32(entry.second.killed);
    }
}

bool KillQuest::Unserialize(InputArchive& archive)
{
    if (!Quest::Unserialize(archive))
        return false;
    // Old records are dropped first, so the test for repeated names below sees only names from
    // this save.
    m_creaturesToKill.clear();
    const int32_t count = archive.ReadInt32();
    if (archive.GetStatus() != ArchiveOk)
        return false;
    // Refuses an impossible count before the loop starts: 10 records need at least 120 bytes, so
    // 100 bytes left are too few. The 64-bit product cannot wrap.
    if (count < 0 || static_cast<int64_t>(count) * MinimumRecordBytes > BytesLeft(archive))
    {
        LogError(L"Invalid creature count %d in kill quest %s", count, GetName());
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        std::wstring name;
        archive.ReadWString(name);
        KillRecord record;
        record.needed = archive.ReadInt32();
        record.killed = archive.ReadInt32();
        if (archive.GetStatus() != ArchiveOk)
            return false;
        if (record.needed < 0 || record.killed < 0)
        {
            LogError(L"Invalid kill counts %d / %d of %s in kill quest %s", record.killed, record.needed, name,
                     GetName());
            m_creaturesToKill.clear();
            return false;
        }
        // The writer lists each creature once, from its own table.
        if (!SavedTextFits(name, L"creature name") || m_creaturesToKill.count(name) != 0)
        {
            if (m_creaturesToKill.count(name) != 0)
                LogError(L"Quest %s: the creature %s is saved twice among its kills.", GetName(), name.substr(0, 64));
            m_creaturesToKill.clear();
            return false;
        }
        // Stored only after all the checks, so a refused record never enters the table.
        m_creaturesToKill[name] = record;
    }
    return true;
}
