// The wait at the dock in the running program: a ship that cannot fly, put at the dock
// spawn point and steered by the player, asks the question on its page; "Stay Docked"
// keeps it held, "Release" frees it, and each answer returns to play.

#include "../UI/MenuProgramFixture.h"

#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/AirshipDockLink.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/UI/ConfirmPage.h"

namespace
{
class UnanchorQuestionGameTest : public NewGamePlayTest
{
protected:
    void HoldKey(const char* key, bool down)
    {
        ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, down));
    }
    ConfirmPage* Question()
    {
        return dynamic_cast<ConfirmPage*>(Page(AirshipDockLink::UnanchorPagePath));
    }
};
} // namespace

TEST_F(UnanchorQuestionGameTest, AShipThatCannotFlyAsksAndIsReleasedOnlyByYes)
{
    DockManager* docks = DockManager::GetInstance();
    // A bare hull with no parts, over the island, at the controls of the player.
    const Vector3 at = player->GetPosition() + Vector3(0.0f, 40.0f, 0.0f);
    Airship* ship = world->CreateObjectOfType<Airship>(L"../Data/Objects/Airship.lua", &at, 0.0f);
    ASSERT_NE(nullptr, ship);
    ASSERT_TRUE(world->AddObject(ship));
    ship->Resize(3, 1);
    for (int32_t x = 0; x < 3; ++x)
        ship->SetBlockInstance(IntVector2(x, 0), BlockInstance(BackgroundWoodBlockType, IronPlate1Type));
    GameObject* spawn = world->CreateObject(L"../Data/Objects/Spawnpoint.lua", &at, 0.0f);
    ASSERT_NE(nullptr, spawn);
    spawn->SetName(L"LeftDockSpawnPoint");
    ASSERT_TRUE(world->AddObject(spawn));
    ASSERT_EQ(0, docks->PlaceShipAtDockSpawnPoint(ship));
    ASSERT_NE(nullptr, ship->GetCluster());
    ship->GetCluster()->SetController(player);
    Frames(2);
    EXPECT_TRUE(ship->GetDockWait().IsWaiting());
    EXPECT_TRUE(ship->IsAnchored());
    ASSERT_FALSE(ship->CanFly());
    ClearErrorLog();

    // Steering asks; the game waits on the page.
    HoldKey("d", true);
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::PageByPath); }));
    HoldKey("d", false);
    ConfirmPage* question = Question();
    ASSERT_NE(nullptr, question);
    EXPECT_TRUE(question->IsVisible());
    EXPECT_EQ(ConfirmPage::Answer_Waiting, question->GetAnswer());

    // "Stay Docked": back in play, still held.
    ClickOn(Element(AirshipDockLink::UnanchorPagePath, L"UnanchorShipNoButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    Frames(2);
    EXPECT_TRUE(ship->GetDockWait().IsWaiting());
    EXPECT_TRUE(ship->IsAnchored());

    // Asked again after the pause between questions; "Release" frees the ship.
    HoldKey("d", true);
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::PageByPath); }, 180));
    HoldKey("d", false);
    ClickOn(Element(AirshipDockLink::UnanchorPagePath, L"UnanchorShipYesButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    Frames(2);
    EXPECT_FALSE(ship->GetDockWait().IsWaiting());
    EXPECT_FALSE(ship->IsAnchored());
    for (const std::string& message : ErrorLogMessagesOutsideDrawing())
        ADD_FAILURE() << message;
}
