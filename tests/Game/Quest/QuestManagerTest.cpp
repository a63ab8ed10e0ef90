// The narrative timeline of the quest manager: reading it, and finding and starting
// sections by name. The quests it holds by name and the active one.

#include "TestSupport.h"

#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/Quest/NarrativeSection.h"
#include "Game/Quest/ScriptedQuest.h"
#include "Game/Quest/QuestManager.h"
#include "Lua/GlobalScriptConfig.h"

#include <functional>
#include <iterator>
#include <string>

namespace
{
class QuestManagerTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        GlobalScriptConfig::Create();
        QuestManager::Create();
        quests = QuestManager::GetInstance();
    }
    void TearDown() override
    {
        QuestManager::Destroy();
        GlobalScriptConfig::Destroy();
        SingletonTest::TearDown();
    }
    std::wstring Write(const std::string& text)
    {
        const std::string path = TempRoot() + "/Timeline.lua";
        TestSupport::WriteFileBytes(path, text);
        return NarrowToWide(path);
    }

    QuestManager* quests = nullptr;
};

Quest* MakeQuest(const wchar_t* name, bool autoMakeActive = true)
{
    Quest* quest = ENGINE_NEW ScriptedQuest();
    if (quest)
    {
        quest->SetName(name);
        quest->SetAutoMakeActive(autoMakeActive);
    }
    return quest;
}
} // namespace

// Quests are kept by their exact name and start in progress; the first that makes itself
// active is the active one until it is completed. A second quest of a name is refused.
TEST_F(QuestManagerTest, QuestsAreHeldByNameAndTheFirstBecomesActive)
{
    EXPECT_EQ(nullptr, quests->GetActiveQuest());
    quests->AddQuest(MakeQuest(L"Quiet", false));
    EXPECT_TRUE(quests->GetActiveQuestName().empty());
    Quest* first = MakeQuest(L"First");
    quests->AddQuest(first);
    Quest* second = MakeQuest(L"Second");
    quests->AddQuest(second);
    EXPECT_EQ(first, quests->FindQuest(L"First"));
    EXPECT_EQ(nullptr, quests->FindQuest(L"first"));
    EXPECT_EQ(QuestState_InProgress, second->GetState());
    EXPECT_EQ(first, quests->GetActiveQuest());

    quests->AddQuest(MakeQuest(L"Second"));
    EXPECT_EQ(second, quests->FindQuest(L"Second"));
    EXPECT_TRUE(ErrorLogHas("Trying to add a quest Second but there is already one existing with the same name."))
        << ReadErrorLog();

    // Completed, the active quest gives way to the next one added.
    first->SetState(QuestState_Completed);
    Quest* third = MakeQuest(L"Third");
    quests->AddQuest(third);
    EXPECT_EQ(third, quests->GetActiveQuest());

    ClearErrorLog();
    quests->SetActiveQuest(L"Nobody");
    EXPECT_EQ(L"Nobody", quests->GetActiveQuestName());
    EXPECT_EQ(nullptr, quests->GetActiveQuest());
    EXPECT_TRUE(ErrorLogHas("Trying to set non-existant quest Nobody as active")) << ReadErrorLog();

    quests->DeleteAllQuests();
    EXPECT_EQ(nullptr, quests->FindQuest(L"Third"));
}

TEST_F(QuestManagerTest, SectionsAreFoundByTheirExactNameFirstOneFirst)
{
    EXPECT_FALSE(quests->IsInTutorial());
    EXPECT_EQ(nullptr, quests->GetCurrentNarrativeSection());
    EXPECT_EQ(-1, quests->GetCurrentNarrativeSectionIndex());
    quests->LoadNarrativeTimeline(Write(
        "NarrativeTimeline = {\n"
        "  { name = 'Default', shouldRestartToTown = false, allowFallingOutOfArea = true, isInTutorial = true },\n"
        "  { name = 'Chapter7', shouldRestartToTown = true, allowFallingOutOfArea = false, isInTutorial = false,\n"
        "    radioAction = 3, overrideTransitionLandmark = 'Dock' },\n"
        "  { name = 'Chapter7', shouldRestartToTown = true, allowFallingOutOfArea = true, isInTutorial = false },\n"
        "}\n").c_str());
    ASSERT_EQ(3u, quests->GetNarrativeSections().size());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    struct Case
    {
        const wchar_t* name;
        int32_t index;
    };
    const Case cases[] = {{L"Default", 0}, {L"Chapter7", 1}, {L"chapter7", -1}, {L"", -1}, {L"Epilogue", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.index, quests->GetNarrativeSectionIndex(c.name)) << WideToUtf8(c.name);

    quests->StartNarrativeSection(L"Default");
    EXPECT_TRUE(quests->IsInTutorial());
    quests->StartNarrativeSection(L"Chapter7");
    EXPECT_EQ(1, quests->GetCurrentNarrativeSectionIndex());
    const NarrativeSection* current = quests->GetCurrentNarrativeSection();
    ASSERT_NE(nullptr, current);
    EXPECT_FALSE(current->AllowFallingOutOfArea());
    EXPECT_EQ(3, current->GetRadioAction());
    EXPECT_EQ(L"Dock", current->GetOverrideTransitionLandmark());
    // Without the optional keys: radio action 1, no landmark.
    EXPECT_EQ(1, quests->GetNarrativeSections()[2]->GetRadioAction());
    EXPECT_EQ(L"", quests->GetNarrativeSections()[2]->GetOverrideTransitionLandmark());

    // An unknown name is reported and changes nothing.
    quests->StartNarrativeSection(L"chapter7");
    EXPECT_TRUE(ErrorLogHas("Error finding narrative section: 'chapter7'"));
    EXPECT_EQ(current, quests->GetCurrentNarrativeSection());
    EXPECT_EQ(1, quests->GetCurrentNarrativeSectionIndex());
}

TEST_F(QuestManagerTest, BrokenTimelinesAreReportedAndKeepWhatWasRead)
{
    struct Case
    {
        const char* text; // null: no file
        const char* message;
        size_t sections;
    };
    const Case cases[] = {
        {nullptr, "Error loading narrative timeline file", 0},
        {"Timeline = {}", "Error loading narrative timeline", 0},
        {"NarrativeTimeline = { 7, { name = 'Default', shouldRestartToTown = true, allowFallingOutOfArea = true,"
         " isInTutorial = false } }",
         "Error loading narrative section", 1},
        // A required flag that is missing keeps its default.
        {"NarrativeTimeline = { { name = 'Default', shouldRestartToTown = true, allowFallingOutOfArea = true } }",
         "Error getting bool", 1},
    };
    for (const Case& c : cases)
    {
        QuestManager::Destroy();
        QuestManager::Create();
        quests = QuestManager::GetInstance();
        ClearErrorLog();
        if (c.text)
            quests->LoadNarrativeTimeline(Write(c.text).c_str());
        else
            quests->LoadNarrativeTimeline((NarrowToWide(TempRoot()) + L"/Missing.lua").c_str());
        EXPECT_EQ(1, ErrorLogCountStartingWith(c.message)) << c.message << "\n" << ReadErrorLog();
        EXPECT_EQ(c.sections, quests->GetNarrativeSections().size()) << c.message;
    }
    EXPECT_FALSE(quests->GetNarrativeSections()[0]->IsInTutorial());
}

TEST_F(QuestManagerTest, StartUpReadsTheShippedTimelineAndStartsItsFirstSection)
{
    quests->RegisterQuestTypes();
    EXPECT_FALSE(quests->IsLoading());
    ASSERT_NE(nullptr, quests->GetCurrentNarrativeSection());
    EXPECT_EQ(L"Default", quests->GetCurrentNarrativeSection()->GetName());
    // "Begin" and then "Start" (where items' store and loot timelines begin) come before
    // the section a game starts in; "End" closes the timeline.
    EXPECT_EQ(0, quests->GetNarrativeSectionIndex(L"Begin"));
    EXPECT_EQ(1, quests->GetNarrativeSectionIndex(L"Start"));
    EXPECT_EQ(2, quests->GetCurrentNarrativeSectionIndex());
    EXPECT_EQ(quests->GetNarrativeSectionIndex(L"Chapter2") + 1, quests->GetNarrativeSectionIndex(L"Chapter2JustCrashed"));
    EXPECT_EQ(static_cast<int32_t>(quests->GetNarrativeSections().size()) - 1, quests->GetNarrativeSectionIndex(L"End"));
    EXPECT_GE(quests->GetNarrativeSectionIndex(L"OpenSandbox"), 2);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

namespace
{
// Its update removes one quest and adds another, as an event script may.
class MeddlingQuest : public ScriptedQuest
{
public:
    void Update(float) override
    {
        QuestManager* quests = QuestManager::GetInstance();
        quests->RemoveQuest(L"Victim");
        if (!quests->FindQuest(L"Newcomer"))
            quests->AddQuest(MakeQuest(L"Newcomer", false));
    }
};

class CountingQuest : public ScriptedQuest
{
public:
    void Update(float) override { ++updates; }
    int updates = 0;
};
} // namespace

// Which quest is active after each sequence: a quest that does not make itself active
// stays passive, the first active quest keeps its place until it is completed (the next
// update, or the next quest added, clears it), toggling and removing go by the name
// without regard to case.
TEST_F(QuestManagerTest, TheActiveQuestFollowsItsRules)
{
    struct Case
    {
        const char* what;
        std::function<void()> steps;
        const wchar_t* active;
    };
    auto add = [this](const wchar_t* name, bool autoMakeActive = true) { quests->AddQuest(MakeQuest(name, autoMakeActive)); };
    auto complete = [this](const wchar_t* name) { quests->FindQuest(name)->SetState(QuestState_Completed); };
    const Case cases[] = {
        {"a passive quest alone", [&] { add(L"Quiet", false); }, L""},
        {"a second quest", [&] { add(L"First"); add(L"Second"); }, L"First"},
        {"a passive quest, then one that makes itself active", [&] { add(L"Quiet", false); add(L"First"); }, L"First"},
        {"the active quest completed, at the next update", [&] { add(L"First"); complete(L"First"); quests->Update(0.1f); },
         L""},
        {"the active quest completed, then a new quest", [&] { add(L"First"); complete(L"First"); add(L"Next"); },
         L"Next"},
        {"the active quest completed, then a passive quest",
         [&] { add(L"First"); complete(L"First"); add(L"Quiet", false); }, L""},
        {"toggled with other letter case", [&] { add(L"First"); quests->ToggleActiveQuest(L"fIRST"); }, L""},
        {"another toggled", [&] { add(L"First"); add(L"Quiet", false); quests->ToggleActiveQuest(L"Quiet"); }, L"Quiet"},
        {"the active quest removed", [&] { add(L"First"); quests->RemoveQuest(L"FIRST"); quests->RemoveQuest(L"First"); },
         L""},
        {"another quest removed", [&] { add(L"First"); add(L"Second"); quests->RemoveQuest(L"Second"); }, L"First"},
    };
    for (const Case& c : cases)
    {
        quests->DeleteAllQuests();
        quests->SetActiveQuest(L"");
        c.steps();
        EXPECT_EQ(std::wstring(c.active), quests->GetActiveQuestName()) << c.what;
    }
    // Only the empty name above named no quest.
    EXPECT_EQ(static_cast<int>(std::size(cases)),
              ErrorLogCountStartingWith("Trying to set non-existant quest  as active"))
        << ReadErrorLog();
    ClearErrorLog();
    quests->ToggleActiveQuest(L"Nobody");
    EXPECT_EQ(L"Nobody", quests->GetActiveQuestName());
    EXPECT_TRUE(ErrorLogHas("Trying to toggle non-existant quest Nobody as active")) << ReadErrorLog();
}

// Quests may be added and removed by what runs during the update: each quest still there
// is updated once.
TEST_F(QuestManagerTest, TheUpdateWalksACopyOfTheNames)
{
    MeddlingQuest* meddler = ENGINE_NEW MeddlingQuest();
    meddler->SetName(L"A");
    quests->AddQuest(meddler);
    CountingQuest* victim = ENGINE_NEW CountingQuest();
    victim->SetName(L"Victim");
    quests->AddQuest(victim);
    CountingQuest* last = ENGINE_NEW CountingQuest();
    last->SetName(L"Z");
    quests->AddQuest(last);
    quests->Update(0.1f);
    EXPECT_EQ(nullptr, quests->FindQuest(L"Victim"));
    EXPECT_NE(nullptr, quests->FindQuest(L"Newcomer"));
    EXPECT_EQ(1, last->updates);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
