// The starter ship of a new game, in the running program: the start island's file brings
// it in hanging beside the ledge, on a dynamic body, with its engine running; the player
// walking off the ledge lands on its deck and rides it; mined of its driftstone it sinks.

#include "../../UI/MenuProgramFixture.h"

#include "Box2D/Box2DController.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/EngineShipComponent.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"

#include <box2d/b2_body.h>

#include <algorithm>

namespace
{
class StarterShipGameTest : public NewGamePlayTest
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
    }
    int Count(uint8_t foreground) const
    {
        int count = 0;
        for (int32_t y = 0; y < ship->GetHeight(); ++y)
            for (int32_t x = 0; x < ship->GetWidth(); ++x)
                count += ship->GetBlockInstanceOrEmpty(IntVector2(x, y)).GetForegroundType() == foreground ? 1 : 0;
        return count;
    }

    Airship* ship = nullptr;
};

TEST_F(StarterShipGameTest, HangsBesideTheLedgeAsThePlayersShipWithItsEngineRunning)
{
    EXPECT_EQ(L"StarterShip", ship->GetNameString());
    EXPECT_FALSE(ship->IsAnchored());
    EXPECT_EQ(FactionType::Player, ship->GetFaction().GetFactionId());
    Box2DController* body = dynamic_cast<Box2DController*>(ship->GetController());
    ASSERT_NE(nullptr, body);
    ASSERT_NE(nullptr, body->GetBody());
    EXPECT_EQ(b2_dynamicBody, body->GetBody()->GetType());

    // Its deck's west end lies on the island's cell beside the ladder's top, level with the
    // ledge (within the give of the contacts where the deck meets the ladder).
    WorldArea* area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    const Vector3 deckEnd = ship->GetCellCentre(IntVector2(0, 2));
    const Vector3 islandCell = area->GetCellCentre(IntVector2(10, 21));
    EXPECT_NEAR(islandCell.x, deckEnd.x, 0.05f);
    EXPECT_NEAR(islandCell.y, deckEnd.y, 0.05f);

    ConnectedComponentCluster* cluster = ship->GetCluster();
    ASSERT_NE(nullptr, cluster);
    EngineShipComponent* engine = dynamic_cast<EngineShipComponent*>(ship->GetPlaceableAt(IntVector2(15, 3)));
    ASSERT_NE(nullptr, engine);
    EXPECT_TRUE(cluster->ContainsComponent(engine));

    const Vector3 start = ship->GetPosition();
    Frames(180);
    EXPECT_FLOAT_EQ(100.0f, cluster->GetProducedPower());
    EXPECT_GE(cluster->GetLift(), cluster->GetWeight());
    EXPECT_NEAR(start.y, ship->GetPosition().y, 0.05f);
    EXPECT_NEAR(start.x, ship->GetPosition().x, 0.05f);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// From the ledge the player walks east over the ladder's top onto the deck and becomes
// the ship's rider, carried along as the ship moves.
TEST_F(StarterShipGameTest, ThePlayerStepsOntoTheDeckFromTheLedgeAndRides)
{
    Frames(60);
    player->SetPosition(Vector3(-27.0f, 2.7f, 0.0f));
    Frames(30);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
    const bool aboard = RunUntil([&] { return player->GetRidingShipId() == ship->GetId(); }, 300);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", false));
    ASSERT_TRUE(aboard) << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y;
    Frames(3);
    // On the deck, west of the engine.
    const Vector3 deckWest = ship->GetCellCentre(IntVector2(0, 2)) + ship->GetCollisionOffset();
    const Vector3 engine = ship->GetCellCentre(IntVector2(15, 3)) + ship->GetCollisionOffset();
    EXPECT_GT(player->GetPosition().x, deckWest.x - 0.5f);
    EXPECT_LT(player->GetPosition().x, engine.x);
    EXPECT_NEAR(deckWest.y + 0.5f, player->GetPosition().y, 0.3f);
    EXPECT_EQ(1u, std::count(ship->GetRiders().begin(), ship->GetRiders().end(), player->GetId()));
}

// A drill's work on the keel: the lift of the driftstone left no longer carries the ship.
TEST_F(StarterShipGameTest, MinedOfItsDriftstoneItSinks)
{
    const uint8_t driftstone = StringToBlockType("DriftstoneBlockType");
    ASSERT_EQ(21, Count(driftstone));
    const Vector3 start = ship->GetPosition();
    for (int x = 8; x < 11; ++x)
        ship->DestroyBlock(IntVector2(x, 0), false, false);
    ASSERT_EQ(18, Count(driftstone));
    Frames(60);
    ConnectedComponentCluster* cluster = ship->GetCluster();
    ASSERT_NE(nullptr, cluster);
    EXPECT_LT(cluster->GetLift(), cluster->GetWeight());
    EXPECT_LT(ship->GetPosition().y, start.y - 1.0f);
}
} // namespace
