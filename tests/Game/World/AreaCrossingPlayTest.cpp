// Crossing an area's edge in the running program at the frame rates a busy machine gives:
// each edge crossed is one change of area, and the traveller arrives at the edge it crossed
// (on foot and at the controls of the starter ship; over side, top and bottom edges; into
// hand-made, generated and landmark areas), however long the frames.

#include "../UI/MenuProgramFixture.h"

#include "Game/GameMain.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// One change of the current area, seen at the end of the frame that made it.
struct AreaCrossingSeen
{
    AreaCoords from;
    AreaCoords to;
    Vector3 arrival;
    AABB body;
    AABB bounds;
};

// Which edge of the entered area an arrival is expected at.
enum class ArrivalEdge
{
    West,
    East,
    Bottom,
    Top,
};

class AreaCrossingPlayTest : public NewGamePlayTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        NewGamePlayTest::SetUp();
        if (HasFatalFailure())
            return;
        map = world->GetWorldMap();
        ASSERT_NE(nullptr, map);
        start = map->GetCurrentCoords();
        for (const auto& entry : world->GetObjects())
            if (entry.second && entry.second->GetNameString() == L"StarterShip")
                ship = dynamic_cast<Airship*>(entry.second);
        ASSERT_NE(nullptr, ship);
        panel = dynamic_cast<ControlPanelShipComponent*>(ship->GetPlaceableSlots().GetAt(IntVector2(4, 3)));
        ASSERT_NE(nullptr, panel);
    }

    // Frames in a second of play: below the rate of the capped frame time the game runs slow.
    int PlayFramesPerSecond() const
    {
        return std::max(GetParam(), static_cast<int>(std::lround(1.0f / MaxFrameTime)));
    }
    // One frame at the rate; a change of area is recorded with where the player stands.
    void FrameAtRate()
    {
        const AreaCoords before = map->GetCurrentCoords();
        FrameAt(GetParam());
        if (map->GetCurrentCoords() == before)
            return;
        player = play->GetPlayerCharacter();
        const WorldArea* area = world->GetCurrentArea();
        crossings.push_back(AreaCrossingSeen{before, map->GetCurrentCoords(),
                                             player ? player->GetPosition() : Vector3(),
                                             player ? player->GetAABB() : AABB(),
                                             area ? area->GetOwnBoundsWithBorder() : AABB()});
    }
    void SecondsAtRate(float seconds)
    {
        const int frames = static_cast<int>(std::lround(seconds * static_cast<float>(PlayFramesPerSecond())));
        for (int i = 0; i < frames; ++i)
            FrameAtRate();
    }
    // The key held until the area changes (within the seconds of play) and on for `after`
    // seconds more; whether the area changed.
    bool HoldUntilCrossed(const char* key, float seconds, float after)
    {
        crossings.clear();
        if (!Platform::Test::PushKey(window->GetHandle(), key, true))
            return false;
        const int frames = static_cast<int>(std::lround(seconds * static_cast<float>(PlayFramesPerSecond())));
        for (int i = 0; i < frames && crossings.empty(); ++i)
            FrameAtRate();
        if (!crossings.empty())
            SecondsAtRate(after);
        const bool released = Platform::Test::PushKey(window->GetHandle(), key, false);
        FrameAtRate();
        return released && !crossings.empty();
    }
    std::string Describe() const
    {
        std::ostringstream text;
        for (const AreaCrossingSeen& seen : crossings)
            text << "(" << seen.from.x << ", " << seen.from.y << ") to (" << seen.to.x << ", " << seen.to.y
                 << ") arriving at " << seen.arrival.x << ", " << seen.arrival.y << " (the body "
                 << seen.body.min.x << ".." << seen.body.max.x << ", " << seen.body.min.y << ".." << seen.body.max.y
                 << ") in " << seen.bounds.min.x << ".." << seen.bounds.max.x << ", " << seen.bounds.min.y << ".." << seen.bounds.max.y << "; ";
        return text.str();
    }
    // One crossing, into the area expected, arriving within the reach of the edge expected.
    void ExpectOneCrossing(const AreaCoords& to, ArrivalEdge edge, float reach)
    {
        ASSERT_EQ(1u, crossings.size()) << Describe();
        const AreaCrossingSeen& seen = crossings.front();
        EXPECT_EQ(to, seen.to) << Describe();
        float distance = 0.0f;
        switch (edge)
        {
        case ArrivalEdge::West:
            distance = std::fabs(seen.arrival.x - seen.bounds.min.x);
            break;
        case ArrivalEdge::East:
            distance = std::fabs(seen.arrival.x - seen.bounds.max.x);
            break;
        case ArrivalEdge::Bottom:
            distance = std::fabs(seen.arrival.y - seen.bounds.min.y);
            break;
        case ArrivalEdge::Top:
            distance = std::fabs(seen.arrival.y - seen.bounds.max.y);
            break;
        }
        EXPECT_LE(distance, reach) << Describe();
    }

    WorldMap* map = nullptr;
    AreaCoords start;
    Airship* ship = nullptr;
    ControlPanelShipComponent* panel = nullptr;
    std::vector<AreaCrossingSeen> crossings;
};

// On foot, as a new player goes: east off the start island onto the east island, back west
// onto the start island (beside its east edge, not at its starting spot), and west off the
// start island's far end into the proving ground, the key held on after each crossing. A
// walker steps in over the ground within a few cells of the edge.
TEST_P(AreaCrossingPlayTest, WalkingOverEachEdgeCrossesItOnceAndArrivesBesideIt)
{
    const AreaCoords east = map->GetLandmarkCoords(L"EastIsland");
    const AreaCoords proving = map->GetLandmarkCoords(L"ProvingGround");
    SecondsAtRate(2.5f);
    player->SetPosition(Vector3(27.0f, -5.5f, 0.0f));
    SecondsAtRate(1.0f);

    // Short of the ruin's door, a few steps in.
    ASSERT_TRUE(HoldUntilCrossed("d", 6.0f, 0.2f)) << "at " << player->GetPosition().x;
    ExpectOneCrossing(east, ArrivalEdge::West, 4.0f);
    EXPECT_FALSE(player->IsDyingOrDead());

    ASSERT_TRUE(HoldUntilCrossed("a", 8.0f, 0.5f)) << "at " << player->GetPosition().x;
    ExpectOneCrossing(start, ArrivalEdge::East, 4.0f);
    EXPECT_FALSE(player->IsDyingOrDead());

    player->SetPosition(Vector3(-29.0f, 2.7f, 0.0f));
    SecondsAtRate(1.0f);
    ASSERT_TRUE(HoldUntilCrossed("a", 6.0f, 0.5f)) << "at " << player->GetPosition().x;
    ExpectOneCrossing(proving, ArrivalEdge::East, 4.0f);
    EXPECT_FALSE(player->IsDyingOrDead());
}

// At the starter ship's controls: up out of the valley and east over the edge to the east
// island, coasting on a second after the crossing. (West over a side edge: the flight out
// of Mammon's Reach below.)
TEST_P(AreaCrossingPlayTest, FlyingEastCrossesTheEdgeOnceAndArrivesBesideIt)
{
    SecondsAtRate(1.0f);
    ASSERT_NO_FATAL_FAILURE(TakeTheControlsAt(panel->GetAnchorPosition()));
    // Out of the valley, clear of its east rim.
    const float startY = ship->GetPosition().y;
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "w", true));
    for (int i = 0; i < 20 * PlayFramesPerSecond() && ship->GetPosition().y < startY + 6.0f; ++i)
        FrameAtRate();
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "w", false));
    ASSERT_GE(ship->GetPosition().y, startY + 6.0f);
    ASSERT_TRUE(crossings.empty()) << Describe();

    const AreaCoords east(start.x + 1, start.y);
    ASSERT_TRUE(HoldUntilCrossed("d", 15.0f, 0.0f)) << "the ship at " << ship->GetPosition().x;
    // Coasting on for a second crosses nothing more.
    SecondsAtRate(1.0f);
    ExpectOneCrossing(east, ArrivalEdge::West, 2.0f);
    EXPECT_EQ(CharacterState_AtControlPanel, player->GetMovementState());
}

// At the starter ship's controls: up out of the valley into the upper sky, then down again
// onto the start island, the key held on after each crossing.
TEST_P(AreaCrossingPlayTest, FlyingUpAndDownCrossesEachEdgeOnceAndArrivesBesideIt)
{
    SecondsAtRate(1.0f);
    ASSERT_NO_FATAL_FAILURE(TakeTheControlsAt(panel->GetAnchorPosition()));

    ASSERT_TRUE(HoldUntilCrossed("w", 90.0f, 1.0f)) << "the ship at " << ship->GetPosition().y;
    ExpectOneCrossing(AreaCoords(start.x, start.y + 1), ArrivalEdge::Bottom, 4.0f);
    SecondsAtRate(2.0f);
    EXPECT_EQ(1u, crossings.size()) << Describe();

    ASSERT_TRUE(HoldUntilCrossed("s", 60.0f, 0.2f)) << "the ship at " << ship->GetPosition().y;
    ExpectOneCrossing(start, ArrivalEdge::Top, 4.0f);
    EXPECT_EQ(CharacterState_AtControlPanel, player->GetMovementState());
}

// Flown west across Mammon's Reach the ship sinks toward its floor and leaves over the west
// edge near the bottom. The pilot arrives in Leviathan's Drift at its east edge with the body
// inside the area, and is not sent on down and up again between the upper sky and the wild
// below it: each area entered holds the pilot's body, and no crossing goes straight back.
TEST_P(AreaCrossingPlayTest, FlyingOutOfAnAreaNearItsFloorCrossesOneEdgeAtATime)
{
    SecondsAtRate(1.0f);
    ASSERT_NO_FATAL_FAILURE(TakeTheControlsAt(panel->GetAnchorPosition()));
    player->SetInvulnerable(true);
    const AreaCoords reach = map->GetLandmarkCoords(L"MammonsReach");
    const AreaCoords drift = map->GetLandmarkCoords(L"LeviathansDrift");
    ASSERT_EQ(AreaCoords(reach.x - 1, reach.y), drift);
    world->StartAreaTransition(player, AreaTransition_ToCoords, true, reach.x, reach.y);
    SecondsAtRate(1.0f);
    ASSERT_EQ(1u, crossings.size()) << Describe();
    ASSERT_EQ(reach, map->GetCurrentCoords());
    crossings.clear();

    ASSERT_TRUE(HoldUntilCrossed("a", 30.0f, 1.5f)) << "the ship at " << ship->GetPosition().x;
    ASSERT_FALSE(crossings.empty());
    EXPECT_EQ(drift, crossings.front().to) << Describe();
    EXPECT_LE(std::fabs(crossings.front().arrival.x - crossings.front().bounds.max.x), 2.0f) << Describe();
    for (size_t i = 0; i < crossings.size(); ++i)
    {
        const AreaCrossingSeen& seen = crossings[i];
        EXPECT_TRUE(seen.body.min.y >= seen.bounds.min.y - 0.01f && seen.body.max.y <= seen.bounds.max.y + 0.01f)
            << "crossing " << i << ": " << Describe();
        if (i > 0)
        {
            EXPECT_NE(crossings[i - 1].from, seen.to) << "crossing " << i << " went back: " << Describe();
        }
    }
    EXPECT_LE(crossings.size(), 2u) << Describe();
    EXPECT_EQ(CharacterState_AtControlPanel, player->GetMovementState());
}

INSTANTIATE_TEST_SUITE_P(FrameRates, AreaCrossingPlayTest, ::testing::Values(5, 15, 60));
} // namespace
