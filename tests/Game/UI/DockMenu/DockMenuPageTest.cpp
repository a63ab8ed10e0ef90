// The dock screen in the running program: a new game, a ship built beside the start
// island's house with a dock rectangle around it, and the dock master's two screens opened
// through their script functions. Registering (with an empty name), the list's rows and
// buttons, the fade of a fetch, a failed fetch, the delete rules and a full list scrolled.

#include "../MenuProgramFixture.h"

#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/UI/DockMenu/DockMenuPage.h"
#include "Game/UI/DockMenu/ShipListItem.h"
#include "Lua/GlobalScriptSpace.h"
#include "Platform/FileSystem.h"
#include "UI/UIButton.h"
#include "UI/UILabel.h"
#include "UI/UIScrollBar.h"
#include "UI/UIScrollableList.h"
#include "UI/UITextInput.h"

namespace
{
constexpr const char* DockPage = "../Data/UI/Pages/DockMenuPage.lua";

class DockMenuPageTest : public NewGamePlayTest
{
protected:
    void SetUp() override
    {
        NewGamePlayTest::SetUp();
        if (HasFatalFailure())
            return;
        docks = DockManager::GetInstance();
        area = world->GetCurrentArea();
        ASSERT_NE(nullptr, area);
        // The new game's own ship goes, and the docks start empty: the tests bring their ships.
        if (Airship* starter = docks->GetActiveShip())
            world->DestroyObject(starter);
        Frames(1);
        docks->StartNewGame();
        ClearErrorLog();
    }

    // A ship of a row of blocks high above the island, with the dock rectangle around it.
    Airship* MakeDockedShip()
    {
        const Vector3 at = player->GetPosition() + Vector3(0.0f, 40.0f, 0.0f);
        Airship* ship = world->CreateObjectOfType<Airship>(L"../Data/Objects/Airship.lua", &at, 0.0f);
        if (!ship || !world->AddObject(ship))
            return nullptr;
        ship->Resize(3, 1);
        for (int32_t x = 0; x < 3; ++x)
            ship->SetBlockInstance(IntVector2(x, 0), BlockInstance(BackgroundWoodBlockType, IronPlate1Type));
        ship->SetAnchored(true);
        IntVector2 cell;
        area->GetCellCoords(ship->GetWorldAABB().GetCentre(), cell);
        area->SetDockArea(cell - IntVector2(6, 4), cell + IntVector2(6, 4));
        return ship;
    }
    void OpenScreen(const char* function, MainGameSubState subState)
    {
        ASSERT_EQ(0, GlobalScriptSpace::GetInstance()->RunString(function));
        ASSERT_TRUE(RunUntil([&] { return InPlay(subState); }));
        page = dynamic_cast<DockMenuPage*>(Page(DockPage));
        ASSERT_NE(nullptr, page);
    }
    UIButton* Button(const wchar_t* name) { return dynamic_cast<UIButton*>(Element(DockPage, name)); }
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
    std::wstring Status()
    {
        UILabel* label = dynamic_cast<UILabel*>(Element(DockPage, L"IsBoatInDockLabel"));
        return label ? label->GetText() : std::wstring();
    }

    DockManager* docks = nullptr;
    WorldArea* area = nullptr;
    DockMenuPage* page = nullptr;
};
} // namespace

TEST_F(DockMenuPageTest, AShipIsRegisteredListedAndFetchedThroughTheFade)
{
    Airship* ship = MakeDockedShip();
    ASSERT_NE(nullptr, ship);
    OpenScreen("StartDockRegisterShip()", MainGameSubState::DockRegister);
    EXPECT_EQ(DockMenuPage::Panel_Register, page->GetMenuPanel());
    EXPECT_TRUE(Button(L"DockButtonCurrentOK")->IsEnabled());
    EXPECT_EQ(std::wstring(L"Register"), Caption(L"DockButtonCurrentOK"));
    // An empty name registers the ship as "Airship".
    UITextInput* input = dynamic_cast<UITextInput*>(Element(DockPage, L"ShipNameInput"));
    ASSERT_NE(nullptr, input);
    input->SetText(L"");
    page->HandleAction("Dock_Register_Or_Rename", {});
    ASSERT_EQ(1u, docks->GetShipRecords().size());
    EXPECT_EQ(std::wstring(L"Airship"), docks->GetShipRecords().front().name);
    EXPECT_EQ(ship->GetId(), docks->GetActiveShipId());
    EXPECT_TRUE(Platform::FileExists(docks->GetShipRecords().front().filePath));

    page->HandleAction("Dock_Cancel", {});
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    OpenScreen("StartDockManageShips()", MainGameSubState::DockManage);
    EXPECT_EQ(DockMenuPage::Panel_Manage, page->GetMenuPanel());
    std::vector<ShipListItem*> rows = Rows();
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(std::wstring(L"Airship    (Currently Docked)"), rows[0]->GetLabelText());
    // Entered from the register panel, the list selects nothing; a rebuild on the list (as
    // after an action) selects the docked row.
    EXPECT_EQ(nullptr, page->GetSelectedRow());
    page->RebuildList();
    rows = Rows();
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(rows[0], page->GetSelectedRow());
    EXPECT_EQ(ShipListItem::Highlight_Selected, rows[0]->GetHighlight());
    // The ship lies in the dock: the button would swap, but this row's ship is out already.
    EXPECT_EQ(std::wstring(L"Swap Ship"), Caption(L"DockButtonLoad"));
    EXPECT_FALSE(Button(L"DockButtonLoad")->IsEnabled());
    // A single ship cannot be deleted.
    EXPECT_FALSE(Button(L"DockButtonDeleteFromList")->IsEnabled());
    EXPECT_TRUE(Button(L"DockButtonRenameShip")->IsEnabled());

    // The ship goes (written as it goes); the dock is empty: "Get Ship".
    world->DestroyObject(ship);
    Frames(2);
    page->RebuildList();
    ASSERT_EQ(1u, Rows().size());
    EXPECT_EQ(std::wstring(L"Get Ship"), Caption(L"DockButtonLoad"));
    EXPECT_TRUE(Button(L"DockButtonLoad")->IsEnabled());

    // Fetching runs through the fade: the game runs while the screen darkens, the ship
    // comes at full black, then the screen clears and the game is paused again.
    const Vector3 spawnAt = player->GetPosition() + Vector3(10.0f, 40.0f, 0.0f);
    GameObject* spawn = world->CreateObject(L"../Data/Objects/Spawnpoint.lua", &spawnAt, 0.0f);
    ASSERT_NE(nullptr, spawn);
    spawn->SetName(L"LeftDockSpawnPoint");
    ASSERT_TRUE(world->AddObject(spawn));
    page->HandleAction("Dock_Load", {});
    EXPECT_EQ(DockMenuPage::Action_Fetch, page->GetPendingAction());
    EXPECT_FALSE(game->IsPaused());
    ASSERT_TRUE(RunUntil([&] { return docks->FindShipBySlot(0) != nullptr; }, 200));
    EXPECT_EQ(std::wstring(), Status());
    EXPECT_TRUE(RunUntil([&] { return page->GetFadeLevel() == 0.0f && page->GetFadeSpeed() == 0.0f; }, 200));
    EXPECT_TRUE(game->IsPaused());
    Airship* fetched = docks->FindShipBySlot(0);
    ASSERT_NE(nullptr, fetched);
    EXPECT_EQ(std::wstring(L"Airship"), std::wstring(fetched->GetName()));
    EXPECT_TRUE(fetched->GetDockWait().IsWaiting());
    // (The dock master's thanks come with the conversations of the town.)
    for (const std::string& message : ErrorLogMessagesOutsideDrawing())
        EXPECT_EQ("Couldn't find conversation DockMasterRegisterShipSuccess", message) << ReadErrorLog();
}

TEST_F(DockMenuPageTest, AFailedFetchShowsItsMessageAndLoadWithoutARowDoesNothing)
{
    Airship* ship = MakeDockedShip();
    ASSERT_NE(nullptr, ship);
    ASSERT_EQ(DockStatus_Ok, docks->StoreShip(L"Kestrel"));
    const std::wstring file = docks->GetShipRecords().front().filePath;
    world->DestroyObject(ship);
    Frames(2);
    OpenScreen("StartDockManageShips()", MainGameSubState::DockManage);
    ASSERT_EQ(1u, Rows().size());
    // The file is gone behind the docks' back: the fetch fails and says so.
    ASSERT_TRUE(Platform::RemoveFile(file));
    page->HandleAction("Dock_Load", {});
    ASSERT_TRUE(RunUntil([&] { return !Status().empty(); }, 200));
    EXPECT_EQ(std::wstring(L"Something is in the dock that should not be."), Status());
    EXPECT_EQ(1u, Rows().size());
    EXPECT_EQ(1, ErrorLogCount("LoadShip failed for dock menu."));

    // Without a selected row, loading does nothing.
    ASSERT_TRUE(RunUntil([&] { return page->GetFadeSpeed() == 0.0f; }, 200));
    page->SetMenuPanel(DockMenuPage::Panel_Rename);
    page->SetMenuPanel(DockMenuPage::Panel_Manage);
    EXPECT_EQ(nullptr, page->GetSelectedRow());
    page->HandleAction("Dock_Load", {});
    EXPECT_EQ(DockMenuPage::Action_None, page->GetPendingAction());
    EXPECT_EQ(0.0f, page->GetFadeSpeed());

    // Rename through the rename panel; cancel goes back to the list.
    page->RebuildList();
    ASSERT_NE(nullptr, page->GetSelectedRow());
    page->HandleAction("Dock_Start_Rename_Dialog", {});
    EXPECT_EQ(DockMenuPage::Panel_Rename, page->GetMenuPanel());
    EXPECT_EQ(std::wstring(L"Rename"), Caption(L"DockButtonCurrentOK"));
    page->HandleAction("Dock_Cancel", {});
    EXPECT_EQ(DockMenuPage::Panel_Manage, page->GetMenuPanel());
    page->HandleAction("Dock_Register_Or_Rename", {});
    EXPECT_EQ(1, ErrorLogCount("Invalid state for Dock_Register_Or_Rename action: 1"));
}

// Game B loaded while game A is played: A goes first, then B's ship files are written out,
// and nothing of A's ship reaches them; a new game's cache holds only its own ship.
TEST_F(DockMenuPageTest, LoadingAnotherGameKeepsItsShipFilesAndANewGameStartsEmpty)
{
    Airship* shipOfB = MakeDockedShip();
    ASSERT_NE(nullptr, shipOfB);
    ASSERT_EQ(DockStatus_Ok, docks->StoreShip(L"ShipOfB"));
    const std::wstring save = NarrowToWide(TempRoot() + "/GameB.bin");
    ASSERT_TRUE(world->Save(save, true));
    std::string fileOfB;
    ASSERT_EQ(Platform::FileReadResult::Read,
              Platform::ReadWholeFile(docks->GetShipRecords().front().filePath, 1 << 24, fileOfB));

    // Game A: a new game, whose cache holds only the new game's own ship, active, with the
    // dock id of B's ship (dock ids start again in every game).
    game->ReturnToMenu();
    game->SetStartType(GameManager::StartType_NewGame, nullptr);
    game->StartGame();
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    ASSERT_EQ(1u, docks->GetShipRecords().size());
    Airship* shipOfA = docks->GetActiveShip();
    ASSERT_NE(nullptr, shipOfA);
    EXPECT_EQ(0, shipOfA->GetDockId());
    std::string fileOfA;
    ASSERT_EQ(Platform::FileReadResult::Read,
              Platform::ReadWholeFile(docks->GetShipRecords().front().filePath, 1 << 24, fileOfA));
    EXPECT_NE(fileOfB, fileOfA);

    game->SetStartType(GameManager::StartType_Load, save.c_str());
    game->StartGame();
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    ASSERT_EQ(1u, docks->GetShipRecords().size());
    EXPECT_EQ(std::wstring(L"ShipOfB"), docks->GetShipRecords().front().name);
    std::string after;
    ASSERT_EQ(Platform::FileReadResult::Read,
              Platform::ReadWholeFile(docks->GetShipRecords().front().filePath, 1 << 24, after));
    EXPECT_EQ(fileOfB, after);
}

// Deleting: a stored ship's file goes at once; a ship out in the world goes through the
// fade; the last ship cannot be deleted.
TEST_F(DockMenuPageTest, ShipsAreDeletedFromTheListButNeverTheLast)
{
    Airship* docked = MakeDockedShip();
    ASSERT_NE(nullptr, docked);
    ASSERT_EQ(DockStatus_Ok, docks->StoreShip(L"Live"));
    for (const wchar_t* name : {L"StoredOne", L"StoredTwo"})
    {
        const Vector3 at = player->GetPosition() + Vector3(60.0f, 80.0f, 0.0f);
        Airship* other = world->CreateObjectOfType<Airship>(L"../Data/Objects/Airship.lua", &at, 0.0f);
        ASSERT_TRUE(other && world->AddObject(other));
        other->Resize(2, 1);
        other->SetBlockInstance(IntVector2(0, 0), BlockInstance(BackgroundWoodBlockType, IronPlate1Type));
        other->SetName(name);
        ASSERT_EQ(0, docks->RegisterShip(other, true));
        world->DestroyObject(other);
        Frames(1);
    }
    ASSERT_EQ(3u, docks->GetShipRecords().size());
    OpenScreen("StartDockManageShips()", MainGameSubState::DockManage);
    page->RebuildList();
    std::vector<ShipListItem*> rows = Rows();
    ASSERT_EQ(3u, rows.size());
    EXPECT_TRUE(Button(L"DockButtonDeleteFromList")->IsEnabled());

    // A stored ship: the question names it, and confirming deletes its file at once.
    page->SelectRow(rows[1]);
    page->HandleAction("Dock_Saved_Destroy", {});
    EXPECT_EQ(DockMenuPage::Panel_DeleteConfirm, page->GetMenuPanel());
    UILabel* question = dynamic_cast<UILabel*>(Element(DockPage, L"ShipToDeleteLabel"));
    ASSERT_NE(nullptr, question);
    EXPECT_EQ(std::wstring(L"StoredOne"), question->GetText());
    const std::wstring storedFile = docks->FindRecordBySlot(1)->filePath;
    page->HandleAction("Dock_Delete_Ship_Confirm", {});
    EXPECT_EQ(2u, docks->GetShipRecords().size());
    EXPECT_FALSE(Platform::FileExists(storedFile));
    EXPECT_EQ(DockMenuPage::Action_None, page->GetPendingAction());

    // The ship in the world: it goes at full black.
    page->SetMenuPanel(DockMenuPage::Panel_Manage);
    page->RebuildList();
    ASSERT_EQ(2u, Rows().size());
    page->SelectRow(Rows()[0]);
    page->HandleAction("Dock_Delete_Ship_Confirm", {});
    EXPECT_EQ(DockMenuPage::Action_Destroy, page->GetPendingAction());
    ASSERT_TRUE(RunUntil([&] { return docks->GetShipRecords().size() == 1u; }, 200));
    EXPECT_EQ(nullptr, docks->FindShipBySlot(0));
    EXPECT_EQ(std::wstring(L"StoredTwo"), docks->GetShipRecords().front().name);

    // One ship left: the delete button stays off, and deleting its file is refused.
    ASSERT_TRUE(RunUntil([&] { return page->GetFadeSpeed() == 0.0f; }, 200));
    page->RebuildList();
    ASSERT_EQ(1u, Rows().size());
    EXPECT_FALSE(Button(L"DockButtonDeleteFromList")->IsEnabled());
    EXPECT_EQ(DockStatus_LastShip, docks->DeleteShipFile(docks->GetShipRecords().front().slot));
    EXPECT_EQ(std::wstring(L"You cannot delete your last ship."), DockMenuPage::StatusText(DockStatus_LastShip));
}

// Ten stored ships (every slot) are more than the list shows: it starts at the first row,
// whole, and the wheel brings the last row whole into the list, where a click selects it.
TEST_F(DockMenuPageTest, TheLastOfTenStoredShipsScrollsWhollyIntoTheListAndIsSelected)
{
    for (int32_t i = 0; i < DockManager::SlotCount; ++i)
    {
        const Vector3 at = player->GetPosition() + Vector3(60.0f, 80.0f, 0.0f);
        Airship* ship = world->CreateObjectOfType<Airship>(L"../Data/Objects/Airship.lua", &at, 0.0f);
        ASSERT_TRUE(ship && world->AddObject(ship));
        ship->Resize(2, 1);
        ship->SetBlockInstance(IntVector2(0, 0), BlockInstance(BackgroundWoodBlockType, IronPlate1Type));
        ship->SetName(L"Ship " + std::to_wstring(i + 1));
        ASSERT_EQ(0, docks->RegisterShip(ship, true));
        world->DestroyObject(ship);
        Frames(1);
    }
    ASSERT_EQ(static_cast<size_t>(DockManager::SlotCount), docks->GetShipRecords().size());
    OpenScreen("StartDockManageShips()", MainGameSubState::DockManage);
    page->RebuildList();
    Frames(2);
    std::vector<ShipListItem*> rows = Rows();
    ASSERT_EQ(static_cast<size_t>(DockManager::SlotCount), rows.size());
    UIScrollableList* list = page->GetShipList();
    ASSERT_NE(nullptr, list->GetScrollBar()) << "the list scrolls through its bar";
    EXPECT_TRUE(list->GetScrollBar()->IsVisible());

    const AABB view = list->GetBoundingBox(false);
    // What the player sees of a row: its background.
    auto rowBox = [](UIElement* row) {
        UIElement* background = row->FindElement(L"ShipListItemBG");
        return background ? background->GetBoundingBox(false) : AABB::Empty();
    };
    auto inside = [&](UIElement* row) {
        const AABB box = rowBox(row);
        return box.IsValid() && box.min.y >= view.min.y - 0.5f && box.max.y <= view.max.y + 0.5f;
    };
    EXPECT_TRUE(inside(rows.front()));
    EXPECT_NEAR(view.max.y, rowBox(rows.front()).max.y, 0.5f);
    EXPECT_FALSE(inside(rows.back()));
    EXPECT_GE(list->GetScrollBar()->GetBoundingBox(true).min.x, rowBox(rows.front()).max.x);

    MoveTo((view.min.x + view.max.x) * 0.5f, (view.min.y + view.max.y) * 0.5f);
    Frame();
    for (int notches = 0; notches < 20 && !inside(rows.back()); ++notches)
    {
        ASSERT_TRUE(Platform::Test::PushMouseWheel(window->GetHandle(), 0, -1));
        Frames(2);
    }
    ASSERT_TRUE(inside(rows.back()));
    EXPECT_FALSE(inside(rows.front()));
    const AABB last = rowBox(rows.back());
    ClickAt((last.min.x + last.max.x) * 0.5f, (last.min.y + last.max.y) * 0.5f);
    EXPECT_EQ(rows.back(), page->GetSelectedRow());
    EXPECT_EQ(ShipListItem::Highlight_Selected, rows.back()->GetHighlight());
    EXPECT_EQ(ShipListItem::Highlight_Normal, rows.front()->GetHighlight());
}
