// The merchant of clouds in the running program, over the east island where a new player
// meets it: it hangs where it was placed, and knocked away it flies back to that place and
// stays there.

#include "MenuProgramFixture.h"

#include "Box2D/PhysicsController.h"
#include "Game/AI/Creatures/MerchantOfCloudsAI.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"
#include "Game/States/MainGameState.h"
#include "Game/World/AreaTransitions.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"

#include <algorithm>
#include <cmath>

namespace
{
class MerchantOfCloudsPlayTest : public NewGamePlayTest
{
protected:
    // Onto the east island, the player made unhurtable, then two seconds to settle.
    void EnterTheEastIsland()
    {
        WorldMap* map = world->GetWorldMap();
        ASSERT_NE(nullptr, map);
        const AreaCoords east = map->GetLandmarkCoords(L"EastIsland");
        Frames(60);
        world->StartAreaTransition(player, AreaTransition_ToCoords, false, east.x, east.y);
        ASSERT_TRUE(RunUntil([&] { return InPlay() && map->GetCurrentCoords() == east; }, 600));
        player = play->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
        player->SetInvulnerable(true);
        Frames(96);
    }

    OnGroundCreature* FindMerchant() const
    {
        for (const auto& entry : world->GetObjects())
            if (auto* creature = dynamic_cast<OnGroundCreature*>(entry.second))
                if (!creature->IsDestroyed() && dynamic_cast<MerchantOfCloudsAI*>(creature->GetAI()))
                    return creature;
        return nullptr;
    }
};
} // namespace

TEST_F(MerchantOfCloudsPlayTest, HangsWhereItWasPlacedAndFliesBackWhenKnockedAway)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheEastIsland());
    OnGroundCreature* merchant = FindMerchant();
    ASSERT_NE(nullptr, merchant) << "the east island has a merchant of clouds";
    auto* ai = dynamic_cast<MerchantOfCloudsAI*>(merchant->GetAI());
    ASSERT_NE(nullptr, ai);
    EXPECT_EQ(ai->GetState(), MerchantOfCloudsAI::HoldPosition);
    ASSERT_TRUE(ai->HasHome());
    const Vector3 home = ai->GetHome();
    // Where the island's list puts it, in the sky.
    EXPECT_NEAR(home.x, -20.0f, 0.5f);
    EXPECT_NEAR(home.y, 14.0f, 0.5f);
    EXPECT_LT((merchant->GetPosition() - home).Length(), 0.5f);

    // A blast throws it up and to the side; it flies back and settles at home.
    merchant->SetPosition(home + Vector3(4.0f, 2.0f, 0.0f));
    merchant->GetController()->SetLinearVelocity(Vector3(3.0f, 1.0f, 0.0f));
    float nearest = 1000.0f;
    for (int i = 0; i < 48 * 8; ++i)
    {
        Frame();
        nearest = std::min(nearest, (merchant->GetPosition() - home).Length());
    }
    EXPECT_LT(nearest, 0.5f);
    // Settled: two seconds later it is still close by.
    float farthest = 0.0f;
    for (int i = 0; i < 96; ++i)
    {
        Frame();
        farthest = std::max(farthest, (merchant->GetPosition() - home).Length());
    }
    EXPECT_LT(farthest, 1.0f);
    EXPECT_EQ(ai->GetState(), MerchantOfCloudsAI::HoldPosition);
}
