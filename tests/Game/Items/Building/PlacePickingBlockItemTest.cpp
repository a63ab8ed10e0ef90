// Building with blocks: which cells take a block of each kind (neighbours, platforms,
// backgrounds, cells just outside a growing grid), the held item's preview and placing
// (colours, reach, the holder's own body, a line laid while the button is held, two grids
// meeting, a ship that grows), the variations drawn, and the refusals of grids that cannot
// hold the cell.

#include "BuildingWorldFixture.h"
#include "RefusingAllocator.h"

#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/Items/Building/PlacePickingBlockItem.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/World/PlayerMessages.h"
#include "Render/VertexColorSprite.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A grid that says it grows but never does.
class StuckGrid : public BlockGridObject
{
public:
    // Stands in for a grid whose growth fails without saying so, to reach the check PlaceBlock
    // makes after it has asked for room.
    StuckGrid() : BlockGridObject(L"Stuck") {}
    // Leaves the size alone, so a cell outside the grid is still outside after the call.
    IntVector2 ExpandToInclude(const IntVector2&, const IntVector2&) override { return IntVector2(0, 0); }
};

// Keeps the information texts the player would be shown.
class RecordingMessages : public PlayerMessages
{
public:
    // In the order they came, one entry per call, so that a text repeated every frame shows up as
    // extra entries.
    std::vector<std::wstring> shown;

protected:
    void DoShowInformation(const std::wstring& text, float) override { shown.push_back(text); }
    void DoHideInformation() override {}
    void DoShowFriendlyError(const std::wstring&) override {}
};

// Exact, without a tolerance: the preview must carry the very colour constant, not one close to
// it.
bool Same(const Vector4& a, const Vector4& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// Exact as well, since the cells of a grid that grows must not drift even by a rounding error.
bool Same(const Vector3& a, const Vector3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
} // namespace

// Each test builds its own grids; the fixture adds only the items, their clean-up and the
// conversion from a cell to an aim.
class PlacePickingBlockItemTest : public BuildingWorldTest
{
protected:
    void TearDown() override
    {
        // Items still held are unequipped while their holders and the world exist, and deleted
        // before the base class tears those down. Items never equipped, or whose Equip failed, are
        // only deleted.
        for (auto& item : items)
            if (item->IsEquipped() && item->GetHolder())
                item->Unequip(item->GetHolder());
        items.clear();
        BuildingWorldTest::TearDown();
    }

    // The fixture owns the item. The returned pointer stays valid when more items are made,
    // because the vector moves only the owning pointers and not the items.
    PlacePickingBlockItem* MakeItem(uint8_t type, bool background, int count, int variations = 1)
    {
        items.emplace_back(ENGINE_NEW PlacePickingBlockItem(L"Block", InventorySetupInfo(), type, background,
                                                            variations, AudioGUID()));
        items.back()->SetCount(count);
        return items.back().get();
    }

    // The aim target that makes the item choose the cell.
    static Vector3 AimAt(const BlockGridObject* grid, const IntVector2& cell, bool background)
    {
        // The item adds the probe offset to the aim to find the point it looks up, so it is
        // subtracted here. The probe then lands on the cell's centre plus the collision offset,
        // which is the middle of the cell's body, for example 2.5 left of and 0.5 above the centre
        // on an island.
        return grid->GetCellCentre(cell) + grid->GetCollisionOffset() -
               PlacePickingBlockItem::GetCellProbeOffset(background);
    }

    static uint8_t Foreground(const BlockGridObject* grid, int x, int y)
    {
        return grid->GetBlockInstance(IntVector2(x, y)).GetForegroundType();
    }

    std::vector<std::unique_ptr<PlacePickingBlockItem>> items;
};

TEST_F(PlacePickingBlockItemTest, CellsTakeBlocksOnlyWhereTheyHoldOnToSomething)
{
    // The cell asked about is (3, 3) of an 8 x 8 grid; each case writes a few cells first.
    struct Write
    {
        int x, y;
        uint8_t foreground, background;
    };
    struct Case
    {
        const char* what;
        std::vector<Write> cells;
        uint8_t type;
        bool background;
        bool takes;
    };
    // A plate holds on to a solid block or platform beside it, or to a back wall beside it or in
    // its own cell, but not to girders or spikes. A platform does not hold on to a back wall
    // beside it. A back wall accepts girders, even in its own cell, but not a cell already taken
    // by stone, a platform or another back wall. Where a case also puts stone at (3, 2), support
    // is given, so the content of (3, 3) alone decides.
    const Case cases[] = {
        {"a plate on nothing", {}, IronPlate1Type, false, false},
        {"a plate on stone", {{3, 2, StoneBrickType, 0}}, IronPlate1Type, false, true},
        {"a plate beside a wall", {{4, 3, WoodType, 0}}, IronPlate1Type, false, true},
        {"a plate in a wall", {{3, 3, WoodType, 0}}, IronPlate1Type, false, false},
        {"a plate before a back wall", {{3, 3, 0, BackgroundWoodBlockType}}, IronPlate1Type, false, true},
        {"a plate beside a back wall", {{3, 4, 0, BackgroundWoodBlockType}}, IronPlate1Type, false, true},
        {"a plate beside girders", {{3, 4, 0, BackgroundGirderType}}, IronPlate1Type, false, false},
        {"a plate beside a platform", {{2, 3, WoodPlatformType, 0}}, IronPlate1Type, false, true},
        {"a plate on spikes", {{3, 2, IronSpikesType, 0}}, IronPlate1Type, false, false},
        {"a platform beside a platform", {{2, 3, WoodPlatformType, 0}}, StonePlatformType, false, true},
        {"a platform beside a back wall", {{3, 4, 0, BackgroundWoodBlockType}}, StonePlatformType, false, false},
        {"a back wall on nothing", {}, BackgroundWoodBlockType, true, false},
        {"a back wall below stone", {{3, 4, StoneBrickType, 0}}, BackgroundWoodBlockType, true, true},
        {"a back wall beside girders", {{4, 3, 0, BackgroundGirderType}}, BackgroundWoodBlockType, true, true},
        {"a back wall over girders", {{3, 3, 0, BackgroundGirderType}}, BackgroundWoodBlockType, true, true},
        {"a back wall behind stone", {{3, 3, StoneBrickType, 0}, {3, 2, StoneBrickType, 0}},
         BackgroundWoodBlockType, true, false},
        {"a back wall behind a platform", {{3, 3, WoodPlatformType, 0}}, BackgroundWoodBlockType, true, false},
        {"a back wall behind a back wall", {{3, 3, 0, BackgroundIronBlockType}}, BackgroundWoodBlockType, true,
         false},
        {"a back wall behind a placeable", {{3, 3, SolidPlaceableType, 0}, {3, 2, StoneBrickType, 0}},
         BackgroundWoodBlockType, true, true},
        {"a back wall behind a reserved cell", {{3, 3, ReservedPlaceableType, 0}, {3, 2, StoneBrickType, 0}},
         BackgroundWoodBlockType, true, true},
    };
    BlockGridObject* grid = MakeBareGrid(8, 8, false);
    ASSERT_NE(nullptr, grid);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The cases share one grid, so each has to start from empty cells; a block left by an
        // earlier case could hold up the one that should find nothing.
        grid->Resize(8, 8);
        for (const Write& w : c.cells)
            grid->SetBlockType(IntVector2(w.x, w.y), w.foreground, w.background, false, false, false);
        EXPECT_EQ(c.takes, PlacePickingBlockItem::CanPlaceInCell(*grid, IntVector2(3, 3), c.type, c.background));
    }
    // A refusal is an ordinary answer here and must not be logged as an error.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(PlacePickingBlockItemTest, OnlyAGrowingGridTakesBlocksJustOutsideItself)
{
    for (const bool resizable : {false, true})
    {
        SCOPED_TRACE(resizable ? "resizable" : "fixed");
        BlockGridObject* grid = MakeBareGrid(4, 2, resizable);
        ASSERT_NE(nullptr, grid);
        for (int x = 0; x < 4; ++x)
            grid->SetBlockType(IntVector2(x, 0), StoneBrickType, 0, false, false, false);
        // The grid covers x from 0 to 3 and y from 0 to 1, so (4, 0) is just past its right edge
        // and (0, -1) just below it. Both touch the stone row, which leaves the ability to grow as
        // the only difference.
        EXPECT_EQ(resizable, PlacePickingBlockItem::CanPlaceInCell(*grid, IntVector2(4, 0), IronPlate1Type, false));
        EXPECT_EQ(resizable, PlacePickingBlockItem::CanPlaceInCell(*grid, IntVector2(0, -1), IronPlate1Type, false));
        // Two cells away nothing holds it.
        EXPECT_FALSE(PlacePickingBlockItem::CanPlaceInCell(*grid, IntVector2(5, 0), IronPlate1Type, false));
    }
}

TEST_F(PlacePickingBlockItemTest, ThePreviewShowsWhereAndWhetherTheBlockWouldGo)
{
    BlockGridObject* island = MakeIsland({"##########"}, Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    Character* holder = SpawnCharacter(CellTop(island, 2, 0));
    ASSERT_NE(nullptr, holder);
    Frames(5);
    // The island grows by a row of empty cells for the blocks on top of it.
    island->ExpandToInclude(IntVector2(0, 0), IntVector2(10, 4));
    // Row 0 is the ground itself, so row 1 is the lowest row that can take blocks.
    const int surface = 1;

    for (const bool background : {false, true})
    {
        SCOPED_TRACE(background ? "background" : "foreground");
        PlacePickingBlockItem* item =
            MakeItem(background ? uint8_t(BackgroundWoodBlockType) : uint8_t(IronPlate1Type), background, 10);
        item->Equip(holder);
        ASSERT_TRUE(item->IsEquipped());
        ASSERT_NE(nullptr, item->GetSprite());

        // In the open within reach: white, at the aim plus the free offset.
        const Vector3 open = holder->GetAimPoint() + Vector3(3.0f, 9.0f, 0.0f);
        Step(item, holder, open);
        EXPECT_TRUE(item->IsPreviewShown());
        EXPECT_TRUE(Same(PlacePickingBlockItem::NoGridColour, item->GetPreviewColour()));

        // A free cell on the island: green at the cell.
        const IntVector2 cell(7, surface);
        Step(item, holder, AimAt(island, cell, background));
        EXPECT_TRUE(item->IsPreviewShown());
        EXPECT_TRUE(Same(PlacePickingBlockItem::AllowedColour, item->GetPreviewColour()));
        // A foreground block's sprite lies over the cell's body; a background's is drawn
        // where the grids draw backgrounds, up and to the left.
        IntVector2 shown;
        island->GetCellCoords(item->GetPreviewPosition(), shown);
        // For cell (7, 1) the foreground preview lies in (7, 1) and the background preview in (6,
        // 2).
        EXPECT_EQ(background ? cell + IntVector2(-1, 1) : cell, shown);

        // The holder's own cell: a foreground block would go into its body, a background
        // block goes behind it.
        const IntVector2 own(2, surface);
        Step(item, holder, AimAt(island, own, background));
        EXPECT_TRUE(item->IsPreviewShown());
        EXPECT_TRUE(Same(background ? PlacePickingBlockItem::AllowedColour : PlacePickingBlockItem::BlockedColour,
                         item->GetPreviewColour()));

        // Out of reach: nothing shown, and nothing placed while in use.
        item->Use(holder, gameWorld);
        Step(item, holder, holder->GetAimPoint() + Vector3(40.0f, 0.0f, 0.0f));
        EXPECT_FALSE(item->IsPreviewShown());
        EXPECT_EQ(10, item->GetCount());
        item->StopUse(holder, gameWorld);

        item->Unequip(holder);
        EXPECT_EQ(nullptr, item->GetSprite());
        EXPECT_FALSE(item->IsEquipped());
    }
    // The foreground block was never placed into the holder's cell.
    EXPECT_EQ(ForegroundEmptyType, Foreground(island, 2, surface));
}

TEST_F(PlacePickingBlockItemTest, HoldingTheButtonLaysALineOneBlockAFrame)
{
    BlockGridObject* island = MakeIsland({"############"}, Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    Character* holder = SpawnCharacter(CellTop(island, 1, 0));
    ASSERT_NE(nullptr, holder);
    Frames(5);
    island->ExpandToInclude(IntVector2(0, 0), IntVector2(12, 4));
    PlacePickingBlockItem* item = MakeItem(IronPlate1Type, false, 20);
    item->Equip(holder);
    // Pressed once before the sweep and not released until the line is done, so all the blocks
    // come from a single press.
    item->Use(holder, gameWorld);

    // The aim sweeps along the row above the island, lingering two frames on each cell.
    for (int x = 4; x < 10; ++x)
        for (int frame = 0; frame < 2; ++frame)
            Step(item, holder, AimAt(island, IntVector2(x, 1), false));
    for (int x = 4; x < 10; ++x)
        EXPECT_EQ(IronPlate1Type, Foreground(island, x, 1)) << x;
    // Twelve updates pass over six cells, and 20 - 6 = 14: the second frame on a cell finds it
    // filled and takes nothing from the stack.
    EXPECT_EQ(14, item->GetCount());
    EXPECT_EQ(IntVector2(9, 1), item->GetLastPlacedCell());
    const BlockInstance placed = island->GetBlockInstance(IntVector2(5, 1));
    EXPECT_TRUE(placed.IsPlayerBuilt());

    // Released, nothing more is placed.
    item->StopUse(holder, gameWorld);
    Step(item, holder, AimAt(island, IntVector2(10, 1), false));
    EXPECT_EQ(ForegroundEmptyType, Foreground(island, 10, 1));
    EXPECT_EQ(14, item->GetCount());

    // The last block of a stack is placed; with none left nothing is.
    item->SetCount(1);
    item->Use(holder, gameWorld);
    Step(item, holder, AimAt(island, IntVector2(10, 1), false));
    Step(item, holder, AimAt(island, IntVector2(11, 1), false));
    EXPECT_EQ(IronPlate1Type, Foreground(island, 10, 1));
    EXPECT_EQ(ForegroundEmptyType, Foreground(island, 11, 1));
    EXPECT_EQ(0, item->GetCount());
}

TEST_F(PlacePickingBlockItemTest, APressThatPlacesNoBlockSaysWhyOnce)
{
    BlockGridObject* island = MakeIsland({"##########"}, Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    Character* holder = SpawnCharacter(CellTop(island, 2, 0));
    ASSERT_NE(nullptr, holder);
    Frames(5);
    island->ExpandToInclude(IntVector2(0, 0), IntVector2(10, 4));
    PlacePickingBlockItem* item = MakeItem(IronPlate1Type, false, 10);
    item->Equip(holder);
    RecordingMessages messages;
    // Registered after the setup, so that the recorder sees only what the presses below cause.
    PlayerMessages::Register(&messages);

    struct Case
    {
        const char* what;
        Vector3 aim;
        const wchar_t* message; // null: a block goes in
    };
    const Case cases[] = {
        {"open air", holder->GetAimPoint() + Vector3(3.0f, 9.0f, 0.0f), PlacePickingBlockItem::NoGridMessage},
        {"out of reach", holder->GetAimPoint() + Vector3(40.0f, 0.0f, 0.0f), PlacePickingBlockItem::OutOfReachMessage},
        {"the holder's own cell", AimAt(island, IntVector2(2, 1), false), PlacePickingBlockItem::BlockedMessage},
        {"a free cell on the island", AimAt(island, IntVector2(7, 1), false), nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        // Read anew for each case, since a block that goes in lowers it for the cases after it.
        const int count = item->GetCount();
        item->Use(holder, gameWorld);
        // Held for three frames: told once, at the press.
        for (int frame = 0; frame < 3; ++frame)
            Step(item, holder, c.aim);
        item->StopUse(holder, gameWorld);
        // One more frame after the release, at the same aim: it must add neither a message nor a
        // block.
        Step(item, holder, c.aim);
        if (c.message)
        {
            // Three held frames and one after the release were all refused, yet only one text may
            // have come.
            ASSERT_EQ(1u, messages.shown.size());
            EXPECT_EQ(std::wstring(c.message), messages.shown[0]);
            EXPECT_EQ(count, item->GetCount());
        }
        else
        {
            // The first frame fills (7, 1) and the next two find it taken. Those refusals stay
            // silent because the press has already placed its block, and the count drops by
            // exactly one.
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(count - 1, item->GetCount());
        }
    }
    // The recorder is a local variable, so it is taken out before the function returns.
    PlayerMessages::Register(nullptr);
}

TEST_F(PlacePickingBlockItemTest, NoBlockGoesWhereTwoGridsMeet)
{
    // An island and a ship side by side, a cell apart: the cell between them is next to
    // both.
    BlockGridObject* island = MakeIsland({"####"}, Vector3(0.0f, 0.0f, 0.0f));
    // The island covers x from 0 to 3 and the ship starts at 5, so the gap is cell (4, 0) to the
    // island and cell (-1, 0) to the ship.
    Airship* ship = MakeShip({"####"}, Vector3(5.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    ASSERT_NE(nullptr, ship);
    Character* holder = SpawnCharacter(CellTop(island, 1, 0));
    ASSERT_NE(nullptr, holder);
    PlacePickingBlockItem* item = MakeItem(IronPlate1Type, false, 5);
    item->Equip(holder);
    item->Use(holder, gameWorld);

    const Vector3 between = AimAt(island, IntVector2(4, 0), false);
    const Vector3 probe = between + PlacePickingBlockItem::GetCellProbeOffset(false);
    // With two grids able to take the block, the search answers null instead of picking one of
    // them.
    EXPECT_EQ(nullptr, PlacePickingBlockItem::FindTargetGrid(gameWorld, probe, IronPlate1Type, false));
    Step(item, holder, between);
    EXPECT_EQ(5, item->GetCount());
    // The refusal must come before any growth, so the ship keeps its four columns.
    EXPECT_EQ(4, ship->GetWidth());

    // Away from the island the ship takes the block and grows by that column.
    const Vector3 firstCell = ship->GetCellCentre(IntVector2(0, 0));
    // Index 4 is one past the ship's last column, and the island is too far away to claim it.
    Step(item, holder, AimAt(ship, IntVector2(4, 0), false));
    EXPECT_EQ(4, item->GetCount());
    ASSERT_EQ(5, ship->GetWidth());
    EXPECT_EQ(IronPlate1Type, Foreground(ship, 4, 0));
    EXPECT_TRUE(Same(firstCell, ship->GetCellCentre(IntVector2(0, 0))));

    // Left of the ship's first cell too: its cells move up one index and stay in place.
    // (The island is far enough from that cell not to take it.)
    island->SetPosition(island->GetPosition() + Vector3(-20.0f, 0.0f, 0.0f));
    Step(item, holder, AimAt(ship, IntVector2(-1, 0), false));
    EXPECT_EQ(3, item->GetCount());
    ASSERT_EQ(6, ship->GetWidth());
    // The ship has no negative indices: the new column becomes 0 and the former first cell becomes
    // 1, at the same place in the world.
    EXPECT_EQ(IronPlate1Type, Foreground(ship, 0, 0));
    EXPECT_TRUE(Same(firstCell, ship->GetCellCentre(IntVector2(1, 0))));
}

TEST_F(PlacePickingBlockItemTest, VariationsAreDrawnOnlyWhenThereAreSeveral)
{
    BlockGridObject* grid = MakeBareGrid(6, 2, false);
    ASSERT_NE(nullptr, grid);
    for (int x = 0; x < 6; ++x)
        grid->SetBlockType(IntVector2(x, 0), StoneBrickType, 0, false, false, false);
    // PlaceBlock is given the probe point itself, so unlike in AimAt no probe offset is
    // subtracted. Row 1 lies on the stone row, so each of these cells has support.
    auto probe = [&](int x) { return grid->GetCellCentre(IntVector2(x, 1)) + grid->GetCollisionOffset(); };

    PlacePickingBlockItem* single = MakeItem(IronPlate1Type, false, 5, 1);
    RandomSeed(7);
    const uint64_t before = RandomDrawCount();
    ASSERT_TRUE(single->PlaceBlock(*grid, probe(1), probe(1)));
    // With one variation there is nothing to choose, and a needless draw would shift the random
    // sequence for whatever draws next.
    EXPECT_EQ(before, RandomDrawCount());
    EXPECT_EQ(IronPlate1Type, Foreground(grid, 1, 1));

    PlacePickingBlockItem* varied = MakeItem(IronPlate1Type, false, 5, 4);
    for (int x = 2; x < 6; ++x)
    {
        ASSERT_TRUE(varied->PlaceBlock(*grid, probe(x), probe(x)));
        const uint8_t type = Foreground(grid, x, 1);
        // Four variations are the given type and the three that follow it, so the drawn type must
        // lie between the first and the fourth plate.
        EXPECT_GE(type, IronPlate1Type);
        EXPECT_LE(type, IronPlate4Type);
    }
    // One draw for each of the cells 2 to 5, and still none for the single block before them.
    EXPECT_EQ(before + 4, RandomDrawCount());
}

TEST_F(PlacePickingBlockItemTest, ACellOutsideAGridThatCannotHoldItGetsNoBlock)
{
    BlockGridObject* fixed = MakeBareGrid(3, 2, false);
    ASSERT_NE(nullptr, fixed);
    PlacePickingBlockItem* item = MakeItem(IronPlate1Type, false, 5);
    const Vector3 outside = fixed->GetCellCentre(IntVector2(3, 0)) + fixed->GetCollisionOffset();
    // The cell is one past the right edge of a grid three cells wide. The grid would have to grow
    // for it and may not, so the call fails before anything is written or taken from the stack.
    EXPECT_FALSE(item->PlaceBlock(*fixed, outside, outside));
    EXPECT_EQ(1, ErrorLogCount("Trying to resize a block grid that shouldn't be resized."));
    EXPECT_EQ(3, fixed->GetWidth());
    EXPECT_EQ(5, item->GetCount());

    // Emptied so that the refusal of the fixed grid does not mix with the messages of the second
    // part.
    ClearErrorLog();
    StuckGrid* stuck = ENGINE_NEW StuckGrid();
    ASSERT_NE(nullptr, stuck);
    grids.push_back(stuck);
    stuck->Initialize(nextId++, gameWorld, nullptr, 0.0f);
    // Being resizable takes this grid past the refusal tested above, so that the failure comes
    // from the check after the growth.
    stuck->SetResizable(true);
    stuck->Resize(3, 2);
    const Vector3 beyond = stuck->GetCellCentre(IntVector2(3, 1)) + stuck->GetCollisionOffset();
    EXPECT_FALSE(item->PlaceBlock(*stuck, beyond, beyond));
    // The text names the coordinates after the attempt: still (3, 1), outside a grid of 3 x 2.
    EXPECT_EQ(1, ErrorLogCount("New coords after resize aren't valid: (3, 1)"));
    EXPECT_EQ(5, item->GetCount());
    // The block must not have landed in some other cell in place of the one that could not be
    // made.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(ForegroundEmptyType, Foreground(stuck, x, y));
}

TEST_F(PlacePickingBlockItemTest, ABlockTypeWithoutARecordLeavesTheItemUnequipped)
{
    BlockGridObject* island = MakeIsland({"####"}, Vector3(0.0f, 0.0f, 0.0f));
    Character* holder = SpawnCharacter(CellTop(island, 1, 0));
    ASSERT_NE(nullptr, holder);
    PlacePickingBlockItem* item = MakeItem(StartPlaceableBlockTypes, false, 5);
    item->Equip(holder);
    EXPECT_FALSE(item->IsEquipped());
    EXPECT_EQ(nullptr, item->GetSprite());
    // The number in the text is the value of StartPlaceableBlockTypes, so the expected text has to
    // follow if the block types are renumbered.
    EXPECT_EQ(1, ErrorLogCount("PlacePickingBlockItem::Equip - Cannot find shared block info: 18"));
    // Nothing to draw or place with.
    item->Use(holder, gameWorld);
    item->Update(Dt);
    EXPECT_FALSE(item->IsPreviewShown());
    EXPECT_EQ(5, item->GetCount());
}

TEST_F(PlacePickingBlockItemTest, WithoutMemoryForItsSpriteTheItemShowsAndPlacesNothing)
{
    BlockGridObject* island = MakeIsland({"######"}, Vector3(0.0f, 0.0f, 0.0f));
    Character* holder = SpawnCharacter(CellTop(island, 1, 0));
    ASSERT_NE(nullptr, holder);
    island->ExpandToInclude(IntVector2(0, 0), IntVector2(6, 3));
    PlacePickingBlockItem* item = MakeItem(IronPlate1Type, false, 5);
    RefusingAllocator refusing = RefusingAllocator::OfSize(sizeof(VertexColorSprite));
    MemoryAllocator* previous = GetMemoryManager().GetCurrentAllocator();
    // The refusing allocator is in place only during Equip, so the objects made before and after
    // it come from the usual one.
    GetMemoryManager().SetCurrentAllocator(&refusing);
    item->Equip(holder);
    GetMemoryManager().SetCurrentAllocator(previous);
    // Shows that Equip did ask for the sprite's memory and was turned down once; without this the
    // checks below could pass for another reason.
    EXPECT_EQ(1, refusing.refused);
    EXPECT_EQ(nullptr, item->GetSprite());
    item->Use(holder, gameWorld);
    // Cell (4, 1) is free, on the ground and away from the holder, so nothing but the missing
    // sprite stands in the way of a block.
    Step(item, holder, AimAt(island, IntVector2(4, 1), false));
    EXPECT_FALSE(item->IsPreviewShown());
    EXPECT_EQ(5, item->GetCount());
    EXPECT_EQ(ForegroundEmptyType, Foreground(island, 4, 1));
}
