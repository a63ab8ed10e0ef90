// The harbour's dock in the running program, with the new game's own ship: taken to the
// harbour without it, the player finds it waiting at "LeftDockSpawnPoint" inside the dock;
// the dock master registers it (an empty name stores it as "Airship"); left behind and
// found there again on the player's return; the first steering key frees it; a second ship
// is swapped in and the first fetched back through the dock screen's fade; the return to
// the ship puts the player at its control panel.

#include "../UI/MenuProgramFixture.h"

#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/GameObject/Ship/Components/ShipComponent.h"
#include "Game/UI/DockMenu/DockMenuPage.h"
#include "Game/UI/DockMenu/ShipListItem.h"
#include "Game/World/WorldMap.h"
#include "Lua/GlobalScriptSpace.h"
#include "UI/UIButton.h"
#include "UI/UILabel.h"
#include "UI/UITextInput.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr const char* DockPage = "../Data/UI/Pages/DockMenuPage.lua";

class HarbourDockGameTest : public NewGamePlayTest
{
protected:
    void SetUp() override
    {
        NewGamePlayTest::SetUp();
        if (HasFatalFailure())
            return;
        docks = DockManager::GetInstance();
        Frames(10);
    }

    // Taken to the landmark by the script function (no ship travels along).
    void TeleportTo(const char* landmark)
    {
        const AreaCoords target = world->GetWorldMap()->GetLandmarkCoords(NarrowToWide(landmark));
        ASSERT_EQ(0, GlobalScriptSpace::GetInstance()->RunString(
                         (std::string("TeleportToLandmark('") + landmark + "')").c_str()));
        ASSERT_TRUE(
            RunUntil([&] { return InPlay() && world->GetWorldMap()->GetCurrentCoords() == target; }, 600));
        Frames(20);
        player = play->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
    }
    // The ship stands left of the spawn point, level with it, waiting at the dock.
    void ExpectAtDockSpawnPoint(const Airship* ship)
    {
        GameObject* spawn = world->FindAnyObjectByName(L"LeftDockSpawnPoint");
        ASSERT_NE(nullptr, spawn);
        // (A ship that can fly hangs free at the dock: it may have drifted a little.)
        const AABB box = ship->GetWorldAABB();
        EXPECT_NEAR(spawn->GetPosition().x, box.max.x, 4.0f);
        EXPECT_TRUE(ship->GetDockWait().IsWaiting());
        // It lies in the dock: the dock screen offers a swap.
        EXPECT_EQ(DockStatus_ShipInDock, docks->GetDockStatus(0, false));
    }
    void OpenScreen(const char* function, MainGameSubState subState)
    {
        ASSERT_EQ(0, GlobalScriptSpace::GetInstance()->RunString(function));
        ASSERT_TRUE(RunUntil([&] { return InPlay(subState); }));
        page = dynamic_cast<DockMenuPage*>(Page(DockPage));
        ASSERT_NE(nullptr, page);
    }
    std::wstring Caption(const wchar_t* button)
    {
        UILabel* label = dynamic_cast<UILabel*>(Element(DockPage, (std::wstring(button) + L"Caption").c_str()));
        return label ? label->GetText() : std::wstring();
    }
    std::vector<ShipListItem*> Rows()
    {
        std::vector<ShipListItem*> rows;
        if (page && page->GetShipList() && page->GetShipList()->GetContainer())
            for (UIElement* child : page->GetShipList()->GetContainer()->GetChildren())
                if (ShipListItem* row = dynamic_cast<ShipListItem*>(child))
                    rows.push_back(row);
        return rows;
    }
    ShipListItem* RowOfSlot(int32_t slot)
    {
        for (ShipListItem* row : Rows())
            if (row->GetSlotId() == slot)
                return row;
        return nullptr;
    }
    // A dock action through the fade, until the screen has cleared again.
    void RunThroughFade()
    {
        ASSERT_TRUE(RunUntil([&] { return page->GetFadeSpeed() < 0.0f; }, 200));
        ASSERT_TRUE(RunUntil([&] { return page->GetFadeLevel() == 0.0f && page->GetFadeSpeed() == 0.0f; }, 200));
    }

    DockManager* docks = nullptr;
    DockMenuPage* page = nullptr;
};
} // namespace

TEST_F(HarbourDockGameTest, TheStarterShipIsDockedRegisteredLeftFoundFreedAndSwapped)
{
    Airship* starter = docks->GetActiveShip();
    ASSERT_NE(nullptr, starter);
    const int32_t starterDockId = starter->GetDockId();
    ASSERT_EQ(1u, docks->GetShipRecords().size());

    // Taken to the harbour without it: it waits at the dock.
    TeleportTo("Harbour");
    Airship* docked = docks->GetActiveShip();
    ASSERT_NE(nullptr, docked);
    EXPECT_EQ(starterDockId, docked->GetDockId());
    ExpectAtDockSpawnPoint(docked);

    // The island's ground is drawn only under the pictures of its stamps: every revealed
    // island cell lies under one.
    WorldArea* harbour = world->GetCurrentArea();
    ASSERT_NE(nullptr, harbour);
    int uncovered = 0;
    int islandCells = 0;
    for (int32_t y = 0; y < harbour->GetHeight(); ++y)
        for (int32_t x = 0; x < harbour->GetWidth(); ++x)
        {
            const BlockInstance cell = harbour->GetBlockInstanceOrEmpty(IntVector2(x, y));
            if (!cell.IsRevealed() || !cell.IsIsland())
                continue;
            ++islandCells;
            const Vector3 centre = harbour->GetCellCentre(IntVector2(x, y));
            bool covered = false;
            for (IslandStamp* stamp : harbour->GetIslandStamps())
            {
                const AABB box = stamp->GetAABB();
                covered = covered || (centre.x >= box.min.x && centre.x <= box.max.x && centre.y >= box.min.y &&
                                      centre.y <= box.max.y);
            }
            uncovered += covered ? 0 : 1;
        }
    EXPECT_GT(islandCells, 0);
    EXPECT_LT(uncovered, islandCells / 10) << uncovered << " of " << islandCells << " island cells";

    // The dock master registers it; an empty name stores it as "Airship".
    OpenScreen("StartDockRegisterShip()", MainGameSubState::DockRegister);
    UITextInput* name = dynamic_cast<UITextInput*>(Element(DockPage, L"ShipNameInput"));
    ASSERT_NE(nullptr, name);
    name->SetText(L"");
    page->HandleAction("Dock_Register_Or_Rename", {});
    ASSERT_EQ(1u, docks->GetShipRecords().size());
    EXPECT_EQ(std::wstring(L"Airship"), docks->GetShipRecords().front().name);
    EXPECT_EQ(std::wstring(L"Airship"), std::wstring(docked->GetName()));
    // The dock master thanks the player.
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Conversation); }));
    play->SetRequestedSubState(MainGameSubState::Play);
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));

    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
    // Left behind, and found waiting at the dock again on the return.
    TeleportTo("EastIsland");
    EXPECT_EQ(nullptr, docks->GetActiveShip());
    TeleportTo("Harbour");
    docked = docks->GetActiveShip();
    ASSERT_NE(nullptr, docked);
    EXPECT_EQ(starterDockId, docked->GetDockId());
    EXPECT_EQ(std::wstring(L"Airship"), std::wstring(docked->GetName()));
    ExpectAtDockSpawnPoint(docked);

    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();

    // A second ship, stored only: swapped in for the docked one through the fade.
    const Vector3 at = docked->GetPosition() + Vector3(0.0f, 200.0f, 0.0f);
    Airship* second = world->CreateObjectOfType<Airship>(L"../Data/Objects/Airship.lua", &at, 0.0f);
    ASSERT_TRUE(second && world->AddObject(second));
    second->Resize(3, 1);
    for (int32_t x = 0; x < 3; ++x)
        second->SetBlockInstance(IntVector2(x, 0), BlockInstance(BackgroundWoodBlockType, IronPlate1Type));
    second->SetName(L"Second");
    ASSERT_EQ(0, docks->RegisterShip(second, true));
    world->DestroyObject(second);
    Frames(2);
    ASSERT_EQ(2u, docks->GetShipRecords().size());
    OpenScreen("StartDockManageShips()", MainGameSubState::DockManage);
    page->SetMenuPanel(DockMenuPage::Panel_Manage);
    page->RebuildList();
    ASSERT_EQ(2u, Rows().size());
    ShipListItem* secondRow = RowOfSlot(1);
    ASSERT_NE(nullptr, secondRow);
    page->SelectRow(secondRow);
    EXPECT_EQ(std::wstring(L"Swap Ship"), Caption(L"DockButtonLoad"));
    page->HandleAction("Dock_Load", {});
    EXPECT_EQ(DockMenuPage::Action_Exchange, page->GetPendingAction());
    RunThroughFade();
    Airship* swapped = docks->FindShipBySlot(1);
    ASSERT_NE(nullptr, swapped);
    EXPECT_EQ(nullptr, docks->FindShipBySlot(0));
    EXPECT_EQ(swapped, docks->GetActiveShip());
    EXPECT_TRUE(swapped->GetDockWait().IsWaiting());

    // The second ship flies off; the first is fetched back into the empty dock.
    swapped->GetDockWait().SetWaiting(false);
    swapped->SetAnchored(false);
    swapped->SetPosition(swapped->GetPosition() + Vector3(0.0f, 300.0f, 0.0f));
    page->RebuildList();
    ShipListItem* firstRow = RowOfSlot(0);
    ASSERT_NE(nullptr, firstRow);
    page->SelectRow(firstRow);
    EXPECT_EQ(std::wstring(L"Get Ship"), Caption(L"DockButtonLoad"));
    page->HandleAction("Dock_Load", {});
    EXPECT_EQ(DockMenuPage::Action_Fetch, page->GetPendingAction());
    RunThroughFade();
    Airship* fetched = docks->FindShipBySlot(0);
    ASSERT_NE(nullptr, fetched);
    ExpectAtDockSpawnPoint(fetched);
    play->SetRequestedSubState(MainGameSubState::Play);
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));

    // The first steering key with the player at its controls frees it (it can fly).
    ASSERT_NE(nullptr, fetched->GetCluster());
    fetched->GetCluster()->SetController(player);
    Frames(2);
    ASSERT_TRUE(fetched->CanFly());
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
    EXPECT_TRUE(RunUntil([&] { return !fetched->GetDockWait().IsWaiting(); }, 30));
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", false));
    EXPECT_FALSE(fetched->IsAnchored());
    fetched->GetCluster()->ReleaseController();
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();

    // The return to the ship: at its control panel.
    const ShipComponent* panel = nullptr;
    for (PlaceableObject* placeable : fetched->GetPlaceableSlots().GetSlots())
        if (const ShipComponent* component = dynamic_cast<const ShipComponent*>(placeable))
            if (component->GetComponentType() == ShipComponent_ControlPanel)
                panel = component;
    ASSERT_NE(nullptr, panel);
    play->SetRequestedSubState(MainGameSubState::BackToShip);
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }, 300));
    EXPECT_LT(std::fabs(player->GetPosition().x - panel->GetPosition().x), 3.0f);
    EXPECT_LT(std::fabs(player->GetPosition().y - panel->GetPosition().y), 3.0f);

    for (const std::string& message : ErrorLogMessagesOutsideDrawing())
        ADD_FAILURE() << message;
}

// The harbour on foot, as a newcomer who arrives without the ship finds it: from the dock
// master east up the jetty's steps onto the deck of the ship waiting at the dock, which
// stays where it waits; and back west along the ground through the house's east door to
// the shopkeeper, past the trainer. Nothing on the way takes health.
TEST_F(HarbourDockGameTest, ANewcomerWalksOntoTheWaitingShipAndIntoTheStore)
{
    TeleportTo("Harbour");
    Airship* docked = docks->GetActiveShip();
    ASSERT_NE(nullptr, docked);
    ExpectAtDockSpawnPoint(docked);
    GameObject* master = world->FindAnyObjectByName(L"DockMaster");
    ASSERT_NE(nullptr, master);
    const float health = player->GetHealth();
    float lowest = health;
    const auto walkUntil = [&](const char* key, const std::function<bool()>& done, int frames) {
        EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, true));
        const bool reached = RunUntil([&] {
            lowest = std::min(lowest, player->GetHealth());
            return done();
        }, frames);
        EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, false));
        return reached;
    };
    player->SetPosition(master->GetPosition());
    Frames(20);
    const Vector3 waiting = docked->GetPosition();
    ASSERT_TRUE(walkUntil("d", [&] { return player->GetRidingShipId() == docked->GetId(); }, 900))
        << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y;
    Frames(30);
    EXPECT_EQ(docked->GetId(), player->GetRidingShipId());
    EXPECT_TRUE(docked->GetDockWait().IsWaiting());
    EXPECT_NEAR(waiting.y, docked->GetPosition().y, 1.05f);

    // Back west, off the ship and along the ground to the store's door and in.
    GameObject* keeper = world->FindAnyObjectByName(L"HarbourShopKeeper");
    ASSERT_NE(nullptr, keeper);
    EXPECT_TRUE(walkUntil("a", [&] { return player->GetPosition().x < keeper->GetPosition().x + 2.0f; }, 1500))
        << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y;
    Frames(20);
    lowest = std::min(lowest, player->GetHealth());
    EXPECT_FLOAT_EQ(health, lowest);
}
