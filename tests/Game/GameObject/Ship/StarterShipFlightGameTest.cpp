// The starter ship's control panel in the running program: the player at the panel presses
// the interaction key and takes the controls with the lever in hand while the camera eases
// out to the ship; steering keeps the pilot at the panel; the interaction key again steps
// off, the camera comes back and the ship stays about where it was left. Launched, the ship
// climbs out of its valley into open sky and flies off the island's east edge to the east
// island with its pilot still at the panel.

#include "../../UI/MenuProgramFixture.h"

#include "Game/Camera/CharacterShipCameraController.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "Render/OrthoCamera.h"

#include <cmath>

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
        panel = dynamic_cast<ControlPanelShipComponent*>(ship->GetPlaceableAt(IntVector2(4, 3)));
        ASSERT_NE(nullptr, panel);
    }
    float Zoom() const { return play->GetCamera() ? play->GetCamera()->GetScale().x : 0.0f; }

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
    player->SetPosition(panel->GetAnchorPosition());
    Frames(5);
    Press("e");
    ASSERT_TRUE(RunUntil([&] { return player->GetMovementState() == CharacterState_AtControlPanel; }, 10));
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
    player->SetPosition(panel->GetAnchorPosition());
    Frames(5);
    Press("e");
    ASSERT_TRUE(RunUntil([&] { return player->GetMovementState() == CharacterState_AtControlPanel; }, 10));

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
} // namespace
