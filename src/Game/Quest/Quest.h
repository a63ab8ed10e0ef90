#pragma once
// One quest of the running game, owned by the quest manager under its name: the abstract
// base of the quest kinds. It holds what every quest has (its texts, its state, up to two
// rewards, the events run when it becomes ready and when it is completed, the places on
// the world map it points at, the conversations of its giver, its objective rows), the one
// state machine every kind follows, the completion step and the quest's save record.
//
// States: NotStarted until the manager takes the quest, then InProgress; a kind's
// RefreshState moves InProgress to ReadyToComplete when its goal is met (and runs the
// ready event) and back when the goal is lost; Complete makes it Completed, which is final.
//
// Keys of a quest table: "visibleName", "description", "sideQuest" (required),
// "autoMakeActive" (default true), "onCompleteEventScript" and
// "onReadyToCompleteEventScript" (a script file or Lua text, or an event table
// { script = ..., runOnce = ... }), "inProgressMapLocation", "inProgressMapLandmark",
// "readyToCompleteMapLocation", "readyToCompleteMapLandmark", "conversations"
// ({ inProgress = ..., completed = ... }) and "rewards" (an array of reward tables:
// { objectType = "LootReward", itemName = ..., amount = ... } or
// { objectType = "MoneyReward", amount = ... }).

#include "Core/Math/IntVector2.h"
#include "Core/STL/STLTypes.h"
#include "Game/Quest/QuestProgressEntry.h"
#include "Game/World/SavedTextLimit.h"

#include <cstdint>
#include <string>

class InputArchive;
struct GameplayEvent;
class OutputArchive;
class QuestReward;
class QuestWorld;
class ScriptTableAccessor;
class ScriptedEvent;

enum QuestState : int32_t
{
    QuestState_NotStarted = 0,
    QuestState_InProgress = 1,
    QuestState_ReadyToComplete = 2,
    QuestState_Completed = 3
};

class Quest
{
public:
    static constexpr size_t MaxRewards = 2;
    // The fewest bytes a quest's base record can take (every text empty, no reward, no
    // event): counts read from a save are held to what the bytes left can hold.
    static constexpr int32_t MinimumRecordBytes = 63;
    // The fewest bytes of one saved reward: its type and an amount.
    static constexpr int32_t MinimumRewardBytes = 8;
    // The longest text a saved quest may hold (a name, a file, a description, a landmark,
    // a conversation, a ship's name): the limit of every saved text.
    static constexpr size_t MaxSavedTextLength = ::MaxSavedTextLength;

    // A quest re-created from a save: every member at its initial value.
    Quest();
    // Reads the keys above.
    explicit Quest(ScriptTableAccessor& table);
    virtual ~Quest();

    virtual void Update(float dt) { (void)dt; }
    // Re-tests the kind's goal and moves the state by the rule above.
    virtual void RefreshState() = 0;
    // Rebuilds the objective rows.
    virtual void GetProgressItems() = 0;
    // 0 to 1.
    virtual float GetPercentProgress() = 0;
    // What happened in play, handed on by the manager while the quest is in progress or
    // ready to complete: each kind picks out the events and names its goal needs.
    virtual void OnGameplayEvent(const GameplayEvent& event) { (void)event; }
    // The base record (state, texts, places, rewards, giver, conversations, events); the
    // kinds write their own after it.
    virtual void Serialize(OutputArchive& archive);
    // Reads the base record. False, logged, when it cannot be taken: a reward of a type
    // this game does not know ("Unknown quest reward type %i"; a reward's bytes cannot be
    // skipped, so nothing after it can be read either), or more rewards than the bytes
    // left can hold. A record cut short shows in the archive's status.
    virtual bool Unserialize(InputArchive& archive);

    // Appends the reward unless two are set already ("There are already 2 rewards set for
    // quest %s"; the reward is deleted then). Null is ignored.
    void AddReward(QuestReward* reward);
    // The completion step: the state is refreshed; a quest ready to complete, or any quest
    // when forced (a completed one pays again), pays its rewards, is Completed, runs its
    // completion event, has the quest achievements counted (itself included), asks for an
    // autosave (QuestManager::ApplyAutosaveRule) and is recorded by the statistics; true
    // then. Otherwise the answer is whether the quest is completed already.
    bool Complete(bool force);
    // Where the quest points on the world map: while not started or in progress the
    // in-progress landmark's area (when a landmark is named) or else the in-progress
    // location; afterwards the same with the ready-to-complete pair. A landmark the map
    // does not know, or no played world, gives (-1, -1).
    IntVector2 GetDestinationCoords() const;

    const std::wstring& GetName() const { return m_name; }
    void SetName(const std::wstring& name) { m_name = name; }
    const std::wstring& GetKindName() const { return m_kindName; }
    void SetKindName(const std::wstring& kindName) { m_kindName = kindName; }
    const std::wstring& GetFileName() const { return m_fileName; }
    // Ignored when null.
    void SetFileName(const wchar_t* fileName)
    {
        if (fileName)
            m_fileName = fileName;
    }
    QuestState GetState() const { return m_state; }
    void SetState(QuestState state) { m_state = state; }
    bool IsSideQuest() const { return m_sideQuest; }
    void SetSideQuest(bool sideQuest) { m_sideQuest = sideQuest; }
    bool GetAutoMakeActive() const { return m_autoMakeActive; }
    void SetAutoMakeActive(bool autoMakeActive) { m_autoMakeActive = autoMakeActive; }
    const std::wstring& GetVisibleName() const { return m_visibleName; }
    const std::wstring& GetDescription() const { return m_description; }
    const std::wstring& GetGiverName() const { return m_giverName; }
    void SetGiverName(const std::wstring& giverName) { m_giverName = giverName; }
    const std::wstring& GetInProgressConversation() const { return m_inProgressConversation; }
    const std::wstring& GetCompletedConversation() const { return m_completedConversation; }
    const Vector<QuestReward*>& GetRewards() const { return m_rewards; }
    ScriptedEvent* GetOnCompleteEvent() const { return m_onCompleteEvent; }
    ScriptedEvent* GetOnReadyToCompleteEvent() const { return m_onReadyToCompleteEvent; }
    const Vector<QuestProgressEntry>& GetProgressEntries() const { return m_progressEntries; }

    const IntVector2& GetInProgressMapLocation() const { return m_inProgressMapLocation; }
    const std::wstring& GetInProgressMapLandmark() const { return m_inProgressMapLandmark; }
    const IntVector2& GetReadyToCompleteMapLocation() const { return m_readyToCompleteMapLocation; }
    const std::wstring& GetReadyToCompleteMapLandmark() const { return m_readyToCompleteMapLandmark; }
    void SetInProgressMapLocation(const IntVector2& coords) { m_inProgressMapLocation = coords; }
    void SetInProgressMapLandmark(const std::wstring& landmark) { m_inProgressMapLandmark = landmark; }
    void SetReadyToCompleteMapLocation(const IntVector2& coords) { m_readyToCompleteMapLocation = coords; }
    void SetReadyToCompleteMapLandmark(const std::wstring& landmark) { m_readyToCompleteMapLandmark = landmark; }

    // Tells the game's event channel the quest's state ("quest state changed": the quest's
    // name, its file and the state).
    void TellStateChanged() const;

protected:
    // The state rule every kind's RefreshState applies to its goal test; every move is told.
    void ApplyStateRule(bool goalMet);
    // The game as the kinds see it: the quest manager's view, or the played game's when
    // there is no manager.
    static QuestWorld& World();
    // What is left of the archive to read.
    static int64_t BytesLeft(InputArchive& archive);
    // False, logged with the quest's and the field's names, for a saved text longer than
    // MaxSavedTextLength: no writer makes one, and the record is refused whole.
    bool SavedTextFits(const std::wstring& text, const wchar_t* field) const;

    Vector<QuestProgressEntry> m_progressEntries;

private:
    Quest(const Quest&) = delete;
    Quest& operator=(const Quest&) = delete;

    void ReadRewards(ScriptTableAccessor& table);

    std::wstring m_kindName;
    QuestState m_state = QuestState_NotStarted;
    bool m_sideQuest = false;
    bool m_autoMakeActive = true;
    std::wstring m_name;
    std::wstring m_fileName;
    std::wstring m_visibleName;
    std::wstring m_description;
    Vector<QuestReward*> m_rewards;
    std::wstring m_giverName;
    std::wstring m_inProgressConversation;
    std::wstring m_completedConversation;
    ScriptedEvent* m_onCompleteEvent = nullptr;
    ScriptedEvent* m_onReadyToCompleteEvent = nullptr;
    IntVector2 m_inProgressMapLocation = IntVector2(-1, -1);
    std::wstring m_inProgressMapLandmark;
    IntVector2 m_readyToCompleteMapLocation = IntVector2(-1, -1);
    std::wstring m_readyToCompleteMapLandmark;
};
