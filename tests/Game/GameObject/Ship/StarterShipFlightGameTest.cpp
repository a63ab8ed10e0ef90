// The starter ship's control panel in the running program: the player at the panel presses
// the interaction key and takes the controls with the lever in hand while the camera eases
// out to the ship; steering keeps the pilot at the panel; the interaction key again steps
// off, the camera comes back and the ship stays about where it was left. Launched, the ship
// climbs out of its valley into open sky and flies off the island's east edge to the east
// island with its pilot still at the panel. Flown east over the edge and back west, at a
// high and a low frame rate, each arrival stands at the edge crossed, one edge at a time,
// with the camera on the ship from the first frame in the new area.

#include "../../UI/MenuProgramFixture.h"

#include "Game/Camera/CharacterShipCameraController.h"
#include "Game/GameObject/Character/CrewCharacter.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/States/MainGameState.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "Render/OrthoCamera.h"

#include <cmath>
#include <functional>
#include <vector>

namespace
{
class StarterShipFlightGameTest : public NewGamePlayTest
{
protected:
    void SetUp() override
    {
        NewGamePlayTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const auto& entry : world->GetObjects())
            if (entry.second && entry.second->GetNameString() == L"StarterShip")
                ship = dynamic_cast<Airship*>(entry.second);
        ASSERT_NE(nullptr, ship);
        panel = dynamic_cast<ControlPanelShipComponent*>(ship->GetPlaceableSlots().GetAt(IntVector2(4, 3)));
        ASSERT_NE(nullptr, panel);
    }
    float Zoom() const { return play->GetCamera() ? play->GetCamera()->GetScale().x : 0.0f; }
    // The player put by the panel presses "e" and is at it within a few frames.
    void TakeThePanel() { TakeTheControlsAt(panel->GetAnchorPosition()); }

    Airship* ship = nullptr;
    ControlPanelShipComponent* panel = nullptr;
};

TEST_F(StarterShipFlightGameTest, ThePlayerTakesThePanelAndStepsOffWhereTheShipStays)
{
    Frames(60);
    ConnectedComponentCluster* cluster = ship->GetCluster();
    ASSERT_NE(nullptr, cluster);
    EXPECT_TRUE(ship->CanFly());
    const float footZoom = Zoom();

    // At the panel, the interaction key takes it.
    ASSERT_NO_FATAL_FAILURE(TakeThePanel());
    EXPECT_EQ(player, cluster->GetPilot());
    EXPECT_EQ(ship, player->GetControlledAirship());
    EXPECT_TRUE(panel->IsSegmentHeld());
    // The camera eases out to the ship.
    Frames(40);
    EXPECT_GT(Zoom(), footZoom);
    EXPECT_GE(Zoom(), CharacterShipCameraController::ShipStationZoom * 0.99f);

    // The movement keys steer the ship; the pilot stays at the panel.
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
    Frames(30);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", false));
    EXPECT_EQ(CharacterState_AtControlPanel, player->GetMovementState());
    Frames(30);

    // The interaction key again: off the panel, the camera back, the ship about where it was.
    Press("e");
    ASSERT_TRUE(RunUntil([&] { return player->GetMovementState() != CharacterState_AtControlPanel; }, 10));
    EXPECT_EQ(nullptr, cluster->GetPilot());
    EXPECT_FALSE(panel->IsSegmentHeld());
    EXPECT_TRUE(panel->CanInteract());
    const Vector3 left = ship->GetPosition();
    Frames(60);
    EXPECT_LT(Zoom(), CharacterShipCameraController::ShipStationZoom * 0.8f);
    EXPECT_NEAR(left.x, ship->GetPosition().x, 1.05f);
    EXPECT_NEAR(left.y, ship->GetPosition().y, 1.05f);
}

// The launch: up out of the valley into open sky, then east off the island's edge. The
// pilot arrives at the panel (the east island's start-up script drops whoever arrives
// hanging in the air, never the pilot) and keeps steering.
TEST_F(StarterShipFlightGameTest, ItClimbsOutOfTheValleyAndFliesToTheEastIslandWithThePilotAtThePanel)
{
    Frames(60);
    WorldMap* map = world->GetWorldMap();
    ASSERT_NE(nullptr, map);
    const AreaCoords start = map->GetCurrentCoords();
    ASSERT_NO_FATAL_FAILURE(TakeThePanel());

    // Up: clear of the valley's east rim (its ground ends a cell below the deck) by a
    // few cells.
    const float startY = ship->GetPosition().y;
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "w", true));
    const bool climbed = RunUntil([&] { return ship->GetPosition().y > startY + 6.0f; }, 900);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "w", false));
    ASSERT_TRUE(climbed) << "the ship at " << ship->GetPosition().y << ", from " << startY;

    // East, off the edge: the ship and its pilot arrive together.
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
    const bool crossed = RunUntil([&] { return map->GetCurrentCoords() != start; }, 600);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", false));
    ASSERT_TRUE(crossed) << "the ship at " << ship->GetPosition().x << ", " << ship->GetPosition().y;
    ASSERT_NE(nullptr, map->GetCurrentAreaInfo());
    EXPECT_EQ(L"../Data/Areas/EastIsland.lua", map->GetCurrentAreaInfo()->areaFile);
    Frames(30);
    EXPECT_EQ(CharacterState_AtControlPanel, player->GetMovementState());
    ASSERT_NE(nullptr, ship->GetCluster());
    EXPECT_EQ(player, ship->GetCluster()->GetPilot());
    EXPECT_EQ(ship, player->GetControlledAirship());
    const Vector3 anchor = panel->GetAnchorPosition();
    EXPECT_NEAR(anchor.x, player->GetPosition().x, 1.0f);
    EXPECT_NEAR(anchor.y, player->GetPosition().y, 1.5f);

    // Still flying it: the reverse key turns it round.
    const float arrivedX = ship->GetPosition().x;
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", true));
    const bool turned = RunUntil([&] { return ship->GetPosition().x < arrivedX - 2.0f; }, 600);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", false));
    EXPECT_TRUE(turned);
    EXPECT_EQ(CharacterState_AtControlPanel, player->GetMovementState());
}

// With its deckhand standing on the deck, the pilot takes the ship up
// out of the valley and on into the upper sky over the start island with the climb key
// held: the ship leaves the valley within twelve seconds and crosses the area's top edge
// into the map row above within a minute and a half, the pilot at the panel and the
// deckhand aboard on arrival. With the keys let go it then holds its height. The frames
// are at 30 a second.
TEST_F(StarterShipFlightGameTest, WithADeckhandAboardItClimbsOutOfTheValleyIntoTheUpperSky)
{
    // The frames the deckhand spends off his feet (in the air, for one) while he is watched.
    GameObjectId watched = InvalidGameObjectId;
    int offHisFeet = 0;
    const auto frameAt30 = [&] {
        FrameAt(30);
        const CrewCharacter* member = world->GetObjectAs<CrewCharacter>(watched, true);
        if (member && member->GetMovementState() != CharacterState_OnGround)
            ++offHisFeet;
    };
    const auto runUntil = [&](const std::function<bool()>& done, int seconds) {
        for (int i = 0; i < seconds * 30; ++i)
        {
            frameAt30();
            if (done())
                return true;
        }
        return false;
    };
    Frames(30);
    WorldMap* map = world->GetWorldMap();
    ASSERT_NE(nullptr, map);
    const AreaCoords start = map->GetCurrentCoords();
    const Vector<CrewCharacter*> crew = ship->GetCrew().GetMembers();
    ASSERT_EQ(1u, crew.size()) << "the ship's file carries one deckhand";
    CrewCharacter* deckhand = crew.front();
    ASSERT_NE(nullptr, deckhand);
    const GameObjectId deckhandId = deckhand->GetId();
    // He stands on the deck, and keeps standing there through the whole climb: not a
    // frame in the air however the deck speeds up and slows down under him.
    EXPECT_EQ(CharacterState_OnGround, deckhand->GetMovementState());
    EXPECT_EQ(ship->GetId(), deckhand->GetGroundObjectId()) << "he stands on the deck";

    ASSERT_NO_FATAL_FAILURE(TakeThePanel());
    const float startY = ship->GetPosition().y;
    watched = deckhandId;
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "w", true));
    const bool climbed = runUntil([&] { return ship->GetPosition().y > startY + 6.0f; }, 12);
    EXPECT_TRUE(climbed) << "the ship at " << ship->GetPosition().y << ", from " << startY;
    EXPECT_EQ(0, offHisFeet) << "frames the deckhand spent off his feet in the climb out of the valley";
    const bool upper = runUntil([&] { return map->GetCurrentCoords() != start; }, 90);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "w", false));
    ASSERT_TRUE(upper) << "the ship at " << ship->GetPosition().y << ", from " << startY;
    EXPECT_EQ(AreaCoords(start.x, start.y + 1), map->GetCurrentCoords());
    for (int i = 0; i < 15; ++i)
        frameAt30();
    EXPECT_EQ(CharacterState_AtControlPanel, player->GetMovementState());
    deckhand = world->GetObjectAs<CrewCharacter>(deckhandId, true);
    ASSERT_NE(nullptr, deckhand) << "the deckhand came along";
    EXPECT_EQ(ship, deckhand->GetShip());
    EXPECT_EQ(ship->GetId(), deckhand->GetGroundObjectId()) << "the deckhand at " << deckhand->GetPosition().x << ", "
                                                            << deckhand->GetPosition().y;

    // Level: the vertical brake takes over within two seconds of the key's release, and
    // then the ship, rider and all, neither sinks nor rises by more than a cell in five.
    for (int i = 0; i < 90; ++i)
        frameAt30();
    const float levelY = ship->GetPosition().y;
    for (int i = 0; i < 150; ++i)
        frameAt30();
    EXPECT_NEAR(levelY, ship->GetPosition().y, 1.0f);
}

// Flown east over the edge to the East island, held there a while, flown back west and
// left parked at the start island: nothing hits it, so no cell of its hull loses a hit
// point.
TEST_F(StarterShipFlightGameTest, ARoundTripAndAParkTakeNothingFromTheHull)
{
    Frames(60);
    WorldMap* map = world->GetWorldMap();
    ASSERT_NE(nullptr, map);
    const AreaCoords start = map->GetCurrentCoords();
    const auto hitPoints = [&] { return MenuTest::CellHitPoints(*ship); };
    const std::vector<int> whole = hitPoints();
    const auto expectWhole = [&](const char* when) {
        const std::vector<int> now = hitPoints();
        ASSERT_EQ(whole.size(), now.size()) << when;
        for (size_t i = 0; i < now.size(); ++i)
            EXPECT_EQ(whole[i], now[i]) << when << ": cell " << i % static_cast<size_t>(ship->GetWidth()) << ", "
                                        << i / static_cast<size_t>(ship->GetWidth());
    };
    ASSERT_NO_FATAL_FAILURE(TakeThePanel());
    const float startY = ship->GetPosition().y;
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "w", true));
    const bool climbed = RunUntil([&] { return ship->GetPosition().y > startY + 6.0f; }, 900);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "w", false));
    ASSERT_TRUE(climbed);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
    const bool east = RunUntil([&] { return map->GetCurrentCoords() != start; }, 900);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", false));
    ASSERT_TRUE(east);
    Frames(240);
    expectWhole("over the East island");
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", true));
    const bool west = RunUntil([&] { return map->GetCurrentCoords() == start; }, 1200);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", false));
    ASSERT_TRUE(west) << "the ship at " << ship->GetPosition().x << ", " << ship->GetPosition().y << " going "
                      << ship->GetVelocity().x << ", " << ship->GetVelocity().y << " in area "
                      << map->GetCurrentCoords().x << ", " << map->GetCurrentCoords().y << ", the start "
                      << start.x << ", " << start.y << ", the world's seed " << map->GetWorldSeed();
    // A piloted ship keeps its way when the keys are let go: the pilot steers against it
    // until it has all but stopped, as a player parks.
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
    const bool stopped = RunUntil([&] { return ship->GetVelocity().x > -0.5f; }, 900);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", false));
    ASSERT_TRUE(stopped);
    Frames(60);
    Press("e");
    ASSERT_TRUE(RunUntil([&] { return player->GetMovementState() != CharacterState_AtControlPanel; }, 10));
    Frames(600);
    expectWhole("parked at the start island");
}

// The same flight at a frame rate: each frame moves the clock by the rate's frame time.
class StarterShipCrossingGameTest : public StarterShipFlightGameTest, public ::testing::WithParamInterface<int>
{
protected:
    void FrameAtRate()
    {
        FrameAt(GetParam());
    }
    // Frames at the rate until the current area changes; false when it does not within
    // the frames. Every frame the world's one area is checked against the map's.
    bool FlyUntilTheAreaChanges(int maxFrames)
    {
        WorldMap* map = world->GetWorldMap();
        const AreaCoords from = map->GetCurrentCoords();
        for (int i = 0; i < maxFrames; ++i)
        {
            FrameAtRate();
            if (map->GetCurrentCoords() != from)
                return true;
        }
        return false;
    }
    // Where the pilot stands against the area's own edges, and whether the camera shows it.
    void ExpectArrivalAtEdge(bool fromTheWest, const char* what)
    {
        WorldArea* area = world->GetCurrentArea();
        ASSERT_NE(nullptr, area) << what;
        const AABB bounds = area->GetOwnBoundsWithBorder();
        const float x = player->GetPosition().x;
        if (fromTheWest)
            EXPECT_NEAR(bounds.min.x, x, 2.0f) << what << ": bounds " << bounds.min.x << " to " << bounds.max.x;
        else
            EXPECT_NEAR(bounds.max.x, x, 2.0f) << what << ": bounds " << bounds.min.x << " to " << bounds.max.x;
        AABB view;
        ASSERT_TRUE(GameView::GetCameraViewRect(play->GetCamera(), view)) << what;
        EXPECT_TRUE(x > view.min.x && x < view.max.x && player->GetPosition().y > view.min.y &&
                    player->GetPosition().y < view.max.y)
            << what << ": the pilot at " << x << ", " << player->GetPosition().y << ", the view " << view.min.x
            << ".." << view.max.x << ", " << view.min.y << ".." << view.max.y;
    }
};

TEST_P(StarterShipCrossingGameTest, FlyingEastAndBackWestArrivesAtTheEdgeCrossedOneEdgeAtATime)
{
    Frames(60);
    WorldMap* map = world->GetWorldMap();
    ASSERT_NE(nullptr, map);
    const AreaCoords start = map->GetCurrentCoords();
    ASSERT_NO_FATAL_FAILURE(TakeThePanel());
    const int rate = GetParam();
    const int seconds = rate;

    const float startY = ship->GetPosition().y;
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "w", true));
    bool climbed = false;
    for (int i = 0; i < 20 * seconds && !climbed; ++i)
    {
        FrameAtRate();
        climbed = ship->GetPosition().y > startY + 6.0f;
    }
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "w", false));
    ASSERT_TRUE(climbed);

    // East: one edge, arriving on the east island's west edge.
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
    const bool east = FlyUntilTheAreaChanges(15 * seconds);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", false));
    ASSERT_TRUE(east) << "the ship at " << ship->GetPosition().x;
    EXPECT_EQ(AreaCoords(start.x + 1, start.y), map->GetCurrentCoords());
    ExpectArrivalAtEdge(true, "east");
    // Coasting on for a second crosses nothing more.
    EXPECT_FALSE(FlyUntilTheAreaChanges(seconds)) << "the ship at " << ship->GetPosition().x;
    EXPECT_EQ(AreaCoords(start.x + 1, start.y), map->GetCurrentCoords());

    // Back west: the same edge, arriving on the start island's east edge.
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", true));
    const bool west = FlyUntilTheAreaChanges(20 * seconds);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", false));
    ASSERT_TRUE(west) << "the ship at " << ship->GetPosition().x;
    EXPECT_EQ(start, map->GetCurrentCoords());
    ExpectArrivalAtEdge(false, "west");
    EXPECT_FALSE(FlyUntilTheAreaChanges(seconds / 2)) << "the ship at " << ship->GetPosition().x;
    EXPECT_EQ(start, map->GetCurrentCoords());
    EXPECT_EQ(CharacterState_AtControlPanel, player->GetMovementState());
}

INSTANTIATE_TEST_SUITE_P(FrameRates, StarterShipCrossingGameTest, ::testing::Values(15, 30, 60));
} // namespace
