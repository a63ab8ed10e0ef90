// The wild creatures in the running program, in the generated area east of the east island:
// the basilisks placed there sleep out of view and wake within a second of coming into it,
// turn on the player with a howl, chase and spit fireballs; a hit flashes one, and a killed
// one tips over, drops its loot and is gone a little later. The proving ground's helmet,
// worn, makes them tameable.

#include "MenuProgramFixture.h"

#include "Box2D/Box2DManager.h"
#include "Box2D/PhysicsController.h"
#include "Game/AI/Creatures/BasiliskAI.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"
#include "Game/GameObject/Pickups/PickupObject.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/States/MainGameState.h"
#include "Game/World/AreaTransitions.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
class GroundCreaturePlayTest : public NewGamePlayTest
{
protected:
    // Into the generated area east of the east island (its spawn point), the player made
    // unhurtable; then five seconds for the placed creatures to land and settle.
    void EnterTheWildArea()
    {
        WorldMap* map = world->GetWorldMap();
        ASSERT_NE(nullptr, map);
        const AreaCoords east = map->GetLandmarkCoords(L"EastIsland");
        Frames(60);
        world->StartAreaTransition(player, AreaTransition_ToCoords, false, east.x + 1, east.y);
        ASSERT_TRUE(RunUntil(
            [&] { return InPlay() && map->GetCurrentCoords().x == east.x + 1 && map->GetCurrentCoords().y == east.y; },
            600));
        player = play->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
        player->SetInvulnerable(true);
        Frames(240);
    }

    // The live creatures of that kind: the generator names what it places by its file.
    std::vector<OnGroundCreature*> Creatures(const std::wstring& kind) const
    {
        const std::wstring file = L"../Data/Objects/Creatures/" + kind + L".lua";
        std::vector<OnGroundCreature*> found;
        for (const auto& entry : world->GetObjects())
            if (auto* creature = dynamic_cast<OnGroundCreature*>(entry.second))
                if (!creature->IsDestroyed() && (creature->GetNameString() == kind || creature->GetNameString() == file))
                    found.push_back(creature);
        return found;
    }

    static BasiliskAI* AIOf(const OnGroundCreature* creature)
    {
        return creature ? dynamic_cast<BasiliskAI*>(creature->GetAI()) : nullptr;
    }

    int ShotsOf(const GameObject* shooter) const
    {
        int count = 0;
        for (const auto& entry : world->GetObjects())
            if (const auto* shot = dynamic_cast<const Projectile*>(entry.second))
                if (!shot->IsDestroyed() && shot->GetOwnerId() == shooter->GetId())
                    ++count;
        return count;
    }

    int PickupsNear(const Vector3& place, float radius) const
    {
        int count = 0;
        for (const auto& entry : world->GetObjects())
            if (const auto* pickup = dynamic_cast<const PickupObject*>(entry.second))
                if (!pickup->IsDestroyed() && (pickup->GetPosition() - place).Length() < radius)
                    ++count;
        return count;
    }

    // Open ground under x at about the height of the creature's feet, with nothing between
    // the creature at `from` and a player standing there: where the player can stand.
    static bool GroundInSight(const Vector3& from, float x, Vector3& standing)
    {
        Box2DManager* physics = Box2DManager::GetInstance();
        ClosestObjectRayCastCallback down;
        physics->RayCast(Vector2(x, from.y + 1.5f), Vector2(x, from.y - 2.5f), &down, 17, false);
        // Ground is a grid's: another creature asleep there is no ground to stand on.
        if (!down.hitFixture || down.hitPoint.y > from.y ||
            !dynamic_cast<BlockGridObject*>(PhysicalObject::GetObjectOfFixture(down.hitFixture)))
            return false;
        standing = Vector3(x, down.hitPoint.y + 1.6f, 0.0f);
        ClosestObjectRayCastCallback across;
        physics->RayCast(Vector2(from.x, from.y), Vector2(x, standing.y), &across, 17, false);
        return across.hitFixture == nullptr ||
               dynamic_cast<OnGroundCreature*>(PhysicalObject::GetObjectOfFixture(across.hitFixture)) != nullptr;
    }

    // A basilisk asleep on the ground with open ground in its sight 7 to 10 units to one side
    // of it, and that place; null when there is none.
    OnGroundCreature* SleepingBasiliskWithRoomBeside(Vector3& place) const
    {
        for (OnGroundCreature* basilisk : Creatures(L"Basilisk"))
        {
            BasiliskAI* ai = AIOf(basilisk);
            if (!ai || ai->GetState() != BasiliskAI::Dormant || !basilisk->IsGrounded())
                continue;
            const Vector3 at = basilisk->GetPosition();
            for (float dx : {-8.0f, 8.0f, -10.0f, 10.0f, -7.0f, 7.0f})
                if (GroundInSight(at, at.x + dx, place))
                    return basilisk;
        }
        return nullptr;
    }
};
} // namespace

TEST_F(GroundCreaturePlayTest, BasilisksWakeInViewHowlChaseAndFireAndAKilledOneDropsItsLootAndGoes)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheWildArea());
    const std::vector<OnGroundCreature*> basilisks = Creatures(L"Basilisk");
    ASSERT_FALSE(basilisks.empty()) << "the wild islands have basilisks";
    // Those out of view have settled into sleep and stand still.
    int sleeping = 0;
    for (OnGroundCreature* basilisk : basilisks)
    {
        if (basilisk->IsInView() || !AIOf(basilisk))
            continue;
        if (AIOf(basilisk)->GetState() == BasiliskAI::Dormant && basilisk->IsGrounded())
        {
            ++sleeping;
            EXPECT_LT(std::fabs(basilisk->GetController()->GetLinearVelocity().x), 0.5f);
        }
    }
    EXPECT_GT(sleeping, 0);

    // The proving ground's helmet, worn, lets the player tame them.
    EXPECT_FALSE(basilisks[0]->CanBeTamedBy(player->GetBeastTamingLevel()));
    InventoryItem* helmet = world->GetItemFactory()->CreateItem(L"BeastMasterHelmet", 1);
    ASSERT_NE(nullptr, helmet);
    player->GetInventory()->AddItem(helmet);
    player->GetInventory()->EquipItem(player->GetInventory()->FindItem(L"BeastMasterHelmet"));
    Frame();
    EXPECT_EQ(SmallToMediumBeastTaming, player->GetBeastTamingLevel());
    EXPECT_TRUE(basilisks[0]->CanBeTamedBy(player->GetBeastTamingLevel()));

    // The player put beside a sleeping one: it wakes within a second of coming into view.
    Vector3 place;
    OnGroundCreature* basilisk = SleepingBasiliskWithRoomBeside(place);
    ASSERT_NE(nullptr, basilisk) << "a sleeping basilisk with ground beside it";
    BasiliskAI* ai = AIOf(basilisk);
    const GameObjectId id = basilisk->GetId();
    player->SetPosition(place);
    ASSERT_TRUE(RunUntil([&] { return basilisk->IsInView(); }, 120));
    int framesToWake = 0;
    while (ai->GetState() == BasiliskAI::Dormant && framesToWake < 120)
    {
        Frame();
        ++framesToWake;
    }
    EXPECT_LE(framesToWake, 48) << "frames from coming into view to waking";

    // It turns on the player with a howl and spits fireballs at them.
    ASSERT_TRUE(RunUntil([&] { return basilisk->IsAggressive(); }, 240))
        << "state " << ai->GetState() << " sees " << ai->CanSeeTarget(ai->GetMaxSightRange()) << " target "
        << (ai->GetTarget() != nullptr) << " basilisk " << basilisk->GetPosition().x << ", " << basilisk->GetPosition().y
        << " player " << player->GetPosition().x << ", " << player->GetPosition().y << " aim " << player->GetAimPoint().x
        << ", " << player->GetAimPoint().y << " move " << basilisk->GetState();
    EXPECT_TRUE(basilisk->HasHowled());
    ASSERT_TRUE(RunUntil([&] { return world->FindObjectById(id) == basilisk && ShotsOf(basilisk) > 0; }, 720))
        << "state " << ai->GetState();
    probe->savePath = TestSupport::BuildDir() + "/Testing/BasiliskFight.png"; // for people
    Frame();

    // A hit flashes it.
    DamageDesc shot;
    shot.attackType = AttackType_Projectile;
    shot.physicalDamage = 5.0f;
    HitInfo hit;
    const float before = basilisk->GetHealth();
    basilisk->ApplyDamage(shot, hit);
    EXPECT_LT(basilisk->GetHealth(), before);
    Frame();
    const Vector4 tint = basilisk->GetDamageFlasher().GetCurrentTint();
    EXPECT_FALSE(tint.x == 1.0f && tint.y == 1.0f && tint.z == 1.0f) << tint.x << " " << tint.y << " " << tint.z;

    // Killed, it tips over and drops its loot where it fell, then goes within three and a
    // half seconds (two dying, one fading).
    const Vector3 fell = basilisk->GetPosition();
    const int pickupsBefore = PickupsNear(fell, 4.0f);
    DamageDesc kill = shot;
    kill.physicalDamage = 10000.0f;
    basilisk->ApplyDamage(kill, hit);
    EXPECT_TRUE(basilisk->IsDying());
    Frame();
    EXPECT_GT(PickupsNear(fell, 4.0f), pickupsBefore);
    EXPECT_EQ(BasiliskAI::Dead, ai->GetState());
    float tipped = 0.0f;
    for (int i = 0; i < 48; ++i)
    {
        Frame();
        tipped = std::max(tipped, std::fabs(basilisk->GetController()->GetAngle()));
    }
    EXPECT_GT(tipped, 0.5f) << "it tips over";
    EXPECT_TRUE(RunUntil([&] { return world->FindObjectById(id) == nullptr; }, 168));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
