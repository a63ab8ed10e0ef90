#pragma once
// Quests in tests: the quest manager with its kinds and the game's timeline, the global
// script space events run in, quest files written to the test's folder, a stand-in for the
// game's flow, and a quest kind whose goal the test sets.

#include "TestSupport.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/Quest/Quest.h"
#include "Game/Quest/QuestGameLink.h"
#include "Game/Quest/QuestManager.h"
#include "Game/Quest/QuestReward.h"
#include "Game/Quest/ScriptedQuest.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/GlobalScriptSpace.h"

#include <functional>
#include <string>

// The flow as the quests see it: in play or not, and the autosaves asked for.
class FakeQuestGameLink : public QuestGameLink
{
public:
    bool IsInPlay() const override { return inPlay; }
    void RequestAutosave() override
    {
        ++autosaves;
        if (onAutosave)
            onAutosave();
    }

    bool inPlay = false;
    int autosaves = 0;
    std::function<void()> onAutosave;
};

// A quest whose goal is met when the test says so.
class GoalQuest : public Quest
{
public:
    GoalQuest() {}
    explicit GoalQuest(ScriptTableAccessor& table) : Quest(table) {}
    void RefreshState() override { ApplyStateRule(goalMet); }
    void GetProgressItems() override {}
    float GetPercentProgress() override { return GetState() == QuestState_Completed ? 1.0f : 0.0f; }

    bool goalMet = false;
};

// A reward that counts its payments.
class CountedReward : public QuestReward
{
public:
    explicit CountedReward(int* given) : QuestReward(QuestRewardType_Money), m_given(given) {}
    void Give() override { ++*m_given; }

private:
    int* m_given;
};

class QuestFixture : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        GlobalScriptConfig::Create();
        GlobalScriptSpace::Create();
        QuestManager::Create();
        quests = QuestManager::GetInstance();
        quests->RegisterQuestTypes();
        ClearErrorLog();
    }
    void TearDown() override
    {
        QuestManager::Destroy();
        GlobalScriptSpace::Destroy();
        GlobalScriptConfig::Destroy();
        SingletonTest::TearDown();
    }

    // Writes the file into the test's folder; its path as the game names it.
    std::wstring WriteFile(const std::string& name, const std::string& text)
    {
        const std::string path = TempRoot() + "/" + name;
        TestSupport::WriteFileBytes(path, text);
        return NarrowToWide(path);
    }

    // A quest of the test kind, added to the manager.
    GoalQuest* AddGoalQuest(const wchar_t* name, bool autoMakeActive = true)
    {
        GoalQuest* quest = ENGINE_NEW GoalQuest();
        if (!quest)
            return nullptr;
        quest->SetName(name);
        quest->SetKindName(L"GoalQuest");
        quest->SetAutoMakeActive(autoMakeActive);
        quests->AddQuest(quest);
        return quest;
    }

    static std::string Bytes(MemoryOutputArchive& out)
    {
        return std::string(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
    }

    // The manager's chunk as it saves it.
    std::string Chunk() const
    {
        MemoryOutputArchive out(256);
        quests->Serialize(out);
        return Bytes(out);
    }

    QuestManager* quests = nullptr;
};
