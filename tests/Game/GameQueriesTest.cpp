// The game's answers to the world's questions. The program registers them at start-up for
// its whole run; so does this test program, as it loads, so that every test sees the quests
// and the director through them as the game does.

#include "Game/GameQueries.h"

#include <gtest/gtest.h>

namespace
{
// The instance is a static that holds nothing: registering it allocates nothing.
const bool g_registered = (GameplayQueries::Register(&GameQueries::Instance()), true);

// Without a quest manager or a director the answers are those of a world without them.
TEST(GameQueriesTest, WithoutQuestsOrDirectorTheAnswersAreThoseOfNone)
{
    ASSERT_TRUE(g_registered);
    const GameplayQueries& queries = GameplayQueries::Get();
    ASSERT_EQ(&GameQueries::Instance(), &queries);
    EXPECT_FALSE(queries.HasQuests());
    EXPECT_FALSE(queries.IsNarrativeSectionBetween(L"Default", L"Default"));
    std::wstring landmark = L"untouched";
    bool allowFalling = true;
    EXPECT_FALSE(queries.GetAreaEdgeRule(landmark, allowFalling));
    std::wstring conversation;
    EXPECT_EQ(GameplayQueries::CharacterQuest::None, queries.FindCharacterQuest(nullptr, conversation));
    EXPECT_TRUE(queries.IsRadioScenarioOpen());

    // The world's own default gives the same answers.
    GameplayQueries::Register(nullptr);
    const GameplayQueries& none = GameplayQueries::Get();
    EXPECT_FALSE(none.HasQuests());
    EXPECT_FALSE(none.GetAreaEdgeRule(landmark, allowFalling));
    EXPECT_TRUE(none.IsRadioScenarioOpen());
    GameplayQueries::Register(&GameQueries::Instance());
}
} // namespace
