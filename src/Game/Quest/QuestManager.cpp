#include "Game/Quest/QuestManager.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Game/GameObject/SerialProperty.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Quest/NarrativeSection.h"
#include "Game/Quest/Quest.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"


QuestManager::~QuestManager()
{
    DeleteAllQuests();
    m_currentSection = nullptr;
    for (NarrativeSection* section : m_sections)
        delete section;
    m_sections.clear();
}

void QuestManager::DeleteAllQuests()
{
    for (auto& entry : m_quests)
        delete entry.second;
    m_quests.clear();
}

void QuestManager::AddQuest(Quest* quest)
{
    if (!quest)
        return;
    if (m_quests.find(quest->GetName()) != m_quests.end())
    {
        LogError(L"Trying to add a quest %s but there is already one existing with the same name.", quest->GetName());
        delete quest;
        return;
    }
    m_quests.emplace(quest->GetName(), quest);
    if (quest->GetState() == QuestState_NotStarted)
        quest->SetState(QuestState_InProgress);
    Quest* active = GetActiveQuest();
    if (active && active->GetState() == QuestState_Completed)
    {
        m_activeQuestName.clear();
        active = nullptr;
    }
    if (!active && quest->GetAutoMakeActive())
        SetActiveQuest(quest->GetName());
}

Quest* QuestManager::FindQuest(const std::wstring& name) const
{
    auto found = m_quests.find(name);
    return found == m_quests.end() ? nullptr : found->second;
}

void QuestManager::SetActiveQuest(const std::wstring& name)
{
    ASSERT(FindQuest(name) != nullptr, L"Trying to set non-existant quest %s as active", name);
    m_activeQuestName = name;
}

void QuestManager::RegisterQuestTypes()
{
    m_loading = true;
    LoadNarrativeTimeline();
    StartNarrativeSection(FirstNarrativeSection);
    m_loading = false;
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
    m_currentSectionIndex = index;
    m_currentSection = m_sections[static_cast<size_t>(index)];
}

int32_t QuestManager::GetNarrativeSectionIndex(const std::wstring& name) const
{
    for (size_t i = 0; i < m_sections.size(); ++i)
        if (m_sections[i]->GetName() == name)
            return static_cast<int32_t>(i);
    return -1;
}

bool QuestManager::IsInTutorial() const
{
    return m_currentSection && m_currentSection->IsInTutorial();
}

void QuestManager::Serialize(OutputArchive& archive) const
{
    archive.WriteInt32(static_cast<int32_t>(SerialProperty::QuestManager));
    archive.WriteWString(m_currentSection ? m_currentSection->GetName() : std::wstring());
    // Quests are not saved yet, so no saved quest can be the active one.
    archive.WriteWString(std::wstring());
    archive.WriteInt32(0);
}

void QuestManager::SerializeEmpty(OutputArchive& archive)
{
    archive.WriteInt32(static_cast<int32_t>(SerialProperty::QuestManager));
    archive.WriteWString(std::wstring());
    archive.WriteWString(std::wstring());
    archive.WriteInt32(0);
}

bool QuestManager::ReadSavedState(InputArchive& archive, SavedState& out)
{
    archive.ReadWString(out.sectionName);
    archive.ReadWString(out.activeQuestName);
    int32_t count = archive.ReadInt32();
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"Quest manager: the saved chunk ends early.");
        return false;
    }
    if (count != 0)
    {
        LogError(L"Quest manager: %d saved quests cannot be read.", count);
        return false;
    }
    return true;
}

void QuestManager::ApplySavedState(const SavedState& state)
{
    if (state.sectionName.empty())
        return;
    m_loading = true;
    StartNarrativeSection(state.sectionName);
    m_loading = false;
}

bool QuestManager::Unserialize(InputArchive& archive)
{
    SavedState state;
    if (!ReadSavedState(archive, state))
        return false;
    ApplySavedState(state);
    return true;
}

void QuestManager::NotifyCreatureKilled(Creature* creature)
{
    if (creature)
        ++m_creatureKilledCount;
}
