// The quest base: its table, the state machine every kind follows, the completion step and
// its rewards, events, achievements and autosave, and the scripted quest.

#include "QuestTestSupport.h"

#include "Engine/Steam/AchievementManager.h"
#include "Engine/Steam/SteamManager.h"
#include "Game/Events/ScriptedEvent.h"
#include "Game/Quest/NarrativeSection.h"
#include "Game/Quest/QuestRewardLoot.h"
#include "Game/Quest/QuestRewardMoney.h"
#include "Core/Assert.h"
#include "Game/World/SaveManager.h"
#include "Game/GameAchievements.h"

#include <cstring>

namespace
{
using QuestTest = QuestFixture;

// One file with three tables for the first test. Full sets the optional keys and lists three
// rewards, one more than a quest takes, with the first type in lower case. Bare has only the four
// keys its siblings share, so it shows the defaults. Odd has two unusable rewards, a plain number
// and an unknown type.
const char* const FullQuest =
    "Full = { objectType = 'ScriptedQuest', visibleName = 'The Way', description = 'Walk.', sideQuest = true,\n"
    "  autoMakeActive = false, onCompleteEventScript = 'done = (done or 0) + 1',\n"
    "  onReadyToCompleteEventScript = { script = '../Data/EventScripts/Ready.lua', runOnce = true },\n"
    "  inProgressMapLocation = { 3, 4 }, inProgressMapLandmark = 'Dock',\n"
    "  readyToCompleteMapLocation = { 5, 6 }, readyToCompleteMapLandmark = 'Town',\n"
    "  conversations = { inProgress = 'Hurry', completed = 'Thanks' },\n"
    "  rewards = { { objectType = 'lootreward', itemName = 'Rope', amount = 50 },\n"
    "              { objectType = 'MoneyReward', amount = 7 },\n"
    "              { objectType = 'MoneyReward', amount = 9 } } }\n"
    "Bare = { objectType = 'ScriptedQuest', visibleName = 'Bare', description = '', sideQuest = false }\n"
    "Odd = { objectType = 'ScriptedQuest', visibleName = 'Odd', description = '', sideQuest = false,\n"
    "  rewards = { 5, { objectType = 'GoldReward', amount = 1 } } }\n";
} // namespace

// The three tables are loaded one after another from the same file. Each stage either clears the
// error log or follows a check that it is empty, so the message counts belong to the quest just
// loaded.
TEST_F(QuestTest, AQuestTableGivesItsTextsPlacesConversationsEventsAndAtMostTwoRewards)
{
    const std::wstring file = WriteFile("Quests.lua", FullQuest);
    // The giver is an argument of the call and not a key of the table. Bare is loaded below
    // without it and ends up with an empty giver name.
    quests->AddQuestFromFile(file, L"Full", L"Mira");
    Quest* full = quests->FindQuest(L"Full");
    ASSERT_NE(nullptr, full);
    EXPECT_EQ(L"ScriptedQuest", full->GetKindName());
    EXPECT_EQ(file, full->GetFileName());
    EXPECT_EQ(L"Mira", full->GetGiverName());
    EXPECT_EQ(L"The Way", full->GetVisibleName());
    EXPECT_EQ(L"Walk.", full->GetDescription());
    EXPECT_TRUE(full->IsSideQuest());
    EXPECT_FALSE(full->GetAutoMakeActive());
    EXPECT_EQ(IntVector2(3, 4), full->GetInProgressMapLocation());
    EXPECT_EQ(L"Dock", full->GetInProgressMapLandmark());
    EXPECT_EQ(IntVector2(5, 6), full->GetReadyToCompleteMapLocation());
    EXPECT_EQ(L"Town", full->GetReadyToCompleteMapLandmark());
    EXPECT_EQ(L"Hurry", full->GetInProgressConversation());
    EXPECT_EQ(L"Thanks", full->GetCompletedConversation());
    ASSERT_NE(nullptr, full->GetOnCompleteEvent());
    // The form of the key decides the kind of event: a plain string is Lua code to run, a chunk,
    // while a table with a script key names a file and can also carry runOnce.
    EXPECT_TRUE(full->GetOnCompleteEvent()->IsChunk());
    ASSERT_NE(nullptr, full->GetOnReadyToCompleteEvent());
    EXPECT_FALSE(full->GetOnReadyToCompleteEvent()->IsChunk());
    EXPECT_TRUE(full->GetOnReadyToCompleteEvent()->IsRunOnce());
    // The third reward is refused; reward names are compared without regard to case.
    ASSERT_EQ(2u, full->GetRewards().size());
    // The list holds base pointers in the order of the table, so the casts check both the type and
    // the position: the loot comes first, the first money reward second.
    const QuestRewardLoot* loot = dynamic_cast<const QuestRewardLoot*>(full->GetRewards()[0]);
    ASSERT_NE(nullptr, loot);
    EXPECT_EQ(L"Rope", loot->GetItemName());
    EXPECT_EQ(50, loot->GetAmount());
    const QuestRewardMoney* money = dynamic_cast<const QuestRewardMoney*>(full->GetRewards()[1]);
    ASSERT_NE(nullptr, money);
    EXPECT_EQ(7, money->GetAmount());
    EXPECT_EQ(1, ErrorLogCountStartingWith("There are already 2 rewards set for quest Full")) << ReadErrorLog();
    // Together with the line above this shows that the refused reward was the only thing reported,
    // so the lower-case reward type was accepted without a message.
    EXPECT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();

    // Without the optional keys: no rewards, no conversations, no events, no places.
    ClearErrorLog();
    quests->AddQuestFromFile(file, L"Bare");
    Quest* bare = quests->FindQuest(L"Bare");
    ASSERT_NE(nullptr, bare);
    EXPECT_TRUE(bare->GetRewards().empty());
    EXPECT_TRUE(bare->GetInProgressConversation().empty());
    EXPECT_TRUE(bare->GetCompletedConversation().empty());
    EXPECT_EQ(nullptr, bare->GetOnCompleteEvent());
    EXPECT_EQ(nullptr, bare->GetOnReadyToCompleteEvent());
    EXPECT_TRUE(bare->GetAutoMakeActive());
    EXPECT_TRUE(bare->GetGiverName().empty());
    // A place that was never set reads as (-1, -1), so callers can tell it from a real map cell
    // such as (3, 4).
    EXPECT_EQ(IntVector2(-1, -1), bare->GetDestinationCoords());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // Bad reward entries are reported and skipped.
    quests->AddQuestFromFile(file, L"Odd");
    ASSERT_NE(nullptr, quests->FindQuest(L"Odd"));
    // Bad rewards do not cost the quest itself: it is added with an empty list. The number 5 gives
    // the first message below and GoldReward the second.
    EXPECT_TRUE(quests->FindQuest(L"Odd")->GetRewards().empty());
    EXPECT_EQ(1, ErrorLogCountStartingWith("Error getting rewards for quest Odd")) << ReadErrorLog();
    EXPECT_EQ(1, ErrorLogCountStartingWith("Unknown reward object type \"GoldReward\" in quest Odd")) << ReadErrorLog();

    // A table the file lacks, and a kind nobody registered.
    ClearErrorLog();
    quests->AddQuestFromFile(file, L"Missing");
    EXPECT_TRUE(ErrorLogHas("Cannot find quest Missing in quest file")) << ReadErrorLog();
    const std::wstring wish = WriteFile("Wish.lua", "Hunt = { objectType = 'WishQuest', visibleName = '', description = '',"
                                                    " sideQuest = false }\n");
    quests->AddQuestFromFile(wish, L"Hunt");
    // An unknown kind leaves nothing behind under its name, not even an empty quest.
    EXPECT_EQ(nullptr, quests->FindQuest(L"Hunt"));
    EXPECT_TRUE(ErrorLogHas("Blueprint for type: WishQuest not found")) << ReadErrorLog();
}

// The rule every kind applies to its goal: Completed is final, a met goal readies a quest in
// progress (running the ready event), a lost goal sends a ready quest back, and a quest not
// started is left to the manager.
TEST_F(QuestTest, TheStateMachineMovesOnlyBetweenInProgressAndReady)
{
    // The first two fields set the quest up; the last two are what one refresh must leave behind.
    struct Case
    {
        QuestState from;
        bool goal;
        QuestState to;
        bool readyEventRuns;
    };
    // Only two rows change the state. InProgress with the goal met moves forward and runs the
    // event; ReadyToComplete with the goal lost moves back and does not. A ready quest whose goal
    // is still met stays put without running the event, so repeated refreshes do not repeat it.
    const Case cases[] = {
        {QuestState_NotStarted, true, QuestState_NotStarted, false},
        {QuestState_InProgress, false, QuestState_InProgress, false},
        {QuestState_InProgress, true, QuestState_ReadyToComplete, true},
        {QuestState_ReadyToComplete, true, QuestState_ReadyToComplete, false},
        {QuestState_ReadyToComplete, false, QuestState_InProgress, false},
        {QuestState_Completed, false, QuestState_Completed, false},
        {QuestState_Completed, true, QuestState_Completed, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " goal " << c.goal);
        const std::wstring file = WriteFile("Goal.lua", "Goal = { objectType = 'GoalQuest', visibleName = '',"
                                                        " description = '', sideQuest = false,"
                                                        " onReadyToCompleteEventScript = 'ready = 1' }\n");
        // Declared before the accessors and the quest, so it is destroyed after them. The quest is
        // built straight from its table and never given to the manager, so nothing but the test
        // drives its state.
        ScriptSpace space;
        ScriptTableAccessor globals;
        ASSERT_TRUE(globals.InitFromFile(space, WideToUtf8(file)));
        ScriptTableAccessor table;
        ASSERT_TRUE(globals.GetTable("Goal", table));
        GoalQuest quest(table);
        // Puts the quest directly into the starting state. The row that starts ready and expects
        // no event also shows that setting the state does not run the ready event; only the
        // transition inside the refresh does.
        quest.SetState(c.from);
        quest.goalMet = c.goal;
        quest.RefreshState();
        EXPECT_EQ(c.to, quest.GetState());
        ASSERT_NE(nullptr, quest.GetOnReadyToCompleteEvent());
        EXPECT_EQ(c.readyEventRuns, quest.GetOnReadyToCompleteEvent()->HasRun());
    }
}

// Complete refreshes first: a quest whose goal is met completes in the same call; a forced
// completion completes any quest, a completed one paying again; otherwise the answer is
// whether the quest is completed. The scripted quest's goal is never met.
TEST_F(QuestTest, CompleteTakesReadyOrForcedQuestsAndPaysEachTime)
{
    // The paid field counts single rewards, not completions: each quest gets two rewards that
    // share one counter, so one payout makes 2.
    struct Case
    {
        bool scripted;
        QuestState from;
        bool goal;
        bool force;
        bool answer;
        QuestState to;
        int paid;
    };
    // The refresh comes before the decision. A ready quest whose goal is lost therefore drops back
    // to InProgress and answers false with nothing paid. An already completed quest answers true
    // without force but pays 0, and with force it pays its 2 again.
    const Case cases[] = {
        {false, QuestState_InProgress, false, false, false, QuestState_InProgress, 0},
        {false, QuestState_InProgress, true, false, true, QuestState_Completed, 2},
        {false, QuestState_ReadyToComplete, false, false, false, QuestState_InProgress, 0},
        {false, QuestState_ReadyToComplete, true, false, true, QuestState_Completed, 2},
        {false, QuestState_InProgress, false, true, true, QuestState_Completed, 2},
        {false, QuestState_NotStarted, false, true, true, QuestState_Completed, 2},
        {false, QuestState_Completed, true, false, true, QuestState_Completed, 0},
        {false, QuestState_Completed, false, true, true, QuestState_Completed, 2},
        {true, QuestState_InProgress, false, false, false, QuestState_InProgress, 0},
        {true, QuestState_ReadyToComplete, false, false, false, QuestState_InProgress, 0},
        {true, QuestState_InProgress, false, true, true, QuestState_Completed, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.scripted ? "scripted" : "goal") << " from " << c.from << " goal "
                                        << c.goal << " force " << c.force);
        // Every row uses the name Quest, and the manager refuses a second quest of a name, so the
        // one from the row before has to go first.
        quests->DeleteAllQuests();
        Quest* quest = nullptr;
        if (c.scripted)
        {
            quest = ENGINE_NEW ScriptedQuest();
            quest->SetName(L"Quest");
            quests->AddQuest(quest);
        }
        else
        {
            GoalQuest* goal = AddGoalQuest(L"Quest");
            goal->goalMet = c.goal;
            quest = goal;
        }
        ASSERT_NE(nullptr, quest);
        int paid = 0;
        quest->AddReward(ENGINE_NEW CountedReward(&paid));
        quest->AddReward(ENGINE_NEW CountedReward(&paid));
        // Must follow the adding, because a quest just added is in progress and the row's own
        // starting state has to replace that.
        quest->SetState(c.from);
        EXPECT_EQ(c.answer, quest->Complete(c.force));
        EXPECT_EQ(c.to, quest->GetState());
        EXPECT_EQ(c.paid, paid);
        // Progress here has no steps in between: the rows end either completed, at 1, or in
        // progress, at 0.
        EXPECT_FLOAT_EQ(quest->GetState() == QuestState_Completed ? 1.0f : 0.0f, quest->GetPercentProgress());
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Completing a quest or starting a section saves at once in play (the flow writes it at the
// end of the frame), sets the autosave timer five seconds short of the interval elsewhere,
// and does neither while a save is being taken over.
TEST_F(QuestTest, CompletingOrStartingASectionAsksForAnAutosaveOnlyInPlay)
{
    SaveManager::Create();
    SaveManager* saves = SaveManager::GetInstance();
    // A local object the manager only points to, so it is detached again before the test ends.
    FakeQuestGameLink link;
    quests->SetGameLink(&link);

    enum Action
    {
        CompleteQuest,
        StartSection,
        LoadSection,
    };
    struct Case
    {
        const char* what;
        Action action;
        bool inPlay;
        int autosaves;
        float timer;
    };
    // A marker value that no expected change produces. Finding it again after the action means
    // that the timer was not written.
    const float untouched = 123.0f;
    // With an interval of 600 seconds, five seconds short gives 595. Each row expects at most one
    // effect, an autosave or a changed timer, and the two loading rows expect neither.
    const Case cases[] = {
        {"complete in play", CompleteQuest, true, 1, untouched},
        {"complete from the menu", CompleteQuest, false, 0, 595.0f},
        {"section in play", StartSection, true, 1, untouched},
        {"section from the menu", StartSection, false, 0, 595.0f},
        {"section while loading in play", LoadSection, true, 0, untouched},
        {"section while loading from the menu", LoadSection, false, 0, untouched},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        link.inPlay = c.inPlay;
        link.autosaves = 0;
        // Counter and timer are reset for each row, otherwise the 595 left by one row would look
        // like a result of the next.
        saves->SetAutosaveTimer(untouched);
        quests->DeleteAllQuests();
        if (c.action == CompleteQuest)
        {
            GoalQuest* quest = AddGoalQuest(L"Quest");
            ASSERT_NE(nullptr, quest);
            // Forced, since the goal of this quest was never set as met.
            EXPECT_TRUE(quest->Complete(true));
        }
        else if (c.action == StartSection)
        {
            // The second row to come here starts the section that is already current, and the
            // timer is still set: asking again for the same section counts as a start.
            quests->StartNarrativeSection(L"Chapter1");
        }
        else
        {
            // Only the section name is filled in, which is enough to go through the loading path.
            // The name check below proves that the section really changed, so the missing autosave
            // is not just a call that did nothing.
            QuestManager::SavedState state;
            state.sectionName = L"Chapter2";
            quests->ApplySavedState(state);
            ASSERT_NE(nullptr, quests->GetCurrentNarrativeSection());
            EXPECT_EQ(L"Chapter2", quests->GetCurrentNarrativeSection()->GetName());
        }
        EXPECT_EQ(c.autosaves, link.autosaves);
        EXPECT_FLOAT_EQ(c.timer, saves->GetAutosaveTimer());
    }

    // The save taken for a new section holds that section, not the one before.
    std::string saved;
    link.inPlay = true;
    // Runs inside StartNarrativeSection and copies the manager's chunk at that moment. If the save
    // were asked for before the section is switched, the chunk would still name Chapter2 from the
    // last row.
    link.onAutosave = [&] { saved = Chunk(); };
    quests->StartNarrativeSection(L"Chapter3");
    MemoryInputArchive in(saved.data(), static_cast<int32_t>(saved.size()));
    // The chunk begins with its tag, and the section name is the first text after it, so the rest
    // need not be read.
    EXPECT_EQ(48, in.ReadInt32());
    std::wstring section;
    in.ReadWString(section);
    EXPECT_EQ(L"Chapter3", section);

    // Detached before the local link goes out of scope, so the manager is not left with a dangling
    // pointer.
    quests->SetGameLink(nullptr);
    SaveManager::Destroy();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The achievements of the side-quest givers and the tablets unlock with the quest that
// reaches their count, the quest being completed included.
TEST_F(QuestTest, TheQuestThatReachesAMilestoneUnlocksItsAchievement)
{
    AchievementEntry table[AchievementCount];
    AchievementManager::Create();
    // The game's achievement rules, as the program keeps them with the manager.
    GameAchievements rules;
    SteamManager::Create();
    SteamManager::GetInstance()->Init();
    const std::string record = AppFolder() + "Achievements.txt";

    struct Case
    {
        const char* what;
        const wchar_t* file;
        const wchar_t* kind;
        bool sideQuest;
        // The loop below makes one quest more than this number. With 3, Quest0 to Quest2 are
        // already completed and Quest3 is completed by the call under test, which makes four.
        int completed; // before the last one
        const char* unlocked;
    };
    // The rows test both sides of a limit, such as 7 and 8 tablets, and quests that must not
    // count: main quests in a giver's file, and scripted quests in the tablet file.
    const Case cases[] = {
        {"3 of the first giver", QuestManager::FirstGiverQuestFile, L"ScriptedQuest", true, 2, ""},
        {"4 of the first giver", QuestManager::FirstGiverQuestFile, L"ScriptedQuest", true, 3,
         "ACHIEVEMENT_ORSOLYAQUESTS"},
        {"4 main quests of the first giver's file", QuestManager::FirstGiverQuestFile, L"ScriptedQuest", false, 3, ""},
        {"5 of the second giver", QuestManager::SecondGiverQuestFile, L"ScriptedQuest", true, 4,
         "ACHIEVEMENT_HALVARDQUESTS"},
        {"7 tablets", QuestManager::TabletQuestFile, L"FetchQuest", false, 6, ""},
        {"8 tablets", QuestManager::TabletQuestFile, L"FetchQuest", false, 7, "ACHIEVEMENT_ALLTABLETS"},
        {"8 scripted quests of the temple", QuestManager::TabletQuestFile, L"ScriptedQuest", false, 7, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh copy of the game's table for each row, so that an entry unlocked in one row does
        // not count as unlocked in the next.
        std::memcpy(table, g_achievementTable, sizeof(table));
        AchievementManager::GetInstance()->SetEntries(table, AchievementCount);
        SteamManager::GetInstance()->Update(0.016f);
        quests->DeleteAllQuests();
        for (int i = 0; i <= c.completed; ++i)
        {
            GoalQuest* quest = AddGoalQuest(FormatWide(L"Quest%d", i).c_str());
            ASSERT_NE(nullptr, quest);
            // File, kind and side-quest flag are overwritten on plain goal quests. The milestones
            // are counted from these stored values and not from the C++ class, so no real fetch
            // quest is needed.
            quest->SetFileName(c.file);
            quest->SetKindName(c.kind);
            quest->SetSideQuest(c.sideQuest);
            // Setting the state directly skips the completion step, so the preparation unlocks
            // nothing and only the last quest can reach the milestone.
            if (i < c.completed)
                quest->SetState(QuestState_Completed);
        }
        const std::string before = TestSupport::ReadFileBytes(record);
        EXPECT_TRUE(quests->FindQuest(FormatWide(L"Quest%d", c.completed))->Complete(true));
        const std::string after = TestSupport::ReadFileBytes(record);
        // The service keeps what was set before: only what this completion added counts.
        if (std::string(c.unlocked).empty())
        {
            EXPECT_EQ(before, after);
        }
        else
        {
            // The record carries over from row to row, so an achievement can be expected by one
            // row only; a second row naming it would fail here.
            EXPECT_EQ(std::string::npos, before.find(c.unlocked));
            EXPECT_NE(std::string::npos, after.find(c.unlocked)) << after;
        }
    }

    // Taken down in reverse order of creation, with Shutdown matching the Init above before the
    // instance is destroyed.
    SteamManager::GetInstance()->Shutdown();
    SteamManager::Destroy();
    AchievementManager::Destroy();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
