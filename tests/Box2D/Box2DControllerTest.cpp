// Physics controllers: collision categories, body types, relative bodies, destruction,
// bounding boxes, and the body operations.

#include "PhysicsTestSupport.h"

#include <cmath>

namespace
{
// Each test builds controllers from script tables or with the Box helper, calls the controller and
// then compares its answers with the Box2D body behind it or with the error log. Refused calls are
// checked twice, by their message and by the state they leave. Tests about contacts need a manager
// update before they count reports, since a move or a new body shows up in the reports only
// through a step.
const float Tolerance = 1e-5f;
} // namespace

class Box2DControllerTest : public PhysicsTest
{
};

TEST_F(Box2DControllerTest, CollisionCategoriesAndTheirMessages)
{
    Box2DController* player =
        Load(OneFixture("{ shapeType = \"circle\", radius = 0.5, collisionCategory = \"player\" }"));
    b2Fixture* f = player->GetBody()->GetFixtureList();
    EXPECT_EQ(f->GetFilterData().categoryBits, 0x0001);
    EXPECT_EQ(f->GetFilterData().maskBits, manager->GetCategoryMask(0x0001));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    Box2DController* unknown =
        Load(OneFixture("{ shapeType = \"circle\", radius = 0.5, collisionCategory = \"Ghost\" }"));
    EXPECT_TRUE(ErrorLogHas("Invalid collision category Ghost, using default category"));
    EXPECT_EQ(unknown->GetBody()->GetFixtureList()->GetFilterData().categoryBits,
              manager->GetDefaultCollisionFilter().categoryBits);

    // By index: the built-in bit and its mask; out of range touches nothing.
    player->SetCollisionCategory(CollisionCategoryPickup);
    EXPECT_EQ(f->GetFilterData().categoryBits, 0x0010);
    EXPECT_EQ(f->GetFilterData().maskBits, manager->GetCategoryMask(0x0010));
    // Category bits are 16 wide, so 15 is the last index that fits. The refused index leaves the
    // fixture with an empty mask, which fails Box2D's category test against any partner.
    player->SetCollisionCategory(16);
    EXPECT_TRUE(ErrorLogHas("Collision category 16 out of range"));
    EXPECT_EQ(f->GetFilterData().maskBits, 0);
}

TEST_F(Box2DControllerTest, BodyTypeChangesAndTheirRefusals)
{
    Box2DController* controller = Load("{ objectType = \"b2_dynamicBody\" }");
    // Box2D numbers the types 0 static, 1 kinematic and 2 dynamic. A refused 7 must leave the
    // loaded type, 2, in place.
    controller->SetBodyType(7);
    EXPECT_TRUE(ErrorLogHas("Invalid body type: 7"));
    EXPECT_EQ(controller->GetBodyType(), 2);
    controller->SetBodyType(1);
    EXPECT_EQ(controller->GetBodyType(), 1);

    // Each circle has a finite mass (2.5e38), the two together do not: a static body holds
    // both, but does not become dynamic.
    ClearErrorLog();
    Box2DController* still = Load(OneFixture("{ shapeType = \"circle\", radius = 1, density = 8e37 }, "
                                             "{ shapeType = \"circle\", radius = 1, density = 8e37 }",
                                             "b2_staticBody"));
    ASSERT_EQ(FixtureCount(still->GetBody()), 2);
    // A radius of 1 and a density of 8e37 give 2.5e38 per circle; the sum, 5e38, is past the
    // largest float, about 3.4e38. A kinematic body has no mass in Box2D, so that change is
    // accepted afterwards.
    still->SetBodyType(b2_dynamicBody);
    EXPECT_TRUE(ErrorLogHas("The fixtures give the body a mass or rotational inertia out of range; it does not "
                            "become dynamic."))
        << ReadErrorLog();
    EXPECT_EQ(still->GetBodyType(), b2_staticBody);
    still->SetBodyType(b2_kinematicBody);
    EXPECT_EQ(still->GetBodyType(), b2_kinematicBody);
}

TEST_F(Box2DControllerTest, RelativeBodiesFollowTheMainBodyAndGoWithIt)
{
    Box2DController* c = Load(JointedTable, 10.0f, 20.0f);
    ASSERT_EQ(c->GetRelativeBodies().size(), 2u);
    b2Body* arm = c->GetRelativeBodies()[0];

    // Moving and turning carry the relative bodies along.
    c->SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(arm->GetPosition().x, 3.0f, Tolerance);
    EXPECT_NEAR(arm->GetPosition().y, 0.0f, Tolerance);
    // A quarter turn about the origin takes the arm from (3, 0) to (0, 3). The second body ends at
    // x = -4, which is where the turn takes an offset with y = 4. The arm's own angle is compared
    // with a plain 0.25, without the quarter turn in it.
    c->SetAngle(3.1415927f / 2.0f);
    EXPECT_NEAR(arm->GetPosition().x, 0.0f, Tolerance);
    EXPECT_NEAR(arm->GetPosition().y, 3.0f, Tolerance);
    EXPECT_FLOAT_EQ(arm->GetAngle(), 0.25f);
    EXPECT_NEAR(c->GetRelativeBodies()[1]->GetPosition().x, -4.0f, Tolerance);

    // A clone gets the main body and its fixtures only.
    Box2DController* clone = Adopt(c->Clone(nullptr, nullptr));
    EXPECT_TRUE(ErrorLogHas("Currently don't support recreating joints from another physics object"));
    EXPECT_NE(clone->GetBody(), nullptr);
    EXPECT_EQ(FixtureCount(clone->GetBody()), 1);
    EXPECT_TRUE(clone->GetRelativeBodies().empty());
    EXPECT_TRUE(clone->GetJoints().empty());

    // Destroying ends every body; the joints went with them.
    const int bodies = world->GetBodyCount();
    c->DestroyBody();
    // The three are the main body and its two relative bodies. The clone's body remains in the
    // world, and since the clone has no joints the joint count must drop to 0.
    EXPECT_EQ(world->GetBodyCount(), bodies - 3);
    EXPECT_EQ(world->GetJointCount(), 0);
    EXPECT_TRUE(c->GetJoints().empty());
    EXPECT_EQ(c->GetBody(), nullptr);
}

TEST_F(Box2DControllerTest, DestructionListenerHearsOfFixturesAndJoints)
{
    struct Listener : public Box2DObjectDestructionListener
    {
        void OnFixtureDestroyed(b2Fixture*) override { ++fixtures; }
        void OnJointDestroyed(b2Joint*) override { ++joints; }
        int fixtures = 0;
        int joints = 0;
    } listener;
    // Two circles and one joint, so DestroyBody has to announce two fixtures and one joint. The
    // listener must be set before the destruction, as the counts come only from its callbacks.
    Box2DController* c = Load(
        "{ objectType = \"b2_dynamicBody\", fixtures = { { shapeType = \"circle\", radius = 1 }, { shapeType = "
        "\"circle\", radius = 2 } }, joints = { { relativeBodyType = \"b2_staticBody\", relativeBodyPosition = { 0, 0 },"
        " relativeBodyAngle = 0, jointType = \"revolute\", anchorPoint = { 0, 0 } } } }");
    c->SetDestructionListener(&listener);
    c->DestroyBody();
    EXPECT_EQ(listener.fixtures, 2);
    EXPECT_EQ(listener.joints, 1);
}

TEST_F(Box2DControllerTest, BoundingBoxesOfActiveAndInactiveBodies)
{
    Box2DController* c = Load("{ objectType = \"b2_dynamicBody\", fixtures = {"
                              " { shapeType = \"box\", halfExtentX = 1, halfExtentY = 1, fixtureId = 3 },"
                              " { shapeType = \"circle\", radius = 0.5, localPosition = { 4, 0 }, fixtureId = -2 } } }",
                              10.0f, 0.0f);
    // Inactive: no box from the world yet, the shapes give it.
    AABB box = c->GetBoundingBox();
    // A Box2D polygon has a skin of 0.01: the box at x = 10 with half size 1 reaches from 8.99 to
    // 11.01. A circle has no such skin, so the one centred at 10 + 4 ends at exactly 14.5. The
    // same numbers are expected after AddToWorld, so the broad phase's enlarged boxes must not
    // leak into the result.
    EXPECT_NEAR(box.min.x, 8.99f, Tolerance);
    EXPECT_NEAR(box.max.x, 14.5f, Tolerance);
    EXPECT_NEAR(box.max.y, 1.01f, Tolerance);
    Vector3 centre = c->GetFixtureCenter(-2);
    EXPECT_NEAR(centre.x, 14.0f, Tolerance);

    c->AddToWorld();
    box = c->GetBoundingBox();
    EXPECT_NEAR(box.min.x, 8.99f, Tolerance);
    EXPECT_NEAR(box.max.x, 14.5f, Tolerance);
    AABB bounds = c->GetFixtureBounds(3);
    EXPECT_NEAR(bounds.min.x, 8.99f, Tolerance);
    EXPECT_NEAR(bounds.max.x, 11.01f, Tolerance);
    EXPECT_EQ(bounds.min.z, 0.0f);
    // An id that no fixture carries gives a zero centre and an invalid box, so callers can tell a
    // missing fixture only from the bounds: (0, 0) is also a possible centre.
    centre = c->GetFixtureCenter(99);
    EXPECT_EQ(centre.x, 0.0f);
    EXPECT_FALSE(c->GetFixtureBounds(99).IsValid());
}

TEST_F(Box2DControllerTest, DeletingAControllerEndsItsBody)
{
    RecordingListener& other = Listener();
    Box("b2_staticBody", 0.0f, 0.0f, 1.0f, &other);
    RecordingListener& mine = Listener();
    // Two boxes of half size 1 whose centres are 1.95 apart overlap by 0.05, so the first update
    // already begins the contact.
    Box2DController* box = Box("b2_dynamicBody", 0.0f, 1.95f, 1.0f, &mine);
    manager->Update(1.0f / 60.0f);
    ASSERT_EQ(other.Count(ContactBegin), 1);
    const size_t heard = mine.entries.size();

    // The pointer is reset and its slot stays in the vector, so the loop does not change the
    // container it walks. The body goes with the controller, and the other side still has to hear
    // the contact end.
    for (auto& owned : controllers)
        if (owned.get() == box)
            owned.reset();
    EXPECT_EQ(world->GetBodyCount(), 1);
    EXPECT_EQ(other.Count(ContactEnd), 1);
    EXPECT_EQ(mine.entries.size(), heard) << "the owner going away hears nothing more";
    manager->Update(1.0f / 60.0f);
}

TEST_F(Box2DControllerTest, ImpulsesForcesAndVelocities)
{
    Box2DController* dynamic = Box("b2_dynamicBody", 0.0f, 0.0f, 0.5f, nullptr);
    Box2DController* still = Box("b2_staticBody", 5.0f, 0.0f, 0.5f, nullptr);
    const float mass = dynamic->GetMass();
    ASSERT_NEAR(mass, 1.0f, 1e-4f);

    dynamic->ApplyLinearImpulse(Vector3(2.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(dynamic->GetLinearVelocity().x, 2.0f, Tolerance);
    // cross((0, 1), (2, 0)) = -2, over the inertia of a unit square (1/6).
    EXPECT_NEAR(dynamic->GetAngularVelocity(), -12.0f, 1e-3f);
    // The impulse equals the inertia of the unit square, 1/6, so it changes the spin by exactly 1:
    // from -12 to -11.
    dynamic->ApplyAngularImpulse(1.0f / 6.0f);
    EXPECT_NEAR(dynamic->GetAngularVelocity(), -11.0f, 1e-3f);

    // Box2D ignores impulses and velocities given to a static body, so both velocities must still
    // read 0.
    still->ApplyLinearImpulse(Vector3(2.0f, 0.0f, 0.0f), Vector3(5.0f, 0.0f, 0.0f));
    still->SetLinearVelocity(Vector3(1.0f, 0.0f, 0.0f));
    still->SetAngularVelocity(1.0f);
    EXPECT_EQ(still->GetLinearVelocity().x, 0.0f);
    EXPECT_EQ(still->GetAngularVelocity(), 0.0f);

    EXPECT_NEAR(dynamic->GetInertia(), 1.0f / 6.0f, 1e-4f);
    Box2DController* offset = Load(OneFixture("{ shapeType = \"box\", halfExtentX = 0.5, halfExtentY = 0.5, "
                                              "localPosition = { 2, 0 } }"));
    // Moving the square 2 units from the origin adds mass times distance squared, 1 x 4, to its
    // own 1/6.
    EXPECT_NEAR(offset->GetInertia(), 1.0f / 6.0f + 4.0f, 1e-3f) << "about the body origin";

    dynamic->SetAngle(0.5f);
    const Matrix44 world = dynamic->GetWorldMatrix();
    EXPECT_NEAR(world.m[0], std::cos(0.5f), Tolerance);
    EXPECT_NEAR(world.m[1], std::sin(0.5f), Tolerance);
    const Matrix44 rotation = dynamic->GetRotation();
    EXPECT_NEAR(rotation.m[1], std::sin(0.5f), Tolerance);
    dynamic->SetTransform(Matrix44());
    EXPECT_TRUE(ErrorLogHas("SetTransform not implemented on Box2DController"));

    // The spin was last seen at -11. Box2D clears the angular velocity when it fixes a body's
    // rotation, so it must read 0 without a step in between.
    dynamic->SetAllowRotation(false);
    EXPECT_FALSE(dynamic->GetAllowRotation());
    EXPECT_EQ(dynamic->GetAngularVelocity(), 0.0f);
}

// A sleeping body moved into a trigger region is sensed there at the next step, and one moved
// out of it is no longer sensed: the contacts of two bodies that are both asleep or static
// are not updated by a step, so a move wakes what it moves.
TEST_F(Box2DControllerTest, ASleepingBodyMovedIntoOrOutOfATriggerIsSensed)
{
    RecordingListener& trigger = Listener();
    Box("b2_staticBody", 0.0f, 0.0f, 2.0f, &trigger, ", sensor = true");
    Box2DController* body = Box("b2_dynamicBody", 8.0f, 0.0f, 0.5f, nullptr);
    manager->Update(1.0f / 60.0f);
    ASSERT_EQ(trigger.Count(ContactBegin), 0);

    // Sleep is forced directly before the move, so that SetPosition is what has to wake the body.
    // The trigger is static and cannot keep the pair's contact updated by itself.
    body->GetBody()->SetAwake(false);
    body->SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    manager->Update(1.0f / 60.0f);
    EXPECT_EQ(trigger.Count(ContactBegin), 1);

    body->GetBody()->SetAwake(false);
    body->SetPosition(Vector3(8.0f, 0.0f, 0.0f));
    manager->Update(1.0f / 60.0f);
    EXPECT_EQ(trigger.Count(ContactEnd), 1);
}
