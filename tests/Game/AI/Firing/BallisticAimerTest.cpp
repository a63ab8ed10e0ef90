// Launch angles of a falling shot, and what its flight path meets first.

#include "../../../Box2D/PhysicsTestSupport.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/AI/Firing/BallisticAimer.h"
#include "Game/GameObject/PhysicalObject.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float Pi = 3.14159265f;

// Where a shot launched along direction at speed v passes the target's x: its height there.
float HeightAtTargetX(const Vector3& origin, const Vector3& target, const Vector3& direction, float v, float g)
{
    const float t = (target.x - origin.x) / (direction.x * v);
    return origin.y + direction.y * v * t + 0.5f * g * t * t;
}

struct LaunchCase
{
    const char* name;
    Vector3 target;
    float speed;
    float gravity;
    bool facingRight;
    bool solvable;
};
} // namespace

TEST(BallisticAimerTest, LaunchAnglesCarryTheShotToTheTargetOrThereIsNoSolution)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const LaunchCase cases[] = {
        {"level, in range", Vector3(5.0f, 0.0f, 0.0f), 10.0f, -10.0f, true, true},
        {"level, facing left", Vector3(-5.0f, 0.0f, 0.0f), 10.0f, -10.0f, false, true},
        {"level, at the greatest range", Vector3(10.0f, 0.0f, 0.0f), 10.0f, -10.0f, true, true},
        {"level, beyond the range", Vector3(10.5f, 0.0f, 0.0f), 10.0f, -10.0f, true, false},
        {"above", Vector3(5.0f, 3.0f, 0.0f), 10.0f, -10.0f, true, true},
        {"above, facing left", Vector3(-4.0f, 2.0f, 0.0f), 10.0f, -10.0f, false, true},
        {"far below", Vector3(6.0f, -20.0f, 0.0f), 10.0f, -10.0f, true, true},
        {"too high to reach", Vector3(1.0f, 6.0f, 0.0f), 10.0f, -10.0f, true, false},
        {"behind, facing right", Vector3(-5.0f, 0.0f, 0.0f), 10.0f, -10.0f, true, false},
        {"behind, facing left", Vector3(5.0f, 0.0f, 0.0f), 10.0f, -10.0f, false, false},
        {"no gravity", Vector3(5.0f, 5.0f, 0.0f), 10.0f, 0.0f, true, true},
        {"no gravity, facing left", Vector3(-5.0f, 5.0f, 0.0f), 10.0f, 0.0f, false, true},
        {"straight above", Vector3(0.0f, 5.0f, 0.0f), 10.0f, -10.0f, true, false},
        {"straight above, no gravity", Vector3(0.0f, 5.0f, 0.0f), 10.0f, 0.0f, true, false},
        {"nearly straight above", Vector3(1e-7f, 5.0f, 0.0f), 10.0f, -10.0f, true, false},
        {"no speed", Vector3(5.0f, 0.0f, 0.0f), 0.0f, -10.0f, true, false},
        {"no speed, no gravity", Vector3(5.0f, 0.0f, 0.0f), 0.0f, 0.0f, true, false},
        {"speed not a number", Vector3(5.0f, 0.0f, 0.0f), nan, -10.0f, true, false},
        {"target at infinity", Vector3(inf, 0.0f, 0.0f), 10.0f, -10.0f, true, false},
    };
    const Vector3 origin(0.0f, 0.0f, 0.0f);
    for (const LaunchCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        float high = 1.0f;
        float low = 1.0f;
        const bool solved =
            BallisticAimer::SolveLaunchAngles(origin, c.target, c.speed, c.gravity, c.facingRight, high, low);
        EXPECT_EQ(solved, c.solvable);
        ASSERT_TRUE(std::isfinite(high) && std::isfinite(low));
        if (!solved)
        {
            EXPECT_EQ(high, 0.0f);
            EXPECT_EQ(low, 0.0f);
            continue;
        }
        for (float angle : {high, low})
        {
            const Vector3 direction = BallisticAimer::AngleToDirection(angle, c.facingRight);
            EXPECT_NEAR(direction.Length(), 1.0f, 1e-5f);
            EXPECT_GT(direction.x * (c.facingRight ? 1.0f : -1.0f), 0.0f);
            EXPECT_NEAR(HeightAtTargetX(origin, c.target, direction, c.speed, c.gravity), c.target.y, 1e-2f);
        }
    }

    // The textbook pair: 75 and 15 degrees for 5 units at speed 10 under 10.
    float high = 0.0f;
    float low = 0.0f;
    ASSERT_TRUE(BallisticAimer::SolveLaunchAngles(origin, Vector3(5.0f, 0.0f, 0.0f), 10.0f, -10.0f, true, high, low));
    EXPECT_NEAR(high, 75.0f * Pi / 180.0f, 1e-4f);
    EXPECT_NEAR(low, 15.0f * Pi / 180.0f, 1e-4f);
    // At the greatest range both arcs are the 45 degree one; without gravity both are the line.
    ASSERT_TRUE(BallisticAimer::SolveLaunchAngles(origin, Vector3(10.0f, 0.0f, 0.0f), 10.0f, -10.0f, true, high, low));
    EXPECT_NEAR(high, Pi / 4.0f, 1e-3f);
    EXPECT_NEAR(low, Pi / 4.0f, 1e-3f);
    ASSERT_TRUE(BallisticAimer::SolveLaunchAngles(origin, Vector3(-5.0f, 5.0f, 0.0f), 10.0f, 0.0f, false, high, low));
    EXPECT_EQ(high, low);
}

TEST(BallisticAimerTest, DirectionsAndDistances)
{
    const Vector3 right = BallisticAimer::AngleToDirection(Pi / 2.0f, true);
    EXPECT_NEAR(right.x, 0.0f, 1e-6f);
    EXPECT_NEAR(right.y, 1.0f, 1e-6f);
    const Vector3 left = BallisticAimer::AngleToDirection(-Pi / 6.0f, false);
    EXPECT_NEAR(left.x, -std::cos(Pi / 6.0f), 1e-6f);
    EXPECT_NEAR(left.y, 0.5f, 1e-6f);
    EXPECT_EQ(left.z, 0.0f);
    EXPECT_FLOAT_EQ(BallisticAimer::DistanceSquared(Vector3(1.0f, 2.0f, 3.0f), Vector3(4.0f, 6.0f, 3.0f)), 25.0f);
}

namespace
{
class BallisticTraceTest : public PhysicsTest
{
protected:
    void TearDown() override
    {
        objects.clear();
        PhysicsTest::TearDown();
    }

    // A static box object of the given half size at (x, y).
    PhysicalObject* Box(float x, float y, float half)
    {
        const std::string chunk = "objectType = 'PhysicalObject' name = 'Box" + std::to_string(objects.size()) +
                                  "' physics = { objectType = 'b2_staticBody', fixtures = { { shapeType = 'box', "
                                  "halfExtentX = " +
                                  std::to_string(half) + ", halfExtentY = " + std::to_string(half) + " } } }";
        ScriptSpace space;
        EXPECT_EQ(space.RunString(chunk.c_str()), 0) << chunk;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        PhysicalObject* object = ENGINE_NEW PhysicalObject(globals);
        const Vector3 place(x, y, 0.0f);
        object->Initialize(static_cast<GameObjectId>(objects.size()), nullptr, &place, 0.0f);
        objects.emplace_back(object);
        return object;
    }

    std::vector<std::unique_ptr<PhysicalObject>> objects;
};
} // namespace

TEST_F(BallisticTraceTest, OneSecondOfFlightInAtMostTenRaysNoneInsideTheClearance)
{
    Vector3 point;
    Vector3 normal;
    const Vector3 origin(0.0f, 0.0f, 0.0f);

    // Open sky: ten rays, nothing hit.
    uint64_t before = manager->GetRayCastCount();
    EXPECT_EQ(BallisticAimer::TraceTrajectory(Vector3(1.0f, 0.0f, 0.0f), nullptr, 10.0f, -10.0f, origin, 0.0f, point,
                                              normal),
              nullptr);
    EXPECT_EQ(manager->GetRayCastCount() - before, 10u);

    // A box inside the clearance circle is never seen; one beyond it is, from its near face.
    PhysicalObject* nearBox = Box(1.0f, 0.0f, 0.25f);
    PhysicalObject* farBox = Box(6.0f, 0.0f, 0.5f);
    before = manager->GetRayCastCount();
    GameObject* hit = BallisticAimer::TraceTrajectory(Vector3(1.0f, 0.0f, 0.0f), nullptr, 10.0f, 0.0f, origin, 2.0f,
                                                      point, normal);
    EXPECT_EQ(hit, farBox);
    EXPECT_NEAR(point.x, 5.5f, 0.02f);
    EXPECT_NEAR(normal.x, -1.0f, 1e-4f);
    EXPECT_LE(manager->GetRayCastCount() - before, 10u);

    // The same box is hit once the clearance is small, and the first hit is the nearest.
    EXPECT_EQ(BallisticAimer::TraceTrajectory(Vector3(1.0f, 0.0f, 0.0f), nullptr, 10.0f, 0.0f, origin, 0.1f, point,
                                              normal),
              nearBox);
    // The clearance edge falls inside a step: the ray starts on the circle, so a sliver between
    // the last skipped point and the circle is not seen, and a box beyond the circle in the same
    // step is.
    Box(-2.05f, 0.0f, 0.03f);
    PhysicalObject* rim = Box(-2.6f, 0.0f, 0.25f);
    EXPECT_EQ(BallisticAimer::TraceTrajectory(Vector3(-1.0f, 0.0f, 0.0f), nullptr, 10.0f, 0.0f, origin, 2.1f, point,
                                              normal),
              rim);
    // The ignored body is looked through.
    EXPECT_EQ(BallisticAimer::TraceTrajectory(Vector3(1.0f, 0.0f, 0.0f), nearBox->GetController(), 10.0f, 0.0f,
                                              origin, 0.1f, point, normal),
              farBox);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(BallisticTraceTest, CalculateAimTakesTheFlatterArcAndReportsWhatItMeets)
{
    const Vector3 origin(0.0f, 0.0f, 0.0f);
    PhysicalObject* target = Box(8.0f, 0.0f, 0.5f);
    BallisticAimer aimer;
    Vector3 aim;
    GameObject* hit = nullptr;
    Vector3 point;
    Vector3 normal;

    ASSERT_TRUE(aimer.CalculateAim(origin, Vector3(8.0f, 0.0f, 0.0f), 10.0f, -10.0f, true, nullptr, 1.0f, aim, hit,
                                   point, normal));
    EXPECT_EQ(hit, target);
    // The low arc: tan(angle) = (100 - 60) / 80.
    const float angle = std::atan(0.5f);
    EXPECT_NEAR(aim.x, 1000.0f * std::cos(angle), 0.05f);
    EXPECT_NEAR(aim.y, 1000.0f * std::sin(angle), 0.05f);

    // A block on the flat arc's crest (about one unit up, halfway) is what it meets first.
    PhysicalObject* crest = Box(4.0f, 1.0f, 0.5f);
    ASSERT_TRUE(aimer.CalculateAim(origin, Vector3(8.0f, 0.0f, 0.0f), 10.0f, -10.0f, true, nullptr, 1.0f, aim, hit,
                                   point, normal));
    EXPECT_EQ(hit, crest);
    // The turret's order of arguments, ignoring the crest by its object.
    ASSERT_TRUE(aimer.CalculateAim(true, Vector3(8.0f, 0.0f, 0.0f), crest, 10.0f, -10.0f, origin, 1.0f, aim, hit,
                                   point, normal));
    EXPECT_EQ(hit, target);

    // Out of range: false, the aim point stays the target and nothing is hit.
    hit = target;
    EXPECT_FALSE(aimer.CalculateAim(origin, Vector3(30.0f, 0.0f, 0.0f), 10.0f, -10.0f, true, nullptr, 1.0f, aim, hit,
                                    point, normal));
    EXPECT_EQ(hit, nullptr);
    EXPECT_EQ(aim.x, 30.0f);
    EXPECT_EQ(aim.y, 0.0f);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
