#pragma once
// Owns the quests of the running game by name and knows which one is active (the one the
// HUD's quest arrow and the quest log's map point at); makes quests of the registered kinds
// from quest files or, empty, for a save to fill; updates them every frame; tells them of
// creature deaths; counts the quest achievements; and writes and reads its chunk of a full
// save. It also keeps the story's narrative timeline: the sections of
// "../Data/Quests/NarrativeTimeline.lua" in order, and the current one. Other systems
// measure the story's progress by comparing a section's index with the current index.
//
//   QuestManager::Create();
//   QuestManager::GetInstance()->RegisterQuestTypes();   // at start-up: kinds, timeline, "Default"
//   QuestManager::GetInstance()->AddQuestFromFile(L"../Data/Quests/StartIslandQuests.lua", L"StartIslandQuest");
//   QuestManager::GetInstance()->FindQuest(L"StartIslandQuest")->Complete(true);
//
// The save chunk (tag 48): the current section's name, the active quest's name, the quest
// count (int32), then per quest in name order its kind name and its record.

#include "Core/STL/STLTypes.h"
#include "Core/Singleton/Singleton.h"
#include "Game/Events/GameplayEventChannel.h"
#include "Game/Quest/GameQuestWorld.h"
#include "Lua/BlueprintMap.h"

#include <cstdint>
#include <string>

class Character;
class GameObject;
class InputArchive;
class NarrativeSection;
class OutputArchive;
class Quest;
class QuestGameLink;
class ScriptTableAccessor;

class QuestManager : public Singleton<QuestManager>, public GameplayEventSubscriber
{
public:
    static constexpr const wchar_t* NarrativeTimelinePath = L"../Data/Quests/NarrativeTimeline.lua";
    // The section a game starts in (at start-up and for every new game).
    static constexpr const wchar_t* FirstNarrativeSection = L"Default";
    // The side-quest files of the two side-quest givers, whose completed side quests count
    // towards their achievements.
    static constexpr const wchar_t* FirstGiverQuestFile = L"../Data/Quests/SideQuestGiver1.lua";
    static constexpr const wchar_t* SecondGiverQuestFile = L"../Data/Quests/SideQuestGiver2.lua";
    static constexpr const wchar_t* TabletQuestFile = L"../Data/Quests/SecretTempleQuests.lua";
    // The name a quest re-created from a save carries until its record is read.
    static constexpr const wchar_t* PlaceholderQuestName = L"PlaceholderName";
    // The fewest bytes of one saved quest: its kind name's count and the base record.
    static constexpr int32_t MinimumSavedQuestBytes = 4 + 63;

    using EmptyQuestCreator = Quest* (*)();

    // Joins the game's event channel.
    QuestManager();
    ~QuestManager() override;

    // What the quests hear from the game's event channel: a creature's death, a character
    // talked to (completing the quest it gives when that is ready) and the gear object used
    // (the gear quests give the player's gear back).
    void OnGameplayEvent(const GameplayEvent& event) override;

    // At start-up: registers the quest kinds, loads the narrative timeline and starts
    // "Default", all without an autosave.
    void RegisterQuestTypes();
    // The quest kinds alone, in both registries (tools that read quests without a story).
    void RegisterQuestKinds();
    // At shutdown and for a new game: deletes every quest. The timeline and the active
    // quest's name stay.
    void DeleteAllQuests();

    // Runs the quest file in a fresh script space (with the "SpawnType" table), makes the
    // quest of the table named questName and adds it, with the giver when one is given. A
    // file without that table: "Cannot find quest %s in quest file"; nothing is added.
    void AddQuestFromFile(const std::wstring& fileName, const std::wstring& questName,
                          const wchar_t* giverName = nullptr);
    // The quest of the kind the table's "objectType" names (an unknown kind is reported),
    // with that name; null when none was made.
    Quest* CreateQuestFromTable(const std::wstring& name, ScriptTableAccessor& table);
    // The name CreateQuestFromTable is making a quest for (empty otherwise): the quest's
    // table constructor names the quest with it, so that its messages say which quest.
    const std::wstring& GetQuestNameBeingMade() const { return m_questNameBeingMade; }
    // An empty quest of the kind, for a save to fill; null, reported ("Blueprint for type:
    // %s not found"), for a kind that is not registered.
    Quest* CreateEmptyQuest(const std::wstring& kindName) const;
    // Takes the quest, keyed by its name. A name already held is logged and the new quest
    // deleted. A quest not started is now in progress (a gear quest takes the player's gear
    // then, and the move is told); a completed active quest gives way, and the new quest
    // becomes active when none is and it makes itself active.
    void AddQuest(Quest* quest);
    // Deletes the quest of that name; the active quest's name is cleared when it named it
    // (letter case aside).
    void RemoveQuest(const std::wstring& name);
    // The quest of that name (exact), or null.
    Quest* FindQuest(const std::wstring& name) const;
    // The first quest in name order, not yet completed, whose giver is the character (names
    // compared without regard to case); null when none. Quests handed in stay completed.
    Quest* FindQuestForCharacter(const Character* character) const;
    // Appends every quest, in name order.
    void GetAllQuests(Vector<Quest*>& out) const;
    // Reports a name no quest has ("Trying to set non-existant quest %s as active"), and
    // sets it all the same.
    void SetActiveQuest(const std::wstring& name);
    // The same report ("Trying to toggle non-existant quest %s as active"); the active
    // quest's name (letter case aside) clears it, another name becomes active.
    void ToggleActiveQuest(const std::wstring& name);
    // Empty, or naming no quest, when no quest is active.
    const std::wstring& GetActiveQuestName() const { return m_activeQuestName; }
    // FindQuest of the active quest's name.
    Quest* GetActiveQuest() const { return FindQuest(m_activeQuestName); }
    const Map<std::wstring, Quest*>& GetQuests() const { return m_quests; }

    // Every frame of the main game state: each quest's update (over a copy of the names:
    // scripts run meanwhile may add quests), a completed active quest gives way, and the
    // active quest's time is recorded.
    void Update(float dt);
    // The creatures' deaths heard so far.
    int32_t GetCreatureKilledCount() const { return m_creatureKilledCount; }
    // The completed side quests of the two givers and the completed temple tablets.
    struct CompletedQuestLines
    {
        int32_t firstGiver = 0;
        int32_t secondGiver = 0;
        int32_t tablets = 0;
    };
    CompletedQuestLines CountCompletedQuestLines() const;

    // What the quest kinds ask of the game: the played game's unless another view is set
    // (not owned; null goes back to the played game's).
    QuestWorld& GetQuestWorld() const { return m_questWorld ? *m_questWorld : m_playedWorld; }
    void SetQuestWorld(QuestWorld* world) { m_questWorld = world; }

    // The flow's side: in play, and the end-of-frame autosave. Not owned; null to forget.
    void SetGameLink(QuestGameLink* link) { m_gameLink = link; }
    QuestGameLink* GetGameLink() const { return m_gameLink; }
    // What completing a quest or starting a section asks: in play an autosave at the end of
    // the frame; otherwise the autosave timer is set to fire five seconds later.
    void ApplyAutosaveRule();

    // Reads the timeline file; a file that does not run or has no "NarrativeTimeline" table
    // is logged and leaves the sections read so far (an entry that is not a table is
    // logged and skipped).
    void LoadNarrativeTimeline() { LoadNarrativeTimeline(NarrativeTimelinePath); }
    void LoadNarrativeTimeline(const wchar_t* path);
    // Makes the first section of that exact name current, then (unless a save is being
    // read) applies the autosave rule, so that the save holds the new section; an unknown
    // name is logged and changes nothing. The game's event channel hears of the section.
    void StartNarrativeSection(const std::wstring& name);
    // The position of the first section of that exact name (case counts), -1 when none.
    int32_t GetNarrativeSectionIndex(const std::wstring& name) const;
    // Whether the current section lies between the two named sections, both included;
    // false when either name is not on the timeline or no section is current.
    bool IsCurrentNarrativeSectionBetween(const std::wstring& start, const std::wstring& end) const;
    // False while no section is current.
    bool IsInTutorial() const;

    // Null, and index -1, until a section is started.
    NarrativeSection* GetCurrentNarrativeSection() const { return m_currentSection; }
    int32_t GetCurrentNarrativeSectionIndex() const { return m_currentSectionIndex; }
    const Vector<NarrativeSection*>& GetNarrativeSections() const { return m_sections; }
    // Set while the manager registers its kinds and while it takes over a save.
    bool IsLoading() const { return m_loading; }

    // The manager's chunk of a full save, tag first.
    void Serialize(OutputArchive& archive) const;
    // The chunk of a game without quests or a section, for saves made without a manager.
    static void SerializeEmpty(OutputArchive& archive);

    // What the chunk holds, read before anything changes: the quests are made but not
    // installed (deleted with the state unless taken over).
    struct SavedState
    {
        SavedState() {}
        ~SavedState();
        SavedState(const SavedState&) = delete;
        SavedState& operator=(const SavedState&) = delete;
        // Deletes the quests held.
        void Clear();

        std::wstring sectionName;
        std::wstring activeQuestName;
        Vector<Quest*> quests;
    };
    // Reads the chunk after its tag into out. False, logged, when it cannot be taken
    // whole: cut short, a quest count the bytes left cannot hold, a quest of a kind that is
    // not registered or a record that cannot be read (a quest has no length, so nothing
    // after it can be read either).
    bool ReadSavedState(InputArchive& archive, SavedState& out) const;
    // Takes the read state over without an autosave: the quests replace the manager's,
    // the saved section is started (an empty name keeps the current one) and the saved
    // active quest's name is set (an empty one leaves no active quest).
    void ApplySavedState(SavedState& state);
    // ReadSavedState, then ApplySavedState when the chunk was whole.
    bool Unserialize(InputArchive& archive);

private:
    QuestManager(const QuestManager&) = delete;
    QuestManager& operator=(const QuestManager&) = delete;

    // A talk with a quest's giver completes the quest when it is ready.
    void HandInQuestOf(const GameObject* giver);

    // Clears the active quest's name when it names a completed quest; then a candidate
    // that makes itself active becomes the active quest when none is.
    void RefreshActiveQuest(Quest* candidate);

    Map<std::wstring, Quest*> m_quests;
    std::wstring m_activeQuestName;
    std::wstring m_questNameBeingMade;
    BlueprintMap<Quest> m_blueprints;
    Map<std::wstring, EmptyQuestCreator> m_emptyQuestCreators;
    Vector<NarrativeSection*> m_sections;
    NarrativeSection* m_currentSection = nullptr;
    int32_t m_currentSectionIndex = -1;
    bool m_loading = false;
    QuestGameLink* m_gameLink = nullptr;
    int32_t m_creatureKilledCount = 0;
    mutable GameQuestWorld m_playedWorld;
    QuestWorld* m_questWorld = nullptr;
};
