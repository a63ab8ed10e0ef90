// The wild creatures in the running program, in the generated area east of the east island:
// the basilisks placed there sleep out of view and wake within a second of coming into it,
// turn on the player with a howl, chase and spit fireballs; a hit flashes one, and a killed
// one tips over, drops its loot and is gone a little later. The proving ground's helmet,
// worn, makes them tameable, and a tamed one follows the mouse while hooked, carrying its
// rider, and stays tamed through a quicksave. Bats close in and bite, at most twice a second.

#include "MenuProgramFixture.h"

#include "Box2D/Box2DManager.h"
#include "Box2D/PhysicsController.h"
#include "Game/AI/Creatures/BasiliskAI.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"
#include "Game/GameObject/Pickups/PickupObject.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/Items/GrapplingHook/GrapplingHookItem.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/States/MainGameState.h"
#include "Game/World/AreaTransitions.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "UI/UILabel.h"
#include "UI/UIManager.h"
#include "UI/UIPage.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
class GroundCreaturePlayTest : public NewGamePlayTest
{
protected:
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
    // the creature and a player standing there (another creature in the way hides the player
    // from it as a rock does): where the player can stand in its sight.
    static bool GroundInSight(const OnGroundCreature* creature, float x, Vector3& standing)
    {
        const Vector3 from = creature->GetPosition();
        Box2DManager* physics = Box2DManager::GetInstance();
        ClosestObjectRayCastCallback down;
        physics->RayCast(Vector2(x, from.y + 1.5f), Vector2(x, from.y - 4.0f), &down, 17, false);
        // Ground is a grid's: another creature asleep there is no ground to stand on.
        if (!down.hitFixture || down.hitPoint.y > from.y ||
            !dynamic_cast<BlockGridObject*>(PhysicalObject::GetObjectOfFixture(down.hitFixture)))
            return false;
        standing = Vector3(x, down.hitPoint.y + 1.6f, 0.0f);
        ClosestObjectRayCastCallback across(creature->GetController());
        physics->RayCast(Vector2(from.x, from.y), Vector2(x, standing.y), &across, 17, false);
        return across.hitFixture == nullptr;
    }

    // Whether a basilisk can walk `length` units to that side (-1 or 1): no block stands in
    // the way of its fronts (a step up is jumped, not walked, and a steered one does not jump).
    static bool WalkableBeside(const OnGroundCreature* basilisk, float side, float length)
    {
        const Vector3 at = basilisk->GetPosition();
        ClosestObjectRayCastCallback across(basilisk->GetController());
        Box2DManager::GetInstance()->RayCast(Vector2(at.x + side * 0.5f, at.y - 0.4f),
                                             Vector2(at.x + side * (1.0f + length), at.y - 0.4f), &across, 17, false);
        return !across.hitFixture || !dynamic_cast<BlockGridObject*>(PhysicalObject::GetObjectOfFixture(across.hitFixture));
    }

    // What lies over the basilisk's back within a player's height and a little: a block (a
    // ruin's ceiling or an overhang, which would hold a player put there inside it or push
    // them off) or another creature (one asleep against it or lying on it, which they would
    // stand on instead); null when nothing does. A ray does not see a body it starts inside,
    // so a creature lying right on the back is found by its box.
    GameObject* OverTheBack(const OnGroundCreature* basilisk) const
    {
        const AABB body = basilisk->GetController()->GetBoundingBox();
        for (const float x : {body.min.x, body.GetCentre().x, body.max.x})
        {
            ClosestObjectRayCastCallback up(basilisk->GetController());
            Box2DManager::GetInstance()->RayCast(Vector2(x, body.max.y + 0.1f), Vector2(x, body.max.y + 4.5f), &up, 17,
                                                 false);
            if (up.hitFixture)
                return PhysicalObject::GetObjectOfFixture(up.hitFixture);
        }
        for (const auto& entry : world->GetObjects())
        {
            auto* creature = dynamic_cast<Creature*>(entry.second);
            PhysicsController* controller = creature ? creature->PhysicalObject::GetController() : nullptr;
            if (!controller || creature == basilisk || creature == player || creature->IsDestroyed())
                continue;
            const AABB box = controller->GetBoundingBox();
            if (box.max.x > body.min.x && box.min.x < body.max.x && box.max.y > body.max.y - 0.1f &&
                box.min.y < body.max.y + 4.5f)
                return creature;
        }
        return nullptr;
    }

    // Whether any grid has a solid block at that place.
    bool SolidAt(float x, float y) const
    {
        for (const auto& entry : world->GetObjects())
            if (const auto* grid = dynamic_cast<const BlockGridObject*>(entry.second))
            {
                IntVector2 cell;
                if (grid->GetCellCoords(Vector3(x, y, 0.0f), cell) &&
                    grid->GetBlockInstance(cell).IsSolid())
                    return true;
            }
        return false;
    }

    // How far a basilisk's ground reaches to that side (-1 or 1) of it, in whole units up to
    // `most`: the first column out from its body with no block from six units over its feet
    // to six under them is where a walk that way goes over a cliff (a woken basilisk walks on
    // over an edge: it jumps pits, not drops, and takes its rider with it).
    float FootingTowards(const OnGroundCreature* basilisk, float side, float most) const
    {
        const AABB body = basilisk->GetController()->GetBoundingBox();
        const float from = side > 0.0f ? body.max.x : body.min.x;
        for (float reach = 1.0f; reach <= most; reach += 1.0f)
        {
            bool footing = false;
            for (float dy = 6.0f; dy >= -6.0f && !footing; dy -= 0.5f)
                footing = SolidAt(from + side * reach, body.min.y + dy);
            if (!footing)
                return reach - 1.0f;
        }
        return most;
    }

    // A basilisk asleep on the ground with open ground in its sight 5 to 12 units to one side
    // of it, and that place; one with a free walk towards that side when there is one; null
    // when there is none.
    OnGroundCreature* SleepingBasiliskWithRoomBeside(Vector3& place) const
    {
        for (const bool needWalk : {true, false})
            for (OnGroundCreature* basilisk : Creatures(L"Basilisk"))
            {
                BasiliskAI* ai = AIOf(basilisk);
                if (!ai || ai->GetState() != BasiliskAI::Dormant || !basilisk->IsGrounded())
                    continue;
                const float x = basilisk->GetPosition().x;
                for (float dx : {-8.0f, 8.0f, -10.0f, 10.0f, -7.0f, 7.0f, -6.0f, 6.0f, -12.0f, 12.0f, -5.0f, 5.0f})
                    if ((!needWalk || WalkableBeside(basilisk, dx > 0.0f ? 1.0f : -1.0f, 1.0f)) &&
                        GroundInSight(basilisk, x + dx, place))
                        return basilisk;
            }
        return nullptr;
    }

    // The basilisk to tame: one asleep on the ground with no block over its back whose ground
    // reaches furthest both ways before a cliff (woken by its rider, it wanders for the five
    // seconds of the taming and would carry them over an edge); its footing, the lesser of
    // the two reaches, in `footing`. Null when none fits.
    OnGroundCreature* SleepingBasiliskOnTheWidestGround(float& footing) const
    {
        OnGroundCreature* best = nullptr;
        footing = -1.0f;
        for (OnGroundCreature* basilisk : Creatures(L"Basilisk"))
        {
            BasiliskAI* ai = AIOf(basilisk);
            if (!ai || ai->GetState() != BasiliskAI::Dormant || !basilisk->IsGrounded() ||
                dynamic_cast<BlockGridObject*>(OverTheBack(basilisk)))
                continue;
            const float reach = std::min(FootingTowards(basilisk, -1.0f, 40.0f), FootingTowards(basilisk, 1.0f, 40.0f));
            if (reach > footing)
            {
                best = basilisk;
                footing = reach;
            }
        }
        return best;
    }

    // The level open ground nearest to `near`: a row of `cells` solid blocks side by side in
    // a grid with nothing solid in the five cells over any of them (room for a basilisk and
    // its rider). Where a basilisk stands at its left end, with the row to its right, in
    // `standing`; false when no grid has one.
    bool LevelGroundNearest(const Vector3& near, int cells, Vector3& standing) const
    {
        float nearest = -1.0f;
        Box2DManager* physics = Box2DManager::GetInstance();
        for (const auto& entry : world->GetObjects())
        {
            const auto* grid = dynamic_cast<const BlockGridObject*>(entry.second);
            if (!grid)
                continue;
            const Vector3 body = grid->GetCollisionOffset();
            for (int y = 0; y + 5 < grid->GetHeight(); ++y)
            {
                int run = 0;
                for (int x = 0; x < grid->GetWidth(); ++x)
                {
                    bool open = grid->GetBlockInstance(IntVector2(x, y)).IsSolid();
                    for (int up = 1; up <= 5 && open; ++up)
                    {
                        const IntVector2 over(x, y + up);
                        const BlockInstance cell = grid->GetBlockInstance(over);
                        open = !cell.IsSolid() && !cell.IsPlatform() && !grid->GetPlaceableSlots().GetAt(over);
                    }
                    run = open ? run + 1 : 0;
                    if (run < cells)
                        continue;
                    const Vector3 first = grid->GetCellCentre(IntVector2(x - cells + 1, y)) + body;
                    const Vector3 spot(first.x + 1.0f, first.y + 0.5f + 0.8f, 0.0f);
                    const float distance = (spot - near).Length();
                    if (nearest >= 0.0f && distance >= nearest)
                        continue;
                    // What the cells say, as the bodies have it: ground under the spot and no
                    // block along the row at a basilisk's knee height.
                    ClosestObjectRayCastCallback down, across;
                    physics->RayCast(Vector2(spot.x, spot.y), Vector2(spot.x, spot.y - 1.5f), &down, 17, false);
                    physics->RayCast(Vector2(spot.x, spot.y - 0.5f),
                                     Vector2(spot.x + static_cast<float>(cells) - 2.0f, spot.y - 0.5f), &across, 17,
                                     false);
                    const bool blocked =
                        across.hitFixture &&
                        dynamic_cast<BlockGridObject*>(PhysicalObject::GetObjectOfFixture(across.hitFixture));
                    if (!down.hitFixture || down.hitPoint.y < spot.y - 1.0f || blocked)
                        continue;
                    nearest = distance;
                    standing = spot;
                }
            }
        }
        return nearest >= 0.0f;
    }
};

// The fight in either layout a new game's seed may put east of the east island.
class GroundCreatureLayoutPlayTest : public GroundCreaturePlayTest, public ::testing::WithParamInterface<const wchar_t*>
{
};
} // namespace

TEST_P(GroundCreatureLayoutPlayTest, BasilisksWakeInViewHowlChaseAndFireAndAKilledOneDropsItsLootAndGoes)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheWildArea(240, GetParam()));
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

INSTANTIATE_TEST_SUITE_P(WildLayouts, GroundCreatureLayoutPlayTest,
                         ::testing::Values(NewGamePlayTest::WildRocksLayout, NewGamePlayTest::WildGrassLayout),
                         [](const ::testing::TestParamInfo<const wchar_t*>& info)
                         { return info.index == 0 ? std::string("Rocks") : std::string("Grass"); });

// Taming as the player does it: the proving ground's helmet on, the grappling gun (key 5)
// hooked into a basilisk from its back, five seconds standing on it with the hook in it bring
// "Beast Tamed!"; then, hooked, it goes where the mouse points with the player on its back
// (and walks there where no step stands in its way: steered, it does not jump). A quicksave
// taken then loads the beast tamed, with its health and faction, its behaviour started afresh.
// In either layout; the basilisk is the one with the most ground around it.
TEST_P(GroundCreatureLayoutPlayTest, AHookedBasiliskStoodOnForFiveSecondsIsTamedAndGoesWhereTheMousePoints)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheWildArea(240, GetParam()));
    InventoryItem* helmet = world->GetItemFactory()->CreateItem(L"BeastMasterHelmet", 1);
    ASSERT_NE(nullptr, helmet);
    player->GetInventory()->AddItem(helmet);
    player->GetInventory()->EquipItem(player->GetInventory()->FindItem(L"BeastMasterHelmet"));
    Frame();
    ASSERT_EQ(SmallToMediumBeastTaming, player->GetBeastTamingLevel());

    float footing = 0.0f;
    OnGroundCreature* basilisk = SleepingBasiliskOnTheWidestGround(footing);
    ASSERT_NE(nullptr, basilisk) << "a sleeping basilisk with room above it";
    // Both layouts hold one with a dozen units of ground either way.
    ASSERT_GE(footing, 12.0f) << "ground either side of the basilisk at " << basilisk->GetPosition().x << ", "
                              << basilisk->GetPosition().y;
    // A creature asleep against its back or lying on it (a glider settles on one now and then,
    // a fallen mantis lands on one) would be stood on in its place: it is sent away.
    for (int i = 0; i < 4 && OverTheBack(basilisk); ++i)
    {
        world->DestroyObject(OverTheBack(basilisk));
        Frame();
    }
    ASSERT_EQ(nullptr, OverTheBack(basilisk)) << "nothing over its back";
    const GameObjectId id = basilisk->GetId();
    const AABB body = basilisk->GetController()->GetBoundingBox();
    player->SetPosition(Vector3(basilisk->GetPosition().x, body.max.y + 1.7f, 0.0f));
    ASSERT_TRUE(RunUntil([&] { return player->GetGroundObjectId() == id; }, 60)) << "the player stands on it";

    // The kit's grappling gun (key 5) in hand, its hook in the basilisk's back.
    Press("5");
    auto* hook = dynamic_cast<GrapplingHookItem*>(player->GetInventory()->FindItem(L"GrapplingGun"));
    ASSERT_NE(nullptr, hook);
    player->SetGrapplingHook(hook);
    hook->Latch(basilisk->GetController()->GetBoundingBox().GetCentre(), basilisk, id, player);
    Frame();
    ASSERT_TRUE(hook->IsLatched() && hook->GetLatchedObject() == basilisk) << "the hook is in the basilisk";

    // Five seconds on its back (the player put back on it should it throw them off).
    int frames = 0;
    while (!basilisk->IsTamed() && frames < 20 * 48)
    {
        if (player->GetGroundObjectId() != id && frames % 48 == 0)
            player->SetPosition(Vector3(basilisk->GetPosition().x,
                                        basilisk->GetController()->GetBoundingBox().max.y + 1.7f, 0.0f));
        Frame();
        ++frames;
    }
    ASSERT_TRUE(basilisk->IsTamed());
    EXPECT_GE(frames, 5 * 48 - 2);
    UIPage* information = ui->GetPage("../Data/UI/Pages/InformationPage.lua");
    ASSERT_NE(nullptr, information);
    UILabel* label = information->FindElementT<UILabel>(L"InformationLabel", true);
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(L"Beast Tamed!", label->GetText());
    Frames(5);
    EXPECT_EQ(BasiliskAI::Tamed, AIOf(basilisk)->GetState());

    // Hooked and ridden, it heads where the mouse points: first towards the side with room,
    // and walks there with the player on its back (a rider more than twice its weight, which
    // must not pin it to the ground); then the other way (where a wall may stand).
    const auto riding = [&]
    {
        const AABB beast = basilisk->GetController()->GetBoundingBox();
        const Vector3 at = player->GetPosition();
        return player->GetGroundObjectId() == id && at.x > beast.min.x - 0.5f && at.x < beast.max.x + 0.5f &&
               at.y > beast.max.y - 0.2f && at.y < beast.max.y + 2.0f;
    };
    const auto where = [&]
    {
        const AABB beast = basilisk->GetController()->GetBoundingBox();
        return "player at " + std::to_string(player->GetPosition().x) + ", " + std::to_string(player->GetPosition().y) +
               " on " + std::to_string(player->GetGroundObjectId() == id) + ", basilisk from " +
               std::to_string(beast.min.x) + ", " + std::to_string(beast.min.y) + " to " + std::to_string(beast.max.x) +
               ", " + std::to_string(beast.max.y);
    };
    // Steered, it walks where no step stands in its way. Where it was tamed it may stand in
    // a hollow between steps, which it cannot leave steered: it is put, rider and all, on the
    // level open ground nearest to it.
    float room = WalkableBeside(basilisk, 1.0f, 3.0f) ? 1.0f : -1.0f;
    if (!WalkableBeside(basilisk, room, 3.0f))
    {
        Vector3 standing;
        ASSERT_TRUE(LevelGroundNearest(basilisk->GetPosition(), 10, standing)) << "level ground in the area";
        // The rope would stretch across the way and break: the hook is let go (which puts the
        // gun's hook away) and set again.
        hook->ReleaseWithSound();
        basilisk->SetPosition(standing);
        room = 1.0f;
        Frame();
        ASSERT_TRUE(RunUntil([&] { return basilisk->IsGrounded(); }, 96)) << "it lands";
        player->SetPosition(Vector3(basilisk->GetPosition().x,
                                    basilisk->GetController()->GetBoundingBox().max.y + 1.7f, 0.0f));
        ASSERT_TRUE(RunUntil([&] { return player->GetGroundObjectId() == id; }, 60)) << "the player is back on it";
        ASSERT_TRUE(RunUntil([&] { return basilisk->IsInView(); }, 240)) << "it comes into view";
        Frames(48);
        player->SetGrapplingHook(hook);
        hook->Latch(basilisk->GetController()->GetBoundingBox().GetCentre(), basilisk, id, player);
        Frames(12);
        ASSERT_TRUE(hook->IsLatched() && hook->GetLatchedObject() == basilisk) << "the hook is in it again";
    }
    ASSERT_TRUE(WalkableBeside(basilisk, room, 1.0f))
        << "room to walk at " << basilisk->GetPosition().x << ", " << basilisk->GetPosition().y;
    for (const float side : {room, -room})
    {
        if (!riding())
        {
            player->SetPosition(Vector3(basilisk->GetPosition().x,
                                        basilisk->GetController()->GetBoundingBox().max.y + 1.7f, 0.0f));
            Frames(12);
        }
        ASSERT_TRUE(riding()) << "the player stands on it: " << where();
        AABB view;
        ASSERT_TRUE(GameView::GetViewRect(view));
        const Vector3 at = basilisk->GetPosition();
        MoveTo((at.x + side * 12.0f - view.GetCentre().x) / view.GetSize().x * Width,
               (at.y - view.GetCentre().y) / view.GetSize().y * Height);
        Frames(2);
        Vector3 mouse;
        ASSERT_TRUE(GameView::GetMouseWorldPosition(mouse));
        EXPECT_GT((mouse.x - at.x) * side, 6.0f);
        const float startX = basilisk->GetPosition().x;
        Frames(48);
        EXPECT_GT(basilisk->GetMoveDirection().x * side, 0.5f) << "side " << side;
        if (side == room)
        {
            // Some 5 units where the ground lets it; pinned to the ground by its rider it crept 0.2.
            EXPECT_GT((basilisk->GetPosition().x - startX) * side, 2.0f)
                << "moved " << basilisk->GetPosition().x - startX << " side " << side;
            EXPECT_TRUE(riding()) << "it carries its rider: " << where();
        }
    }

    // A quicksave now loads the beast tamed, with its health and faction; its behaviour
    // starts afresh (and finds it tamed).
    DamageDesc graze;
    graze.attackType = AttackType_Projectile;
    graze.physicalDamage = 3.0f;
    basilisk->ApplyDamage(graze, HitInfo());
    const float health = basilisk->GetHealth();
    const FactionType faction = basilisk->GetFaction().GetFactionId();
    Press("F5");
    ASSERT_NO_FATAL_FAILURE(LoadTheQuicksaveFromThePauseMenu());
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    std::vector<OnGroundCreature*> tamed;
    for (OnGroundCreature* creature : Creatures(L"Basilisk"))
        if (creature->IsTamed())
            tamed.push_back(creature);
    ASSERT_EQ(1u, tamed.size());
    EXPECT_NEAR(health, tamed[0]->GetHealth(), 0.5f);
    EXPECT_EQ(faction, tamed[0]->GetFaction().GetFactionId());
    ASSERT_NE(nullptr, AIOf(tamed[0]));
    Frames(2);
    EXPECT_EQ(BasiliskAI::Tamed, AIOf(tamed[0])->GetState());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The bats of the wild area: one woken near the player flies at them and bites, and its
// bites hurt at most twice a second.
TEST_F(GroundCreaturePlayTest, ABatClosesInAndBitesAtMostTwiceASecond)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheWildArea(240));
    const std::vector<OnGroundCreature*> bats = Creatures(L"Bat");
    ASSERT_FALSE(bats.empty()) << "the wild islands have bats";
    // The player in open air four units beside the first bat, held there (nothing to stand on).
    OnGroundCreature* bat = bats[0];
    const GameObjectId id = bat->GetId();
    player->SetInvulnerable(false);
    player->SetHealth(player->GetMaxHealth());
    const Vector3 spot = bat->GetPosition() + Vector3(4.0f, 0.0f, 0.0f);
    std::vector<int> bites;
    float closest = 1000.0f;
    float cooldown = bat->GetContactAttackCooldown();
    for (int frame = 0; frame < 10 * 48 && world->FindObjectById(id) == bat; ++frame)
    {
        // Held in the air, the player rides nothing: a bat passing under their feet would
        // count as ridden and climb away with its rider for seconds.
        player->SetPosition(spot);
        player->SetGroundObjectId(InvalidGameObjectId);
        const float health = player->GetHealth();
        Frame();
        closest = std::min(closest, (bat->GetPosition() - player->GetPosition()).Length());
        // A bite starts the bat's wait for the next; it hurts.
        if (bat->GetContactAttackCooldown() > cooldown)
        {
            bites.push_back(frame);
            EXPECT_LT(player->GetHealth(), health) << "bite at frame " << frame;
        }
        cooldown = bat->GetContactAttackCooldown();
        if (player->GetHealth() < player->GetMaxHealth() * 0.5f)
            player->SetHealth(player->GetMaxHealth());
    }
    EXPECT_LT(closest, 2.0f) << "it closes in";
    ASSERT_GE(bites.size(), 2u) << "it bites, and again";
    for (size_t i = 1; i < bites.size(); ++i)
        EXPECT_GE(bites[i] - bites[i - 1], 23) << "bite " << i;
}
