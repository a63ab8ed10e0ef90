// The achievement rules: every rule names an achievement of the program's table, and a
// rule applies to its event alone, by kind, name and detail.

#include "Engine/Steam/AchievementManager.h"
#include "Game/GameAchievements.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace
{
TEST(GameAchievementsTest, EveryRuleUnlocksAnAchievementOfTheTable)
{
    // GetRules fills count through its parameter. An empty rule list has to stop the test here,
    // since the loop below would then check nothing and still pass.
    int32_t count = 0;
    const GameAchievements::Rule* rules = GameAchievements::GetRules(count);
    ASSERT_GT(count, 0);
    for (int32_t i = 0; i < count; ++i)
    {
        bool found = false;
        // The names are compared by their characters, case included, so a rule whose spelling
        // differs from the table's in one letter counts as not found.
        for (const AchievementEntry& entry : g_achievementTable)
            found = found || std::wcscmp(entry.apiName, rules[i].achievement) == 0;
        EXPECT_TRUE(found) << "rule " << i;
        EXPECT_NE(GameplayEventType::Count, rules[i].event) << "rule " << i;
    }
}

TEST(GameAchievementsTest, ARuleAppliesByKindNameAndDetail)
{
    // The null before the achievement is the condition: this rule is decided by kind, name and
    // detail alone.
    const GameAchievements::Rule sausage = {GameplayEventType::Milestone, Milestones::MeleeKill, L"ClubSausage",
                                            nullptr, L"ACHIEVEMENT_SAUSAGE"};
    GameplayEvent event(GameplayEventType::Milestone, nullptr, Milestones::MeleeKill);
    event.detail = L"ClubSausage";
    EXPECT_TRUE(GameAchievements::Matches(sausage, event));
    // One letter longer than the rule's detail: a comparison by prefix would wrongly accept it.
    event.detail = L"ClubSausages";
    EXPECT_FALSE(GameAchievements::Matches(sausage, event));
    event.detail = nullptr;
    EXPECT_FALSE(GameAchievements::Matches(sausage, event)) << "a detail is wanted";
    // The matching detail is put back first, so that the kind alone can cause the refusal.
    event.detail = L"ClubSausage";
    event.type = GameplayEventType::ItemUsed;
    EXPECT_FALSE(GameAchievements::Matches(sausage, event));

    // A rule without a name takes any, and its condition decides.
    const GameAchievements::Rule any = {GameplayEventType::CreatureDied, nullptr, nullptr,
                                        [](const GameplayEvent& e) { return e.count == 2; }, L"ACHIEVEMENT_KILLKRAKEN"};
    // Kind fits and the name is free, so only the count, not yet 2, refuses it.
    GameplayEvent died(GameplayEventType::CreatureDied, nullptr, L"Kraken");
    EXPECT_FALSE(GameAchievements::Matches(any, died));
    died.count = 2;
    EXPECT_TRUE(GameAchievements::Matches(any, died));
}
} // namespace
