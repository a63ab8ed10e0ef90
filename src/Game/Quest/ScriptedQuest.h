#pragma once
// A quest that only a script completes: its goal is never met on its own, so it stays in
// progress until a forced completion (CompleteQuest(name, true) from Lua). It has no
// objective rows and no keys or save record of its own.

#include "Game/Quest/Quest.h"

class ScriptedQuest : public Quest
{
public:
    ScriptedQuest() {}
    explicit ScriptedQuest(ScriptTableAccessor& table) : Quest(table) {}
    ~ScriptedQuest() override {}

    // A quest found ready goes back to in progress; nothing else changes.
    void RefreshState() override { ApplyStateRule(false); }
    void GetProgressItems() override { m_progressEntries.clear(); }
    float GetPercentProgress() override { return GetState() == QuestState_Completed ? 1.0f : 0.0f; }
};
