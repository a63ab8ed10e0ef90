// The flight of computer-held ships: holding, the obstacle queue and its steering, the
// area's edges, and headings that never become zero or not-a-number.

#include "ShipCrewFixture.h"

#include "Core/Math/Random.h"
#include "Game/AI/Ships/EnemyShipAI.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"

#include <cmath>
#include <string>

namespace
{
::testing::AssertionResult Near(const Vector3& expected, const Vector3& actual)
{
    if (std::isfinite(actual.x) && std::isfinite(actual.y) && std::fabs(expected.x - actual.x) < 1e-4f &&
        std::fabs(expected.y - actual.y) < 1e-4f && actual.z == 0.0f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected (" << expected.x << ", " << expected.y << "), got ("
                                         << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

Vector3 Unit(float x, float y)
{
    Vector3 v(x, y, 0.0f);
    v.Normalise();
    return v;
}

using EnemyShipAITest = ShipCrewTest;
} // namespace

// The ship's centre is the origin and its reach 10: the heading slides along the average
// point and is pushed away the nearer that point lies; vectors with no direction keep the
// previous heading.
TEST_F(EnemyShipAITest, ObstaclesBendTheHeadingWithoutEverLosingIt)
{
    struct Case
    {
        const char* what;
        Vector3 heading;
        std::vector<Vector3> points;
        Vector3 expected;
    };
    const Case cases[] = {
        {"a point at the reach only slides", Unit(1, 1), {Vector3(0, 10, 0)}, Vector3(1, 0, 0)},
        {"a point beyond the reach only slides", Unit(1, 1), {Vector3(0, 30, 0)}, Vector3(1, 0, 0)},
        {"a near point pushes fully", Unit(1, 1), {Vector3(0, 3, 0)}, Unit(1, -1)},
        {"half way in pushes by half", Unit(1, 1), {Vector3(0, 6.5f, 0)}, Unit(1, -0.5f)},
        {"the average of the points counts", Unit(1, 1), {Vector3(-2, 3, 0), Vector3(2, 3, 0)}, Unit(1, -1)},
        {"straight at a near point turns away", Vector3(0, 1, 0), {Vector3(0, 3, 0)}, Vector3(0, -1, 0)},
        {"straight at a point at the reach keeps going", Vector3(0, 1, 0), {Vector3(0, 10, 0)}, Vector3(0, 1, 0)},
        {"a point at the centre changes nothing", Unit(1, 1), {Vector3(0, 0, 0)}, Unit(1, 1)},
        {"points around the centre average to it", Vector3(0, 1, 0), {Vector3(3, 0, 0), Vector3(-3, 0, 0)},
         Vector3(0, 1, 0)},
        {"no heading yet, a near point pushes", Vector3(), {Vector3(3, 0, 0)}, Vector3(-1, 0, 0)},
        {"no heading and nothing to push keeps none", Vector3(), {Vector3(10, 0, 0)}, Vector3()},
    };
    for (const Case& c : cases)
    {
        EnemyShipAI ai(nullptr, 3.0f, 6.0f);
        ai.SetHeading(c.heading);
        for (const Vector3& point : c.points)
            ai.AddObstaclePoint(point);
        ai.SteerAroundObstacles(Vector3(), 10.0f);
        EXPECT_TRUE(Near(c.expected, ai.GetHeading())) << c.what;
    }
}

TEST_F(EnemyShipAITest, TheHeadingTurnsAroundOnlyTowardAnEdgeAlreadyCrossed)
{
    const AABB area(Vector3(0, 0, 0), Vector3(100, 50, 0));
    struct Case
    {
        const char* what;
        Vector3 heading;
        AABB ship;
        Vector3 expected;
    };
    const Case cases[] = {
        {"inside", Unit(1, 1), AABB(Vector3(40, 20, 0), Vector3(60, 30, 0)), Unit(1, 1)},
        {"right edge crossed, heading right", Unit(1, 1), AABB(Vector3(90, 20, 0), Vector3(101, 30, 0)), Unit(-1, 1)},
        {"right edge crossed, heading left", Unit(-1, 1), AABB(Vector3(90, 20, 0), Vector3(101, 30, 0)), Unit(-1, 1)},
        {"left edge crossed, heading left", Unit(-1, -1), AABB(Vector3(-1, 20, 0), Vector3(10, 30, 0)), Unit(1, -1)},
        {"left edge crossed, heading straight up", Vector3(0, 1, 0), AABB(Vector3(-1, 20, 0), Vector3(10, 30, 0)),
         Vector3(0, 1, 0)},
        {"top crossed, heading up", Unit(1, 1), AABB(Vector3(40, 40, 0), Vector3(60, 51, 0)), Unit(1, -1)},
        {"bottom crossed, heading down", Unit(1, -1), AABB(Vector3(40, -1, 0), Vector3(60, 10, 0)), Unit(1, 1)},
        {"a corner turns both", Unit(1, 1), AABB(Vector3(90, 40, 0), Vector3(101, 51, 0)), Unit(-1, -1)},
    };
    for (const Case& c : cases)
    {
        EnemyShipAI ai(nullptr, 3.0f, 6.0f);
        ai.SetHeading(c.heading);
        ai.TurnAtAreaEdges(c.ship, area);
        EXPECT_TRUE(Near(c.expected, ai.GetHeading())) << c.what;
    }
}

TEST_F(EnemyShipAITest, TheObstacleQueueKeepsTheNewestSixteen)
{
    EnemyShipAI ai(nullptr, 3.0f, 6.0f);
    for (int i = 0; i < 20; ++i)
        ai.AddObstaclePoint(Vector3(static_cast<float>(i), 0.0f, 5.0f));
    ASSERT_EQ(EnemyShipAI::MaxObstaclePoints, ai.GetObstaclePointCount());
    EXPECT_EQ(4.0f, ai.GetObstaclePoint(0).x);
    EXPECT_EQ(19.0f, ai.GetObstaclePoint(15).x);
    EXPECT_EQ(0.0f, ai.GetObstaclePoint(15).z);
}

// Holding zeroes what wandering set; an unknown behaviour is reported and leaves the
// steering alone.
TEST_F(EnemyShipAITest, HoldStopsTheShipWhateverItsHeading)
{
    Airship* ship = MakeFreeShip({"###"}, Vector3(0.0f, 40.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    EnemyShipAI ai(ship, 3.0f, 6.0f);
    ai.SetBehaviour(EnemyShipBehaviour_Wander);
    ai.Update(0.016f);
    EXPECT_NEAR(1.0f, ai.GetHeading().Length(), 1e-4f);
    EXPECT_NEAR(1.0f, ship->GetCluster()->GetAIMoveDirection().Length(), 1e-4f);
    EXPECT_GE(ai.GetChangeTimer(), 3.0f);
    EXPECT_LE(ai.GetChangeTimer(), 6.0f);

    ai.SetBehaviour(EnemyShipBehaviour_Hold);
    ai.Update(0.016f);
    EXPECT_TRUE(Near(Vector3(), ai.GetHeading()));
    EXPECT_TRUE(Near(Vector3(), ship->GetCluster()->GetAIMoveDirection()));

    ship->GetCluster()->SetAIMoveDirection(Vector3(0.0f, 1.0f, 0.0f));
    ai.SetBehaviour(7);
    ai.Update(0.016f);
    EXPECT_NE(std::string::npos, ReadErrorLog().find("Invalid behaviour state: 7"));
    EXPECT_TRUE(Near(Vector3(0.0f, 1.0f, 0.0f), ship->GetCluster()->GetAIMoveDirection()));
    ai.Reset();
    EXPECT_TRUE(Near(Vector3(), ship->GetCluster()->GetAIMoveDirection()));
}

// Holding, a ship flying at full speed brakes to a stop within a short way, at every frame
// rate the game runs at. A captain stopping to bombard once left his ship coasting on at
// full speed, past the player and out of its area.
TEST_F(EnemyShipAITest, HoldingBrakesAShipAtFullSpeedToAStop)
{
    float x = 0.0f;
    for (const int rate : {5, 15, 60})
    {
        SCOPED_TRACE(rate);
        Airship* ship = MakeFreeShip({"##"}, Vector3(x, 40.0f, 0.0f));
        x += 100.0f;
        ASSERT_NE(nullptr, ship);
        // A balloon carries it: nothing but the brake acts on it.
        ConnectedComponentCluster* cluster = ship->GetCluster();
        const float leftOver = std::fabs(ship->GetMassSum() * -70.0f) - ship->GetBuoyancySum();
        cluster->AddPlaceable(MakePart<StandInPropulsion>("Part.lua", Vector2(0, 1), 1.0f, 0.0f, leftOver, 0.0f,
                                                          ShipComponent_Balloon));
        cluster->SetAIControlled(true);
        EnemyShipAI ai(ship, 3.0f, 6.0f);
        ai.SetBehaviour(EnemyShipBehaviour_Hold);
        ship->SetVelocity(Vector3(ConnectedComponentCluster::MaxAISpeed, 0.0f, 0.0f));
        const float start = ship->GetPosition().x;
        const float dt = 1.0f / static_cast<float>(rate);
        for (int frame = 0; frame < rate * 6; ++frame)
        {
            ai.Update(dt);
            manager->Update(dt);
            gameWorld->Update(dt);
        }
        EXPECT_LT(ship->GetVelocity().Length(), 0.5f);
        EXPECT_LT(ship->GetPosition().x - start, 25.0f);
    }
}

// With no player the aim point is the origin: a ship centred there has nowhere to approach,
// and its heading stays as it was instead of becoming not-a-number.
TEST_F(EnemyShipAITest, ApproachingAPlayerAtTheCentreKeepsTheHeading)
{
    Airship* ship = MakeFreeShip({"##", "##"}, Vector3(-1.0f, -1.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ASSERT_TRUE(Near(Vector3(), ship->GetWorldAABB().GetCentre())) << "the fixture's ship is off the origin";
    EnemyShipAI ai(ship, 3.0f, 6.0f);
    ai.SetHeading(Vector3(0.0f, 1.0f, 0.0f));
    ai.SetBehaviour(EnemyShipBehaviour_Approach);
    ai.Update(0.016f);
    EXPECT_TRUE(Near(Vector3(0.0f, 1.0f, 0.0f), ai.GetHeading()));
    EXPECT_TRUE(Near(Vector3(0.0f, 1.0f, 0.0f), ship->GetCluster()->GetAIMoveDirection()));
}

// Approach pulls toward the player: with the player far to the right, the headings drawn
// lean right on the whole.
TEST_F(EnemyShipAITest, ApproachLeansTowardThePlayer)
{
    Airship* ship = MakeFreeShip({"##"}, Vector3(0.0f, 60.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    TestPilot* pilot = SpawnPilot(Vector3(200.0f, 60.0f, 0.0f));
    ASSERT_NE(nullptr, pilot);
    Frames(2);
    ASSERT_GT(pilot->GetAimPoint().x, 150.0f);
    // Each heading is drawn at random between a random direction and the one toward the
    // player: a fixed seed keeps the forty draws the same on every run.
    RandomSeed(1);
    EnemyShipAI ai(ship, 3.0f, 6.0f);
    ai.SetBehaviour(EnemyShipBehaviour_Approach);
    float sum = 0.0f;
    for (int i = 0; i < 40; ++i)
    {
        ai.SetChangeTimer(0.0f);
        ai.Update(0.016f);
        sum += ai.GetHeading().x;
    }
    EXPECT_GT(sum / 40.0f, 0.3f);
}

// Rays meet the island beside the ship and are queued; the character standing just as
// near is looked through.
TEST_F(EnemyShipAITest, GridsNearTheShipAreObstaclesAndCreaturesAreNot)
{
    Airship* ship = MakeFreeShip({"##"}, Vector3(0.0f, 40.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ASSERT_NE(nullptr, SpawnCharacter(Vector3(-3.0f, 39.0f, 0.0f)));
    EnemyShipAI ai(ship, 3.0f, 6.0f);
    ai.SetBehaviour(EnemyShipBehaviour_Wander);
    for (int i = 0; i < 60; ++i)
        ai.Update(0.016f);
    EXPECT_EQ(0u, ai.GetObstaclePointCount());

    ASSERT_NE(nullptr, MakeIsland({"#####", "#####", "#####", "#####", "#####"}, Vector3(5.0f, 38.0f, 0.0f)));
    size_t most = 0;
    for (int i = 0; i < 60; ++i)
    {
        ai.Update(0.016f);
        most = std::max(most, ai.GetObstaclePointCount());
        for (size_t p = 0; p < ai.GetObstaclePointCount(); ++p)
            EXPECT_GE(ai.GetObstaclePoint(p).x, 4.9f);
        const Vector3& heading = ai.GetHeading();
        ASSERT_TRUE(std::isfinite(heading.x) && std::isfinite(heading.y));
    }
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, EnemyShipAI::MaxObstaclePoints);
}
