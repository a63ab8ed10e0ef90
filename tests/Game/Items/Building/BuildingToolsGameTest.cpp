// The repair and dismantling tools in the running program: a new game, then grids of the
// test's own near the player (a bodiless island grid and a ship) on which the tools work,
// and the start island's house taken as the player's after a quicksave; the frame with
// the dismantling tool over the house is saved as <build>/Testing/DismantleTool.png. The
// dismantling tool lies at the proving ground's east end, where the player comes in, and
// takes apart the hull resting there (the frame is saved as DismantleToolHull.png) but
// not the range's walls.

#include "../../UI/MenuProgramFixture.h"

#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameEffects/ValueDisplayEffect.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Pickups/Kinds/ItemPickupObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/Items/Building/DismantleItem.h"
#include "Game/Items/Building/RepairItem.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/ItemFactory.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/Saving/LoadPage.h"
#include "Game/UI/Saving/SaveEntry.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldItems.h"
#include "Game/World/WorldMap.h"
#include "Platform/PlatformTestHooks.h"
#include "UI/UIContainer.h"
#include "UI/UIScrollableList.h"

#include <memory>
#include <string>

namespace
{
// Points the game view's cursor where the test says.
class FixedCursor : public GameView::CursorSource
{
public:
    bool GetCursorWorldPosition(const Camera*, Vector3& position) const override
    {
        position = point;
        return true;
    }
    Vector3 point;
};

class BuildingToolsGameTest : public MenuProgramTest
{
protected:
    void SetUp() override
    {
        MenuProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        ClickOn(Element(MenuState::MainMenuPagePath, L"NewGameButton"));
        ASSERT_TRUE(RunUntil([&] { return InPlay(); }, 600));
        Frames(10);
        world = game->GetMainGameState()->GetWorld();
        player = game->GetMainGameState()->GetPlayerCharacter();
        ASSERT_NE(nullptr, world);
        ASSERT_NE(nullptr, player);
        ASSERT_NE(nullptr, player->GetInventory());
        steel = StringToBlockType("SteelPlateType");
    }

    void TearDown() override
    {
        GameView::ClearCursorSource(&cursor);
        MenuProgramTest::TearDown();
    }

    // A grid of width x height empty cells whose cell (0, 0) has its body's lower-left
    // corner at corner, in the world. A ship when asked.
    template <typename GridType = BlockGridObject>
    GridType* MakeGrid(const Vector3& corner, int32_t width = 8, int32_t height = 8)
    {
        GridType* grid = ENGINE_NEW GridType(L"ToolTestGrid");
        EXPECT_NE(nullptr, grid);
        if (!grid)
            return nullptr;
        grid->Resize(width, height);
        const GameObjectId id = world->GetNextId();
        world->SetNextId(id + 1);
        grid->Initialize(id, world, &corner, 0.0f);
        EXPECT_TRUE(world->AddObject(grid));
        const Vector3 cellCorner = grid->GetCellCentre(IntVector2(0, 0)) + grid->GetCollisionOffset() -
                                   Vector3(0.5f, 0.5f, 0.0f);
        grid->SetPosition(grid->GetPosition() + (corner - cellCorner));
        return grid;
    }
    // A steel plate, player-built or not, with hit points (full when negative).
    void Plate(BlockGridObject* grid, int x, int y, bool playerBuilt, int hitPoints = -1)
    {
        grid->SetBlockType(IntVector2(x, y), steel, 0, true, true, playerBuilt);
        if (hitPoints < 0)
            return;
        BlockInstance cell = grid->GetBlockInstance(IntVector2(x, y));
        cell.SetHitPoints(static_cast<int16_t>(hitPoints));
        grid->SetBlockInstance(IntVector2(x, y), cell);
    }
    // The cursor point over the cell's body.
    static Vector3 Over(const BlockGridObject* grid, int x, int y)
    {
        return grid->GetCellCentre(IntVector2(x, y)) + grid->GetCollisionOffset();
    }
    static int HitPoints(const BlockGridObject* grid, int x, int y)
    {
        return grid->GetBlockInstance(IntVector2(x, y)).GetHitPoints();
    }

    // A table of the catalogue on the grid, its bottom-left cell at (x, y).
    PlaceableObject* Table(BlockGridObject* grid, int x, int y, bool ownedByPlayer)
    {
        PlaceableObject* table = world->GetItems()->CreatePlaceableOfItem(world, L"Table", true);
        EXPECT_NE(nullptr, table);
        if (!table)
            return nullptr;
        table->PlaceOnGrid(IntVector2(x, y), Vector2(0.0f, 1.0f), grid, -0.5f, false);
        EXPECT_EQ(grid, table->GetGrid());
        table->SetOwnedByPlayer(ownedByPlayer);
        return table;
    }

    template <typename ItemType>
    std::unique_ptr<ItemType> Make(const wchar_t* name)
    {
        InventoryItem* item = world->GetItemFactory()->CreateItem(name, 1);
        ItemType* typed = dynamic_cast<ItemType*>(item);
        EXPECT_NE(nullptr, typed) << "no " << name;
        if (!typed)
            delete item;
        return std::unique_ptr<ItemType>(typed);
    }

    int Carried(const wchar_t* name) const { return player->GetInventory()->GetItemCount(name); }

    // The quicksave (taken with F5 before) loaded through the pause menu; the world and
    // player anew.
    void LoadQuicksave()
    {
        Press("Escape");
        ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::PauseMenu); }));
        ClickOn(Element(MainGameSubStates::PausePagePath, L"LoadButton"));
        ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Load); }));
        SaveLoadCommonPage* list = dynamic_cast<SaveLoadCommonPage*>(Page(MainGameSubStates::LoadPagePath));
        ASSERT_TRUE(list && list->GetSaveList());
        SaveEntry* row = nullptr;
        for (UIElement* child : list->GetSaveList()->GetContainer()->GetChildren())
            if (SaveEntry* entry = dynamic_cast<SaveEntry*>(child))
                if (entry->GetSaveName() == L"Quicksave.bin")
                    row = entry;
        ASSERT_NE(nullptr, row);
        const AABB box = row->GetBoundingBox(true);
        ClickAt((box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f);
        ClickOn(Element(MainGameSubStates::LoadPagePath, L"LoadButton"));
        ASSERT_TRUE(RunUntil([&] { return InPlay(); }, 600));
        Frames(5);
        world = game->GetMainGameState()->GetWorld();
        player = game->GetMainGameState()->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
    }

    GameWorld* world = nullptr;
    PlayerCharacter* player = nullptr;
    uint8_t steel = 0;
    FixedCursor cursor;
};
} // namespace

TEST_F(BuildingToolsGameTest, TheRepairToolHealsItsSquareOnceAnUpdateAndLeavesNoMarks)
{
    BlockGridObject* grid = MakeGrid(player->GetPosition() + Vector3(-30.0f, 20.0f, 0.0f), 10, 10);
    ASSERT_NE(nullptr, grid);
    // Every cell a damaged built plate but for a table standing on row 1 at columns 4-6.
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            if (y == 0 || y > 2 || x < 4 || x > 6)
                Plate(grid, x, y, false, 10);
    PlaceableObject* table = Table(grid, 4, 1, true);
    ASSERT_NE(nullptr, table);
    table->SetHitPoints(1.0f);

    // The square's columns and rows around the cell under the point; an amount below one
    // hit point still adds one.
    struct Case
    {
        int32_t width;
        float healthPerSec;
        int first, last;
        int added;
    } cases[] = {{3, 30.0f, 1, 3, 1}, {4, 30.0f, 0, 3, 1}, {3, 600.0f, 1, 3, 10}, {1, 30.0f, 2, 2, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width);
        std::unique_ptr<RepairItem> tool = Make<RepairItem>(L"RepairTool");
        ASSERT_TRUE(tool);
        RepairSetupInfo setup;
        setup.healthPerSec = c.healthPerSec;
        setup.repairWidth = c.width;
        tool->ApplySetupInfo(setup);
        for (int x = 0; x < 10; ++x)
            Plate(grid, x, 8, false, 10);
        tool->Use(player, world);
        EXPECT_EQ(player, tool->GetUser());
        tool->RepairGridAt(Over(grid, 2, 8) + Vector3(0.2f, 0.3f, 0.0f), 1.0f / 60.0f, grid);
        for (int x = 0; x < 10; ++x)
        {
            const bool inside = x >= c.first && x <= c.last;
            EXPECT_EQ(inside ? 10 + c.added : 10, HitPoints(grid, x, 8)) << "column " << x;
            EXPECT_EQ(inside, grid->GetBlockInstance(IntVector2(x, 8)).IsMarked()) << "column " << x;
        }
        tool->StopUse(player, world);
        EXPECT_EQ(nullptr, tool->GetUser());
        // Deleting the tool takes its marks back.
        tool.reset();
        for (int x = 0; x < 10; ++x)
            EXPECT_FALSE(grid->GetBlockInstance(IntVector2(x, 8)).IsMarked()) << x;
    }

    // The table covers six cells of a 3 x 3 square and is repaired once.
    std::unique_ptr<RepairItem> tool = Make<RepairItem>(L"RepairTool");
    RepairSetupInfo setup;
    setup.healthPerSec = 60.0f;
    setup.repairWidth = 3;
    tool->ApplySetupInfo(setup);
    tool->Use(player, world);
    tool->RepairGridAt(Over(grid, 5, 1), 0.1f, grid);
    EXPECT_FLOAT_EQ(7.0f, table->GetHitPoints());
    EXPECT_TRUE(table->IsHighlighted());
    // Put away, the tool unmarks what it marked.
    tool->Unequip(player);
    EXPECT_FALSE(table->IsHighlighted());
    EXPECT_FALSE(grid->GetBlockInstance(IntVector2(5, 0)).IsMarked());
    EXPECT_FALSE(tool->IsInUse());
}

TEST_F(BuildingToolsGameTest, ADestroyedBlockComesBackButNotInsideSomeone)
{
    BlockGridObject* grid = MakeGrid(player->GetPosition() + Vector3(-4.0f, -0.5f, 0.0f), 8, 4);
    ASSERT_NE(nullptr, grid);
    Plate(grid, 3, 1, false);
    grid->DestroyBlock(IntVector2(3, 1), true, false);
    ASSERT_TRUE(grid->GetBlockInstance(IntVector2(3, 1)).IsForegroundDestroyed());
    // Natural cells are not the tool's: dirt stays as it is.
    grid->SetBlockType(IntVector2(5, 1), StringToBlockType("DirtType"), 0, true, false, false);
    BlockInstance dirt = grid->GetBlockInstance(IntVector2(5, 1));
    dirt.SetHitPoints(3);
    grid->SetBlockInstance(IntVector2(5, 1), dirt);

    const Vector3 cell = Over(grid, 3, 1);
    player->SetPosition(cell);
    ASSERT_TRUE(world->IsPositionInsideAnyObject(cell, nullptr));
    RepairItem::RepairBlock(grid, IntVector2(3, 1), 40.0f);
    EXPECT_TRUE(grid->GetBlockInstance(IntVector2(3, 1)).IsForegroundDestroyed()) << "rebuilt inside the player";

    player->SetPosition(cell + Vector3(0.0f, 6.0f, 0.0f));
    GameEffectManager* effects = GameEffectManager::GetInstance();
    const size_t numbers = effects->GetValueRecords().size();
    RepairItem::RepairBlock(grid, IntVector2(3, 1), 40.0f);
    const BlockInstance rebuilt = grid->GetBlockInstance(IntVector2(3, 1));
    EXPECT_FALSE(rebuilt.IsForegroundDestroyed());
    EXPECT_EQ(40, rebuilt.GetHitPoints());
    EXPECT_EQ(steel, rebuilt.GetForegroundType());
    // The healing shows as a number over the cell.
    ASSERT_EQ(numbers + 1, effects->GetValueRecords().size());
    const GameEffectManager::ValueDisplayRecord& number = effects->GetValueRecords().back();
    EXPECT_EQ(grid->GetId(), number.key);
    EXPECT_TRUE(number.hasCell);
    EXPECT_EQ(IntVector2(3, 1), number.cell);
    EXPECT_LT(number.effect->GetTotal(), 0.0f);

    RepairItem::RepairBlock(grid, IntVector2(5, 1), 40.0f);
    EXPECT_EQ(3, HitPoints(grid, 5, 1));
}

TEST_F(BuildingToolsGameTest, TheDismantlingToolTakesWhatThePlayerBuiltAndEverythingOfTheShip)
{
    const Vector3 near = player->GetPosition() + Vector3(-30.0f, 20.0f, 0.0f);
    BlockGridObject* island = MakeGrid(near, 4, 2);
    Airship* ship = MakeGrid<Airship>(near + Vector3(8.0f, 0.0f, 0.0f), 4, 2);
    Airship* crewed = MakeGrid<Airship>(near + Vector3(16.0f, 0.0f, 0.0f), 4, 2);
    Airship* docked = MakeGrid<Airship>(near + Vector3(24.0f, 0.0f, 0.0f), 4, 2);
    ASSERT_TRUE(island && ship && crewed && docked);
    // Someone's crew aboard; the docked one is kept by the docks all the same.
    crewed->GetCrew().AddMember(12345);
    docked->GetCrew().AddMember(12346);
    docked->SetDockId(7);
    struct Case
    {
        BlockGridObject* grid;
        bool playerBuilt;
        bool taken;
    } cases[] = {{island, true, true}, {island, false, false}, {ship, false, true},
                 {ship, true, true},   {crewed, true, false},  {crewed, false, false},
                 {docked, false, true}};
    std::unique_ptr<DismantleItem> tool = Make<DismantleItem>(L"DismantleTool");
    ASSERT_TRUE(tool);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases) << (c.playerBuilt ? " built" : " found"));
        Plate(c.grid, 1, 0, c.playerBuilt);
        const int before = Carried(L"SteelPlate");
        tool->Use(player, world);
        tool->DismantleAt(Over(c.grid, 1, 0), c.grid);
        EXPECT_EQ(c.taken ? 1 : 0, Carried(L"SteelPlate") - before);
        EXPECT_EQ(c.taken, c.grid->GetBlockInstance(IntVector2(1, 0)).GetForegroundType() != steel);
        EXPECT_EQ(c.taken ? DismantleItem::ModeBlocks : DismantleItem::ModeNone, tool->GetMode());
        tool->StopUse(player, world);
        c.grid->SetBlockType(IntVector2(1, 0), 1, 1, true, true, false);
    }

    // Looking without pressing finds the target and marks it; the mark goes when the tool
    // is put away or deleted.
    Plate(island, 2, 1, true);
    tool->DismantleAt(Over(island, 2, 1), island);
    EXPECT_TRUE(tool->IsDismantling());
    EXPECT_TRUE(island->GetBlockInstance(IntVector2(2, 1)).IsMarked());
    EXPECT_EQ(steel, island->GetBlockInstance(IntVector2(2, 1)).GetForegroundType());
    tool->Unequip(player);
    EXPECT_FALSE(island->GetBlockInstance(IntVector2(2, 1)).IsMarked());
    tool->DismantleAt(Over(island, 2, 1), island);
    ASSERT_TRUE(island->GetBlockInstance(IntVector2(2, 1)).IsMarked());
    tool.reset();
    EXPECT_FALSE(island->GetBlockInstance(IntVector2(2, 1)).IsMarked());
}

TEST_F(BuildingToolsGameTest, OnePressTakesPlaceablesOrBlocksAndNothingWithoutAPlayer)
{
    BlockGridObject* grid = MakeGrid(player->GetPosition() + Vector3(-30.0f, 20.0f, 0.0f), 10, 4);
    ASSERT_NE(nullptr, grid);
    for (int x = 0; x < 10; ++x)
        Plate(grid, x, 0, true);
    PlaceableObject* table = Table(grid, 1, 1, true);
    PlaceableObject* found = Table(grid, 5, 1, false);
    ASSERT_TRUE(table && found);
    const GameObjectId tableId = table->GetId();
    std::unique_ptr<DismantleItem> tool = Make<DismantleItem>(L"DismantleTool");
    ASSERT_TRUE(tool);

    // A table the player did not build stays, away from ships (tables stand on a row of
    // support cells; their top row is the furniture's).
    tool->Use(player, world);
    tool->DismantleAt(Over(grid, 6, 2), grid);
    EXPECT_FALSE(tool->IsDismantling());
    EXPECT_EQ(0, tool->GetMode());

    // The press starts on the player's table: it is taken, then the blocks are not.
    const int tables = Carried(L"Table");
    tool->DismantleAt(Over(grid, 2, 2), grid);
    EXPECT_EQ(DismantleItem::ModePlaceables, tool->GetMode());
    EXPECT_EQ(tables + 1, Carried(L"Table"));
    EXPECT_EQ(PlaceableObject::Destroyed, table->GetHealthState());
    tool->DismantleAt(Over(grid, 8, 0), grid);
    EXPECT_EQ(steel, grid->GetBlockInstance(IntVector2(8, 0)).GetForegroundType());
    Frames(1);
    EXPECT_EQ(nullptr, world->FindObjectById(tableId));

    // A new press takes the block.
    tool->StopUse(player, world);
    EXPECT_EQ(0, tool->GetMode());
    tool->Use(player, world);
    const int plates = Carried(L"SteelPlate");
    tool->DismantleAt(Over(grid, 8, 0), grid);
    EXPECT_EQ(DismantleItem::ModeBlocks, tool->GetMode());
    EXPECT_EQ(plates + 1, Carried(L"SteelPlate"));
    // The girder the grid leaves behind a taken block is not handed out again and again.
    for (int i = 0; i < 3; ++i)
        tool->DismantleAt(Over(grid, 8, 0), grid);
    EXPECT_EQ(0, Carried(L"BackgroundGirder"));
    tool->StopUse(player, world);

    // Without a player to receive it, nothing is taken.
    world->UnregisterObject(player);
    ASSERT_TRUE(world->GetPlayers().empty());
    tool->Use(player, world);
    tool->DismantleAt(Over(grid, 3, 0), grid);
    EXPECT_EQ(steel, grid->GetBlockInstance(IntVector2(3, 0)).GetForegroundType());
    EXPECT_EQ(0, tool->GetMode());
    tool->StopUse(player, world);
    ASSERT_TRUE(world->AddObject(player));
}

TEST_F(BuildingToolsGameTest, HeldToolsFollowTheMouseAndHealWithNumbers)
{
    GameView::SetCursorSource(&cursor);
    BlockGridObject* grid = MakeGrid(player->GetPosition() + Vector3(3.0f, 1.0f, 0.0f), 8, 4);
    ASSERT_NE(nullptr, grid);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 4; ++y)
            Plate(grid, x, y, true, 5);
    cursor.point = Over(grid, 3, 2) - RepairItem::CursorOffset;

    Inventory* inventory = player->GetInventory();
    InventoryItem* repair = world->GetItemFactory()->CreateItem(L"RepairTool", 1);
    ASSERT_NE(nullptr, repair);
    InventoryItem* held = inventory->AddItem(repair);
    inventory->EquipToLocation(held, EquipLocation_PrimaryItem, true);
    ASSERT_EQ(held, inventory->GetPrimaryItem());
    Frames(2);
    EXPECT_TRUE(grid->GetBlockInstance(IntVector2(3, 2)).IsMarked());
    EXPECT_EQ(5, HitPoints(grid, 3, 2)) << "healed without use";
    // The use button is held (the mouse itself stands elsewhere: the test's cursor counts).
    MoveTo(200.0f, -200.0f);
    Left(true);
    Frames(3);
    EXPECT_GT(HitPoints(grid, 3, 2), 5);
    EXPECT_GT(HitPoints(grid, 2, 1), 5);
    EXPECT_EQ(5, HitPoints(grid, 0, 2));
    bool number = false;
    for (const GameEffectManager::ValueDisplayRecord& record : GameEffectManager::GetInstance()->GetValueRecords())
        number = number || (record.key == grid->GetId() && record.hasCell);
    EXPECT_TRUE(number) << "no healing number over the grid";
    Left(false);
    Frames(1);
    EXPECT_FALSE(held->IsInUse());

    // The dismantling tool in hand: the repair tool's marks go, the cell under the mouse
    // is marked and taken while the button is held.
    InventoryItem* dismantle = world->GetItemFactory()->CreateItem(L"DismantleTool", 1);
    ASSERT_NE(nullptr, dismantle);
    InventoryItem* taker = inventory->AddItem(dismantle);
    inventory->EquipToLocation(taker, EquipLocation_PrimaryItem, true);
    ASSERT_EQ(taker, inventory->GetPrimaryItem());
    cursor.point = Over(grid, 6, 3) - RepairItem::CursorOffset;
    Frames(1);
    EXPECT_FALSE(grid->GetBlockInstance(IntVector2(2, 1)).IsMarked()) << "the repair tool's marks stayed";
    EXPECT_TRUE(grid->GetBlockInstance(IntVector2(6, 3)).IsMarked());
    const int plates = Carried(L"SteelPlate");
    Left(true);
    Frames(2);
    Left(false);
    Frames(1);
    EXPECT_EQ(plates + 1, Carried(L"SteelPlate"));
    EXPECT_NE(steel, grid->GetBlockInstance(IntVector2(6, 3)).GetForegroundType());
}

TEST_F(BuildingToolsGameTest, TheHouseBuiltByThePlayerIsTakenBackAfterAQuicksave)
{
    // The stone walls of the start island's house near the player become the player's.
    WorldArea* area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    const uint8_t stone = StringToBlockType("StoneBrickType");
    IntVector2 standing;
    area->GetCellCoords(player->GetPosition(), standing);
    IntVector2 wall(-1, -1);
    int built = 0;
    for (int y = standing.y - 2; y < standing.y + 12; ++y)
        for (int x = standing.x - 20; x < standing.x + 20; ++x)
        {
            const IntVector2 cell(x, y);
            if (!area->IsValidCellCoords(cell) || area->GetBlockInstance(cell).GetForegroundType() != stone)
                continue;
            BlockInstance value = area->GetBlockInstance(cell);
            value.SetPlayerBuilt(true);
            area->SetBlockInstance(cell, value);
            ++built;
            if (wall.x < 0 || y < wall.y)
                wall = cell;
        }
    ASSERT_GT(built, 0) << "no stone walls near the player";

    // The save is taken while the repair tool marks the wall; the marks do not come back
    // with it.
    GameView::SetCursorSource(&cursor);
    cursor.point = Over(area, wall.x, wall.y) - RepairItem::CursorOffset;
    Inventory* inventory = player->GetInventory();
    InventoryItem* repair = inventory->FindItem(L"RepairTool");
    ASSERT_NE(nullptr, repair);
    inventory->EquipToLocation(repair, EquipLocation_PrimaryItem, true);
    Frames(2);
    ASSERT_TRUE(area->GetBlockInstance(wall).IsMarked());
    Press("F5");
    cursor.point = cursor.point + Vector3(0.0f, 40.0f, 0.0f);
    LoadQuicksave();
    area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    ASSERT_TRUE(area->GetBlockInstance(wall).IsPlayerBuilt());
    ASSERT_EQ(stone, area->GetBlockInstance(wall).GetForegroundType());
    EXPECT_FALSE(area->GetBlockInstance(wall).IsMarked()) << "a mark came back with the save";

    // The dismantling tool in hand, the cursor on the wall: marked, then taken.
    cursor.point = Over(area, wall.x, wall.y) - RepairItem::CursorOffset;
    inventory = player->GetInventory();
    InventoryItem* dismantle = world->GetItemFactory()->CreateItem(L"DismantleTool", 1);
    ASSERT_NE(nullptr, dismantle);
    InventoryItem* taker = inventory->AddItem(dismantle);
    inventory->EquipToLocation(taker, EquipLocation_PrimaryItem, true);
    Frames(2);
    EXPECT_TRUE(area->GetBlockInstance(wall).IsMarked());
    EXPECT_TRUE(taker->IsDismantling());
    probe->savePath = TestSupport::BuildDir() + "/Testing/DismantleTool.png";
    Frame();
    const int bricks = Carried(L"StoneBrick");
    MoveTo(200.0f, -200.0f);
    Left(true);
    Frames(2);
    Left(false);
    Frames(1);
    EXPECT_EQ(bricks + 1, Carried(L"StoneBrick"));
    EXPECT_NE(stone, area->GetBlockInstance(wall).GetForegroundType());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(BuildingToolsGameTest, TheDismantlingToolLiesInTheProvingGroundTakesTheHullAndLeavesTheWalls)
{
    WorldMap* map = world->GetWorldMap();
    ASSERT_NE(nullptr, map);
    const AreaCoords proving = map->GetLandmarkCoords(L"ProvingGround");
    // On the ledge at the start island's west end, then west into the proving ground.
    Frames(110);
    player->SetPosition(Vector3(-29.0f, 2.7f, 0.0f));
    Frames(30);
    ASSERT_EQ(0, Carried(L"DismantleTool"));
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", true));
    const bool arrived = RunUntil([&] { return InPlay() && map->GetCurrentCoords() == proving; }, 600);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", false));
    Frames(30);
    ASSERT_TRUE(arrived);
    world = game->GetMainGameState()->GetWorld();
    player = game->GetMainGameState()->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);

    // The tool lies among the ammunition and is taken as the interaction key takes it,
    // unless the walk in went over it: a touched pickup goes into the pack.
    ItemPickupObject* pickup = nullptr;
    for (const auto& entry : world->GetObjects())
        if (ItemPickupObject* item = dynamic_cast<ItemPickupObject*>(entry.second))
            if (item->GetItem() && item->GetItem()->GetName() == L"DismantleTool")
                pickup = item;
    if (pickup)
    {
        EXPECT_NEAR(56.0f, pickup->GetPosition().x, 0.5f);
        PickupObject::TryPickUp(pickup, player, true);
    }
    ASSERT_EQ(1, Carried(L"DismantleTool"));
    world = game->GetMainGameState()->GetWorld();

    // Held over the range's walls, which the player did not build: nothing is marked or
    // taken.
    WorldArea* area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    const uint8_t steelWall = StringToBlockType("SteelPlateType");
    const int walls = area->GetForegroundCount(steelWall);
    ASSERT_GT(walls, 0);
    IntVector2 wall(-1, -1);
    for (int y = 0; y < area->GetHeight() && wall.x < 0; ++y)
        for (int x = 0; x < area->GetWidth() && wall.x < 0; ++x)
            if (area->GetBlockInstance(IntVector2(x, y)).GetForegroundType() == steelWall)
                wall = IntVector2(x, y);
    Inventory* inventory = player->GetInventory();
    InventoryItem* tool = inventory->FindItem(L"DismantleTool");
    ASSERT_NE(nullptr, tool);
    inventory->EquipToLocation(tool, EquipLocation_PrimaryItem, true);
    GameView::SetCursorSource(&cursor);
    cursor.point = Over(area, wall.x, wall.y) - RepairItem::CursorOffset;
    Frames(2);
    EXPECT_FALSE(area->GetBlockInstance(wall).IsMarked());
    EXPECT_FALSE(tool->IsDismantling());
    MoveTo(200.0f, -200.0f);
    Left(true);
    Frames(3);
    Left(false);
    Frames(1);
    EXPECT_EQ(walls, area->GetForegroundCount(steelWall));
    EXPECT_EQ(0, Carried(L"SteelPlate"));

    // The hull resting on the range is a ship of nobody's crew (the raider on the high beam
    // has one, the player's own ship came along across the edge, and the pilot's wrecked
    // skiff lies far west): its wood is taken.
    BlockGridObject* hull = nullptr;
    for (BlockGridObject* grid : world->GetAirships())
        if (Airship* ship = dynamic_cast<Airship*>(grid))
            if (ship->GetCrew().IsEmpty() && !ship->IsPlayerActiveShip() && ship->GetNameString() != L"WreckedSkiff")
            {
                EXPECT_EQ(nullptr, hull) << "one hull without crew";
                hull = ship;
            }
    ASSERT_NE(nullptr, hull);
    const uint8_t wood = StringToBlockType("WoodType");
    ASSERT_EQ(wood, hull->GetBlockInstance(IntVector2(9, 3)).GetForegroundType());
    // The player walks up to the hull's stern, and the camera with it.
    player->SetPosition(Over(hull, 9, 3) + Vector3(5.0f, 1.0f, 0.0f));
    cursor.point = Over(hull, 9, 3) - RepairItem::CursorOffset;
    Frames(60);
    EXPECT_TRUE(hull->GetBlockInstance(IntVector2(9, 3)).IsMarked());
    probe->savePath = TestSupport::BuildDir() + "/Testing/DismantleToolHull.png";
    Frame();
    const int planks = Carried(L"Wood");
    Left(true);
    Frames(2);
    Left(false);
    Frames(1);
    EXPECT_EQ(planks + 1, Carried(L"Wood"));
    EXPECT_NE(wood, hull->GetBlockInstance(IntVector2(9, 3)).GetForegroundType());
}
