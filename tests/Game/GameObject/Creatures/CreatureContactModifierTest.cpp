// The contact rules of creatures against the block world, in a running physics world: the
// floor contact that lifts a creature up a step (for either fixture order and manifold
// type), ledges and walls, one-way platforms, spikes, firestone, the headroom sensor,
// pickups, and the collision events of two creatures.

#include "../Island/GridTestSupport.h"
#include "WalkingTestCreature.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Creatures/CreatureCollisionEvent.h"
#include "Game/GameObject/Creatures/CreatureCollisionEventGenerator.h"
#include "Game/GameObject/Creatures/CreatureContactModifier.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Pickups/Kinds/MoneyPickupObject.h"
#include "Game/GameObject/Pickups/PickupContactModifier.h"
#include "Game/Items/ItemPickupFactory.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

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
            EXPECT_TRUE(gameWorld->AddObject(creature));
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
        EXPECT_NEAR(4.0f, FeetCell(stopped), 0.05f);
        gameWorld->DestroyObject(stopped);
        Frames(1);
    }
    EXPECT_GT(modifier->GetStepTestCount(), 0);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
