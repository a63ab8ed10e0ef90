// Physics controllers built from physics tables: shapes, winding, raster masks and cells,
// refused data, body types, mass overrides, and joints with their relative bodies.

#include "PhysicsTestSupport.h"

#include "Box2D/RefCountedB2FixtureDef.h"
#include "Box2D/b2RasterShape.h"

#include <cmath>

namespace
{
// Absolute margin for comparing coordinates, extents and angles. The mass checks pass a wider
// 1e-4f of their own.
const float Tolerance = 1e-5f;

// The cast is unchecked, so the fixture must carry a polygon shape; boxes qualify, since Box2D
// stores them as four-vertex polygons. For a circle or a raster, test GetType() first and cast to
// that shape instead.
b2PolygonShape* Polygon(b2Fixture* fixture)
{
    return static_cast<b2PolygonShape*>(fixture->GetShape());
}
} // namespace

// GoogleTest builds a new object of this class for each TEST_F, so what a test puts in the
// ordinary members of the base does not reach the next test.
class Box2DPhysicsTableLoaderTest : public PhysicsTest
{
};

TEST_F(Box2DPhysicsTableLoaderTest, BoxFixtureTakesTheTableValues)
{
    // Nearly every value differs from its default, so a key that is dropped shows up below. The
    // last three arguments are the body's x, y and angle, and are separate from localPosition,
    // which belongs to the fixture.
    Box2DController* c = Load(OneFixture("{ shapeType = \"BOX\", halfExtentX = 2, halfExtentY = 1, fixtureId = 7, "
                                         "density = 3, friction = 0.5, restitution = 0.25, sensor = true, "
                                         "disableCollisionResponse = true, localPosition = { 1, 0 } }"),
                              5.0f, 6.0f, 0.5f);
    b2Body* body = c->GetBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_FALSE(body->IsEnabled()) << "a loaded body waits for AddToWorld";
    EXPECT_EQ(body->GetPosition(), b2Vec2(5.0f, 6.0f));
    EXPECT_FLOAT_EQ(body->GetAngle(), 0.5f);
    // The integer in the user data must be cast back to PhysicsController*, the type this check
    // expects it to have been made from. Casting it straight to Box2DController* would skip any
    // pointer adjustment between base and derived class.
    EXPECT_EQ(reinterpret_cast<PhysicsController*>(body->GetUserData().pointer), c);

    b2Fixture* f = body->GetFixtureList();
    ASSERT_NE(f, nullptr);
    // The id 7 sits in the low 16 bits and bit 16 is set on top of it, giving 0x10007. Code that
    // wants the id alone has to mask off the upper half.
    EXPECT_EQ(f->GetUserData().pointer, (1u << 16) | 7u);
    EXPECT_FLOAT_EQ(f->GetDensity(), 3.0f);
    EXPECT_FLOAT_EQ(f->GetFriction(), 0.5f);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.25f);
    EXPECT_TRUE(f->IsSensor());
    // The polygon's skin. It widens the bounding box on every side, which is why the rotation test
    // below expects 2.01 for a half extent of 2.
    EXPECT_FLOAT_EQ(Polygon(f)->m_radius, 0.01f);
    EXPECT_EQ(Polygon(f)->m_rasterMask, 0x19);
    // localPosition moves the vertices within the body: the centroid is at x = 1 while the body
    // itself stays at (5, 6).
    EXPECT_NEAR(Polygon(f)->m_centroid.x, 1.0f, Tolerance);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // The default category of the data file, without a message.
    const b2Filter def = manager->GetDefaultCollisionFilter();
    EXPECT_EQ(f->GetFilterData().categoryBits, def.categoryBits);
    EXPECT_EQ(f->GetFilterData().maskBits, def.maskBits);
    ASSERT_EQ(c->GetFixtureDefs().size(), 1u);
    // One reference, held by this controller alone. Cloning shares the definition and raises the
    // count, as the mass override test shows.
    EXPECT_EQ(c->GetFixtureDefs()[0]->GetReferenceCount(), 1);
}

TEST_F(Box2DPhysicsTableLoaderTest, BoxRotationTurnsTheBox)
{
    // Lower case here and upper case in the test above: the shape type is matched without regard
    // to case.
    Box2DController* plain = Load(OneFixture("{ shapeType = \"box\", halfExtentX = 2, halfExtentY = 1 }"));
    Box2DController* turned =
        Load(OneFixture("{ shapeType = \"box\", halfExtentX = 2, halfExtentY = 1, rotation = 90 }"));
    const b2PolygonShape* a = Polygon(plain->GetBody()->GetFixtureList());
    const b2PolygonShape* b = Polygon(turned->GetBody()->GetFixtureList());
    b2AABB boxA, boxB;
    // An identity transform leaves the box in body coordinates, so the result depends on the
    // vertices and the skin alone. A rotation of 90 is in degrees and swaps the extents: 2.01 by
    // 1.01 becomes 1.01 by 2.01.
    a->ComputeAABB(&boxA, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
    b->ComputeAABB(&boxB, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
    EXPECT_NEAR(boxA.upperBound.x, 2.01f, Tolerance);
    EXPECT_NEAR(boxA.upperBound.y, 1.01f, Tolerance);
    EXPECT_NEAR(boxB.upperBound.x, 1.01f, Tolerance);
    EXPECT_NEAR(boxB.upperBound.y, 2.01f, Tolerance);
}

TEST_F(Box2DPhysicsTableLoaderTest, ClockwiseSquareIsRewoundWithoutMessage)
{
    // In this order the signed area is -1, while Box2D polygons run counterclockwise, so the
    // loader has to turn the order round. The unit square keeps its four corners, and its centroid
    // moves from 0.5 to 10.5 with localPosition.
    Box2DController* c =
        Load(OneFixture("{ shapeType = \"polygon\", vertices = { {0, 0}, {0, 1}, {1, 1}, {1, 0} }, "
                        "localPosition = { 10, 0 } }"));
    b2Fixture* f = c->GetBody()->GetFixtureList();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Polygon(f)->m_count, 4);
    EXPECT_NEAR(Polygon(f)->m_centroid.x, 10.5f, Tolerance);
    b2MassData mass;
    f->GetMassData(&mass);
    // Area 1 times the default density 1. A wrong winding or a lost vertex would change this
    // figure.
    EXPECT_NEAR(mass.mass, 1.0f, 1e-4f);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(Box2DPhysicsTableLoaderTest, RasterMaskFollowsThePlatformAndBackgroundSwitches)
{
    struct Case
    {
        const char* switches;
        uint8_t mask;
    };
    // Bits 0x11 are set in every case. The platform switch governs 0x08 and is on by default; the
    // background switch governs 0x06 and is off by default. So platforms off and background on
    // gives 0x11 | 0x06 = 0x17, and both on gives 0x19 | 0x06 = 0x1F.
    const Case cases[] = {
        {"", 0x19},
        {", collideWithRasterPlatforms = false", 0x11},
        {", collideWithRasterPlatforms = false, collideWithRasterBackground = true", 0x17},
        {", collideWithRasterBackground = true", 0x1F},
        {", collideWithRasterPlatforms = 0", 0x19}, // not a boolean: the default
    };
    for (const Case& c : cases)
    {
        // Box and polygon are separate shape types in the table, so both are loaded with the same
        // switches and must end up with the same mask.
        Box2DController* box =
            Load(OneFixture(std::string("{ shapeType = \"box\", halfExtentX = 1, halfExtentY = 1") + c.switches + " }"));
        Box2DController* polygon = Load(OneFixture(std::string("{ shapeType = \"polygon\", vertices = { {0, 0}, "
                                                               "{1, 0}, {0, 1} }") + c.switches + " }"));
        EXPECT_EQ(Polygon(box->GetBody()->GetFixtureList())->m_rasterMask, c.mask) << c.switches;
        EXPECT_EQ(Polygon(polygon->GetBody()->GetFixtureList())->m_rasterMask, c.mask) << c.switches;
    }
}

TEST_F(Box2DPhysicsTableLoaderTest, RasterCellsAreReadRowByRow)
{
    struct Case
    {
        const char* cells;
        const char* expected; // the six cells of a 3 x 2 grid, row by row
    };
    // Character i fills cell (i % 3, i / 3). In the long case the first six characters are
    // "01x101"; the x counts as empty but still takes up a cell, which gives "010101".
    const Case cases[] = {
        {"101011", "101011"},
        {"11", "110000"},        // short: the rest stays empty
        {"01x1011111", "010101"}, // long: the extra characters are ignored; only "1" is solid
    };
    for (const Case& c : cases)
    {
        // The half extents 1.5 and 1 agree with 3 by 2 cells of size 1, so the grid and the
        // outline describe the same rectangle.
        Box2DController* controller = Load(
            OneFixture(std::string("{ shapeType = \"raster\", cellSize = 1, halfExtentX = 1.5, halfExtentY = 1, "
                                   "numCellsX = 3, numCellsY = 2, localPosition = { 1.5, 1 }, cells = \"") +
                           c.cells + "\" }",
                       "b2_staticBody"));
        b2Fixture* f = controller->GetBody()->GetFixtureList();
        ASSERT_NE(f, nullptr);
        // This has to come before the static_cast, which would not notice another shape. The two
        // size checks after it likewise stop the test before GetCell could be asked for a cell
        // outside the grid.
        ASSERT_EQ(f->GetType(), b2Shape::e_raster);
        const b2RasterShape* raster = static_cast<const b2RasterShape*>(f->GetShape());
        ASSERT_EQ(raster->GetNumCellsX(), 3);
        ASSERT_EQ(raster->GetNumCellsY(), 2);
        std::string got;
        // x runs in the inner loop, so the string is rebuilt in the same row order as the table
        // text.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                got += raster->GetCell(x, y) ? '1' : '0';
        EXPECT_EQ(got, c.expected) << c.cells;
    }
}

TEST_F(Box2DPhysicsTableLoaderTest, RefusedDataIsReportedAndMakesNoFixture)
{
    struct Case
    {
        const char* fixture;
        const char* message;
    };
    // Some limits behind the cases: nine vertices exceed Box2D's usual maximum of eight; (1, 0.2)
    // dents the outline inwards; near 1e9 floats are 64 apart, so y +- 0.5 rounds to one value;
    // 2058.00011 rounds to 2058, which puts the three points on a line; a density of 1e38 over an
    // area of 4 passes the largest float, about 3.4e38. Messages show the stored float with six
    // decimals, hence the long digits for 3e38.
    const Case cases[] = {
        {"{ shapeType = \"hexagon\" }", "Incorrect shape type string hexagon in object physics table."},
        {"{ shapeType = \"polygon\", vertices = { {0,0}, {1,0}, {2,1}, {2,2}, {1,3}, {0,3}, {-1,2}, {-1,1}, "
         "{-0.5,0.5} } }",
         "Error reading vertex table. Too many vertices"},
        {"{ shapeType = \"polygon\" }", "Error reading polygon fixture. No vertices table present."},
        {"{ shapeType = \"polygon\", vertices = { {0, 0}, {1, 0} } }",
         "Error reading polygon fixture. 2 vertices, at least 3 are needed."},
        {"{ shapeType = \"polygon\", vertices = { {0, 0}, {2, 0}, {1, 0.2}, {2, 2}, {0, 2} } }",
         "Polygon fixture is not convex; no fixture is made."},
        {"{ shapeType = \"polygon\", vertices = { {0, 0}, {1, 0}, {2, 0} } }",
         "Polygon fixture encloses no area; no fixture is made."},
        {"{ shapeType = \"polygon\", vertices = { {0, 0}, {0.001, 0}, {0.0005, 0.002} } }",
         "Polygon fixture encloses no area; no fixture is made."},
        {"{ shapeType = \"box\", halfExtentX = 0, halfExtentY = 1 }",
         "Invalid box half extents (0.000000, 1.000000) in object physics table; no fixture is made."},
        {"{ shapeType = \"box\", halfExtentX = 0.001, halfExtentY = 0.001 }",
         "Invalid box half extents (0.001000, 0.001000) in object physics table; no fixture is made."},
        {"{ shapeType = \"circle\", radius = -1 }",
         "Invalid circle radius -1.000000 in object physics table; no fixture is made."},
        {"{ shapeType = \"box\", halfExtentX = 1, halfExtentY = 1, density = -2 }",
         "Invalid density -2.000000, friction 0.000000 or restitution 0.000000 in fixture description; no fixture "
         "is made."},
        {"{ shapeType = \"raster\", cellSize = 0, halfExtentX = 1, halfExtentY = 1 }",
         "Invalid raster cell size 0.000000 in object physics table; no fixture is made."},
        {"{ shapeType = \"raster\", cellSize = 1, halfExtentX = 1, halfExtentY = 1, numCellsX = 100000, "
         "numCellsY = 100000 }",
         "Raster of 100000 x 100000 cells is too large; no fixture is made."},
        {"7", "Error accessing fixture description"},
        // Far from the body origin a small box rounds to a line, and a circle's inertia
        // about the origin overflows.
        {"{ shapeType = \"box\", halfExtentX = 0.5, halfExtentY = 0.5, localPosition = { 0, 1e9 } }",
         "Box fixture of half extents (0.500000, 0.500000) at (0.000000, 1000000000.000000) encloses no area; no "
         "fixture is made."},
        // Collinear once rounded to floats; the area from the absolute coordinates is not 0.
        {"{ shapeType = \"polygon\", vertices = { {2053, 2053}, {2054.25, 2055.5}, {2055.5, 2058.00011} } }",
         "Polygon fixture encloses no area; no fixture is made."},
        {"{ shapeType = \"circle\", radius = 0.5, localPosition = { 1e30, 0 } }",
         "Fixture 1 of shape type circle has no finite mass at density 1.000000; no fixture is made."},
        // Friction mixes as the root of the product of both sides: 3e38 gives no number.
        {"{ shapeType = \"box\", halfExtentX = 1, halfExtentY = 1, friction = 3e38 }",
         "Invalid density 1.000000, friction 300000000549775575777803994281145270272.000000 or restitution 0.000000 "
         "in fixture description; no fixture is made."},
        {"{ shapeType = \"box\", halfExtentX = 1, halfExtentY = 1, density = 1e38 }",
         "Fixture 1 of shape type box has no finite mass at density 99999996802856924650656260769173209088.000000; "
         "no fixture is made."},
    };
    for (const Case& c : cases)
    {
        // Without this, a message left by an earlier case could satisfy the check for this one;
        // several cases expect the same text.
        ClearErrorLog();
        Box2DController* controller = Load(OneFixture(c.fixture));
        // Refusing a fixture does not refuse the body: the controller still has one, with no
        // fixtures on it.
        ASSERT_NE(controller->GetBody(), nullptr);
        EXPECT_EQ(FixtureCount(controller->GetBody()), 0) << c.fixture;
        // The definition must be gone along with the fixture, since this list is what a clone
        // shares with its prototype.
        EXPECT_TRUE(controller->GetFixtureDefs().empty()) << c.fixture;
        EXPECT_TRUE(ErrorLogHas(c.message)) << c.fixture << "\n" << ReadErrorLog();
    }

    // The next entry of the same list is still read.
    ClearErrorLog();
    // The polygon without vertices is dropped and the circle after it loads, hence a count of 1.
    Box2DController* mixed = Load(OneFixture("{ shapeType = \"polygon\" }, { shapeType = \"circle\", radius = 1 }"));
    EXPECT_EQ(FixtureCount(mixed->GetBody()), 1);
}

TEST_F(Box2DPhysicsTableLoaderTest, FixturesThatLeaveTheBodyAMassOutOfRangeAreRefused)
{
    // Each circle has a finite mass (2.5e38), the two together do not.
    const std::string fixtures = "{ shapeType = \"circle\", radius = 1, density = 8e37 }, "
                                 "{ shapeType = \"circle\", radius = 1, density = 8e37 }";
    // Pi * 8e37 is about 2.5e38 and fits a float; twice that, about 5e38, does not. Fixtures are
    // taken in order, so the first stays and the message names number 2, counted from 1.
    Box2DController* dynamic = Load(OneFixture(fixtures));
    EXPECT_EQ(FixtureCount(dynamic->GetBody()), 1);
    EXPECT_EQ(dynamic->GetFixtureDefs().size(), 1u);
    EXPECT_TRUE(ErrorLogHas("Fixture 2 of shape type circle leaves the body with a mass or rotational inertia out of "
                            "range; no fixture is made."))
        << ReadErrorLog();
    EXPECT_TRUE(std::isfinite(dynamic->GetMass()));
    // The centre is a mass-weighted average, so an infinite total mass would turn it into
    // something that is not a number.
    EXPECT_TRUE(std::isfinite(dynamic->GetBody()->GetLocalCenter().x));

    // A mass too small to invert would give infinite velocities at the first push.
    ClearErrorLog();
    // The mass is 4 * 1e-44, above zero, but its inverse of about 2.5e43 is beyond the float
    // range. Testing for a mass greater than zero would therefore not be enough.
    Box2DController* tiny = Load(OneFixture("{ shapeType = \"box\", halfExtentX = 1, halfExtentY = 1, density = 1e-44 }"));
    EXPECT_EQ(FixtureCount(tiny->GetBody()), 0);
    EXPECT_TRUE(ErrorLogHas("Fixture 1 of shape type box leaves the body with a mass or rotational inertia out of range; "
                            "no fixture is made."))
        << ReadErrorLog();

    // A static body has no mass to add up and loads both.
    ClearErrorLog();
    Box2DController* still = Load(OneFixture(fixtures, "b2_staticBody"));
    EXPECT_EQ(FixtureCount(still->GetBody()), 2);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // A raster adds mass but no rotational inertia: beside a small circle nothing is left
    // about the centre of mass. The library lets such a body go without turning, so the
    // fixtures load.
    ClearErrorLog();
    // The circle's inertia about the body origin is only about 0.785 * 0.125 = 0.1. Shifting the
    // centre of mass towards the raster at x = 10 subtracts far more than that. This must not be
    // confused with the out-of-range cases above, which are refused.
    Box2DController* raster = Load(OneFixture(
        "{ shapeType = \"circle\", radius = 0.5 }, { shapeType = \"raster\", cellSize = 1, halfExtentX = 0.5, "
        "halfExtentY = 0.5, numCellsX = 1, numCellsY = 1, cells = \"1\", localPosition = { 10, 0 } }"));
    EXPECT_EQ(FixtureCount(raster->GetBody()), 2);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(Box2DPhysicsTableLoaderTest, BodyTypeNames)
{
    struct Case
    {
        const char* name;
        b2BodyType type;
        bool reported;
    };
    // Names match without regard to case but must be complete: "dynamic" without prefix and suffix
    // is reported and falls back to a static body.
    const Case cases[] = {
        {"b2_dynamicBody", b2_dynamicBody, false},
        {"B2_KINEMATICBODY", b2_kinematicBody, false},
        {"b2_staticbody", b2_staticBody, false},
        {"dynamic", b2_staticBody, true},
    };
    for (const Case& c : cases)
    {
        ClearErrorLog();
        // The table has no fixtures list at all, and a body is still made.
        Box2DController* controller = Load(std::string("{ objectType = \"") + c.name + "\" }");
        EXPECT_EQ(controller->GetBody()->GetType(), c.type) << c.name;
        // Compared with the flag in both directions, so an accepted name that logs the message
        // fails as well.
        EXPECT_EQ(ErrorLogHas(std::string("Incorrect type string ") + c.name + " in object physics table."),
                  c.reported)
            << c.name;
    }
}

TEST_F(Box2DPhysicsTableLoaderTest, MassOverrideHoldsForThePrototypeOnly)
{
    // The override is quoted here and a bare number in the cases further down; both forms are
    // read. The fixtures alone would weigh 1 * 2 * density 1 = 2.
    const std::string table = "{ objectType = \"b2_dynamicBody\", massOverride = \"10\", fixtures = { { shapeType = "
                              "\"box\", halfExtentX = 0.5, halfExtentY = 1, localPosition = { 0.2, 0 }, density = 1 } } }";
    Box2DController* prototype = Load(table);
    EXPECT_FLOAT_EQ(prototype->GetMass(), 10.0f);
    // The override replaces the mass but leaves the centre of mass where the fixtures put it.
    EXPECT_NEAR(prototype->GetBody()->GetLocalCenter().x, 0.2f, Tolerance);

    Box2DController* clone = Adopt(prototype->Clone(nullptr, nullptr));
    // The clone gets its mass from the shared fixture definitions, so it weighs 2 and not 10. Code
    // that needs the overridden mass on a clone has to set it there.
    EXPECT_NEAR(clone->GetMass(), 2.0f, 1e-4f);
    EXPECT_NEAR(clone->GetBody()->GetLocalCenter().x, 0.2f, Tolerance);
    // One reference for the prototype and one for the clone: the definition is shared, not copied.
    EXPECT_EQ(prototype->GetFixtureDefs()[0]->GetReferenceCount(), 2);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // An override that would leave no rotational inertia about the centre, and one that is
    // no mass at all, are refused: the fixtures' mass stays.
    struct Case
    {
        const char* value;
        const char* message;
    };
    // Box2D takes inertia about the body origin and subtracts mass times the squared distance of
    // the centre. The box at x = 1 has 0.83 + 2 = 2.83 about the origin, and a mass of 1000 would
    // subtract 1000. The override of 10 at x = 0.2 subtracts just 0.4 from about 0.91 and is
    // accepted. 1e-44 prints as 0.000000 because of the six decimals.
    const Case cases[] = {
        {"1000", "Mass override 1000.000000 leaves the body without rotational inertia; ignored."},
        {"0", "Invalid mass override 0.000000 in object physics table."},
        {"-3", "Invalid mass override -3.000000 in object physics table."},
        {"1e-44", "Invalid mass override 0.000000 in object physics table."}, // no inverse
    };
    for (const Case& c : cases)
    {
        ClearErrorLog();
        Box2DController* refused = Load(std::string("{ objectType = \"b2_dynamicBody\", massOverride = ") + c.value +
                                        ", fixtures = { { shapeType = \"box\", halfExtentX = 0.5, halfExtentY = 1, "
                                        "localPosition = { 1, 0 } } } }");
        // Area 2 at the default density 1, which is the mass from before the override was tried.
        EXPECT_NEAR(refused->GetMass(), 2.0f, 1e-4f) << c.value;
        EXPECT_TRUE(ErrorLogHas(c.message)) << c.value << "\n" << ReadErrorLog();
    }
}

TEST_F(Box2DPhysicsTableLoaderTest, JointsAndRelativeBodies)
{
    Box2DController* c = Load(JointedTable, 10.0f, 20.0f);
    // These two size checks are assertions because the indexing below would run past the end of an
    // empty list.
    ASSERT_EQ(c->GetRelativeBodies().size(), 2u);
    ASSERT_EQ(c->GetJoints().size(), 1u);
    b2Body* arm = c->GetRelativeBodies()[0];
    // Relative bodies are placed from the position given to Load: 10 + 3 = 13, with y unchanged at
    // 20.
    EXPECT_EQ(arm->GetPosition(), b2Vec2(13.0f, 20.0f));
    EXPECT_FLOAT_EQ(arm->GetAngle(), 0.25f);
    EXPECT_EQ(arm->GetType(), b2_dynamicBody);
    EXPECT_EQ(c->GetRelativeBodies()[1]->GetType(), b2_staticBody);
    // A relative body points to the same controller as the main body, so a lookup through its user
    // data finds the owner as well.
    EXPECT_EQ(reinterpret_cast<PhysicsController*>(arm->GetUserData().pointer), c);

    // Unchecked cast: the first joint in JointedTable has to stay a revolute joint.
    b2RevoluteJoint* joint = static_cast<b2RevoluteJoint*>(c->GetJoints()[0]);
    // The order of the bodies matters for signs. The arm is body A and the main body is B, so the
    // reference angle, angle B minus angle A, is 0 - 0.25 = -0.25; swapping them would flip it and
    // the sense of the limits.
    EXPECT_EQ(joint->GetBodyA(), arm);
    EXPECT_EQ(joint->GetBodyB(), c->GetBody());
    // Anchors are read back in world coordinates, so they include the load position (10, 20).
    EXPECT_NEAR(joint->GetAnchorA().x, 12.0f, Tolerance);
    EXPECT_NEAR(joint->GetAnchorB().y, 20.0f, Tolerance);
    EXPECT_NEAR(joint->GetReferenceAngle(), -0.25f, Tolerance);
    // Box2D keeps joint limits in radians; the expected values are -45 and 90 degrees converted,
    // about -0.785 and 1.571.
    EXPECT_NEAR(joint->GetLowerLimit(), -45.0f * 3.1415927f / 180.0f, Tolerance);
    EXPECT_NEAR(joint->GetUpperLimit(), 3.1415927f / 2.0f, Tolerance);
    EXPECT_TRUE(joint->IsLimitEnabled());
    EXPECT_TRUE(joint->IsMotorEnabled());
    EXPECT_FLOAT_EQ(joint->GetMaxMotorTorque(), 5.0f);
    EXPECT_FLOAT_EQ(joint->GetMotorSpeed(), 2.0f);
}
