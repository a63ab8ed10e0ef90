/*
 * Lua bindings that pass quest and narrative section requests on to QuestManager, which is looked
 * up anew in each call and may be absent. Commands then do nothing, and most queries push no
 * result; only the progress query still answers with its full set of values.
 */
#include "Game/ScriptFunctions/QuestScriptFunctions.h"

#include "Core/Assert.h"
#include "Game/Quest/NarrativeSection.h"
#include "Game/Quest/Quest.h"
#include "Game/Quest/QuestManager.h"
#include "Game/ScriptFunctions/GameScriptFunctions.h"
#include "Lua/LuaApi.h"

#include <string>

int ScriptSetActiveQuest(lua_State* state)
{
    ScriptSpace space(state);
    // Index -1 is the last argument, not the first: called with ("a", "b") this picks "b".
    const std::wstring name = space.GetWString(-1, std::wstring(), true);
    if (QuestManager* quests = QuestManager::Find())
        quests->SetActiveQuest(name);
    return 0;
}

int ScriptAddQuest(lua_State* state)
{
    ScriptSpace space(state);
    const std::wstring file = space.GetWString(1, std::wstring(), true);
    const std::wstring name = space.GetWString(2, std::wstring(), true);
    if (!AcceptScriptFile(file, SavedFileKind::QuestFile, "AddQuest"))
        return 0;
    if (QuestManager* quests = QuestManager::Find())
        quests->AddQuestFromFile(file, name);
    return 0;
}

int ScriptGetScriptPercentProgress(lua_State* state)
{
    ScriptSpace space(state);
    const std::wstring name = space.GetWString(1, std::wstring(), true);
    QuestManager* quests = QuestManager::Find();
    Quest* quest = quests ? quests->FindQuest(name) : nullptr;
    // Three results are pushed in every case. The second tells an unknown quest (0, false, false)
    // from a known one whose progress is still 0 (0, true, false).
    lua_pushnumber(state, quest ? quest->GetPercentProgress() : 0.0f);
    lua_pushboolean(state, quest != nullptr);
    lua_pushboolean(state, quest && quest->GetState() == QuestState_Completed);
    return 3;
}

int ScriptCompleteQuest(lua_State* state)
{
    ScriptSpace space(state);
    const std::wstring name = space.GetWString(1, std::wstring(), true);
    const bool force = space.GetBool(2, false, false);
    QuestManager* quests = QuestManager::Find();
    // Without a manager the script gets nil, while an unknown quest gives false and a log entry.
    if (!quests)
        return 0;
    Quest* quest = quests->FindQuest(name);
    if (!quest)
    {
        LogError(L"Could not find quest with name %s", name);
        lua_pushboolean(state, false);
        return 1;
    }
    const bool completed = quest->Complete(force);
    lua_pushboolean(state, completed);
    return 1;
}

int ScriptStartNarrativeSection(lua_State* state)
{
    ScriptSpace space(state);
    const std::wstring name = space.GetWString(1, std::wstring(), true);
    if (QuestManager* quests = QuestManager::Find())
        quests->StartNarrativeSection(name);
    return 0;
}

int ScriptGetCurrentNarrativeSection(lua_State* state)
{
    QuestManager* quests = QuestManager::Find();
    const NarrativeSection* section = quests ? quests->GetCurrentNarrativeSection() : nullptr;
    // Covers both a missing manager and a story with no current section.
    if (!section)
        return 0;
    ScriptSpace space(state);
    space.PushWString(section->GetName());
    return 1;
}

int ScriptIsCurrentNarrativeSectionInRange(lua_State* state)
{
    ScriptSpace space(state);
    const std::wstring first = space.GetWString(1, std::wstring(), true);
    const std::wstring last = space.GetWString(2, std::wstring(), true);
    QuestManager* quests = QuestManager::Find();
    if (!quests)
        return 0;
    const int32_t from = quests->GetNarrativeSectionIndex(first);
    const int32_t to = quests->GetNarrativeSectionIndex(last);
    const int32_t current = quests->GetCurrentNarrativeSectionIndex();
    // A negative index means the section is not in the timeline. Without the tests for it, an
    // unknown first section at -1 would pass as lying before any current one. With from 2 and to
    // 5, a current index of 5 is still inside; sections given in reverse order, 5 and 2, contain
    // nothing.
    lua_pushboolean(state, from >= 0 && to >= 0 && from <= current && current <= to);
    return 1;
}
