/*
 * Makes quests from Lua tables or save records, keeps them in a map by name and drives them with
 * frame updates and gameplay events. Both ways of making a quest end in AddQuest, which takes
 * ownership, starts a quest not yet started and settles which one is active. The same object keeps
 * the story's sections, so that one save chunk can hold both. Reading a save has two steps:
 * ReadSavedState builds everything aside, and ApplySavedState swaps it in. The m_loading flag is
 * shared by start-up and that swap, and holds back autosaves and the taking of gear.
 * RegisterQuestKinds has to run before a quest of either sort can be made.
 */
#include "Game/Quest/QuestManager.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/String/StringUtilities.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/SerialProperty.h"
#include "Game/Quest/DefendAreaQuest.h"
#include "Game/Quest/EscapeFromAreaQuest.h"
#include "Game/Quest/FetchQuest.h"
#include "Game/Quest/GetShipBackQuest.h"
#include "Game/Quest/GetYourGearQuest.h"
#include "Game/Quest/KillQuest.h"
#include "Game/Quest/NarrativeSection.h"
#include "Game/Quest/Quest.h"
#include "Game/Quest/QuestGameLink.h"
#include "Game/Quest/RepairShipQuest.h"
#include "Game/Quest/ScriptedQuest.h"
#include "Game/Quest/ShipBuildQuest.h"
#include "Game/Quest/WearQuest.h"
#include "Game/Quest/WorkingShipQuest.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayStatistics.h"
#include "Game/World/SaveManager.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
// Gives each kind a plain function whose address fits EmptyQuestCreator, since a constructor's
// address cannot be taken.
template <typename Kind>
Quest* CreateEmptyQuestOf()
{
    return ENGINE_NEW Kind();
}

// The quest kinds, registered under the same name in both registries, in this order.
struct QuestKind
{
    // The class name turned into text by the macro. Quest tables name it in "objectType" and saves
    // store it, so renaming a class changes what both must say.
    const char* name;
    BlueprintCreator<Quest> fromTable;
    QuestManager::EmptyQuestCreator empty;
};
#define QUEST_KIND(Kind) {#Kind, &CreateBlueprint<Quest, Kind>, &CreateEmptyQuestOf<Kind>}
const QuestKind QuestKinds[] = {
    QUEST_KIND(FetchQuest),
    QUEST_KIND(KillQuest),
    QUEST_KIND(WearQuest),
    QUEST_KIND(ScriptedQuest),
    QUEST_KIND(ShipBuildQuest),
    QUEST_KIND(RepairShipQuest),
    QUEST_KIND(WorkingShipQuest),
    QUEST_KIND(EscapeFromAreaQuest),
    QUEST_KIND(GetShipBackQuest),
    QUEST_KIND(DefendAreaQuest),
    QUEST_KIND(GetYourGearQuest),
};
#undef QUEST_KIND

// The spawn types quest tables may name, published as the table "SpawnType".
const char* SpawnTypeName(int value)
{
    // Only 1 to 4 have a name; every other value gives null.
    switch (value)
    {
    case 1: return "Ship";
    case 2: return "Projectile";
    case 3: return "Creature";
    case 4: return "PhysicalObject";
    default: return nullptr;
    }
}

// Paths and names handed to Lua are narrow, at most this long.
constexpr size_t MaxScriptPath = 256;
constexpr size_t MaxQuestTableName = 260;

std::string ToScriptText(const std::wstring& text, size_t maxLength)
{
    // The limit is applied after the conversion, so it counts UTF-8 bytes and not characters: a
    // path of 200 characters that take two bytes each is cut from 400 bytes to 256.
    std::string narrow = WideToUtf8(text);
    if (narrow.size() > maxLength)
        narrow.resize(maxLength);
    return narrow;
}

int64_t BytesLeft(InputArchive& archive)
{
    // The size is made signed before the subtraction, so the result can be compared with signed
    // byte counts.
    return static_cast<int64_t>(archive.Size()) - archive.Tell();
}
} // namespace

QuestManager::SavedState::~SavedState()
{
    // Quests that were read but never taken over are deleted here; ApplySavedState empties the
    // list first, so the ones it installed survive.
    Clear();
}

void QuestManager::SavedState::Clear()
{
    for (Quest* quest : quests)
        delete quest;
    quests.clear();
}

QuestManager::QuestManager()
{
    GameplayEventChannel::Game().Subscribe(this);
}

void QuestManager::OnGameplayEvent(const GameplayEvent& event)
{
    // Counted whether or not a quest cares about the death. The count is not part of the save
    // chunk.
    if (event.type == GameplayEventType::CreatureDied)
        ++m_creatureKilledCount;
    // The hand-in comes before the quests are collected: a quest completed by this talk fails the
    // state test below and does not hear the event, while a quest added by then does.
    if (event.type == GameplayEventType::CharacterTalkedTo)
        HandInQuestOf(event.subject);
    // Every quest under way hears everything and picks out what its goal needs (over a
    // copy: what a quest does may add quests).
    Vector<Quest*> quests;
    GetAllQuests(quests);
    for (Quest* quest : quests)
        if (quest->GetState() == QuestState_InProgress || quest->GetState() == QuestState_ReadyToComplete)
            quest->OnGameplayEvent(event);
}

void QuestManager::HandInQuestOf(const GameObject* giver)
{
    // A subject that is null or no Character becomes null in the cast, and FindQuestForCharacter
    // answers null for it.
    Quest* quest = FindQuestForCharacter(dynamic_cast<const Character*>(giver));
    if (!quest || quest->GetState() != QuestState_ReadyToComplete)
        return;
    // A quest handed in stays with the manager as completed: the log lists it and the
    // achievements count it; its giver no longer answers for it.
    if (!quest->Complete(false))
        LogError(L"There was a problem removing quest '%s'", quest->GetName());
}

QuestManager::~QuestManager()
{
    DeleteAllQuests();
    // The current section points into m_sections, so it is dropped before the sections are
    // deleted.
    m_currentSection = nullptr;
    for (NarrativeSection* section : m_sections)
        delete section;
    m_sections.clear();
    m_blueprints.clear();
    m_emptyQuestCreators.clear();
}

// The order matters: the first section can only be found once the timeline is loaded. The flag is
// up throughout, so starting that section asks for no autosave.
void QuestManager::RegisterQuestTypes()
{
    m_loading = true;
    RegisterQuestKinds();
    LoadNarrativeTimeline();
    StartNarrativeSection(FirstNarrativeSection);
    m_loading = false;
}

void QuestManager::RegisterQuestKinds()
{
    for (const QuestKind& kind : QuestKinds)
    {
        RegisterBlueprint(m_blueprints, kind.name, kind.fromTable);
        // This registry is keyed by wide text because the kind name read from a save is wide.
        // Registering again overwrites the same entries.
        m_emptyQuestCreators[NarrowToWide(kind.name)] = kind.empty;
    }
}

// The active quest's name is kept but finds nothing afterwards, so GetActiveQuest gives null until
// a quest of that name is added again.
void QuestManager::DeleteAllQuests()
{
    for (auto& entry : m_quests)
        delete entry.second;
    m_quests.clear();
}

void QuestManager::AddQuestFromFile(const std::wstring& fileName, const std::wstring& questName,
                                    const wchar_t* giverName)
{
    // Declared before the accessors, and so destroyed after them, because they read from this
    // space.
    ScriptSpace space;
    space.ExportEnum("SpawnType", &SpawnTypeName, 1, 5);
    ScriptTableAccessor globals;
    globals.InitFromFile(space, ToScriptText(fileName, MaxScriptPath));
    if (!globals.IsInitialized())
    {
        LogError(L"Could not access environment");
        return;
    }
    ScriptTableAccessor table;
    if (!globals.GetTable(ToScriptText(questName, MaxQuestTableName).c_str(), table))
    {
        LogError(L"Cannot find quest %s in quest file", questName);
        return;
    }
    Quest* quest = CreateQuestFromTable(questName, table);
    if (!quest)
        return;
    if (giverName && giverName[0] != L'\0')
        quest->SetGiverName(giverName);
    // Giver and file are set before AddQuest, because the state change told there includes the
    // file, and because AddQuest deletes a quest whose name is taken. The pointer must not be used
    // after that call.
    quest->SetFileName(fileName.c_str());
    AddQuest(quest);
}

Quest* QuestManager::CreateQuestFromTable(const std::wstring& name, ScriptTableAccessor& table)
{
    // Set only around the creation, because the quest's constructor asks for it, and cleared even
    // when no quest was made.
    m_questNameBeingMade = name;
    Quest* quest = CreateFromBlueprint(m_blueprints, table);
    m_questNameBeingMade.clear();
    if (!quest)
        return nullptr;
    // Keeps the text that chose the blueprint. Serialize writes it and CreateEmptyQuest looks it
    // up again, which is how a save gets back the right class.
    quest->SetKindName(table.GetWString("objectType", std::wstring(), false));
    quest->SetName(name);
    return quest;
}

Quest* QuestManager::CreateEmptyQuest(const std::wstring& kindName) const
{
    auto found = m_emptyQuestCreators.find(kindName);
    if (found == m_emptyQuestCreators.end() || !found->second)
    {
        LogError(L"Blueprint for type: %s not found", kindName);
        return nullptr;
    }
    Quest* quest = found->second();
    if (quest)
        quest->SetKindName(kindName);
    return quest;
}

// Ownership passes to the manager whatever happens, so callers must look the quest up by name if
// they need it later.
void QuestManager::AddQuest(Quest* quest)
{
    if (!quest)
        return;
    Quest* candidate = quest;
    if (m_quests.find(quest->GetName()) != m_quests.end())
    {
        LogError(L"Trying to add a quest %s but there is already one existing with the same name.", quest->GetName());
        delete quest;
        // With no candidate, the refresh below can still clear a completed active quest but cannot
        // touch the deleted one.
        candidate = nullptr;
    }
    else
    {
        m_quests.emplace(quest->GetName(), quest);
        // A quest from a save that is already in progress, ready or completed keeps its state, and
        // no change is told.
        if (quest->GetState() == QuestState_NotStarted)
        {
            // The gear is taken only by a quest that is taken on: a refused duplicate, and
            // a quest read from a save, leave the player's inventory alone.
            GetYourGearQuest* gear = dynamic_cast<GetYourGearQuest*>(quest);
            if (gear && !m_loading)
                gear->TakePlayerGear();
            // The state is set first, because TellStateChanged reports the quest's current state.
            quest->SetState(QuestState_InProgress);
            quest->TellStateChanged();
        }
    }
    RefreshActiveQuest(candidate);
}

// Clearing comes before choosing, so a new quest can follow a completed one in the same call. If
// "A" is active and completed, adding "B" makes "B" active; if "A" is still in progress, "B" is
// only added.
void QuestManager::RefreshActiveQuest(Quest* candidate)
{
    Quest* active = GetActiveQuest();
    if (active && active->GetState() == QuestState_Completed)
    {
        m_activeQuestName.clear();
        active = nullptr;
    }
    if (candidate && !active && candidate->GetAutoMakeActive())
        SetActiveQuest(candidate->GetName());
}

void QuestManager::RemoveQuest(const std::wstring& name)
{
    auto found = m_quests.find(name);
    if (found == m_quests.end())
        return;
    // The lookup above is exact, but this comparison ignores case. The name is not read after the
    // delete below, so a caller may pass the quest's own GetName().
    if (CaseInsensitiveEqual(m_activeQuestName, name))
        m_activeQuestName.clear();
    delete found->second;
    m_quests.erase(found);
}

Quest* QuestManager::FindQuest(const std::wstring& name) const
{
    auto found = m_quests.find(name);
    return found == m_quests.end() ? nullptr : found->second;
}

Quest* QuestManager::FindQuestForCharacter(const Character* character) const
{
    if (!character || !character->GetName())
        return nullptr;
    const std::wstring name = character->GetName();
    for (const auto& entry : m_quests)
    {
        // Completed quests stay in the map, so they are passed over to let a giver answer for the
        // next quest.
        if (entry.second->GetState() == QuestState_Completed)
            continue;
        const std::wstring& giver = entry.second->GetGiverName();
        if (!giver.empty() && CaseInsensitiveEqual(giver, name))
            return entry.second;
    }
    return nullptr;
}

void QuestManager::GetAllQuests(Vector<Quest*>& out) const
{
    for (const auto& entry : m_quests)
        out.push_back(entry.second);
}

void QuestManager::SetActiveQuest(const std::wstring& name)
{
    ASSERT(FindQuest(name) != nullptr, L"Trying to set non-existant quest %s as active", name);
    // The name is stored even when no quest has it; GetActiveQuest then gives null.
    m_activeQuestName = name;
}

void QuestManager::ToggleActiveQuest(const std::wstring& name)
{
    ASSERT(FindQuest(name) != nullptr, L"Trying to toggle non-existant quest %s as active", name);
    if (CaseInsensitiveEqual(name, m_activeQuestName))
        m_activeQuestName.clear();
    else
        m_activeQuestName = name;
}

void QuestManager::Update(float dt)
{
    // Each name is looked up again at its turn, so a quest removed by an earlier update is
    // skipped, and one added during the pass gets its first update next frame.
    Vector<std::wstring> names;
    names.reserve(m_quests.size());
    for (const auto& entry : m_quests)
        names.push_back(entry.first);
    for (const std::wstring& name : names)
        if (Quest* quest = FindQuest(name))
            quest->Update(dt);

    // Looked up after the updates, because they may have completed it. A quest completed by then
    // gets no time recorded for this frame.
    Quest* active = GetActiveQuest();
    if (active && active->GetState() == QuestState_Completed)
    {
        m_activeQuestName.clear();
        active = nullptr;
    }
    if (active)
        if (PlayStatistics* statistics = PlayStatistics::Get())
            statistics->RecordQuestTime(active->GetFileName().c_str(), active->GetName().c_str(), dt);
}

// Counted afresh from the quests held, so there is no separate counter to save or keep in step.
QuestManager::CompletedQuestLines QuestManager::CountCompletedQuestLines() const
{
    CompletedQuestLines lines;
    for (const auto& entry : m_quests)
    {
        const Quest* quest = entry.second;
        if (quest->GetState() != QuestState_Completed)
            continue;
        // Files are compared exactly, so a quest must have been added with the same path text as
        // the constants.
        const std::wstring& file = quest->GetFileName();
        if (quest->IsSideQuest())
        {
            if (file == FirstGiverQuestFile)
                ++lines.firstGiver;
            if (file == SecondGiverQuestFile)
                ++lines.secondGiver;
        }
        // Stands outside the side-quest test, so main quests count too. The alternatives are
        // joined in one condition, so a fetch quest that matches both the tablet file and one of
        // the names adds one, not two.
        if (quest->GetKindName() == L"FetchQuest" &&
            (file == TabletQuestFile || quest->GetName() == L"Chapter3GetJadeSteelTablet" ||
             quest->GetName() == L"Chapter3GetCloudstoneTablet"))
            ++lines.tablets;
    }
    return lines;
}

void QuestManager::ApplyAutosaveRule()
{
    if (m_gameLink && m_gameLink->IsInPlay())
    {
        m_gameLink->RequestAutosave();
        return;
    }
    // Moves the timer to just short of the full interval, so that only AutosaveRetry is left to
    // run.
    if (SaveManager* saves = SaveManager::Find())
        saves->SetAutosaveTimer(SaveManager::AutosaveInterval - SaveManager::AutosaveRetry);
}

void QuestManager::LoadNarrativeTimeline(const wchar_t* path)
{
    ScriptSpace space;
    if (!space.RunFile(path))
    {
        LogError(L"Error loading narrative timeline file");
        return;
    }
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    ScriptTableAccessor timeline;
    if (!globals.GetTable("NarrativeTimeline", timeline))
    {
        LogError(L"Error loading narrative timeline");
        return;
    }
    // Sections are appended, and a section's position is the index by which progress is measured.
    // Reordering the timeline therefore changes the answers of IsCurrentNarrativeSectionBetween.
    timeline.ForEachTableEntry(
        [this](ScriptTableAccessor& entry) {
            NarrativeSection* section = ENGINE_NEW NarrativeSection(entry);
            if (section)
                m_sections.push_back(section);
        },
        [] { LogError(L"Error loading narrative section"); });
}

void QuestManager::StartNarrativeSection(const std::wstring& name)
{
    const int32_t index = GetNarrativeSectionIndex(name);
    if (index < 0)
    {
        LogError(L"Error finding narrative section: '%s'", name);
        return;
    }
    // The section changes before the save is asked for, so that the save holds it.
    m_currentSectionIndex = index;
    m_currentSection = m_sections[static_cast<size_t>(index)];
    // While a save is taken over, an autosave here would be asked for before the saved active
    // quest is set.
    if (!m_loading)
        ApplyAutosaveRule();
    // The event is raised during loading as well. Its name points at text owned by the section,
    // which lives as long as the manager.
    GameplayEvent started(GameplayEventType::NarrativeSectionStarted, nullptr, m_currentSection->GetName().c_str());
    started.world = ActiveWorld::Get();
    GameplayEventChannel::RaiseInGame(started);
}

int32_t QuestManager::GetNarrativeSectionIndex(const std::wstring& name) const
{
    for (size_t i = 0; i < m_sections.size(); ++i)
        if (m_sections[i]->GetName() == name)
            return static_cast<int32_t>(i);
    return -1;
}

bool QuestManager::IsCurrentNarrativeSectionBetween(const std::wstring& start, const std::wstring& end) const
{
    const int32_t first = GetNarrativeSectionIndex(start);
    const int32_t last = GetNarrativeSectionIndex(end);
    if (first < 0 || last < 0)
        return false;
    // With no current section the index is -1, below any valid first, so the answer is false. For
    // sections at 2 and 5, the indexes 2 to 5 give true; naming them in reverse order gives false
    // for every index.
    return first <= m_currentSectionIndex && m_currentSectionIndex <= last;
}

bool QuestManager::IsInTutorial() const
{
    return m_currentSection && m_currentSection->IsInTutorial();
}

// ReadSavedState reads these fields in the same order, so the two must change together. The kind
// name comes before each record because the reader has to make the right object before that object
// can read itself.
void QuestManager::Serialize(OutputArchive& archive) const
{
    archive.WriteInt32(static_cast<int32_t>(SerialProperty::QuestManager));
    archive.WriteWString(m_currentSection ? m_currentSection->GetName() : std::wstring());
    archive.WriteWString(m_activeQuestName);
    archive.WriteInt32(static_cast<int32_t>(m_quests.size()));
    for (const auto& entry : m_quests)
    {
        archive.WriteWString(entry.second->GetKindName());
        entry.second->Serialize(archive);
    }
}

// Must keep the layout of Serialize: the tag, two empty names and a count of zero.
void QuestManager::SerializeEmpty(OutputArchive& archive)
{
    archive.WriteInt32(static_cast<int32_t>(SerialProperty::QuestManager));
    archive.WriteWString(std::wstring());
    archive.WriteWString(std::wstring());
    archive.WriteInt32(0);
}

// The caller must have read the tag already. On failure out may hold part of the chunk, but the
// manager itself is unchanged.
bool QuestManager::ReadSavedState(InputArchive& archive, SavedState& out) const
{
    out.Clear();
    archive.ReadWString(out.sectionName);
    archive.ReadWString(out.activeQuestName);
    const int32_t count = archive.ReadInt32();
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"Quest manager: the saved chunk ends early.");
        return false;
    }
    // Refuses a damaged count before any quest is made. Each quest needs at least 67 bytes, so 10
    // quests need 670 and are refused when 600 are left. The product is taken in 64 bits because a
    // large count would overflow 32.
    if (count < 0 || static_cast<int64_t>(count) * MinimumSavedQuestBytes > BytesLeft(archive))
    {
        LogError(L"Quest manager: %d saved quests cannot fit in the %d bytes left.", count,
                 static_cast<int32_t>(BytesLeft(archive)));
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        std::wstring kind;
        archive.ReadWString(kind);
        if (archive.GetStatus() != ArchiveOk)
        {
            LogError(L"Quest manager: the saved chunk ends early.");
            return false;
        }
        Quest* quest = CreateEmptyQuest(kind);
        if (!quest)
            return false;
        // Handed to out before its record is read, so that a quest whose reading fails is still
        // deleted with the state.
        out.quests.push_back(quest);
        quest->SetName(PlaceholderQuestName);
        if (!quest->Unserialize(archive) || archive.GetStatus() != ArchiveOk)
        {
            LogError(L"Quest manager: the saved quest %s cannot be read.", quest->GetName());
            return false;
        }
    }
    return true;
}

// The old quests go first, since a saved quest with the same name would otherwise be refused as a
// duplicate.
void QuestManager::ApplySavedState(SavedState& state)
{
    m_loading = true;
    DeleteAllQuests();
    for (Quest* quest : state.quests)
        AddQuest(quest);
    // Empties only the list of pointers. SavedState::Clear would delete the quests that the
    // manager now owns.
    state.quests.clear();
    if (!state.sectionName.empty())
        StartNarrativeSection(state.sectionName);
    // Done last, because AddQuest may have made a quest active by itself; the saved choice, even
    // that of no active quest, has to win.
    if (!state.activeQuestName.empty())
        SetActiveQuest(state.activeQuestName);
    else
        m_activeQuestName.clear();
    m_loading = false;
}

bool QuestManager::Unserialize(InputArchive& archive)
{
    SavedState state;
    // On failure the local state deletes the quests read so far and the running game keeps its
    // own.
    if (!ReadSavedState(archive, state))
        return false;
    ApplySavedState(state);
    return true;
}
