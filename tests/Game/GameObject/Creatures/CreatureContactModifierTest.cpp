// The contact rules of creatures against the block world, in a running physics world: the
// floor contact that lifts a creature up a step (for either fixture order and manifold
// type), ledges and walls, one-way platforms, spikes, firestone, the headroom sensor,
// pickups, and the collision events of two creatures.

#include "../Island/GridTestSupport.h"
#include "WalkingTestCreature.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Creatures/CreatureCollisionEvent.h"
#include "Game/GameObject/Creatures/CreatureCollisionEventGenerator.h"
#include "Game/GameObject/Creatures/CreatureContactModifier.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Pickups/Kinds/MoneyPickupObject.h"
#include "Game/GameObject/Pickups/PickupContactModifier.h"
#include "Game/Items/ItemPickupFactory.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
const float Dt = 1.0f / 60.0f;
const wchar_t* const HazardArea = L"../Data/Areas/Tests/HazardTestArea.lua";

// ---------------------------------------------------------------------------------------
// The floor contact on bare bodies: a creature box walks into a one-block ledge. A probe
// modifier turns every contact of the creature into a floor contact, as the body rule does
// for a ledge it may step up, and notes which fixture the creature was and the manifold's
// type.

struct FloorContactProbe : public ContactModifier
{
    bool ModifyContact(b2Contact* contact) override
    {
        const bool isA = contact->GetFixtureA()->GetBody() == creature;
        const bool isB = contact->GetFixtureB()->GetBody() == creature;
        if (isA == isB)
            return true;
        seen.insert(std::make_pair(isA, static_cast<int>(contact->GetManifold()->type)));
        if (enabled)
            CreatureContactModifier::MakeFloorContact(contact, isA, snap, footOffset);
        return true;
    }

    b2Body* creature = nullptr;
    bool enabled = true;
    bool snap = true;
    float footOffset = 0.0f;
    // (creature is fixture A, manifold type)
    std::set<std::pair<bool, int>> seen;
};

// Each case has a world of its own, so that the order in which bodies are made decides
// which fixture of a contact is A (the one made first has the lower proxy).
class FloorContactWorld
{
public:
    FloorContactWorld() : m_world(b2Vec2(0.0f, 0.0f))
    {
        m_world.SetContactListener(&m_listener);
        m_probe = ENGINE_NEW FloorContactProbe();
        m_listener.AddContactModifier(m_probe);
    }

    FloorContactProbe* GetProbe() { return m_probe; }

    // A static box; with bevel, its top left corner is cut off.
    b2Body* StaticBox(float x0, float y0, float x1, float y1, bool bevel = false)
    {
        b2BodyDef def;
        b2Body* body = m_world.CreateBody(&def);
        b2PolygonShape shape;
        if (bevel)
        {
            const b2Vec2 points[5] = {b2Vec2(x0, y0), b2Vec2(x1, y0), b2Vec2(x1, y1), b2Vec2(x0 + 0.3f, y1),
                                      b2Vec2(x0, y1 - 0.3f)};
            shape.Set(points, 5);
        }
        else
        {
            shape.SetAsBox(0.5f * (x1 - x0), 0.5f * (y1 - y0), b2Vec2(0.5f * (x0 + x1), 0.5f * (y0 + y1)), 0.0f);
        }
        body->CreateFixture(&shape, 0.0f);
        return body;
    }

    // An upright box of 1.2 x 2.8 standing at x, its feet at y; with its lower corners cut
    // off, its slanted faces can be a manifold's reference face.
    b2Body* CreatureBody(float x, float feet, bool chamfered)
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.position.Set(x, feet + 1.4f);
        b2Body* body = m_world.CreateBody(&def);
        b2PolygonShape shape;
        if (chamfered)
        {
            const b2Vec2 points[6] = {b2Vec2(-0.6f, -1.1f), b2Vec2(-0.3f, -1.4f), b2Vec2(0.3f, -1.4f),
                                      b2Vec2(0.6f, -1.1f),  b2Vec2(0.6f, 1.4f),   b2Vec2(-0.6f, 1.4f)};
            shape.Set(points, 6);
        }
        else
        {
            shape.SetAsBox(0.6f, 1.4f);
        }
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1.0f;
        fixture.friction = 0.4f;
        body->CreateFixture(&fixture);
        m_probe->creature = body;
        return body;
    }

    // Walks the creature right at 4 units a second under a gravity of 70 for the frames of
    // two steps each.
    void Walk(b2Body* body, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            body->SetLinearVelocity(b2Vec2(4.0f, body->GetLinearVelocity().y));
            body->ApplyForceToCenter(b2Vec2(0.0f, -70.0f * body->GetMass()), true);
            for (int step = 0; step < 2; ++step)
                m_world.Step(0.5f * Dt, 8, 3);
            m_world.ClearForces();
            m_listener.DispatchReports();
        }
    }

private:
    b2World m_world;
    Box2DContactListener m_listener;
    FloorContactProbe* m_probe = nullptr;
};
} // namespace

TEST(FloorContactTest, AOneBlockLedgeIsClimbedWithTheCreatureAsEitherFixtureAndEveryManifoldType)
{
    struct Case
    {
        bool creatureFirst;
        bool chamfered;
        bool bevelledLedge;
        bool snap;
    };
    const Case cases[] = {{true, false, false, true}, {false, false, false, true}, {true, true, false, true},
                          {false, true, false, true}, {true, false, true, true},   {false, false, true, true},
                          {true, false, false, false}, {false, true, false, false}};
    std::set<std::pair<bool, int>> seen;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("creature first ") + (c.creatureFirst ? "yes" : "no") + ", chamfered " +
                     (c.chamfered ? "yes" : "no") + ", bevelled ledge " + (c.bevelledLedge ? "yes" : "no") +
                     ", snap " + (c.snap ? "yes" : "no"));
        FloorContactWorld world;
        FloorContactProbe* probe = world.GetProbe();
        ASSERT_NE(nullptr, probe);
        b2Body* creature = c.creatureFirst ? world.CreatureBody(0.0f, 0.0f, c.chamfered) : nullptr;
        world.StaticBox(-10.0f, -1.0f, 20.0f, 0.0f);
        world.StaticBox(2.0f, 0.0f, 10.0f, 1.0f, c.bevelledLedge);
        if (!creature)
            creature = world.CreatureBody(0.0f, 0.0f, c.chamfered);
        probe->snap = c.snap;
        probe->footOffset = -1.4f;

        world.Walk(creature, 120);
        // Up on the ledge and on along it.
        EXPECT_GT(creature->GetPosition().x, 4.0f);
        EXPECT_NEAR(1.0f + 1.4f, creature->GetPosition().y, 0.05f);
        for (const std::pair<bool, int>& entry : probe->seen)
            EXPECT_EQ(c.creatureFirst, entry.first) << "the creature was not the fixture the case wanted";
        seen.insert(probe->seen.begin(), probe->seen.end());

        // Without the floor contact the ledge is a wall.
        probe->enabled = false;
        creature->SetTransform(b2Vec2(0.0f, 1.4f), 0.0f);
        creature->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        world.Walk(creature, 120);
        EXPECT_LT(creature->GetPosition().x, 2.0f - 0.5f);
        EXPECT_NEAR(1.4f, creature->GetPosition().y, 0.05f);
    }
    // Both fixture orders met both kinds of reference face.
    for (bool creatureIsA : {true, false})
        for (int type : {static_cast<int>(b2Manifold::e_faceA), static_cast<int>(b2Manifold::e_faceB)})
            EXPECT_EQ(1u, seen.count(std::make_pair(creatureIsA, type)))
                << "creature is A " << creatureIsA << ", manifold type " << type;
}

namespace
{
// ---------------------------------------------------------------------------------------
// The hazard test area with walking creatures.

class CreatureContactTest : public GridWorldTest
{
protected:
    // The east island's people build their models: the managers of their images and
    // animations come before physics in the program's order.
    GameBringUp::Set BringUpSet() const override
    {
        return GridWorldTest::BringUpSet()
            .With(GameBringUp::Entry::TextureManager)
            .With(GameBringUp::Entry::AnimationManager);
    }
    void SetUp() override
    {
        GridWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        GameEffectManager::Create();
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "WalkingTestCreature",
                          &CreateBlueprint<GameObject, WalkingTestCreature>);
        Box2DContactListener* contacts = manager->GetContactListener();
        contacts->AddContactModifier(ENGINE_NEW PickupContactModifier());
        modifier = ENGINE_NEW CreatureContactModifier();
        ASSERT_NE(nullptr, modifier);
        contacts->AddContactModifier(modifier);
        contacts->AddCollisionEventGenerator(ENGINE_NEW CreatureCollisionEventGenerator());
        ASSERT_TRUE(gameWorld->LoadAreaFromLua(HazardArea)) << ReadErrorLog();
        area = gameWorld->GetCurrentArea();
        ASSERT_NE(nullptr, area);
        WriteText("Walker.lua", WalkingTestCreatureFile(0.6f, 1.4f, 0.0f));
        ClearErrorLog();
    }
    void TearDown() override
    {
        if (gameWorld)
        {
            gameWorld->Clear();
            delete gameWorld;
            gameWorld = nullptr;
        }
        if (GameEffectManager::Find())
            GameEffectManager::Destroy();
        GridWorldTest::TearDown();
    }

    // The world point of the bottom left corner of a cell of the area.
    Vector3 Corner(float x, float y) const
    {
        const Vector3 centre = area->GetCellCentre(IntVector2(0, 0)) + area->GetCollisionOffset();
        return Vector3(centre.x - 0.5f + x, centre.y - 0.5f + y, 0.0f);
    }
    // The area's ground top.
    float Ground() const { return Corner(0.0f, 4.0f).y; }

    // A creature of the object file written under the name, its feet at cell height y of
    // the area, its middle at cell x.
    WalkingTestCreature* Spawn(const std::string& file, float x, float y, float halfY = 1.4f)
    {
        const Vector3 corner = Corner(x, y);
        const Vector3 position(corner.x, corner.y + halfY + 0.02f, 0.0f);
        WalkingTestCreature* creature =
            gameWorld->CreateObjectOfType<WalkingTestCreature>(WidePath(file), &position, 0.0f);
        EXPECT_NE(nullptr, creature) << ReadErrorLog();
        if (creature)
        {
            EXPECT_TRUE(gameWorld->AddObject(creature));
        }
        return creature;
    }
    WalkingTestCreature* Walker(float x, float y) { return Spawn("Walker.lua", x, y); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            manager->Update(Dt);
            gameWorld->Update(Dt);
        }
    }

    // The creature's feet, in cells above the area's bottom.
    float FeetCell(const Creature* creature) const { return creature->GetAABB().min.y - Corner(0.0f, 0.0f).y; }
    float CentreCell(const Creature* creature) const { return creature->GetPosition().x - Corner(0.0f, 0.0f).x; }

    CreatureContactModifier* modifier = nullptr;
    WorldArea* area = nullptr;
};
} // namespace

TEST_F(CreatureContactTest, AOneBlockLedgeIsClimbedAndAThreeBlockWallStops)
{
    // Characters hold their feet on the floor; other creatures are only pushed up.
    for (bool snap : {false, true})
    {
        SCOPED_TRACE(snap ? "step snap" : "no step snap");
        // The ledge fills cells 8 to 11 of row 4, the wall cells 15 and 16 of rows 4 to 6.
        WalkingTestCreature* climber = Walker(5.0f, 4.0f);
        ASSERT_NE(nullptr, climber);
        climber->SetStepSnap(snap);
        climber->walkSpeed = 3.0f;
        Frames(100);
        EXPECT_GT(CentreCell(climber), 8.7f);
        EXPECT_LT(CentreCell(climber), 11.5f);
        EXPECT_NEAR(5.0f, FeetCell(climber), 0.05f) << "not on the ledge";
        gameWorld->DestroyObject(climber);

        WalkingTestCreature* stopped = Walker(13.0f, 4.0f);
        ASSERT_NE(nullptr, stopped);
        stopped->SetStepSnap(snap);
        stopped->walkSpeed = 3.0f;
        Frames(120);
        EXPECT_NEAR(15.0f - 0.6f, CentreCell(stopped), 0.05f);
        // The wall's blocks reach over its whole height, so none of them is a step: it
        // stands on the floor against the wall, not lifted onto a block's side.
        EXPECT_NEAR(4.0f, FeetCell(stopped), 0.05f);
        gameWorld->DestroyObject(stopped);
        Frames(1);
    }
    EXPECT_GT(modifier->GetStepTestCount(), 0);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(CreatureContactTest, PlatformsAreOneWayAndCarryNobodyUnderASolidCell)
{
    // Platform A fills cells 31 to 34 of row 8: its top is at cell height 9.
    WalkingTestCreature* jumper = Walker(33.0f, 4.0f);
    ASSERT_NE(nullptr, jumper);
    jumper->SetStepSnap(true);
    Frames(10);
    ASSERT_NEAR(4.0f, FeetCell(jumper), 0.05f);
    // Up through it, and down onto it.
    jumper->SetVelocity(Vector3(0.0f, 30.0f, 0.0f));
    // It rises as it was thrown: the platform neither stops nor lifts it.
    float highest = 0.0f;
    float previous = FeetCell(jumper);
    for (int i = 0; i < 90; ++i)
    {
        Frames(1);
        const float feet = FeetCell(jumper);
        if (feet > previous)
        {
            EXPECT_LT(feet - previous, 30.0f * Dt + 0.01f) << "frame " << i;
        }
        previous = feet;
        highest = std::max(highest, feet);
    }
    EXPECT_NEAR(4.0f + 30.0f * 30.0f / (2.0f * 70.0f), highest, 0.3f);
    EXPECT_NEAR(9.0f, FeetCell(jumper), 0.05f);
    EXPECT_TRUE(jumper->IsGrounded());

    // Asked to drop through, it falls to the ground; so does one that ignores platforms.
    jumper->dropThrough = true;
    Frames(45);
    EXPECT_NEAR(4.0f, FeetCell(jumper), 0.05f);
    gameWorld->DestroyObject(jumper);
    WalkingTestCreature* ignoring = Walker(33.0f, 9.0f);
    ASSERT_NE(nullptr, ignoring);
    ignoring->SetIgnoresPlatforms(true);
    Frames(45);
    EXPECT_NEAR(4.0f, FeetCell(ignoring), 0.05f);
    gameWorld->DestroyObject(ignoring);

    // A small creature caught inside a platform's row, moving down: platform A lifts it
    // onto its top, platform B (cells 37 to 39 of row 8, under a stone slab) lets it fall.
    WriteText("Small.lua", WalkingTestCreatureFile(0.3f, 0.15f, 0.0f));
    WalkingTestCreature* lifted = Spawn("Small.lua", 32.5f, 8.55f, 0.15f);
    WalkingTestCreature* dropped = Spawn("Small.lua", 38.5f, 8.55f, 0.15f);
    ASSERT_NE(nullptr, lifted);
    ASSERT_NE(nullptr, dropped);
    Frames(45);
    EXPECT_NEAR(9.0f, FeetCell(lifted), 0.05f);
    EXPECT_NEAR(4.0f, FeetCell(dropped), 0.05f);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(CreatureContactTest, SpikesHurtAtMostOnceEveryHalfSecondAndDoNotHoldFirestoneBurns)
{
    struct Case
    {
        const char* name;
        float x;
        float feet;
        float restingFeet;
        float damage;
    };
    // Spikes fill cells 19 to 22 of row 4; firestone lies in the ground's top row, 25 to 28.
    const Case cases[] = {{"spikes", 21.0f, 5.0f, 4.0f, 25.0f}, {"firestone", 27.0f, 4.0f, 4.0f, 15.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WalkingTestCreature* creature = Walker(c.x, c.feet);
        ASSERT_NE(nullptr, creature);
        creature->SetMaxHealth(1000.0f);
        creature->SetHealth(1000.0f);
        std::vector<int> hitFrames;
        float health = creature->GetHealth();
        const int frames = 180;
        for (int frame = 0; frame < frames; ++frame)
        {
            Frames(1);
            if (creature->GetHealth() < health)
            {
                EXPECT_NEAR(c.damage, health - creature->GetHealth(), 0.001f) << "frame " << frame;
                hitFrames.push_back(frame);
            }
            health = creature->GetHealth();
        }
        // The creature stands in the spikes on the ground below them, on the firestone.
        EXPECT_NEAR(c.restingFeet, FeetCell(creature), 0.05f);
        // A hit every half second of contact: six in three seconds, no two closer.
        EXPECT_GE(hitFrames.size(), 5u);
        EXPECT_LE(hitFrames.size(), 6u);
        for (size_t i = 1; i < hitFrames.size(); ++i)
            EXPECT_GE((hitFrames[i] - hitFrames[i - 1]) * Dt, 0.5f - 0.001f);
        gameWorld->DestroyObject(creature);
        Frames(1);
    }

    // Destroyed firestone burns nobody.
    for (int x = 25; x <= 28; ++x)
        area->DestroyBlock(IntVector2(x, 3), true, false);
    WalkingTestCreature* creature = Walker(27.0f, 4.0f);
    ASSERT_NE(nullptr, creature);
    Frames(60);
    EXPECT_EQ(100.0f, creature->GetHealth());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(CreatureContactTest, TheHeadroomSensorOfACrouchingCreatureAsksForRoomToStand)
{
    // A sensor from 2.6 to 4.6 cells above the feet: under platform B it meets the
    // platform and the slab above it (row 9), under platform A the platform alone.
    WriteText("Crouch.lua", WalkingTestCreatureFile(0.6f, 1.4f, 0.0f, "Character", 1.0f, 3.6f));
    struct Case
    {
        float x;
        bool crouching;
        bool free;
    };
    const Case cases[] = {{38.5f, true, false}, {38.5f, false, true}, {33.0f, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("x " + std::to_string(c.x) + (c.crouching ? " crouching" : " standing"));
        WalkingTestCreature* creature = Spawn("Crouch.lua", c.x, 4.0f);
        ASSERT_NE(nullptr, creature);
        creature->crouching = c.crouching;
        Frames(5);
        ASSERT_FALSE(creature->crouchRequests.empty());
        EXPECT_EQ(c.free, creature->crouchRequests.back());
        // The sensor never pushes: the creature stands on the ground.
        EXPECT_NEAR(4.0f, FeetCell(creature), 0.05f);
        gameWorld->DestroyObject(creature);
        Frames(1);
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(CreatureContactTest, CreaturesPassThroughPickupsAndThroughGridsTheyDoNotCollideWith)
{
    // In the player's category the creature's body would hold a pickup up.
    WriteText("Picker.lua", WalkingTestCreatureFile(0.6f, 1.4f, 0.0f, "Player"));
    WalkingTestCreature* creature = Spawn("Picker.lua", 5.0f, 4.0f);
    ASSERT_NE(nullptr, creature);
    Frames(5);
    const Vector3 above = Corner(5.0f, 8.0f);
    MoneyPickupObject* money =
        ItemPickupFactory::CreateMoneyPickup(gameWorld, 10, Vector3(0.0f, 0.0f, 0.0f), above);
    ASSERT_NE(nullptr, money);
    Frames(90);
    // On the ground at the creature's feet, not on its head.
    EXPECT_LT(money->GetPosition().y, Corner(0.0f, 5.0f).y);
    EXPECT_GT(money->GetPosition().y, Ground());

    // A creature that keeps out of the grids falls through the ground.
    WalkingTestCreature* ghost = Walker(8.0f, 4.0f);
    ASSERT_NE(nullptr, ghost);
    ghost->collidesWithGrids = false;
    Frames(20);
    EXPECT_LT(FeetCell(ghost), 3.0f);

    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(CreatureContactTest, TwoCreaturesBumpingAreEachToldOfTheOtherAndOfTheSameImpulse)
{
    WalkingTestCreature* left = Walker(4.0f, 4.0f);
    WalkingTestCreature* right = Walker(7.0f, 4.0f);
    ASSERT_NE(nullptr, left);
    ASSERT_NE(nullptr, right);
    Frames(5);
    left->walkSpeed = 4.0f;
    right->walkSpeed = -4.0f;
    Frames(40);
    ASSERT_FALSE(left->collisions.empty());
    ASSERT_EQ(left->collisions.size(), right->collisions.size());
    float total = 0.0f;
    for (size_t i = 0; i < left->collisions.size(); ++i)
    {
        EXPECT_EQ(right, left->collisions[i].other);
        EXPECT_EQ(left, right->collisions[i].other);
        EXPECT_EQ(left->collisions[i].impulse, right->collisions[i].impulse);
        EXPECT_NE(0.0f, left->collisions[i].impulse);
        total += left->collisions[i].impulse;
    }
    EXPECT_GT(total, 0.0f);
    // They stand against each other.
    EXPECT_NEAR(1.2f, CentreCell(right) - CentreCell(left), 0.05f);

    // A creature on its way out of the world (or gone) is not called, nor told of.
    CreatureCollisionEvent event(left, right, 1.0f);
    gameWorld->DestroyObject(right);
    const size_t told = left->collisions.size();
    event.Process();
    EXPECT_EQ(told, left->collisions.size());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST(CreatureCollisionEventTest, ImpulsesAddUpAndAZeroTotalTellsNobody)
{
    WalkingTestCreature a(L"A");
    WalkingTestCreature b(L"B");
    b2ContactImpulse impulse = {};
    impulse.count = 2;
    impulse.normalImpulses[0] = 3.0f;
    impulse.normalImpulses[1] = 100.0f;
    // The first normal impulse of each contact counts, in either fixture order.
    CreatureCollisionEvent event(&a, &b, 2.0f);
    event.AddContact(nullptr, &impulse, false);
    event.AddContact(nullptr, &impulse, true);
    event.Process();
    ASSERT_EQ(1u, a.collisions.size());
    ASSERT_EQ(1u, b.collisions.size());
    EXPECT_EQ(&b, a.collisions[0].other);
    EXPECT_EQ(&a, b.collisions[0].other);
    EXPECT_FLOAT_EQ(8.0f, a.collisions[0].impulse);
    EXPECT_FLOAT_EQ(8.0f, b.collisions[0].impulse);

    CreatureCollisionEvent zero(&a, &b, 0.0f);
    zero.Process();
    EXPECT_EQ(1u, a.collisions.size());
    EXPECT_EQ(1u, b.collisions.size());
}

TEST_F(CreatureContactTest, TheEastIslandAndTheTestAreaHaveTheirHazardCorners)
{
    struct Hazards
    {
        int spikes = 0;
        int firestone = 0;
        int platforms = 0;
        int platformsUnderSolid = 0;
    };
    const auto count = [](const WorldArea* grid) {
        Hazards hazards;
        for (int y = 0; y < grid->GetHeight(); ++y)
            for (int x = 0; x < grid->GetWidth(); ++x)
            {
                const uint8_t type = grid->GetBlockInstance(IntVector2(x, y)).GetForegroundType();
                hazards.spikes += type == IronSpikesType ? 1 : 0;
                hazards.firestone += type == FirestoneBlockType ? 1 : 0;
                if (type != WoodPlatformType)
                    continue;
                ++hazards.platforms;
                if (y + 1 < grid->GetHeight() &&
                    IsSolidBlockType(grid->GetBlockInstance(IntVector2(x, y + 1)).GetForegroundType()))
                    ++hazards.platformsUnderSolid;
            }
        return hazards;
    };

    // The test area; its gas pocket is sealed and keeps its gas.
    const Hazards test = count(area);
    EXPECT_EQ(4, test.spikes);
    EXPECT_EQ(4, test.firestone);
    EXPECT_EQ(7, test.platforms);
    EXPECT_EQ(3, test.platformsUnderSolid);
    ASSERT_TRUE(area->GetGas().IsEnabled());
    GasGrid* gas = area->GetGas().GetGrid();
    ASSERT_NE(nullptr, gas);
    Frames(120);
    for (int y = 4; y <= 9; ++y)
        for (int x = 43; x <= 45; ++x)
        {
            IntVector2 cell;
            ASSERT_TRUE(gas->GetCellCoords(cell, area->GetCellCentre(IntVector2(x, y)) + area->GetCollisionOffset()));
            EXPECT_GT(gas->GetAmount(cell), Creature::GasConcentrationLimit) << x << ", " << y;
        }

    // The east island's valley (the creatures it places build their behaviour by class name).
    BlueprintMap<CreatureWeapon> weapons;
    BlueprintMap<FiringPattern> patterns;
    BlueprintMap<OnGroundCreatureAI> ais;
    CreatureBehaviourClasses::RegisterClasses(weapons, patterns, ais);
    CreatureBehaviourClasses::Install(&weapons, &patterns, &ais);
    const bool loaded = gameWorld->LoadAreaFromLua(L"../Data/Areas/EastIsland.lua");
    const Hazards east = loaded ? count(gameWorld->GetCurrentArea()) : Hazards();
    gameWorld->Clear();
    CreatureBehaviourClasses::Install(nullptr, nullptr, nullptr);
    ASSERT_TRUE(loaded) << ReadErrorLog();
    EXPECT_EQ(3, east.spikes);
    EXPECT_EQ(3, east.firestone);
    // Seven in the valley's corner, and the landing at the mouth of the vault's shaft.
    EXPECT_EQ(8, east.platforms);
    EXPECT_EQ(3, east.platformsUnderSolid);
    // Only the creatures' sounds go unresolved: this world has no sound system.
    for (const std::string& message : ErrorLogMessagesOutsideDrawing())
        EXPECT_NE(std::string::npos, message.find("guid string conversion function not set")) << message;
}
