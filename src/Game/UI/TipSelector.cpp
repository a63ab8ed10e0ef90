#include "Game/UI/TipSelector.h"

#include "Core/Assert.h"
#include "Core/Containers/ContainerUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Quest/QuestManager.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <lua.hpp>

namespace
{
// Calls visit(index) with each element of the array table on top of the stack, in order.
template <typename Visit>
void ForEachArrayEntry(ScriptTableAccessor& array, Visit visit)
{
    lua_State* L = array.GetState();
    const int count = static_cast<int>(lua_objlen(L, array.GetTableIndex()));
    for (int i = 1; i <= count; ++i)
    {
        if (!lua_checkstack(L, 4))
            return;
        lua_rawgeti(L, array.GetTableIndex(), i);
        visit();
    }
}
} // namespace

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
    ScriptSpace* space = tipList.GetSpace();
    lua_State* L = tipList.GetState();
    ForEachArrayEntry(tipList, [&]() {
        m_tips.AddSelection(space->GetWString(lua_gettop(L), std::wstring(), true), 1.0f);
        lua_pop(L, 1);
    });
    m_tips.UpdateProbabilities();
}

TipSelector::~TipSelector()
{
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
    lua_State* L = choices.GetState();
    ForEachArrayEntry(choices, [&]() {
        ScriptTableAccessor entry;
        if (!entry.InitFromStack(-1, space))
        {
            lua_pop(L, 1);
            LogError(L"Error loading narrative section");
            return;
        }
        TipChoice* choice = ENGINE_NEW TipChoice(entry);
        if (choice)
            m_choices.push_back(choice);
    });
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
        if (first < 0 || last < 0 || current < first || current > last)
            continue;
        if (!choice->HasTips())
            break;
        return choice->SelectTip();
    }
    return m_defaultTip;
}
