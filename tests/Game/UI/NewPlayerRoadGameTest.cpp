// A new player's first road in one run, from New Game: the starting kit's drill digs down
// through dirt into stone and both go into the pack; wood gathered from the ledge is made
// into platforms and a crate at the workbench, both placed, and the dug dirt goes back into
// the hole; the quest's walk east arrives alive on the east island; the starter ship, which
// came along with the walker there and back, climbs out of the valley once its pilot takes
// the panel, flies east to the east island and back west, arriving each time at the edge
// crossed; in the harbour the store is entered on foot, a purchase and a sale are
// made and the ship waiting at the dock is boarded; a save made there, after a return to
// the main menu, loads with the player aboard and the ship at the dock.

#include "MenuProgramFixture.h"

#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Character/ShopKeeperCharacter.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/Kinds/CraftingTool.h"
#include "Game/GameObject/Pickups/Kinds/ItemPickupObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Box2D/Box2DController.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/Items/Building/PlacePickingBlockItem.h"
#include "Game/Items/Crafting/Recipe.h"
#include "Game/Items/Crafting/RecipeBook.h"
#include "Game/Items/Building/PlaceSingleObjectItem.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Quest/Quest.h"
#include "Game/Quest/QuestManager.h"
#include "Game/Store/Store.h"
#include "Game/UI/Crafting/CraftingPage.h"
#include "Game/UI/Crafting/IngredientDropDownBox.h"
#include "Game/UI/Crafting/RecipeSetListEntry.h"
#include "Game/UI/Crafting/SelectableIngredientEntry.h"
#include "Game/UI/Store/StorePage.h"
#include "Game/World/GameView.h"
#include "Render/OrthoCamera.h"
#include "UI/UIButton.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace
{
constexpr const char* CraftingPath = "../Data/UI/Pages/CraftingPage.lua";
constexpr const char* StorePath = "../Data/UI/Pages/StorePage.lua";

class NewPlayerRoadGameTest : public NewGamePlayTest
{
protected:
    static Vector3 CellBody(const BlockGridObject* grid, const IntVector2& cell)
    {
        return grid->GetCellCentre(cell) + grid->GetCollisionOffset();
    }
    // Standing in the cell: the body's origin is at its feet.
    static Vector3 StandingIn(const BlockGridObject* grid, const IntVector2& cell)
    {
        return CellBody(grid, cell) + Vector3(0.0f, -0.4f, 0.0f);
    }
    IntVector2 Feet() const
    {
        IntVector2 feet;
        world->GetCurrentArea()->GetCellCoords(player->GetPosition() + Vector3(0.0f, 0.3f, 0.0f), feet);
        return feet;
    }
    bool Solid(const IntVector2& cell) const
    {
        return world->GetCurrentArea()->GetBlockInstance(cell).IsSolid();
    }
    bool Hold(InventoryItem* item)
    {
        if (!item)
            return false;
        player->GetInventory()->EquipToLocation(item, EquipLocation_PrimaryItem, true);
        Frame();
        return item == player->GetInventory()->GetPrimaryItem();
    }
    void Click()
    {
        Left(true);
        Frames(2);
        Left(false);
        Frames(2);
    }
    // The key held until done or the frames run out; the player's lowest health on the way
    // is kept in lowest.
    bool HoldKeyUntil(const char* key, const std::function<bool()>& done, int frames)
    {
        EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, true));
        const bool reached = RunUntil([&] {
            if (PlayerCharacter* walker = play->GetPlayerCharacter())
                lowest = std::min(lowest, walker->GetHealth());
            return done();
        }, frames);
        EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, false));
        player = play->GetPlayerCharacter();
        return reached;
    }
    // Flown with the key held until the current area changes.
    bool FlyOverAnEdge(const char* key, int frames)
    {
        WorldMap* map = world->GetWorldMap();
        const AreaCoords from = map->GetCurrentCoords();
        return HoldKeyUntil(key, [&] { return map->GetCurrentCoords() != from; }, frames);
    }
    // The pilot stands at the area's west (or east) edge and the camera shows it.
    void ExpectAtEdge(bool west, const char* what)
    {
        WorldArea* area = world->GetCurrentArea();
        ASSERT_NE(nullptr, area) << what;
        const AABB bounds = area->GetOwnBoundsWithBorder();
        const Vector3 at = player->GetPosition();
        EXPECT_NEAR(west ? bounds.min.x : bounds.max.x, at.x, 2.0f)
            << what << ": bounds " << bounds.min.x << " to " << bounds.max.x;
        AABB view;
        ASSERT_TRUE(GameView::GetCameraViewRect(play->GetCamera(), view)) << what;
        EXPECT_TRUE(at.x > view.min.x && at.x < view.max.x && at.y > view.min.y && at.y < view.max.y)
            << what << ": the pilot at " << at.x << ", " << at.y;
    }
    Airship* StarterShip() const
    {
        for (const auto& entry : world->GetObjects())
            if (entry.second && !entry.second->IsDestroyed() && entry.second->GetNameString() == L"StarterShip")
                return dynamic_cast<Airship*>(entry.second);
        return nullptr;
    }
    template <typename T>
    T* Placeable() const
    {
        for (PlaceableObject* placeable : world->GetCurrentArea()->GetPlaceableSlots().GetSlots())
            if (T* found = dynamic_cast<T*>(placeable))
                return found;
        return nullptr;
    }
    // The time of each step, printed at the end.
    void Step(const char* name)
    {
        const auto now = std::chrono::steady_clock::now();
        if (!m_stepName.empty())
            m_steps += m_stepName + " " +
                       std::to_string(std::chrono::duration<double>(now - m_stepStart).count()).substr(0, 4) + " s; ";
        m_stepName = name;
        m_stepStart = now;
    }
    void TearDown() override
    {
        Step("");
        std::cout << "[ steps    ] " << m_steps << std::endl;
        NewGamePlayTest::TearDown();
    }

    // What holds a ship that does not climb: its body, its lift against its weight.
    std::string ShipState(Airship* ship) const
    {
        std::string text;
        Box2DController* controller = dynamic_cast<Box2DController*>(ship->GetController());
        if (b2Body* body = controller ? controller->GetBody() : nullptr)
            text += "body type " + std::to_string(int(body->GetType())) + ", awake " + std::to_string(body->IsAwake()) +
                    ", vertical speed " + std::to_string(body->GetLinearVelocity().y) + ", touching " +
                    std::to_string(body->GetContactList() != nullptr);
        if (ConnectedComponentCluster* cluster = ship->GetCluster())
            text += cluster->GetPilot() == player ? ", piloted" : ", not piloted";
        if (ConnectedComponentCluster* cluster = ship->GetCluster())
            text += ", power " + std::to_string(cluster->GetProducedPower()) + ", lift " +
                    std::to_string(cluster->GetLift()) + " for the weight " + std::to_string(cluster->GetWeight());
        return text;
    }
    // How many pickups of the item lie in the world.
    int PickupsOf(const wchar_t* name) const
    {
        int count = 0;
        for (const auto& entry : world->GetObjects())
            if (ItemPickupObject* pickup = dynamic_cast<ItemPickupObject*>(entry.second))
                if (pickup->GetItem() && !pickup->IsDestroyed() && pickup->GetItem()->GetName() == name)
                    ++count;
        return count;
    }
    std::string DescribePickups() const
    {
        std::string text;
        for (const auto& entry : world->GetObjects())
            if (ItemPickupObject* pickup = dynamic_cast<ItemPickupObject*>(entry.second))
                if (pickup->GetItem() && !pickup->IsDestroyed())
                    text += " " + WideToUtf8(pickup->GetItem()->GetName()) + "@" + std::to_string(pickup->GetPosition().x) +
                            "," + std::to_string(pickup->GetPosition().y);
        return text;
    }
    float lowest = 0.0f;

private:
    std::string m_stepName;
    std::string m_steps;
    std::chrono::steady_clock::time_point m_stepStart;
};
} // namespace

TEST_F(NewPlayerRoadGameTest, FromNewGameToTheHarbourAndBackFromASave)
{
    Step("dig");
    Frames(60);
    WorldMap* map = world->GetWorldMap();
    ASSERT_NE(nullptr, map);
    const AreaCoords start = map->GetCurrentCoords();
    WorldArea* area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    Inventory* inventory = player->GetInventory();
    ASSERT_NE(nullptr, inventory);
    lowest = player->GetHealth();

    // Down through the ground under the player's feet with the drill, block by block,
    // until stone comes up; the items fall to the bottom of the hole, where the player
    // (who stands over a hole one cell wide) is put: they go into the pack at the touch.
    ASSERT_TRUE(Hold(inventory->FindItem(L"DiamondDrill")));
    const float weightBefore = inventory->GetCarriedWeight();
    const int dirtBefore = inventory->GetItemCount(L"Dirt");
    const IntVector2 top = Feet() + IntVector2(0, -1);
    ASSERT_TRUE(Solid(top)) << "on the ground at " << top.x << ", " << top.y + 1;
    std::vector<IntVector2> hole;
    for (int block = 0; block < 6 && PickupsOf(L"Stone") == 0; ++block)
    {
        const IntVector2 below(top.x, top.y - block);
        ASSERT_TRUE(Solid(below)) << block;
        AimAt(CellBody(area, below), 0.2f);
        Left(true);
        const bool broken = RunUntil([&] { return !Solid(below); }, 240);
        Left(false);
        ASSERT_TRUE(broken) << "block " << block << " at " << below.x << ", " << below.y;
        hole.push_back(below);
        Frames(20);
    }
    ASSERT_EQ(1, PickupsOf(L"Stone")) << DescribePickups();
    const int dirtDug = PickupsOf(L"Dirt");
    EXPECT_EQ(static_cast<int>(hole.size()) - 1, dirtDug) << DescribePickups();
    player->SetPosition(StandingIn(area, hole.back()));
    EXPECT_TRUE(RunUntil(
        [&] { return inventory->GetItemCount(L"Dirt") == dirtBefore + dirtDug && inventory->GetItemCount(L"Stone") > 0; },
        90))
        << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y << DescribePickups();
    const int dugDirt = inventory->GetItemCount(L"Dirt");
    EXPECT_GT(dugDirt, 0);
    EXPECT_GT(inventory->GetItemCount(L"Stone"), 0);
    EXPECT_GT(inventory->GetCarriedWeight(), weightBefore);
    ASSERT_FALSE(hole.empty());

    // Wood from the ledge the ladder reaches, taken at the touch walking west over it.
    Step("wood");
    const IntVector2 ledge(8, 22);
    ASSERT_TRUE(Solid(ledge + IntVector2(0, -1)) && !Solid(ledge));
    player->SetPosition(StandingIn(area, ledge));
    Frames(20);
    EXPECT_TRUE(HoldKeyUntil("a", [&] { return inventory->GetItemCount(L"Wood") >= 10; }, 180));
    ASSERT_GE(inventory->GetItemCount(L"Wood"), 8);

    // At the workbench: the interaction key, the cursor on it, opens the crafting screen.
    Step("craft");
    CraftingTool* bench = Placeable<CraftingTool>();
    ASSERT_NE(nullptr, bench);
    player->SetPosition(bench->GetPosition() + Vector3(2.0f, 0.0f, 0.0f));
    Frames(30);
    AimAt(bench->GetPosition() + Vector3(0.0f, 0.5f, 0.0f), 0.3f);
    Press("e");
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Crafting); }));
    CraftingPage* crafting = dynamic_cast<CraftingPage*>(Page(CraftingPath));
    ASSERT_NE(nullptr, crafting);
    Frames(2);
    RecipeSetListEntry* carpentry = nullptr;
    for (RecipeSetListEntry* row : crafting->GetRecipeRows())
        if (row->GetRecipeSet()->baseName == L"Carpentry")
            carpentry = row;
    ASSERT_NE(nullptr, carpentry);
    crafting->SelectRecipeSet(carpentry);
    Frames(2);
    ASSERT_NE(nullptr, crafting->GetChoiceRow(0));
    IngredientDropDownBox* woodChoice = crafting->GetChoiceRow(0)->GetDropDown();
    ASSERT_NE(nullptr, woodChoice);
    // Two wood make four platforms, six a crate: each chosen, then the craft button.
    const int platformsBefore = inventory->GetItemCount(L"WoodPlatform");
    for (const wchar_t* product : {L"WoodPlatform", L"StorageCrate"})
    {
        const int before = inventory->GetItemCount(product);
        for (int32_t option = 0; option < 2; ++option)
        {
            woodChoice->SelectOption(woodChoice->GetOptionRow(option));
            crafting->GetChoiceRow(0)->RefreshEntry();
            if (crafting->GetCurrentRecipe() && crafting->GetCurrentRecipe()->GetNormalProduct() == product)
                break;
        }
        ASSERT_NE(nullptr, crafting->GetCurrentRecipe());
        ASSERT_EQ(product, crafting->GetCurrentRecipe()->GetNormalProduct());
        Frames(2);
        ClickOn(crafting->GetCraftButton());
        Frames(2);
        EXPECT_GT(inventory->GetItemCount(product), before) << WideToUtf8(product);
    }
    EXPECT_EQ(platformsBefore + 4, inventory->GetItemCount(L"WoodPlatform"));
    EXPECT_EQ(1, inventory->GetItemCount(L"StorageCrate"));
    Press("Escape");
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));

    // Back beside the hole, east of it: the crate and a platform placed west of it, where
    // the game finds room, and the dug dirt put back into the hole from the bottom up (the
    // kit's bricks where dirt runs short).
    Step("place");
    const IntVector2 beside(hole.front().x + 2, hole.front().y + 1);
    ASSERT_FALSE(Solid(beside));
    player->SetPosition(StandingIn(area, beside));
    Frames(40);
    PlaceSingleObjectItem* crate = dynamic_cast<PlaceSingleObjectItem*>(inventory->FindItem(L"StorageCrate"));
    ASSERT_TRUE(Hold(crate));
    const size_t placeablesBefore = area->GetPlaceableSlots().GetSlots().size();
    bool crateFits = false;
    for (int dx = 3; dx <= 6 && !crateFits; ++dx)
        for (int dy = 0; dy <= 1 && !crateFits; ++dy)
        {
            AimAt(CellBody(area, IntVector2(hole.front().x - dx, hole.front().y + 1 + dy)), 0.2f);
            Frame();
            crateFits = crate->GetLastResult() == PlaceObjectItem::Valid;
        }
    ASSERT_TRUE(crateFits) << "no room for the crate west of the hole";
    Click();
    size_t placeables = 0;
    for (PlaceableObject* placeable : area->GetPlaceableSlots().GetSlots())
        placeables += placeable ? 1 : 0;
    EXPECT_EQ(placeablesBefore + 1, placeables);
    EXPECT_EQ(0, inventory->GetItemCount(L"StorageCrate"));

    const Vector3 probe = PlacePickingBlockItem::GetCellProbeOffset(false);
    PlacePickingBlockItem* platform = dynamic_cast<PlacePickingBlockItem*>(inventory->FindItem(L"WoodPlatform"));
    ASSERT_TRUE(Hold(platform));
    const int platforms = inventory->GetItemCount(L"WoodPlatform");
    // On the ground west of the hole, in the first free cell over solid ground.
    IntVector2 platformCell(hole.front().x - 1, hole.front().y + 1);
    for (int dx = 1; dx <= 10; ++dx)
    {
        platformCell = IntVector2(hole.front().x - dx, hole.front().y + 1);
        while (Solid(platformCell))
            ++platformCell.y;
        if (area->GetBlockInstance(platformCell).GetForegroundType() == ForegroundEmptyType &&
            Solid(platformCell + IntVector2(0, -1)))
            break;
    }
    EXPECT_EQ(ForegroundEmptyType, area->GetBlockInstance(platformCell).GetForegroundType());
    AimAt(CellBody(area, platformCell) - probe, 0.2f);
    Click();
    EXPECT_NE(ForegroundEmptyType, area->GetBlockInstance(platformCell).GetForegroundType());
    EXPECT_EQ(platforms - 1, inventory->GetItemCount(L"WoodPlatform"));

    for (auto cell = hole.rbegin(); cell != hole.rend(); ++cell)
    {
        InventoryItem* block = inventory->FindItem(L"Dirt");
        if (!block)
            block = inventory->FindItem(L"StoneBrick");
        ASSERT_TRUE(Hold(block));
        AimAt(CellBody(area, *cell) - probe, 0.2f);
        Click();
        EXPECT_TRUE(Solid(*cell)) << cell->x << ", " << cell->y;
    }
    EXPECT_EQ(std::max(0, dugDirt - static_cast<int>(hole.size())), inventory->GetItemCount(L"Dirt"));

    // The quest's walk east: the east island reached alive completes it.
    Step("quest walk");
    Quest* quest = QuestManager::GetInstance()->FindQuest(L"StartIslandQuest");
    ASSERT_NE(nullptr, quest);
    EXPECT_EQ(QuestState_InProgress, quest->GetState());
    EXPECT_TRUE(HoldKeyUntil("d", [&] { return quest->GetState() == QuestState_Completed; }, 1200))
        << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y;
    EXPECT_EQ(AreaCoords(start.x + 1, start.y), map->GetCurrentCoords());
    Frames(30);
    ASSERT_NE(nullptr, player);
    EXPECT_FALSE(player->IsDyingOrDead());
    EXPECT_GT(lowest, 0.0f);
    // The reward, three lanterns, goes into the pack; a pack already loaded past its
    // capacity leaves them at the player's feet.
    const int lanterns = player->GetInventory()->GetItemCount(L"Lantern");
    if (player->GetInventory()->GetCarriedWeight() <= player->GetPackCapacity())
        EXPECT_EQ(3, lanterns) << DescribePickups();
    else
        EXPECT_EQ(1, PickupsOf(L"Lantern")) << "carrying " << player->GetInventory()->GetCarriedWeight() << " of "
                                             << player->GetPackCapacity() << DescribePickups();

    // Back west on foot to the start island, and the ship's panel taken.
    Step("walk back");
    EXPECT_TRUE(HoldKeyUntil("a", [&] { return map->GetCurrentCoords() == start; }, 600));
    ASSERT_EQ(start, map->GetCurrentCoords());
    Frames(30);
    Airship* ship = StarterShip();
    ASSERT_NE(nullptr, ship);
    ControlPanelShipComponent* panel = dynamic_cast<ControlPanelShipComponent*>(ship->GetPlaceableSlots().GetAt(IntVector2(4, 3)));
    ASSERT_NE(nullptr, panel);
    ASSERT_NO_FATAL_FAILURE(TakeTheControlsAt(panel->GetAnchorPosition()));

    // Up out of the valley, east over the edge to the east island and back west over it.
    // (The ship goes no further east: over the east island the wreck hanging there and,
    // under it, the hill and the turret's mast close the way at every height a climb
    // reaches in reasonable time.)
    Step("flight");
    // Each leg is flown only when the one before arrived.
    const auto fly = [&] {
        const float startY = ship->GetPosition().y;
        const bool climbed = HoldKeyUntil("w", [&] { return ship->GetPosition().y > startY + 6.0f; }, 900);
        EXPECT_TRUE(climbed) << "the ship at " << ship->GetPosition().x << ", " << ship->GetPosition().y << " from "
                             << startY << (ship->IsAnchored() ? ", anchored" : "")
                             << (ship->CanFly() ? "" : ", cannot fly") << ", " << ShipState(ship);
        if (!climbed)
            return;
        const bool first = FlyOverAnEdge("d", 900);
        EXPECT_TRUE(first) << "the ship at " << ship->GetPosition().x;
        if (!first)
            return;
        EXPECT_EQ(AreaCoords(start.x + 1, start.y), map->GetCurrentCoords());
        ExpectAtEdge(true, "east, the first edge");
        const bool back = FlyOverAnEdge("a", 1200);
        EXPECT_TRUE(back) << "the ship at " << ship->GetPosition().x;
        if (!back)
            return;
        EXPECT_EQ(start, map->GetCurrentCoords());
        ExpectAtEdge(false, "back west");
    };
    fly();
    EXPECT_EQ(CharacterState_AtControlPanel, player->GetMovementState());
    Press("e");
    ASSERT_TRUE(RunUntil([&] { return player->GetMovementState() != CharacterState_AtControlPanel; }, 10));

    // To the harbour (the script function, as a travel there would), where the ship waits at
    // the dock; west on foot into the house to the shopkeeper.
    Step("harbour store");
    const AreaCoords harbour = map->GetLandmarkCoords(L"Harbour");
    ASSERT_NO_FATAL_FAILURE(TravelToLandmark(L"Harbour"));
    Frames(20);
    inventory = player->GetInventory();
    ShopKeeperCharacter* keeper = dynamic_cast<ShopKeeperCharacter*>(world->FindAnyObjectByName(L"HarbourShopKeeper"));
    ASSERT_NE(nullptr, keeper);
    const char* towards = player->GetPosition().x > keeper->GetPosition().x ? "a" : "d";
    EXPECT_TRUE(HoldKeyUntil(towards, [&] { return std::fabs(player->GetPosition().x - keeper->GetPosition().x) < 2.0f; },
                             1500))
        << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y;
    Frames(20);
    AimAt(keeper->GetCenterSegmentPosition(), 0.5f);
    Press("e");
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Store); }));
    StorePage* store = dynamic_cast<StorePage*>(Page(StorePath));
    ASSERT_NE(nullptr, store);
    ASSERT_EQ(keeper->GetStore(), store->GetStore());

    // A purchase of two of the first stock the player can pay for, and a sale of a first-aid kit.
    InventoryItem* bought = nullptr;
    for (InventoryItem* item : keeper->GetStore()->GetStock())
        if (item->GetCount() >= 2 && store->UnitPrice(Transaction_Buy, *item) > 0 &&
            2 * store->UnitPrice(Transaction_Buy, *item) <= inventory->GetMoney())
        {
            bought = item;
            break;
        }
    ASSERT_NE(nullptr, bought) << "money " << inventory->GetMoney();
    const std::wstring boughtName = bought->GetName();
    const int boughtBefore = inventory->GetItemCount(boughtName.c_str());
    const int32_t moneyBefore = inventory->GetMoney();
    const int32_t price = store->UnitPrice(Transaction_Buy, *bought);
    store->SelectItem(bought, false, true);
    store->HandleAction("RequestBuyItem", Vector<std::string>());
    ASSERT_TRUE(store->GetPanels().panel->IsVisible());
    store->SetQuantity(2);
    store->UpdateTotals();
    store->HandleAction("BuySellItemConfirm", Vector<std::string>());
    EXPECT_EQ(boughtBefore + 2, inventory->GetItemCount(boughtName.c_str()));
    EXPECT_EQ(moneyBefore - 2 * price, inventory->GetMoney());
    InventoryItem* kit = inventory->FindItem(L"FirstAidKit");
    ASSERT_NE(nullptr, kit);
    const int kits = inventory->GetItemCount(L"FirstAidKit");
    const int32_t earns = store->UnitPrice(Transaction_Sell, *kit);
    const int32_t moneyAfterBuying = inventory->GetMoney();
    store->SelectItem(kit, true, true);
    store->HandleAction("RequestSellItem", Vector<std::string>());
    ASSERT_TRUE(store->GetPanels().panel->IsVisible());
    store->SetQuantity(1);
    store->UpdateTotals();
    store->HandleAction("BuySellItemConfirm", Vector<std::string>());
    EXPECT_EQ(kits - 1, inventory->GetItemCount(L"FirstAidKit"));
    EXPECT_EQ(moneyAfterBuying + earns, inventory->GetMoney());
    Press("Escape");
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));

    // East on foot out of the house, along the ground and up the jetty onto the ship's deck.
    Step("board");
    Airship* docked = StarterShip();
    ASSERT_NE(nullptr, docked);
    EXPECT_TRUE(docked->GetDockWait().IsWaiting());
    lowest = player->GetHealth();
    const float health = lowest;
    ASSERT_TRUE(HoldKeyUntil("d", [&] { return player->GetRidingShipId() == docked->GetId(); }, 1800))
        << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y;
    Frames(30);
    EXPECT_EQ(docked->GetId(), player->GetRidingShipId());
    EXPECT_FLOAT_EQ(health, lowest);

    // Saved there under a name, to the main menu, and loaded: aboard the ship at the dock.
    Step("save and load");
    const Vector3 savedAt = player->GetPosition();
    const Vector3 shipAt = docked->GetPosition();
    ASSERT_NO_FATAL_FAILURE(SaveUnderANameAndLoadItFromTheMainMenu("Road"));
    Frames(30);
    EXPECT_EQ(harbour, map->GetCurrentCoords());
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    docked = StarterShip();
    ASSERT_NE(nullptr, docked);
    EXPECT_NEAR(savedAt.x, player->GetPosition().x, 1.0f);
    EXPECT_NEAR(savedAt.y, player->GetPosition().y, 1.0f);
    EXPECT_NEAR(shipAt.x, docked->GetPosition().x, 1.0f);
    EXPECT_NEAR(shipAt.y, docked->GetPosition().y, 1.0f);
    EXPECT_TRUE(docked->GetDockWait().IsWaiting());
    EXPECT_EQ(docked->GetId(), player->GetRidingShipId());
    EXPECT_EQ(lanterns, player->GetInventory()->GetItemCount(L"Lantern"));
    EXPECT_EQ(boughtBefore + 2, player->GetInventory()->GetItemCount(boughtName.c_str()));
}

