/*
 * Reads a Lua tip file into an ordered list of choices and later draws one loading tip from it.
 * Load runs the script, walks its list and hands each entry to a TipChoice, which reads its own
 * section names and tips. SelectTip turns those names into timeline indices through the quest
 * manager at the time of the call, so Load needs no quest manager. Until Load has added a choice,
 * SelectTip can return nothing but the default tip.
 */
#include "Game/UI/TipSelector.h"

#include "Core/Assert.h"
#include "Core/Containers/ContainerUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Quest/QuestManager.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

TipChoice::TipChoice(ScriptTableAccessor& table)
{
    m_minNarrativeSection = table.GetWString("minNarrativeSection", L"Default", true);
    m_maxNarrativeSection = table.GetWString("maxNarrativeSection", L"OpenSandbox", true);
    ScriptTableAccessor tipList;
    if (!table.GetTable("tipList", tipList))
    {
        LogError(L"Error loading tip list");
        return;
    }
    ScriptTableIterator tip(tipList, ScriptTableIterator::ListElements);
    while (tip.Next())
        m_tips.AddSelection(tip.GetWString(std::wstring(), true), 1.0f);
    // Runs once after the loop, so that it covers the whole list.
    m_tips.UpdateProbabilities();
}

TipSelector::~TipSelector()
{
    // The selector owns the choices that Load allocated.
    DeleteAllAndClear(m_choices);
}

void TipSelector::Load(const wchar_t* path)
{
    ScriptSpace space;
    if (!space.RunFile(path))
    {
        LogError(L"Error loading narrative tips File");
        return;
    }
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    ScriptTableAccessor choices;
    if (!globals.GetTable("TimelineTipChoices", choices))
    {
        LogError(L"Error loading narrative timeline");
        return;
    }
    ScriptTableIterator element(choices, ScriptTableIterator::ListElements);
    while (element.Next())
    {
        ScriptTableAccessor entry;
        if (!element.GetTable(entry))
        {
            LogError(L"Error loading narrative section");
            continue;
        }
        TipChoice* choice = ENGINE_NEW TipChoice(entry);
        if (choice)
            m_choices.push_back(choice);
    }
}

std::wstring TipSelector::SelectTip() const
{
    QuestManager* quests = QuestManager::Find();
    if (!quests)
        return m_defaultTip;
    const int32_t current = quests->GetCurrentNarrativeSectionIndex();
    for (const TipChoice* choice : m_choices)
    {
        const int32_t first = quests->GetNarrativeSectionIndex(choice->GetMinNarrativeSection());
        const int32_t last = quests->GetNarrativeSectionIndex(choice->GetMaxNarrativeSection());
        // A negative index counts as a section outside the timeline. Both ends are inclusive: with
        // first 2 and last 5, a current index of 5 matches and 6 does not.
        if (first < 0 || last < 0 || current < first || current > last)
            continue;
        if (!choice->HasTips())
            break;
        return choice->SelectTip();
    }
    return m_defaultTip;
}
