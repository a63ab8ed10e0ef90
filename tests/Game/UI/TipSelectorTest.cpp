// Choosing a loading-screen tip for the player's place in the story.

#include "TestSupport.h"

#include "Core/Math/Random.h"
#include "Core/WideFormat.h"
#include "Game/Quest/NarrativeSection.h"
#include "Game/Quest/QuestManager.h"
#include "Game/UI/TipSelector.h"
#include "Lua/GlobalScriptConfig.h"

#include <set>
#include <string>

namespace
{
// The order of the sections matters, since each tip choice in these tests names a first and a last
// section and applies to what lies between them. 'Epilogue' is left out on purpose: one test uses
// it as an unknown name.
const char* const Timeline =
    "NarrativeTimeline = {\n"
    "  { name = 'Default', shouldRestartToTown = true, allowFallingOutOfArea = true, isInTutorial = true },\n"
    "  { name = 'Chapter1', shouldRestartToTown = true, allowFallingOutOfArea = true, isInTutorial = false },\n"
    "  { name = 'Chapter2', shouldRestartToTown = true, allowFallingOutOfArea = true, isInTutorial = false },\n"
    "  { name = 'Chapter3', shouldRestartToTown = true, allowFallingOutOfArea = true, isInTutorial = false },\n"
    "}\n";

// SelectTip takes no argument, so these tests change its answer by starting a section on the
// shared quest manager. The manager keeps that section until another is started, across every
// selector in a test.
class TipSelectorTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        GlobalScriptConfig::Create();
        QuestManager::Create();
        quests = QuestManager::GetInstance();
        quests->LoadNarrativeTimeline(Write("Timeline.lua", Timeline).c_str());
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // timeline that was only partly read.
        ASSERT_EQ(4u, quests->GetNarrativeSections().size());
    }
    void TearDown() override
    {
        // Goes down in the reverse order of SetUp, with the base fixture last.
        QuestManager::Destroy();
        GlobalScriptConfig::Destroy();
        SingletonTest::TearDown();
    }
    // Writing the same name again replaces the file, which lets a loop reuse one name for each
    // case. The path comes back by value, so a c_str() taken from the call lasts only to the end
    // of the full expression, long enough for the Load around it.
    std::wstring Write(const std::string& name, const std::string& text)
    {
        const std::string path = TempRoot() + "/" + name;
        TestSupport::WriteFileBytes(path, text);
        return NarrowToWide(path);
    }

    QuestManager* quests = nullptr;
};
} // namespace

TEST_F(TipSelectorTest, TheFirstChoiceAroundTheCurrentSectionGivesTheTip)
{
    TipSelector tips;
    tips.Load(Write("Tips.lua",
                    "TimelineTipChoices = {\n"
                    // names a section the timeline lacks: never applies
                    "  { minNarrativeSection = 'Default', maxNarrativeSection = 'Epilogue', tipList = { 'lost' } },\n"
                    "  { minNarrativeSection = 'Default', maxNarrativeSection = 'Chapter1', tipList = { 'early' } },\n"
                    "  { minNarrativeSection = 'Chapter1', maxNarrativeSection = 'Chapter2', tipList = { 'later' } },\n"
                    "  { minNarrativeSection = 'Chapter2', maxNarrativeSection = 'Chapter2', tipList = { } },\n"
                    "  { minNarrativeSection = 'Chapter2', maxNarrativeSection = 'Chapter3', tipList = { 'late' } },\n"
                    "}\n")
                  .c_str());
    // The choice with the unknown section and the one with the empty list are both kept and
    // neither logs an error; they matter only when a tip is chosen.
    ASSERT_EQ(5u, tips.GetChoices().size());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    struct Case
    {
        const wchar_t* section; // null: no section started
        const wchar_t* tip;
    };
    // The row without a section has to come first, because nothing in the loop returns the manager
    // to having no section.
    const Case cases[] = {
        {nullptr, L""},          // before any section: outside every choice
        {L"Default", L"early"},
        {L"Chapter1", L"early"}, // the first match wins though the next also matches
        {L"Chapter2", L"later"},
        {L"Chapter3", L"late"},  // the empty list covers Chapter2 only
    };
    for (const Case& c : cases)
    {
        if (c.section)
            quests->StartNarrativeSection(c.section);
        EXPECT_EQ(c.tip, tips.SelectTip()) << (c.section ? WideToUtf8(c.section) : "(none)");
    }

    // A matching choice with an empty list ends the search with the empty tip, even though
    // a later choice matches too.
    TipSelector stopping;
    stopping.Load(Write("Stopping.lua",
                        "TimelineTipChoices = {\n"
                        "  { minNarrativeSection = 'Chapter3', maxNarrativeSection = 'Chapter3', tipList = { } },\n"
                        "  { minNarrativeSection = 'Default', maxNarrativeSection = 'Chapter3', tipList = { 'any' } },\n"
                        "}\n")
                      .c_str());
    // Chapter3 is still current from the last row above, so the first choice matches and its empty
    // list decides.
    EXPECT_EQ(L"", stopping.SelectTip());
    // Going back to Chapter2 leaves the first choice's range, and the second, Default to Chapter3,
    // answers.
    quests->StartNarrativeSection(L"Chapter2");
    EXPECT_EQ(L"any", stopping.SelectTip());
}

TEST_F(TipSelectorTest, TipsOfAChoiceAreEquallyLikely)
{
    TipSelector tips;
    tips.Load(Write("Tips.lua", "TimelineTipChoices = { { minNarrativeSection = 'Default', maxNarrativeSection = "
                                "'Chapter3', tipList = { 'a', 'b', 'c', 'd' } } }\n")
                  .c_str());
    quests->StartNarrativeSection(L"Chapter1");
    // A fixed seed repeats the same draws on each run. With 4000 draws over four tips the mean is
    // 1000 and the standard deviation about 27, so the margin of 120 is more than four deviations.
    RandomSeed(7);
    int counts[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4000; ++i)
    {
        const std::wstring tip = tips.SelectTip();
        ASSERT_EQ(1u, tip.size());
        // Has to be fatal: the letter becomes an index into counts on the next line, 'a' giving 0
        // and 'd' giving 3.
        ASSERT_TRUE(tip[0] >= L'a' && tip[0] <= L'd') << WideToUtf8(tip);
        ++counts[tip[0] - L'a'];
    }
    for (int count : counts)
        EXPECT_NEAR(1000, count, 120);
}

TEST_F(TipSelectorTest, BrokenTipFilesAreReportedAndKeepWhatWasRead)
{
    struct Case
    {
        const char* text; // null: no file
        const char* message;
        size_t choices;
    };
    // The last column tells whether reading went on after the error. The stray 'text' is skipped
    // and the table after it kept, giving 1; a choice lacking its tip list or a section name still
    // counts as a choice.
    const Case cases[] = {
        {nullptr, "Error loading narrative tips File", 0},
        {"tips = { 'old' }", "Error loading narrative timeline", 0},
        {"TimelineTipChoices = { 'text', { minNarrativeSection = 'Default', maxNarrativeSection = 'Chapter1',"
         " tipList = { 'kept' } } }",
         "Error loading narrative section", 1},
        {"TimelineTipChoices = { { minNarrativeSection = 'Default', maxNarrativeSection = 'Chapter1' } }",
         "Error loading tip list", 1},
        // Both section names are required; a missing one keeps its default.
        {"TimelineTipChoices = { { minNarrativeSection = 'Default', tipList = { 'to the end' } } }",
         "Error getting string", 1},
    };
    for (const Case& c : cases)
    {
        // The log is emptied and the selector made anew for each row, so the counts below belong
        // to that row alone.
        ClearErrorLog();
        TipSelector tips;
        if (c.text)
            tips.Load(Write("Broken.lua", c.text).c_str());
        else
            tips.Load((NarrowToWide(TempRoot()) + L"/Missing.lua").c_str());
        EXPECT_EQ(1, ErrorLogCountStartingWith(c.message)) << c.message << "\n" << ReadErrorLog();
        EXPECT_EQ(c.choices, tips.GetChoices().size()) << c.message;
    }
}

// Built on the base fixture, because TipSelectorTest would put its own four-section timeline in
// place of the shipped one.
TEST_F(SingletonTest, ShippedTipsCoverEverySectionOfTheShippedStory)
{
    GlobalScriptConfig::Create();
    QuestManager::Create();
    QuestManager* quests = QuestManager::GetInstance();
    quests->RegisterQuestTypes();
    TipSelector tips;
    tips.Load();
    EXPECT_FALSE(tips.GetChoices().empty());
    ASSERT_FALSE(quests->GetNarrativeSections().empty());
    for (size_t i = 0; i < quests->GetNarrativeSections().size(); ++i)
    {
        const std::wstring name = quests->GetNarrativeSections()[i]->GetName();
        quests->StartNarrativeSection(name);
        // An empty tip here means either that no choice covers the section or that the first one
        // covering it has an empty list.
        EXPECT_NE(L"", tips.SelectTip()) << WideToUtf8(name);
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    QuestManager::Destroy();
    GlobalScriptConfig::Destroy();
}
