// The proving ground's hanging mantises in the running program: both hang on threads stuck
// to the high steel beam, and the one the player walks under drops on the player, bites and
// crawls after them; killed, it leaves the world.

#include "MenuProgramFixture.h"

#include "Game/AI/Creatures/HangingCreatureAI.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Creatures/HangingCreature.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"

#include <vector>

namespace
{
class HangingMantisPlayTest : public NewGamePlayTest
{
protected:
    std::vector<HangingCreature*> Lurkers() const
    {
        std::vector<HangingCreature*> found;
        for (const auto& entry : world->GetObjects())
            if (auto* lurker = dynamic_cast<HangingCreature*>(entry.second))
                if (!lurker->IsDestroyed())
                    found.push_back(lurker);
        return found;
    }
};
} // namespace

TEST_F(HangingMantisPlayTest, TwoHangUnderTheBeamAndTheOneThePlayerWalksUnderDropsAndBites)
{
    ASSERT_TRUE(WalkWestIntoTheProvingGround());
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", false));
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);

    // They spun their threads up to the beam as the area came in, and hang there.
    std::vector<HangingCreature*> lurkers = Lurkers();
    ASSERT_EQ(lurkers.size(), 2u);
    ASSERT_TRUE(RunUntil(
        [&] {
            for (HangingCreature* lurker : Lurkers())
                if (lurker->GetWebState() != WebState_Hanging)
                    return false;
            return true;
        },
        120));
    for (HangingCreature* lurker : lurkers)
    {
        const WebStrand& web = lurker->GetWeb();
        ASSERT_GE(web.GetNodeCount(), 2);
        const float tipY = web.GetNode(web.GetNodeCount() - 1)->position.y;
        EXPECT_GT(tipY, lurker->GetPosition().y);
        EXPECT_EQ(lurker->GetAI()->GetState(), HangingAIState_Hanging);
    }

    // The player walks in under the eastern one: it lets go, lands on or by the player
    // and bites.
    HangingCreature* lurker = lurkers[0]->GetPosition().x > lurkers[1]->GetPosition().x ? lurkers[0] : lurkers[1];
    const GameObjectId id = lurker->GetId();
    const float health = player->GetHealth();
    player->SetPosition(Vector3(lurker->GetPosition().x + 1.0f, player->GetPosition().y, 0.0f));
    ASSERT_TRUE(RunUntil([&] { return lurker->GetAI()->GetState() == HangingAIState_Chase; }, 240));
    EXPECT_EQ(lurker->GetWebState(), WebState_None);
    EXPECT_TRUE(RunUntil([&] { return player->GetHealth() < health; }, 600)) << "it bit the player";

    // Killed, it goes.
    DamageDesc kill;
    kill.attackType = AttackType_Melee;
    kill.physicalDamage = 1000.0f;
    lurker->ApplyDamage(kill, HitInfo());
    Frames(2);
    EXPECT_FALSE(world->IsObjectAlive(id, lurker));
    EXPECT_EQ(Lurkers().size(), 1u);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
