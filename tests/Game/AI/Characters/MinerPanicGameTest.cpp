// The east island's miners in the running program: they work their claim while the island
// is at rest and while its danger stays under their threshold, run about once the game
// director's total danger reaches it, as a fight with the bandits brings it to, and calm
// down again once it has fallen back and their running is over. The danger is the island's
// own, as the director sums it over the creatures there, with a weight added to it.

#include "../../UI/MenuProgramFixture.h"

#include "GameObjectTestSupport.h"

#include "Game/AI/Characters/AggregateAI.h"
#include "Game/AI/GameDirector/GameDirector.h"
#include "Game/AI/SimpleAIController.h"
#include "Game/GameObject/Character/NonPlayerCharacter.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// What the test adds to the island's danger: an object the director lists and always sees.
class DangerWeight : public TestObject
{
public:
    DangerWeight() : TestObject(L"DangerWeight") {}
    float GetDangerLevel() const override { return danger; }
    bool IsInView() const override { return true; }
    // Nothing the player would keep: it is left out of the area's record.
    bool ShouldSerialize(bool) override { return false; }
    float danger = 0.0f;
};

class MinerPanicGameTest : public NewGamePlayTest
{
protected:
    void SetUp() override
    {
        SetUpAtLandmark(L"EastIsland");
        if (HasFatalFailure())
            return;
        player->SetInvulnerable(true);
        Frames(30);
        director = play->GetGameDirector();
        ASSERT_NE(nullptr, director);
    }

    // The miners of the island and their behaviours.
    std::vector<std::pair<NonPlayerCharacter*, AggregateAI*>> Miners() const
    {
        std::vector<std::pair<NonPlayerCharacter*, AggregateAI*>> found;
        for (const auto& entry : world->GetObjects())
        {
            auto* person = dynamic_cast<NonPlayerCharacter*>(entry.second);
            if (!person || person->IsDestroyed() || person->GetNameString() != L"Miner")
                continue;
            auto* controller = dynamic_cast<SimpleAIController*>(person->GetController());
            if (auto* ai = controller ? dynamic_cast<AggregateAI*>(controller->GetAI()) : nullptr)
                found.push_back({person, ai});
        }
        return found;
    }

    GameDirector* director = nullptr;
};
} // namespace

TEST_F(MinerPanicGameTest, TheMinersRunAboutWhileTheDangerIsAtTheirThresholdAndCalmDownAfter)
{
    const auto miners = Miners();
    ASSERT_EQ(2u, miners.size()) << ReadErrorLog();
    // The player stands between them on the hill: both are in view, their running is seen.
    player->SetPosition(Vector3(0.5f * (miners[0].first->GetPosition().x + miners[1].first->GetPosition().x),
                                miners[0].first->GetPosition().y + 1.0f, 0.0f));
    Frames(30);
    for (const auto& miner : miners)
    {
        EXPECT_TRUE(miner.first->IsInView());
        EXPECT_EQ(AggregateState_Idle, miner.second->GetState());
    }
    // The island at rest: the two bandits and the merchant of clouds idle, nothing come from
    // the director.
    const float rest = director->GetDangerLevel();
    ASSERT_FLOAT_EQ(2.5f, rest);

    DangerWeight* weight = ENGINE_NEW DangerWeight();
    ASSERT_NE(nullptr, weight);
    weight->Initialize(world->GetNextId(), world, nullptr, 0.0f);
    world->SetNextId(world->GetNextId() + 1);
    ASSERT_TRUE(world->AddObject(weight));
    director->AddDangerousObject(weight->GetId(), weight, true, world->GetWorldTime());

    struct Row
    {
        const char* what;
        float danger;
        AggregateState state;
    };
    // The readings the island gives in a fight, rising: each a creature's fighting danger in
    // place of its idle one (a bandit 1 -> 3, the merchant 0.5 -> 2).
    const Row rows[] = {
        {"at rest", 2.5f, AggregateState_Idle},
        {"one bandit left fighting, the other fallen", 3.5f, AggregateState_Idle},
        {"the merchant of clouds fighting", 4.0f, AggregateState_Panic},
        {"one bandit fighting", 4.5f, AggregateState_Panic},
        {"both bandits fighting", 6.5f, AggregateState_Panic},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        weight->danger = row.danger - rest;
        Frames(10);
        ASSERT_FLOAT_EQ(row.danger, director->GetDangerLevel()) << "the island's own danger moved";
        for (const auto& miner : miners)
            EXPECT_EQ(row.state, miner.second->GetState());
    }

    // Running about: both move, each far from where he was.
    std::vector<float> westmost, eastmost;
    for (const auto& miner : miners)
    {
        westmost.push_back(miner.first->GetPosition().x);
        eastmost.push_back(miner.first->GetPosition().x);
    }
    for (int frame = 0; frame < 240; ++frame)
    {
        Frame();
        for (size_t i = 0; i < miners.size(); ++i)
        {
            westmost[i] = std::min(westmost[i], miners[i].first->GetPosition().x);
            eastmost[i] = std::max(eastmost[i], miners[i].first->GetPosition().x);
            EXPECT_EQ(AggregateState_Panic, miners[i].second->GetState());
        }
    }
    for (size_t i = 0; i < miners.size(); ++i)
        EXPECT_GT(eastmost[i] - westmost[i], 2.0f) << "miner " << i;

    // Falling back to rest: each runs on until his running is over, then works again.
    weight->danger = 0.0f;
    Frame();
    for (const auto& miner : miners)
        EXPECT_TRUE(RunUntil([&] { return miner.second->GetState() == AggregateState_Idle; }, 5 * 48));
    EXPECT_FLOAT_EQ(rest, director->GetDangerLevel());
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}
