#pragma once
// Keeps the story's narrative timeline: the sections of "../Data/Quests/NarrativeTimeline.lua"
// in order, and the current one. Other systems measure the story's progress by comparing
// the index of a section with the current index (the loading screen's tips among them).
// It also owns the quests of the running game by name, and knows which one is active (the
// one the HUD's quest arrow points to).
//
//   QuestManager::Create();
//   QuestManager::GetInstance()->RegisterQuestTypes();   // at start-up: timeline, "Default"
//   int32_t here = QuestManager::GetInstance()->GetCurrentNarrativeSectionIndex();

#include "Core/STL/STLTypes.h"
#include "Core/Singleton/Singleton.h"

#include <cstdint>
#include <string>

class Creature;
class InputArchive;
class NarrativeSection;
class OutputArchive;
class Quest;

class QuestManager : public Singleton<QuestManager>
{
public:
    static constexpr const wchar_t* NarrativeTimelinePath = L"../Data/Quests/NarrativeTimeline.lua";
    static constexpr const wchar_t* FirstNarrativeSection = L"Default";

    QuestManager() {}
    ~QuestManager() override;

    // Loads the narrative timeline and starts its first section, "Default".
    void RegisterQuestTypes();
    // At shutdown and for a new game: deletes every quest. The timeline and the active
    // quest's name stay.
    void DeleteAllQuests();

    // Takes the quest, keyed by its name. A name already held is logged and the new quest
    // deleted. A quest not started is now in progress; it becomes the active quest when
    // none is active and it makes itself active.
    void AddQuest(Quest* quest);
    // The quest of that name (exact), or null.
    Quest* FindQuest(const std::wstring& name) const;
    // Reports a name no quest has, and sets it all the same.
    void SetActiveQuest(const std::wstring& name);
    // Empty, or naming no quest, when no quest is active.
    const std::wstring& GetActiveQuestName() const { return m_activeQuestName; }
    // FindQuest of the active quest's name.
    Quest* GetActiveQuest() const { return FindQuest(m_activeQuestName); }

    // Reads the timeline file; a file that does not run or has no "NarrativeTimeline" table
    // is logged and leaves the sections read so far (an entry that is not a table is
    // logged and skipped).
    void LoadNarrativeTimeline() { LoadNarrativeTimeline(NarrativeTimelinePath); }
    void LoadNarrativeTimeline(const wchar_t* path);
    // Makes the first section of that exact name current; an unknown name is logged and
    // changes nothing.
    void StartNarrativeSection(const std::wstring& name);
    // The position of the first section of that exact name (case counts), -1 when none.
    int32_t GetNarrativeSectionIndex(const std::wstring& name) const;
    // False while no section is current.
    bool IsInTutorial() const;

    // A creature has died: the kill quests count it. There are no kill quests yet, so the
    // manager only counts the notices.
    void NotifyCreatureKilled(Creature* creature);
    int32_t GetCreatureKilledCount() const { return m_creatureKilledCount; }

    // Null, and index -1, until a section is started.
    NarrativeSection* GetCurrentNarrativeSection() const { return m_currentSection; }
    int32_t GetCurrentNarrativeSectionIndex() const { return m_currentSectionIndex; }
    const Vector<NarrativeSection*>& GetNarrativeSections() const { return m_sections; }
    // Set while the manager sets itself up.
    bool IsLoading() const { return m_loading; }

    // The manager's chunk of a full save: its tag, the current section's name, the active
    // quest's name and the quests (quests are not saved yet: none is written).
    void Serialize(OutputArchive& archive) const;
    // The chunk of a manager that has started no section, for saves made without one.
    static void SerializeEmpty(OutputArchive& archive);

    // What the chunk holds, read before anything changes.
    struct SavedState
    {
        std::wstring sectionName;
        std::wstring activeQuestName;
    };
    // Reads the chunk after its tag; false, logged, when it is cut or holds quests this
    // build cannot rebuild (a quest has no length, so its bytes cannot be skipped).
    static bool ReadSavedState(InputArchive& archive, SavedState& out);
    // Starts the saved section (an empty name keeps the current one).
    void ApplySavedState(const SavedState& state);
    // ReadSavedState, then ApplySavedState when the chunk was whole.
    bool Unserialize(InputArchive& archive);

private:
    QuestManager(const QuestManager&) = delete;
    QuestManager& operator=(const QuestManager&) = delete;

    Map<std::wstring, Quest*> m_quests;
    std::wstring m_activeQuestName;
    Vector<NarrativeSection*> m_sections;
    NarrativeSection* m_currentSection = nullptr;
    int32_t m_currentSectionIndex = -1;
    bool m_loading = false;
    int32_t m_creatureKilledCount = 0;
};
