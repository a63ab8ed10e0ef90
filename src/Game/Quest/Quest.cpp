/*
 * Carries the state, rewards, events and map targets that the quest kinds share, filled from a
 * script table or a save record. A derived kind judges its goal in RefreshState and hands the
 * result to ApplyStateRule, which moves the state between in progress and ready. Complete re-tests
 * the goal, gives the rewards and ends the quest; both announce the new state through
 * TellStateChanged. Serialize and Unserialize must keep one field order, and derived kinds put
 * their own data after this record.
 */
#include "Game/Quest/Quest.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/Containers/ContainerUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/String/StringUtilities.h"
#include "Game/Events/ScriptedEvent.h"
#include "Game/Quest/GameQuestWorld.h"
#include "Game/Quest/QuestManager.h"
#include "Game/Quest/QuestRewardLoot.h"
#include "Game/Quest/QuestRewardMoney.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayStatistics.h"
#include "Game/World/WorldMap.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
// A landmark name wins over the fixed location. When a name is given but there is no world or map
// to look it up in, the result is (-1, -1), the same value the quest keys use for an unset
// location.
IntVector2 LandmarkOrLocation(const std::wstring& landmark, const IntVector2& location)
{
    if (landmark.empty())
        return location;
    GameWorld* world = ActiveWorld::Get();
    WorldMap* map = world ? world->GetWorldMap() : nullptr;
    return map ? map->GetLandmarkCoords(landmark) : IntVector2(-1, -1);
}

// The event a quest key names: a script file or Lua text, or an event table. Null when
// the key is absent or empty.
ScriptedEvent* ReadEvent(ScriptTableAccessor& table, const char* key)
{
    if (table.IsTable(key))
    {
        ScriptTableAccessor eventTable;
        if (!table.GetTable(key, eventTable))
            return nullptr;
        ScriptedEvent* event = ENGINE_NEW ScriptedEvent("");
        if (event)
            event->Load(eventTable);
        return event;
    }
    const std::string script = table.GetString(key, std::string(), false);
    if (script.empty())
        return nullptr;
    return ENGINE_NEW ScriptedEvent(script.c_str());
}

// A saved event: a flag, and the record when the flag is set. False (logged) when the
// record cannot be taken (ScriptedEvent::ReadSaved); event is null then.
bool ReadSavedEvent(InputArchive& archive, bool present, ScriptedEvent*& event)
{
    event = nullptr;
    if (!present)
        return true;
    event = ENGINE_NEW ScriptedEvent("");
    if (event)
    {
        if (event->ReadSaved(archive))
            return true;
        // The event is still owned here after a failed read, so it is deleted and the caller gets
        // null.
        delete event;
        event = nullptr;
        return false;
    }
    // The record must still be passed over for the rest of the chunk.
    ScriptedEvent skipped("");
    return skipped.ReadSaved(archive);
}
} // namespace

Quest::Quest()
{
}

Quest::Quest(ScriptTableAccessor& table)
{
    // Named already while its table is read, for the messages below.
    if (QuestManager* manager = QuestManager::Find())
        m_name = manager->GetQuestNameBeingMade();
    m_visibleName = table.GetWString("visibleName", std::wstring(), true);
    m_description = table.GetWString("description", std::wstring(), true);
    m_sideQuest = table.GetBool("sideQuest", false, true);
    m_autoMakeActive = table.GetBool("autoMakeActive", true, false);
    // Both events belong to the quest from here on and stay null when their key is missing, so
    // each use tests them first.
    m_onCompleteEvent = ReadEvent(table, "onCompleteEventScript");
    m_onReadyToCompleteEvent = ReadEvent(table, "onReadyToCompleteEventScript");
    m_inProgressMapLocation = table.GetIntVector2("inProgressMapLocation", IntVector2(-1, -1), false);
    m_inProgressMapLandmark = table.GetWString("inProgressMapLandmark", std::wstring(), false);
    m_readyToCompleteMapLocation = table.GetIntVector2("readyToCompleteMapLocation", IntVector2(-1, -1), false);
    m_readyToCompleteMapLandmark = table.GetWString("readyToCompleteMapLandmark", std::wstring(), false);
    {
        ScriptTableAccessor conversations;
        if (table.GetTable("conversations", conversations))
        {
            m_inProgressConversation = conversations.GetWString("inProgress", std::wstring(), false);
            m_completedConversation = conversations.GetWString("completed", std::wstring(), false);
        }
    }
    ReadRewards(table);
}

Quest::~Quest()
{
    DeleteAllAndClear(m_rewards);
    delete m_onCompleteEvent;
    delete m_onReadyToCompleteEvent;
}

void Quest::ReadRewards(ScriptTableAccessor& table)
{
    ScriptTableAccessor rewards;
    if (!table.GetTable("rewards", rewards))
        return;
    rewards.ForEachTableEntry(
        [this](ScriptTableAccessor& entry) {
            const std::string type = entry.GetString("objectType", std::string(), true);
            if (CaseInsensitiveEqual(type, std::string("LootReward")))
            {
                const std::wstring itemName = entry.GetWString("itemName", std::wstring(), true);
                const int32_t amount = entry.GetInt("amount", 0, true);
                AddReward(ENGINE_NEW QuestRewardLoot(itemName, amount));
            }
            else if (CaseInsensitiveEqual(type, std::string("MoneyReward")))
            {
                AddReward(ENGINE_NEW QuestRewardMoney(entry.GetInt("amount", 0, true)));
            }
            else
            {
                LogError(L"Unknown reward object type \"%S\" in quest %s", type.c_str(), m_name);
            }
        },
        [this] { LogError(L"Error getting rewards for quest %s", m_name); });
}

// Takes ownership: the reward is kept until the destructor, or deleted at once when the list is
// full. Null is ignored.
void Quest::AddReward(QuestReward* reward)
{
    if (!reward)
        return;
    if (m_rewards.size() >= MaxRewards)
    {
        LogError(L"There are already 2 rewards set for quest %s", m_name);
        delete reward;
        return;
    }
    m_rewards.push_back(reward);
}

// Takes at most one step per call. A quest not yet started is left alone even when its goal is
// already met, and a completed one never moves again.
void Quest::ApplyStateRule(bool goalMet)
{
    if (m_state == QuestState_Completed)
        return;
    if (goalMet && m_state == QuestState_InProgress)
    {
        // The state changes before anyone is told and before the event runs, so listeners and the
        // script find the quest ready. Further calls with the goal still met do nothing, but a
        // quest that falls back and is met again runs the event again.
        m_state = QuestState_ReadyToComplete;
        TellStateChanged();
        if (m_onReadyToCompleteEvent)
            m_onReadyToCompleteEvent->Run();
    }
    else if (!goalMet && m_state == QuestState_ReadyToComplete)
    {
        m_state = QuestState_InProgress;
        TellStateChanged();
    }
}

void Quest::TellStateChanged() const
{
    GameplayEvent changed(GameplayEventType::QuestStateChanged, nullptr, m_name.c_str());
    changed.detail = m_fileName.c_str();
    // The new state travels in the event's count, so m_state must be set before this method is
    // called.
    changed.count = m_state;
    changed.world = ActiveWorld::Get();
    GameplayEventChannel::RaiseInGame(changed);
}

QuestWorld& Quest::World()
{
    if (QuestManager* manager = QuestManager::Find())
        return manager->GetQuestWorld();
    // Used only without a quest manager: one object, made on the first such call and shared by all
    // quests until the program ends.
    static GameQuestWorld played;
    return played;
}

int64_t Quest::BytesLeft(InputArchive& archive)
{
    // Signed 64 bits, so that callers can compare it with a count times a record size without
    // wrapping.
    return static_cast<int64_t>(archive.Size()) - archive.Tell();
}

bool Quest::Complete(bool force)
{
    // The goal may have been met or lost since the last refresh, so the state is brought up to
    // date before it is judged.
    RefreshState();
    // Without force only a ready quest goes on. A completed one answers true without giving its
    // rewards again, and one in an earlier state answers false.
    if (m_state != QuestState_ReadyToComplete && !force)
        return m_state == QuestState_Completed;

    // The rewards come first, so the completion event below runs with them already given.
    for (QuestReward* reward : m_rewards)
        reward->Give();
    m_state = QuestState_Completed;
    if (m_onCompleteEvent)
        m_onCompleteEvent->Run();
    // Told once this quest is completed, so that the quest that reaches a milestone counts.
    TellStateChanged();
    if (QuestManager* manager = QuestManager::Find())
        manager->ApplyAutosaveRule();
    if (PlayStatistics* statistics = PlayStatistics::Get())
        statistics->RecordQuestComplete(m_fileName.c_str(), m_name.c_str());
    return true;
}

IntVector2 Quest::GetDestinationCoords() const
{
    // A quest not yet started already points to its in-progress target; ready and completed quests
    // share the other one. In progress with no landmark and a location of (3, 4), the answer is
    // (3, 4).
    if (m_state == QuestState_NotStarted || m_state == QuestState_InProgress)
        return LandmarkOrLocation(m_inProgressMapLandmark, m_inProgressMapLocation);
    return LandmarkOrLocation(m_readyToCompleteMapLandmark, m_readyToCompleteMapLocation);
}

void Quest::Serialize(OutputArchive& archive)
{
    archive.WriteInt32(static_cast<int32_t>(m_state));
    archive.WriteInt8(m_sideQuest ? 1 : 0);
    archive.WriteWString(m_name);
    archive.WriteWString(m_fileName);
    archive.WriteWString(m_visibleName);
    archive.WriteWString(m_description);
    archive.WriteIntVector2(m_inProgressMapLocation);
    archive.WriteWString(m_inProgressMapLandmark);
    archive.WriteIntVector2(m_readyToCompleteMapLocation);
    archive.WriteWString(m_readyToCompleteMapLandmark);
    archive.WriteUInt32(static_cast<uint32_t>(m_rewards.size()));
    for (QuestReward* reward : m_rewards)
    {
        // The type goes ahead of the reward's own data because the reader must know which class to
        // make before it can read the rest.
        archive.WriteInt32(static_cast<int32_t>(reward->GetType()));
        reward->Serialize(archive);
    }
    archive.WriteWString(m_giverName);
    archive.WriteWString(m_inProgressConversation);
    archive.WriteWString(m_completedConversation);
    // Both flags come before either event record, so the reader knows which records follow; the
    // ready event's record is always the first of the two.
    archive.WriteInt8(m_onReadyToCompleteEvent ? 1 : 0);
    archive.WriteInt8(m_onCompleteEvent ? 1 : 0);
    if (m_onReadyToCompleteEvent)
        m_onReadyToCompleteEvent->Serialize(archive);
    if (m_onCompleteEvent)
        m_onCompleteEvent->Serialize(archive);
}

bool Quest::SavedTextFits(const std::wstring& text, const wchar_t* field) const
{
    if (text.size() <= MaxSavedTextLength)
        return true;
    // The name is cut to 64 characters because it may itself be the text that is too long.
    LogError(L"Quest %s: its saved %s is %d characters long (at most %d).", m_name.substr(0, 64), std::wstring(field),
             static_cast<int32_t>(text.size()), static_cast<int32_t>(MaxSavedTextLength));
    return false;
}

bool Quest::Unserialize(InputArchive& archive)
{
    m_state = static_cast<QuestState>(archive.ReadInt32());
    m_sideQuest = archive.ReadInt8() != 0;
    archive.ReadWString(m_name);
    archive.ReadWString(m_fileName);
    archive.ReadWString(m_visibleName);
    archive.ReadWString(m_description);
    archive.ReadIntVector2(m_inProgressMapLocation);
    archive.ReadWString(m_inProgressMapLandmark);
    archive.ReadIntVector2(m_readyToCompleteMapLocation);
    archive.ReadWString(m_readyToCompleteMapLandmark);
    const uint32_t rewardCount = archive.ReadUInt32();
    // The reads above are checked together here, before the state or the reward count is judged.
    if (archive.GetStatus() != ArchiveOk)
        return false;
    // The number was cast to the enum unchecked, so its range is tested here; the other methods
    // compare the state only with known values.
    if (m_state < QuestState_NotStarted || m_state > QuestState_Completed)
    {
        LogError(L"Quest %s: unknown saved state %d.", m_name, static_cast<int32_t>(m_state));
        return false;
    }
    const int64_t left = static_cast<int64_t>(archive.Size()) - archive.Tell();
    // Each reward takes at least MinimumRewardBytes, so a count that cannot fit is refused before
    // any reward is made. The 64-bit product keeps a large count from wrapping to a small one.
    if (static_cast<int64_t>(rewardCount) * MinimumRewardBytes > left)
    {
        LogError(L"Quest %s: %u saved rewards cannot fit in the %d bytes left.", m_name, rewardCount,
                 static_cast<int32_t>(left));
        return false;
    }
    for (uint32_t i = 0; i < rewardCount; ++i)
    {
        const int32_t type = archive.ReadInt32();
        if (archive.GetStatus() != ArchiveOk)
            return false;
        QuestReward* reward = nullptr;
        if (type == QuestRewardType_Loot)
            reward = ENGINE_NEW QuestRewardLoot();
        else if (type == QuestRewardType_Money)
            reward = ENGINE_NEW QuestRewardMoney();
        else
        {
            LogError(L"Unknown quest reward type %i", type);
            // Loading cannot go on past an unknown type: the length of its data is unknown, so the
            // start of the next field cannot be found.
            return false;
        }
        if (!reward)
            return false;
        reward->Unserialize(archive);
        AddReward(reward);
        const QuestRewardLoot* loot = dynamic_cast<const QuestRewardLoot*>(reward);
        if (loot && !SavedTextFits(loot->GetItemName(), L"reward item"))
            return false;
    }
    archive.ReadWString(m_giverName);
    archive.ReadWString(m_inProgressConversation);
    archive.ReadWString(m_completedConversation);
    const bool hasReadyEvent = archive.ReadInt8() != 0;
    const bool hasCompleteEvent = archive.ReadInt8() != 0;
    if (archive.GetStatus() != ArchiveOk)
        return false;
    // The texts are measured only once all of them have been read, and before any event is made. A
    // single one that is too long fails the whole load.
    if (!SavedTextFits(m_name, L"name") || !SavedTextFits(m_fileName, L"file") ||
        !SavedTextFits(m_visibleName, L"shown name") || !SavedTextFits(m_description, L"description") ||
        !SavedTextFits(m_inProgressMapLandmark, L"landmark") ||
        !SavedTextFits(m_readyToCompleteMapLandmark, L"landmark") || !SavedTextFits(m_giverName, L"giver") ||
        !SavedTextFits(m_inProgressConversation, L"conversation") ||
        !SavedTextFits(m_completedConversation, L"conversation"))
        return false;
    // Read into a local first, so a refused record leaves the quest's present event in place.
    ScriptedEvent* readyEvent = nullptr;
    if (!ReadSavedEvent(archive, hasReadyEvent, readyEvent))
        return false;
    // With the flag clear, the quest keeps the event it already has. With it set, the old event is
    // replaced, even by null when the new one could not be allocated.
    if (readyEvent || hasReadyEvent)
    {
        delete m_onReadyToCompleteEvent;
        m_onReadyToCompleteEvent = readyEvent;
    }
    ScriptedEvent* completeEvent = nullptr;
    if (!ReadSavedEvent(archive, hasCompleteEvent, completeEvent))
        return false;
    if (completeEvent || hasCompleteEvent)
    {
        delete m_onCompleteEvent;
        m_onCompleteEvent = completeEvent;
    }
    // Derived kinds read their own fields from this point in the archive, and only when this
    // returns true.
    return archive.GetStatus() == ArchiveOk;
}
