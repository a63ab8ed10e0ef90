// The proving ground's hanging mantises in the running program: both hang on threads stuck
// to the high steel beam, and the one the player walks under drops on the player, bites and
// crawls after them; killed, it leaves the world. Nothing else in the range kills them
// before the player comes: the crewed raider's deckhands shoot whatever hostile creature
// they see, and the mantises are hostile to every side.

#include "MenuProgramFixture.h"

#include "Game/AI/Creatures/HangingCreatureAI.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Character/CrewCharacter.h"
#include "Game/GameObject/Creatures/HangingCreature.h"
#include "Game/GameObject/Pickups/PickupObject.h"
#include "Game/GameObject/Ship/Airship.h"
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
    // Walks west into the proving ground, lets go of the key and finds its two mantises.
    void ArriveAtTheRange(std::vector<HangingCreature*>& lurkers)
    {
        ASSERT_TRUE(WalkWestIntoTheProvingGround());
        ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", false));
        player = play->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
        lurkers = Lurkers();
        ASSERT_EQ(lurkers.size(), 2u);
    }
    // The range's crewed ship (the raider), or null.
    Airship* Raider() const
    {
        for (BlockGridObject* grid : world->GetAirships())
            if (Airship* ship = dynamic_cast<Airship*>(grid))
                if (!ship->IsPlayerActiveShip() && ship->GetCrew().GetComplement() > 0)
                    return ship;
        return nullptr;
    }
};
} // namespace

TEST_F(HangingMantisPlayTest, TwoHangUnderTheBeamAndTheOneThePlayerWalksUnderDropsAndBites)
{
    std::vector<HangingCreature*> lurkers;
    ASSERT_NO_FATAL_FAILURE(ArriveAtTheRange(lurkers));

    // They spun their threads up to the beam as the area came in, and hang there.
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

// The player arrives at the range's east end and stands there for a minute of play: both
// mantises still hang by threads stuck under the high steel beam (its underside at y = 10,
// from x = 20 to 45), alive, and the raider keeps its three deckhands. The guns and the
// spare hook laid out under the raider lie in the gap between the iron and the steel walls
// (x = 28 to 32; on the ground or on the table there), not inside a wall.
TEST_F(HangingMantisPlayTest, AMinuteAfterThePlayerArrivesBothStillHangUnderTheBeamBesideTheCrewedRaider)
{
    std::vector<HangingCreature*> lurkers;
    ASSERT_NO_FATAL_FAILURE(ArriveAtTheRange(lurkers));
    std::vector<GameObjectId> ids;
    for (HangingCreature* lurker : lurkers)
        ids.push_back(lurker->GetId());
    Airship* raider = Raider();
    ASSERT_NE(nullptr, raider);
    ASSERT_EQ(3u, raider->GetCrew().GetMembers().size());
    Frames(10);
    const Vector3 arrival = player->GetPosition();

    Frames(60 * 48);

    EXPECT_NEAR(arrival.x, player->GetPosition().x, 2.0f) << "the player stood at the arrival";
    EXPECT_FALSE(player->IsDyingOrDead());
    for (size_t i = 0; i < ids.size(); ++i)
    {
        HangingCreature* lurker = lurkers[i];
        ASSERT_TRUE(world->IsObjectAlive(ids[i], lurker)) << "mantis " << i;
        EXPECT_FALSE(lurker->IsDead()) << "mantis " << i;
        EXPECT_EQ(lurker->GetWebState(), WebState_Hanging) << "mantis " << i;
        EXPECT_EQ(lurker->GetAI()->GetState(), HangingAIState_Hanging) << "mantis " << i;
        const WebStrand& web = lurker->GetWeb();
        ASSERT_GE(web.GetNodeCount(), 2);
        const Vector3 tip = web.GetNode(web.GetNodeCount() - 1)->position;
        EXPECT_NEAR(10.0f, tip.y, 0.3f) << "mantis " << i << ": the thread holds the beam's underside";
        EXPECT_GT(tip.x, 20.0f);
        EXPECT_LT(tip.x, 45.0f);
        EXPECT_LT(lurker->GetPosition().y, tip.y);
    }
    ASSERT_EQ(raider, Raider());
    const Vector<CrewCharacter*> crew = raider->GetCrew().GetMembers();
    EXPECT_EQ(3u, crew.size());
    for (CrewCharacter* member : crew)
        EXPECT_FALSE(member->IsDyingOrDead());
    EXPECT_FLOAT_EQ(3.0f, raider->GetDangerLevel());

    int inTheGap = 0;
    for (const auto& entry : world->GetObjects())
        if (auto* pickup = dynamic_cast<PickupObject*>(entry.second))
        {
            const Vector3 at = pickup->GetPosition();
            if (at.x > 26.0f && at.x < 32.0f && at.y < 0.0f)
            {
                EXPECT_GT(at.x, 28.0f) << WideToUtf8(pickup->GetDisplayName()) << " inside the iron wall";
                ++inTheGap;
            }
        }
    EXPECT_EQ(3, inTheGap);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
