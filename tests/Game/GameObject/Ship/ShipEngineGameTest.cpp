// An engine of the catalogue on a ship in the running program: the item's engine joins the
// ship's network with the item's energy, its flywheel turns, and a ship that nothing lifts
// sinks.

#include "../../UI/MenuProgramFixture.h"

#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/EngineShipComponent.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldItems.h"
#include "Render/MaterialAnimController.h"
#include "Render/MaterialAnimation.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

namespace
{
// Starts each test from a new game already in play: SetUp clicks through the main menu, waits for
// play to begin and keeps the running world for the test body.
class ShipEngineGameTest : public MenuProgramTest
{
protected:
    void SetUp() override
    {
        MenuProgramTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the clicks below would run on a program that failed to start.
        if (HasFatalFailure())
            return;
        ClickOn(Element(MenuState::MainMenuPagePath, L"NewGameButton"));
        ASSERT_TRUE(RunUntil([&] { return InPlay(); }, 600));
        Frames(10);
        world = game->GetMainGameState()->GetWorld();
        ASSERT_NE(nullptr, world);
        // Messages logged while the game was loading are dropped here, so the test's closing check
        // on the log covers only what the test itself causes.
        ClearErrorLog();
    }

    GameWorld* world = nullptr;
};

TEST_F(ShipEngineGameTest, TheCataloguesEngineRunsAndPowersItsShip)
{
    const Vector3 at(-20.0f, 40.0f, 0.0f);
    Airship* ship = world->CreateObjectOfType<Airship>(L"../Data/Objects/Airship.lua", &at, 0.0f);
    ASSERT_NE(nullptr, ship) << ReadErrorLog();
    ASSERT_TRUE(world->AddObject(ship));
    ship->Resize(4, 3);
    const uint8_t steel = StringToBlockType("SteelPlateType");
    // Fills the bottom row, cells (0,0) to (3,0), of the 4 by 3 grid; the engine later goes at
    // (1,1), directly above this floor.
    for (int x = 0; x < 4; ++x)
        ship->SetBlockType(IntVector2(x, 0), steel, 0, true, true, true);
    ship->UpdateBodyMass(true);

    PlaceableObject* placed = world->GetItems()->CreatePlaceableOfItem(world, L"ShipEngine", true);
    // The cast gives null both when no placeable was made and when it is of another class, so the
    // assertion below catches either case.
    EngineShipComponent* engine = dynamic_cast<EngineShipComponent*>(placed);
    ASSERT_NE(nullptr, engine) << ReadErrorLog();
    engine->PlaceOnGrid(IntVector2(1, 1), Vector2(0.0f, 1.0f), ship, -0.5f, false);
    ASSERT_EQ(ship, engine->GetGrid());
    EXPECT_EQ(L"ShipEngine", engine->GetItemName());
    ConnectedComponentCluster* cluster = ship->GetCluster();
    ASSERT_NE(nullptr, cluster);
    EXPECT_TRUE(cluster->ContainsComponent(engine));

    MaterialAnimController* running = engine->GetCurrentSprites()->GetFirstSprite()->GetAnimationController();
    ASSERT_NE(nullptr, running);
    ASSERT_NE(nullptr, running->GetCurrentAnimation());
    const float startY = ship->GetPosition().y;
    int frameChanges = 0;
    int32_t lastFrame = running->GetCurrentAnimation()->currentFrame;
    for (int i = 0; i < 60; ++i)
    {
        Frames(1);
        // Compares with the previous step only, so a step adds at most one change, and an
        // animation that loops back to its first frame still counts.
        frameChanges += running->GetCurrentAnimation()->currentFrame != lastFrame ? 1 : 0;
        lastFrame = running->GetCurrentAnimation()->currentFrame;
    }
    // The catalogue's energy, the flywheel turning at 8 frames a second.
    EXPECT_FLOAT_EQ(100.0f, cluster->GetProducedPower());
    // At 8 frames a second, 60 steps of a sixtieth of a second would give about 8 changes; asking
    // for 6 leaves room for timing.
    EXPECT_GE(frameChanges, 6);
    // Nothing lifts the steel: the ship sinks.
    EXPECT_LT(ship->GetPosition().y, startY - 1.0f);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
} // namespace
