// The east island's old camp in the running program: its two bandits, driven by the
// behaviour their file names, see the player arrive on the hill east of the ruin, close in,
// fire at him and hurt him.

#include "MenuProgramFixture.h"

#include "Game/AI/Characters/RandomMoveEnemyAI.h"
#include "Game/AI/SimpleAIController.h"
#include "Game/GameObject/Character/NonPlayerCharacter.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "Lua/GlobalScriptSpace.h"

#include <vector>

namespace
{
class BanditCampPlayTest : public NewGamePlayTest
{
protected:
    void SetUp() override
    {
        NewGamePlayTest::SetUp();
        if (HasFatalFailure())
            return;
        Frames(10);
        WorldMap* map = world->GetWorldMap();
        ASSERT_NE(nullptr, map);
        const AreaCoords east = map->GetLandmarkCoords(L"EastIsland");
        ASSERT_EQ(0, GlobalScriptSpace::GetInstance()->RunString("TeleportToLandmark('EastIsland')"));
        ASSERT_TRUE(RunUntil([&] { return InPlay() && world->GetWorldMap()->GetCurrentCoords() == east; }, 600));
        Frames(30);
        player = play->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
    }

    std::vector<RandomMoveEnemyAI*> Bandits() const
    {
        std::vector<RandomMoveEnemyAI*> found;
        for (const auto& entry : world->GetObjects())
        {
            auto* person = dynamic_cast<NonPlayerCharacter*>(entry.second);
            if (!person || person->IsDestroyed() || person->GetNameString() != L"Bandit")
                continue;
            auto* controller = dynamic_cast<SimpleAIController*>(person->GetController());
            if (auto* ai = controller ? dynamic_cast<RandomMoveEnemyAI*>(controller->GetAI()) : nullptr)
                found.push_back(ai);
        }
        return found;
    }
};
} // namespace

TEST_F(BanditCampPlayTest, TheCampsBanditsSeeThePlayerArriveCloseInAndShootHim)
{
    // The player arrives on the hill east of the ruin, within the bandits' sight.
    ASSERT_EQ(2u, Bandits().size()) << ReadErrorLog();
    const float health = player->GetHealth();
    ASSERT_TRUE(RunUntil(
        [&] {
            for (RandomMoveEnemyAI* bandit : Bandits())
                if (bandit->GetState() == EnemyState_Attack)
                    return true;
            return false;
        },
        600))
        << "a bandit attacks";
    EXPECT_TRUE(RunUntil([&] { return player->GetHealth() < health; }, 1200)) << "the player is hit";
}
