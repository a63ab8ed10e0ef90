// Grenades: the volley's fan and the throwing speed, what an impact does (damage without a
// blast, a blast without splash), the sticky grenade riding a moving grid, the fuse, and an
// explosion that never comes twice.

#include "../Island/GridTestSupport.h"

#include "Box2D/Box2DController.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Math/MathUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Explosion/Explosion.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Projectile/Grenade.h"
#include "Game/Items/Weapons/GrenadeWeaponItem.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>
#include <string>

// Grenades here are real objects of the test's world, but nothing waits for the physics: Touch
// hands a made-up contact straight to the grenade, and the tests call Update with the time they
// want to pass. Results are read back through the world, by the grenade's id and the explosion's
// name.
class GrenadeTest : public GridWorldTest
{
protected:
    void SetUp() override
    {
        GridWorldTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before the world is used.
        if (HasFatalFailure())
            return;
        WriteText("Grenade.lua", "objectType = 'Grenade'\nname = 'Grenade'\nphysics = { objectType = 'b2_dynamicBody', "
                                 "forceOfGravity = -70, fixtures = { { shapeType = 'box', halfExtentX = 0.2, "
                                 "halfExtentY = 0.2, density = 1, collisionCategory = 'Grenade' } } }\n");
        // The file's splash radius of 3 differs from the 4 in GrenadeSetup, so a test can tell
        // which of the two an explosion used.
        WriteText("Boom.lua", "objectType = 'Explosion'\nname = 'Boom'\nlooping = false\nsplashRadius = 3\n");
    }

    // Returns a grenade that is already in the world, or null when it could not be created or
    // added.
    Grenade* Throw(const GrenadeSetupInfo& setup, const Vector3& at)
    {
        Grenade* grenade = gameWorld->CreateObjectOfType<Grenade>(WidePath("Grenade.lua"), &at, 0.0f);
        if (!grenade)
            return nullptr;
        grenade->SetSetup(setup);
        // The running fuse is separate from the setup and is set before the grenade enters the
        // world.
        grenade->SetTimeLeft(setup.timeToExplode);
        if (!gameWorld->AddObject(grenade))
        {
            // The world did not take the grenade, so it is disposed of here instead of being left
            // without an owner.
            GameWorld::DiscardObject(grenade);
            return nullptr;
        }
        return grenade;
    }

    GrenadeSetupInfo GrenadeSetup(float fuse, bool explodeOnImpact, bool damageOnImpact, bool stickOnImpact)
    {
        GrenadeSetupInfo setup;
        setup.timeToExplode = fuse;
        setup.explodeOnImpact = explodeOnImpact;
        setup.damageOnImpact = damageOnImpact;
        setup.stickOnImpact = stickOnImpact;
        setup.splashRadius = 4.0f;
        setup.damageDesc.physicalDamage = 30.0f;
        setup.explosionFile = WidePath("Boom.lua");
        return setup;
    }

    // Gives the first fixture of the object's body, or null when the object has no Box2D
    // controller or no body yet.
    static b2Fixture* FixtureOf(PhysicalObject* object)
    {
        Box2DController* controller = dynamic_cast<Box2DController*>(object->GetController());
        return controller && controller->GetBody() ? controller->GetBody()->GetFixtureList() : nullptr;
    }

    // The grenade touches the grid's cell from the left.
    static void Touch(Grenade* grenade, BlockGridObject* grid, const IntVector2& cell)
    {
        // The contact lies half a unit left of the cell's centre, shifted by the grid's collision
        // offset. The normal below points right, from the grenade towards the cell.
        const Vector3 point = grid->GetCellCentre(cell) + grid->GetCollisionOffset() - Vector3(0.5f, 0.0f, 0.0f);
        ContactReport report;
        report.kind = ContactBegin;
        report.otherFixture = FixtureOf(grid);
        report.otherController = grid->GetController();
        report.normal = b2Vec2(1.0f, 0.0f);
        report.points[0] = b2Vec2(point.x, point.y);
        report.pointCount = 1;
        grenade->OnContactBegin(report);
    }

    Explosion* FindBoom() { return dynamic_cast<Explosion*>(gameWorld->FindAnyObjectByName(L"Boom")); }
    // Asks by id and not by pointer, so it can be used after the grenade has been destroyed.
    bool Alive(GameObjectId id) { return gameWorld->FindObjectById(id) != nullptr; }
};

// Checks the two calculations of the weapon on their own, without throwing anything.
TEST_F(GrenadeTest, AVolleyFansOutOverTheSpreadAndTheSpeedGrowsWithTheDistance)
{
    const Vector3 right(1.0f, 0.0f, 0.0f);
    const float spread = 30.0f * Pi / 180.0f;
    // Three grenades over 30 degrees lie 15 degrees apart, centred on the aim. The spread is
    // passed in radians and the result turned back into degrees.
    const float expected[3] = {-15.0f, 0.0f, 15.0f};
    for (int i = 0; i < 3; ++i)
    {
        const Vector3 u = GrenadeWeaponItem::VolleyDirection(right, i, 3, spread);
        EXPECT_NEAR(expected[i], std::atan2(u.y, u.x) * 180.0f / Pi, 1e-3f) << i;
    }
    // A volley of one must not start at the edge of the fan, where index 0 of a larger volley
    // goes.
    EXPECT_FLOAT_EQ(1.0f, GrenadeWeaponItem::VolleyDirection(right, 0, 1, spread).x) << "one grenade: straight";

    struct Case
    {
        float distance;
        bool alwaysMax;
        float factor;
    };
    // The factor rises evenly from 0.1 at distance 0 to 1 at 70 and stays there: at 35 it is 0.1 +
    // 0.9 * 35 / 70 = 0.55. With alwaysMax the distance 5 gives 1 as well.
    const Case cases[] = {{0.0f, false, 0.1f}, {35.0f, false, 0.55f}, {70.0f, false, 1.0f}, {140.0f, false, 1.0f},
                          {5.0f, true, 1.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(c.factor, GrenadeWeaponItem::SpeedFactor(c.distance, c.alwaysMax), 1e-5f) << c.distance;
}

// Each row pairs the three impact flags with what one contact must leave behind: a damaged cell or
// not, a grenade gone or still there, an explosion or none.
TEST_F(GrenadeTest, WhatAnImpactDoesByTheGrenadesRules)
{
    const IntVector2 cell(5, 2);
    struct Case
    {
        const char* what;
        bool explodeOnImpact, damageOnImpact, stickOnImpact;
        bool cellDamaged, grenadeGone, explosion;
        float splash; // of the explosion, when there is one
    };
    const Case cases[] = {
        {"damage on impact alone: the block is hit and the grenade vanishes", false, true, false, true, true, false, 0},
        {"damage and explode on impact: a blast without splash", true, true, false, true, true, true, 0.0f},
        {"explode on impact: a blast with the setup's splash", true, false, false, false, true, true, 4.0f},
        {"a plain grenade bounces on", false, false, false, false, false, false, 0},
        {"a sticky grenade holds on without harm", false, false, true, false, false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BlockGridObject* grid = MakeBodyGrid(10, 6, false);
        ASSERT_NE(nullptr, grid);
        grid->SetBlockType(cell, StoneBrickType, 0, true, false, false);
        const float full = grid->GetBlockHitPoints(cell);
        // No Update runs in this test, so the five-second fuse cannot end the grenade, and
        // whatever happens comes from the contact.
        Grenade* grenade = Throw(GrenadeSetup(5.0f, c.explodeOnImpact, c.damageOnImpact, c.stickOnImpact), Vector3(-20, 0, 0));
        ASSERT_NE(nullptr, grenade);
        // The id is kept before the contact because the grenade may be gone after it.
        const GameObjectId id = grenade->GetId();
        Touch(grenade, grid, cell);
        EXPECT_EQ(c.cellDamaged, grid->GetBlockHitPoints(cell) < full);
        EXPECT_EQ(c.grenadeGone, !Alive(id));
        Explosion* boom = FindBoom();
        EXPECT_EQ(c.explosion, boom != nullptr);
        if (boom)
        {
            EXPECT_FLOAT_EQ(c.splash, boom->GetSplashRadius());
            // Removed so that the search by name in the next case does not find this explosion.
            gameWorld->DestroyObject(boom);
        }
        if (Alive(id))
        {
            // Asked only of a surviving grenade. One that bounces on must report the invalid id, a
            // sticky one the grid it hit.
            EXPECT_EQ(c.stickOnImpact ? grid->GetId() : InvalidGameObjectId, grenade->GetStuckObjectId());
            gameWorld->DestroyObject(grenade);
        }
        // Finishes the destruction requested in this round, so the next case starts without
        // leftovers.
        gameWorld->ProcessPendingDestruction();
    }
}

TEST_F(GrenadeTest, AStickyGrenadeRidesAMovingGridUntilItsFuseEndsAndExplodesOnce)
{
    BlockGridObject* ship = MakeBodyGrid(10, 6, false);
    ASSERT_NE(nullptr, ship);
    const IntVector2 cell(5, 2);
    ship->SetBlockType(cell, SteelPlateType, 0, true, false, false);
    ASSERT_TRUE(gameWorld->AddObject(ship));
    // The ship now belongs to the world, so it leaves the fixture's own list of grids and does not
    // have two owners.
    grids.erase(std::find(grids.begin(), grids.end(), ship));
    Grenade* grenade = Throw(GrenadeSetup(1.0f, false, false, true), ship->GetCellCentre(cell) - Vector3(0.7f, 0, 0));
    ASSERT_NE(nullptr, grenade);
    const GameObjectId id = grenade->GetId();
    Touch(grenade, ship, cell);
    ASSERT_EQ(ship->GetId(), grenade->GetStuckObjectId());
    // Taken right after sticking, as the reference for the position check once the ship has moved.
    const Vector3 offset = grenade->GetStickOffset();

    // The ship moves; the grenade keeps its offset.
    ship->SetPosition(ship->GetPosition() + Vector3(3.0f, 1.5f, 0.0f));
    // Uses a quarter of the one-second fuse, so the grenade must follow the ship and still be
    // alive.
    grenade->Update(0.25f);
    EXPECT_NEAR((ship->GetPosition() + offset).x, grenade->GetPosition().x, 1e-4f);
    EXPECT_NEAR((ship->GetPosition() + offset).y, grenade->GetPosition().y, 1e-4f);
    EXPECT_TRUE(Alive(id));

    // The fuse ends: one explosion, at the grenade; a second request finds it spent.
    grenade->Update(0.8f);
    EXPECT_FALSE(Alive(id));
    ASSERT_NE(nullptr, FindBoom());
    // 4 is the radius from the setup, not the 3 in the explosion's file.
    EXPECT_FLOAT_EQ(4.0f, FindBoom()->GetSplashRadius());
    // The first explosion has to go before the second request, or FindBoom would find it and the
    // last check would prove nothing.
    gameWorld->DestroyObject(FindBoom());
    // Calls the spent grenade directly, so the object must still exist. Pending destruction must
    // not be processed before this line.
    grenade->Explode();
    EXPECT_EQ(nullptr, FindBoom()) << "never twice";
}

// A fuse of 0 means two things: with no impact rule the grenade goes off at once, and with one it
// waits for the impact.
TEST_F(GrenadeTest, AGrenadeWithoutAFuseOrAnImpactRuleExplodesAtItsFirstUpdate)
{
    // The setup's default fuse is 0: nothing but the first update could ever end it.
    Grenade* dud = Throw(GrenadeSetup(0.0f, false, false, false), Vector3(0, 10, 0));
    ASSERT_NE(nullptr, dud);
    const GameObjectId dudId = dud->GetId();
    dud->Update(1.0f / 60.0f);
    EXPECT_FALSE(Alive(dudId));
    EXPECT_NE(nullptr, FindBoom());

    // One that an impact will end waits for it.
    Grenade* knife = Throw(GrenadeSetup(0.0f, false, true, false), Vector3(0, 20, 0));
    ASSERT_NE(nullptr, knife);
    knife->Update(1.0f / 60.0f);
    EXPECT_TRUE(Alive(knife->GetId()));
    // Never written to a save: its setup comes from the thrower, and its object file alone
    // would load a grenade without a fuse. A save of the world has no record of it.
    EXPECT_FALSE(knife->ShouldSerialize(true));
    // The answer must be the same for both values of the argument.
    EXPECT_FALSE(knife->ShouldSerialize(false));
    MemoryOutputArchive save(4096);
    gameWorld->WriteArchive(save, true);
    // The length is passed explicitly because the save contains zero bytes, which would otherwise
    // cut the string short.
    const std::string bytes(reinterpret_cast<const char*>(save.GetBuffer()), static_cast<size_t>(save.Size()));
    std::string serializeId;
    for (wchar_t c : knife->GetSerializeId())
    {
        // Spells the id with two bytes per character, low byte first, so "ab" becomes 61 00 62 00.
        // This is the form searched for in the save.
        serializeId.push_back(static_cast<char>(c));
        serializeId.push_back('\0');
    }
    // An empty pattern is found at position 0 of any string, so an empty id would make the search
    // below meaningless.
    ASSERT_FALSE(serializeId.empty());
    EXPECT_EQ(std::string::npos, bytes.find(serializeId));
}
