// The shield weapon raising and lowering its shield, and the shield taking over shots.

#include "GameObjectTestSupport.h"
#include "PlainCreature.h"

#include "Box2D/Box2DContactListener.h"
#include "Box2D/Box2DController.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/AI/Creatures/OnGroundCreatureAI.h"
#include "Game/AI/Firing/FiringPattern.h"
#include "Game/GameObject/Creatures/Weapons/CreatureShield.h"
#include "Game/GameObject/Creatures/Weapons/CreatureShieldContactModifier.h"
#include "Game/GameObject/Creatures/Weapons/ShieldCreatureWeapon.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/GameObject/Projectile/ProjectileBehaviourModifier.h"
#include "Game/GameObject/Projectile/ProjectileCollisionModifier.h"
#include "Game/GameObject/Projectile/ProjectileModifierRegistry.h"
#include "Game/World/ActiveWorld.h"

#include <box2d/box2d.h>

#include <memory>

namespace
{
// The shield needs a real Box2D world, since its state shows in the collision category of its
// body. The tests write small object files, build the weapon from Lua, and then either step the
// physics or call the shield's hit handler directly.
class CreatureShieldTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        // The game's collision filters, which say what the shield's categories meet.
        const std::string filters = TestSupport::ReadFileBytes(TestSupport::RepoRoot() + "/Data/Physics/CollisionFilters.lua");
        GameWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        // The tests look up collision categories by name, so an unreadable filter file has to stop
        // the setup here and not show up later as a puzzling mismatch.
        ASSERT_FALSE(filters.empty());
        // The filters are written before StartPhysics so that they are in place when the physics
        // comes up.
        WriteData("../Data/Physics/CollisionFilters.lua", filters);
        StartPhysics();
        MakeWorld();
        // Ties the objectType used in Beast.lua and Walker.lua to a test creature, so that Spawn
        // can build them from those files.
        RegisterTestClass<TestObjectOf<PlainCreature>>("TestCreature");
        ActiveWorld::SetOverride(world);
        CreatureBehaviourClasses::RegisterClasses(weapons, patterns, ais);
        CreatureBehaviourClasses::Install(&weapons, &patterns, &ais);
        // The shield's file names its homing modifier by class, so the modifier classes must be
        // registered before a shield is made from it.
        ProjectileModifierRegistry::FillClasses(behaviours, collisions);
        ProjectileModifierRegistry::Register(&behaviours, &collisions);
        // The radius of 2 matters to the drop test below, which works out from it where a walker
        // comes to rest. The shield has a single fixture, which ShieldCategory relies on.
        WriteData("../Data/Objects/Shield.lua",
                  "objectType = 'CreatureShield' name = 'Shield'\n"
                  "physics = { objectType = 'b2_kinematicBody', fixtures = { { shapeType = 'circle', radius = 2 } } }\n"
                  "behaviourModifier = { objectType = 'HomingBehaviourModifier', accelAmount = 10, maxSpeed = 20 }\n");
        WriteData("../Data/Objects/Beast.lua",
                  "objectType = 'TestCreature' name = 'Beast' maxHealth = 10 maxAirSupply = 1\n"
                  "physics = { objectType = 'b2_dynamicBody', fixtures = { { shapeType = 'box', halfExtentX = 1, "
                  "halfExtentY = 1 } } }\n");
        // Without gravity and with a life of 5 s, a shot aged by a fraction of a second is still
        // in flight when the shield meets it.
        WriteData("../Data/Objects/Shot.lua", "objectType = 'Projectile' name = 'Shot' gravity = 0 lifeTime = 5\n");
    }

    void TearDown() override
    {
        // The weapon is a fixture member and would otherwise outlive this function. It holds the
        // shield, whose body belongs to the physics world, so it goes first, while that world and
        // the registries still stand.
        weapon.reset();
        ProjectileModifierRegistry::Register(nullptr, nullptr);
        CreatureBehaviourClasses::Install(nullptr, nullptr, nullptr);
        ActiveWorld::SetOverride(nullptr);
        GameWorldTest::TearDown();
    }

    // This returns void because the ASSERT macros can only be used in functions that do. The
    // weapon goes into the fixture member, and a later call would replace the earlier weapon.
    void MakeWeapon()
    {
        ScriptSpace space;
        ASSERT_EQ(space.RunString("weapon = { objectType = 'ShieldCreatureWeapon', shieldName = "
                                  "'../Data/Objects/Shield.lua' }"),
                  0);
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ScriptTableAccessor table;
        ASSERT_TRUE(globals.GetTable("weapon", table));
        weapon.reset(dynamic_cast<ShieldCreatureWeapon*>(CreatureBehaviourClasses::CreateWeapon(table)));
        ASSERT_TRUE(weapon);
        ASSERT_NE(weapon->GetShield(), nullptr);
    }

    // Reads the category from the Box2D fixture itself and not from the shield's own flag, so a
    // test can check that the two agree. The shield must have been fired and updated once, or
    // there is no body to ask.
    uint16_t ShieldCategory() const
    {
        auto* controller = static_cast<Box2DController*>(weapon->GetShield()->GetController());
        return controller->GetBody()->GetFixtureList()->GetFilterData().categoryBits;
    }

    // A shot of the given age, not in the world.
    std::unique_ptr<Projectile> Shot(float age, GameObjectId source)
    {
        GameObject* object = world->GetFactory().CreateObject(L"../Data/Objects/Shot.lua");
        std::unique_ptr<Projectile> shot(dynamic_cast<Projectile*>(object));
        // The function returns a value, so a fatal assertion cannot be used. The failure is
        // recorded and the empty pointer goes back to the caller.
        EXPECT_TRUE(shot);
        if (!shot)
            return shot;
        const Vector3 far(500.0f, 500.0f, 0.0f);
        // The shot is set up with no world and far from everything, so nothing but the test's own
        // call brings it to the shield.
        shot->Initialize(1000, nullptr, &far, 0.0f);
        shot->SetOwnerId(source);
        if (age > 0.0f)
            shot->Update(age);
        return shot;
    }

    BlueprintMap<CreatureWeapon> weapons;
    BlueprintMap<FiringPattern> patterns;
    BlueprintMap<OnGroundCreatureAI> ais;
    BlueprintMap<ProjectileBehaviourModifier> behaviours;
    BlueprintMap<ProjectileCollisionModifier> collisions;
    std::unique_ptr<ShieldCreatureWeapon> weapon;
};
} // namespace

TEST_F(CreatureShieldTest, TheShieldTakesABodyOnTheFirstUpdateAfterARequestAndIsUpOnlyWhileFired)
{
    MakeWeapon();
    CreatureShield* shield = weapon->GetShield();
    EXPECT_FALSE(shield->IsInitialized());
    weapon->Update(0.1f); // no request yet: no body in the world
    EXPECT_FALSE(shield->IsInitialized());

    Creature* beast = Spawn<Creature>(L"../Data/Objects/Beast.lua", Vector3(10.0f, 0.0f, 0.0f));
    ASSERT_NE(beast, nullptr);
    const uint16_t raised = Box2DManager::GetInstance()->GetCollisionFilter("Character").categoryBits;
    const uint16_t lowered = Box2DManager::GetInstance()->GetCollisionFilter("Trigger").categoryBits;
    // If both names gave the same bits, the category checks in the loop would pass whatever the
    // shield did.
    ASSERT_NE(raised, lowered);
    // Fired on alternate frames: up, down, up, down.
    for (int frame = 0; frame < 4; ++frame)
    {
        const bool fire = frame % 2 == 0;
        if (fire)
            weapon->Fire(beast, Vector3(12.0f, 1.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f));
        // Fire alone makes the weapon active, and the update that follows uses the request up, so
        // a shield stays raised only if it is fired again every frame.
        EXPECT_EQ(weapon->IsActive(), fire);
        weapon->Update(0.1f);
        // Lowering changes the category and keeps the body, so the shield counts as initialized on
        // the unfired frames too.
        EXPECT_TRUE(shield->IsInitialized());
        EXPECT_EQ(shield->IsRaised(), fire) << frame;
        EXPECT_EQ(ShieldCategory(), fire ? raised : lowered) << frame;
        EXPECT_FALSE(weapon->IsActive());
    }
    // The last frame was not fired, so this also shows that a lowered shield stays where the last
    // request put it and keeps its owner.
    EXPECT_NEAR(shield->GetPosition().x, 12.0f, 1e-4f);
    EXPECT_EQ(shield->GetOwner(), beast);

    // A clone holds its own shield without a body until it is fired.
    std::unique_ptr<CreatureWeapon> copy(weapon->Clone());
    auto* copied = static_cast<ShieldCreatureWeapon*>(copy.get());
    ASSERT_NE(copied->GetShield(), nullptr);
    EXPECT_NE(copied->GetShield(), shield);
    // The original has a body by now, but the clone starts without body or owner, so copying a
    // creature's weapon puts nothing into the world.
    EXPECT_FALSE(copied->GetShield()->IsInitialized());
    EXPECT_FALSE(copied->GetShield()->IsRaised());
    EXPECT_EQ(copied->GetShield()->GetOwner(), nullptr);
}

TEST_F(CreatureShieldTest, ShotsOldEnoughAreCapturedOnceForTheOwnerOrTheShieldWhenTheOwnerIsGone)
{
    MakeWeapon();
    CreatureShield* shield = weapon->GetShield();
    Creature* beast = Spawn<Creature>(L"../Data/Objects/Beast.lua", Vector3(10.0f, 0.0f, 0.0f));
    ASSERT_NE(beast, nullptr);
    // One request and one update give the shield its body and its owner, both of which the
    // captures below depend on.
    weapon->Fire(beast, Vector3(12.0f, 0.0f, 0.0f), Vector3());
    weapon->Update(0.1f);
    const GameObjectId player = 77;

    // Younger than 0.1 s: it flies on untouched.
    auto young = Shot(0.05f, player);
    // Both flags start as true, so a handler that left them alone would fail the checks. They come
    // back false whether or not the shot is captured.
    bool go = true;
    bool stop = true;
    shield->OnProjectileHit(young.get(), Vector3(), Vector3(), Vector3(), &go, &stop);
    EXPECT_FALSE(go);
    EXPECT_FALSE(stop);
    EXPECT_EQ(young->GetOwnerId(), player);
    EXPECT_EQ(young->GetBehaviourModifier(), nullptr);

    // Old enough: now the beast's own, with the longer range and a homing modifier.
    auto old = Shot(0.2f, player);
    go = stop = true;
    shield->OnProjectileHit(old.get(), Vector3(), Vector3(), Vector3(), &go, &stop);
    EXPECT_FALSE(go);
    EXPECT_FALSE(stop);
    EXPECT_EQ(old->GetOwnerId(), beast->GetId());
    EXPECT_EQ(old->GetOwnerBody(), beast->GetController());
    EXPECT_FLOAT_EQ(old->GetMaxRange(), CreatureShield::CapturedRange);
    ASSERT_NE(old->GetBehaviourModifier(), nullptr);
    // The shot gets a modifier of its own and not the shield's. A modifier points back at one
    // projectile, so two captured shots could not share one.
    EXPECT_NE(old->GetBehaviourModifier(), shield->GetBehaviourModifier());
    EXPECT_EQ(old->GetBehaviourModifier()->GetProjectile(), old.get());

    // Captured already: passing the shield again changes nothing.
    old->SetMaxRange(5.0f);
    ProjectileBehaviourModifier* modifier = old->GetBehaviourModifier();
    shield->OnProjectileHit(old.get(), Vector3(), Vector3(), Vector3(), &go, &stop);
    EXPECT_FLOAT_EQ(old->GetMaxRange(), 5.0f);
    EXPECT_EQ(old->GetBehaviourModifier(), modifier);

    // The owner gone from the world: the shield itself takes the shot over.
    world->DestroyObject(beast);
    world->ProcessPendingDestruction();
    auto orphan = Shot(0.2f, player);
    shield->OnProjectileHit(orphan.get(), Vector3(), Vector3(), Vector3(), &go, &stop);
    EXPECT_EQ(orphan->GetOwnerId(), shield->GetId());
    EXPECT_EQ(orphan->GetOwnerBody(), shield->GetController());
    // Only the keys the small test files leave out are reported.
    for (const std::string& message : ErrorLogMessagesOutsideDrawing())
        EXPECT_EQ(message.rfind("Error getting", 0), 0u) << message;
}

TEST_F(CreatureShieldTest, ARaisedShieldHoldsOthersButNeverItsOwnerAndALoweredOneHoldsNoOne)
{
    // Collision filters know only categories and cannot tell the owner from anyone else. This
    // modifier makes that choice for each contact.
    Box2DManager::GetInstance()->GetContactListener()->AddContactModifier(ENGINE_NEW CreatureShieldContactModifier());
    WriteData("../Data/Objects/Walker.lua",
              "objectType = 'TestCreature' name = 'Walker' maxHealth = 10 maxAirSupply = 1\n"
              "physics = { objectType = 'b2_dynamicBody', fixtures = { { shapeType = 'box', halfExtentX = 0.5, "
              "halfExtentY = 0.5, collisionCategory = 'Player' } } }\n");
    MakeWeapon();
    Creature* walker = Spawn<Creature>(L"../Data/Objects/Walker.lua", Vector3(0.0f, 5.0f, 0.0f));
    // The second creature stands 50 units away and never touches the shield. It is there only to
    // be an owner other than the walker.
    Creature* other = Spawn<Creature>(L"../Data/Objects/Beast.lua", Vector3(50.0f, 0.0f, 0.0f));
    ASSERT_TRUE(walker && other);

    // The walker dropped onto the shield at the origin (radius 2) for a second, the shield
    // raised for owner or not at all; where the walker ends.
    auto drop = [&](Creature* owner) {
        // The body itself (the test class keeps a position of its own).
        walker->PhysicalObject::SetPosition(Vector3(0.0f, 5.0f, 0.0f));
        for (int frame = 0; frame < 60; ++frame)
        {
            if (owner)
                weapon->Fire(owner, Vector3(), Vector3());
            weapon->Update(1.0f / 60.0f);
            // The speed is set again every frame, so neither gravity nor an earlier contact
            // changes it. Unhindered, the walker falls 8 units in the second, from 5 to -3.
            walker->SetVelocity(Vector3(0.0f, -8.0f, 0.0f));
            Box2DManager::GetInstance()->Update(1.0f / 60.0f);
        }
        return walker->PhysicalObject::GetPosition().y;
    };
    // Held, the walker rests at 2 + 0.5 = 2.5, the shield's radius plus half its own height, and
    // 2.3 leaves some slack. This drop has to come first: it gives the shield its body, without
    // which the lowered case would prove nothing.
    EXPECT_GT(drop(other), 2.3f) << "a raised shield holds whoever is not its owner";
    EXPECT_LT(drop(nullptr), -2.0f) << "a lowered shield holds no one";
    // The same shield was raised for the other creature before, so this also shows that it goes by
    // the owner of the latest request.
    EXPECT_LT(drop(walker), -2.0f) << "a shield never holds its owner";
}
