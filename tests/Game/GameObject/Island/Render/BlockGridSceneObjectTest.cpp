// The quads of a grid's block batches, without a GL context (the batches keep their quad
// lists; nothing is uploaded): which cells get a quad in each kind of batch, the cell
// colour and its packing without clamping, the view range and its margins, the rebuild
// only when something in view changed, and the reports for bad batches.

#include "../GridTestSupport.h"

#include "../../../../Support/GameObjectTestSupport.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/Render/BlockGridSceneObject.h"
#include "Game/World/ActiveWorld.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/UsableItem.h"
#include "Game/GameObject/Character/CharacterModel.h"

#include <functional>
#include <memory>

namespace
{
using ColourScene = BlockGridSceneObject<PosTexColorVertex>;
using MaskScene = BlockGridSceneObject<PosTexVertex>;

// Passed explicitly because the test world's block records carry no material. Leaving the argument
// out, as the last two additions in BadBatchesAreReportedAndLeftOut do, gets the batch refused.
const wchar_t* const AnyMaterial = L"..\\Data\\Materials\\Textured.lua";

// Exists to carry a RepairTool in its inventory, which is what switches a scene to the repair
// view.
class TestPlayer : public TestObjectOf<PlayerCharacter>
{
public:
    TestPlayer() : TestObjectOf<PlayerCharacter>(L"Player") {}
};

// Overrides just the one query that marks an item as a repair tool. Everything else keeps the
// UsableItem behaviour, so it goes through the normal inventory and equip calls.
class RepairTool : public UsableItem
{
public:
    RepairTool() : UsableItem(L"RepairTool", InventorySetupInfo(), ItemType_Usable) {}
    bool IsRepairItem() const override { return true; }
};

// Builds a cell from its two types, then ORs the flag bits into the packed value. ORing can set
// bits but not clear them, so extraBits must hold flags and not overlap the type fields.
BlockInstance Cell(uint8_t foreground, uint8_t background, uint32_t extraBits = 0)
{
    BlockInstance cell;
    cell.SetForegroundType(foreground);
    cell.SetBackgroundType(background);
    return BlockInstance(cell.GetValue() | extraBits);
}

AABB ViewBox(float x0, float y0, float x1, float y1)
{
    return AABB(Vector3(x0, y0, 0.0f), Vector3(x1, y1, 0.0f));
}

// Scenes keep a pointer to the grid and are locals of each test, so they are destroyed before
// TearDown runs. Keep it that way when adding tests.
class BlockGridSceneObjectTest : public GridWorldTest
{
protected:
    void SetUp() override
    {
        GridWorldTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it has to be
        // checked here before gameWorld is used.
        if (HasFatalFailure())
            return;
        ActiveWorld::SetOverride(gameWorld);
        grid = MakeBareGrid(16, 16, false);
        ASSERT_NE(nullptr, grid);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: the override goes first, so it does not still name this
        // test's world while the base class tears down.
        ActiveWorld::SetOverride(nullptr);
        GridWorldTest::TearDown();
    }

    // WoodType gets no batch here, and tests rely on that as their unbatched type. The scene reads
    // the mask again on later updates, so a mask passed in must outlive the returned scene.
    std::unique_ptr<ColourScene> Foreground(const DynamicArray2D<uint8_t>* mask = nullptr)
    {
        std::unique_ptr<ColourScene> scene(
            ENGINE_NEW ColourScene(Vector2(-2.5f, 0.5f), grid, Vector2(4.1f, 2.1f), ForegroundBatch, mask, 0.0f));
        // The 2 is a capacity in blocks. At 6 vertices per block it shows up as 12 in
        // ReserveDoublesTheCapacityPastTheNeed.
        for (uint8_t type : {uint8_t(SteelPlateType), uint8_t(IslandRock1Type), uint8_t(DirtType)})
            scene->AddBlockTypeBatch(type, 100.0f, 2, AnyMaterial);
        return scene;
    }
    // The offset differs from the foreground one on purpose, so the background test can tell from
    // a quad's position which of the two offsets was applied.
    std::unique_ptr<ColourScene> Background()
    {
        std::unique_ptr<ColourScene> scene(
            ENGINE_NEW ColourScene(Vector2(-4.0f, 1.0f), grid, Vector2(1.5f, 1.46f), BackgroundBatch, nullptr, 0.0f));
        for (uint8_t type : {uint8_t(BackgroundGirderType), uint8_t(BackgroundBrokenBlockType),
                             uint8_t(BackgroundIronBlockType)})
            scene->AddBlockTypeBatch(type, 0.0f, 2, AnyMaterial);
        return scene;
    }
    // Gives 0 both for a type without a batch and for a batch without quads. Asserting a count
    // above 0 therefore also proves that FindBatch will return a batch.
    size_t Quads(const ColourScene& scene, uint8_t type) const
    {
        const BlockTypeBatch<PosTexColorVertex>* batch = scene.FindBatch(type);
        return batch ? batch->quads.size() : 0;
    }
    // Builds the whole 16 by 16 grid directly, bypassing the view and change checks of
    // UpdateVisibleBatches. The end of the range is exclusive.
    void Whole(ColourScene& scene) { scene.RebuildRange(IntVector2(0, 0), IntVector2(16, 16)); }

    BlockGridObject* grid = nullptr;
};

TEST_F(BlockGridSceneObjectTest, ColoursFollowMarkDamageAndShadeAndPackWithoutClamping)
{
    const uint32_t marked = BlockInstance::MarkedBit;
    struct Case
    {
        const char* what;
        BlockInstance cell;
        int hitPoints;
        int shade;
        float maxHitPoints;
        Vector4 colour;
    };
    // The numbers fit a damage factor of 0.6 + 0.4 * hit points / full, times a shade factor of
    // 0.6 at level 3. Half damaged gives 0.6 + 0.2 = 0.8; broken and fully shaded gives 0.6 * 0.6
    // = 0.36. With a full value of 0 there is no ratio to take, so the cell stays white.
    const Case cases[] = {
        {"plain", Cell(SteelPlateType, 1), 100, 0, 100.0f, Vector4(1, 1, 1, 1)},
        {"no damage darkening without full hit points", Cell(SteelPlateType, 1), 0, 0, 0.0f, Vector4(1, 1, 1, 1)},
        {"broken and fully shaded", Cell(SteelPlateType, 1), 0, 3, 100.0f, Vector4(0.36f, 0.36f, 0.36f, 1)},
        {"half damaged", Cell(SteelPlateType, 1), 50, 0, 100.0f, Vector4(0.8f, 0.8f, 0.8f, 1)},
        {"hit points above full count as full", Cell(SteelPlateType, 1), 300, 0, 100.0f, Vector4(1, 1, 1, 1)},
        {"marked", Cell(SteelPlateType, 1, marked), 100, 0, 100.0f, Vector4(2.0f, 1.8f, 1.6f, 1)},
        {"marked crater", Cell(SteelPlateType, 1, marked | BlockInstance::ForegroundDestroyedBit), 100, 0, 100.0f,
         Vector4(2.0f, 1.8f, 1.6f, 0.6f)},
    };
    for (const Case& c : cases)
    {
        // The cases are const, so hit points and shade are set on a copy.
        BlockInstance cell = c.cell;
        cell.SetHitPoints(static_cast<int16_t>(c.hitPoints));
        cell.SetShadeLevel(c.shade);
        const Vector4 colour = ColourScene::ComputeCellColour(c.maxHitPoints, cell);
        EXPECT_NEAR(c.colour.x, colour.x, 1e-5f) << c.what;
        EXPECT_NEAR(c.colour.y, colour.y, 1e-5f) << c.what;
        EXPECT_NEAR(c.colour.z, colour.z, 1e-5f) << c.what;
        EXPECT_NEAR(c.colour.w, colour.w, 1e-5f) << c.what;
    }

    // Red 2.0 is 510: red byte 254 and the lowest bit of green set on top of green's own.
    EXPECT_EQ(0xFF0000FEu | (1u << 8), PackBlockColour(Vector4(2.0f, 0.0f, 0.0f, 1.0f)));
    EXPECT_EQ(0xFFFFFFFFu, PackBlockColour(Vector4(1.0f, 1.0f, 1.0f, 1.0f)));
    // The highlight: 510 | 459 << 8 | 408 << 16 | 255 << 24.
    const uint32_t highlight = 510u | (459u << 8) | (408u << 16) | (255u << 24);
    // The channels are combined with OR, not addition, and the overflow bits make that visible.
    // 510 is 0x1FE and 459 is 0x1CB: the bit spilling out of red falls on a green bit already set,
    // so green stays 0xCB where a sum would give 0xCC. The full result is 0xFF99CBFE.
    EXPECT_EQ(highlight, PackBlockColour(Vector4(2.0f, 1.8f, 1.6f, 1.0f)));
    // Channels are truncated, not rounded: 0.36 * 255 = 91.8 becomes 91, and 0.362 * 255 = 92.31
    // becomes 92, which is 0x5C.
    EXPECT_EQ(0x5C000000u | (91u << 16) | (91u << 8) | 91u, PackBlockColour(Vector4(0.36f, 0.36f, 0.36f, 0.362f)));
    // The lower end is limited although the upper one is not. A negative channel kept as it is
    // would set high bits across the other channels.
    EXPECT_EQ(0u, PackBlockColour(Vector4(-1.0f, 0.0f, 0.0f, 0.0f))) << "nothing below zero";
}

// Each cell in row 1 stands for one rule, so a wrong count points to a single cell. The scene is
// built without a repair tool first, then with one, then a second scene adds the mask.
TEST_F(BlockGridSceneObjectTest, ForegroundQuadsSkipEmptyHiddenDestroyedAndUnbatchedCells)
{
    grid->SetBlockInstance(IntVector2(1, 1), Cell(SteelPlateType, 1));
    grid->SetBlockInstance(IntVector2(2, 1), Cell(SteelPlateType, 1, BlockInstance::ForegroundDestroyedBit));
    // Hidden at first like its unmarked neighbour at (2, 1). The mark matters only once the player
    // holds a repair tool.
    grid->SetBlockInstance(IntVector2(3, 1),
                           Cell(SteelPlateType, 1, BlockInstance::ForegroundDestroyedBit | BlockInstance::MarkedBit));
    // Dirt is not a constructed type: destroyed, it still shows.
    grid->SetBlockInstance(IntVector2(4, 1), Cell(DirtType, 1, BlockInstance::ForegroundDestroyedBit));
    grid->SetBlockInstance(IntVector2(5, 1), Cell(IslandRock1Type, 1));
    grid->SetBlockInstance(IntVector2(6, 1), Cell(WoodType, 1));
    grid->SetBlockInstance(IntVector2(7, 1), Cell(1, BackgroundIronBlockType));

    std::unique_ptr<ColourScene> scene = Foreground();
    Whole(*scene);
    EXPECT_EQ(1u, Quads(*scene, SteelPlateType)) << "destroyed built blocks are invisible";
    EXPECT_EQ(1u, Quads(*scene, DirtType));
    EXPECT_EQ(1u, Quads(*scene, IslandRock1Type));
    // Of the seven cells, those left are steel at (1, 1), dirt at (4, 1) and rock at (5, 1).
    EXPECT_EQ(3, scene->GetQuadCount()) << "a type without a batch and the empty type get none";
    const BlockQuad& quad = scene->FindBatch(SteelPlateType)->quads[0];
    const Vector3 centre = grid->GetCellCentre(IntVector2(1, 1));
    // Quads are relative to the grid, so comparing with the cell centre directly works only
    // because the bare grid stands at the origin. The body grid test has to subtract the position.
    EXPECT_FLOAT_EQ(centre.x - 2.5f, quad.position.x);
    EXPECT_FLOAT_EQ(centre.y + 0.5f, quad.position.y);

    // With a repair tool in hand, the marked destroyed block shows in the highlight.
    TestPlayer* player = ENGINE_NEW TestPlayer();
    ASSERT_NE(nullptr, player);
    player->Initialize(nextId++, gameWorld, nullptr, 0.0f);
    ASSERT_TRUE(gameWorld->AddObject(player));
    RepairTool* tool = ENGINE_NEW RepairTool();
    // AddItem gets its own base class pointer, so tool stays usable for the equip call whatever
    // happens to the argument.
    InventoryItem* added = tool;
    player->GetInventory()->AddItem(added);
    player->GetInventory()->EquipToLocation(tool, EquipLocation_SecondaryItem, true);
    // No cell was written since the last build, so the rebuild has to come from the equipped tool.
    EXPECT_TRUE(scene->UpdateVisibleBatches(ViewBox(-8.0f, -8.0f, 8.0f, 8.0f))) << "the repair view changed";
    ASSERT_EQ(2u, Quads(*scene, SteelPlateType));
    // Index 1 is the marked cell at (3, 1), after the intact one at (1, 1). The destroyed bit
    // gives the 0.6 alpha, as in the "marked crater" colour case.
    EXPECT_FLOAT_EQ(0.6f, scene->FindBatch(SteelPlateType)->quads[1].colour.w);

    // The reveal mask hides cells whose byte is 0.
    DynamicArray2D<uint8_t> mask;
    mask.Resize(16, 16);
    // The mask is row by row, y * width + x, so index 21 is the rock cell at (5, 1). The test
    // relies on Resize leaving the other bytes at 0.
    mask.GetArray()->GetData()[1 * 16 + 5] = 1;
    std::unique_ptr<ColourScene> masked = Foreground(&mask);
    Whole(*masked);
    EXPECT_EQ(1, masked->GetQuadCount());
    EXPECT_EQ(1u, Quads(*masked, IslandRock1Type));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Quads are relative to the grid and the offset (the batches' world matrix) places them: a
// grid that moves needs no new quads, and the view is matched against where the grid is.
TEST_F(BlockGridSceneObjectTest, QuadsAreRelativeToTheGridAndTheViewFindsItWhereItIs)
{
    // Replaces the fixture's bare grid with one that can be placed away from the origin. The scene
    // must be made after this, since it takes the grid pointer in its constructor.
    grid = MakeBodyGrid(16, 16, false);
    ASSERT_NE(nullptr, grid);
    const Vector3 first(100.0f, -40.0f, 0.0f);
    grid->SetPosition(first);
    ASSERT_FLOAT_EQ(first.x, grid->GetPosition().x);
    grid->SetBlockInstance(IntVector2(1, 1), Cell(SteelPlateType, 1));
    std::unique_ptr<ColourScene> scene = Foreground();
    const Vector3 centre = grid->GetCellCentre(IntVector2(1, 1));
    EXPECT_FALSE(scene->UpdateVisibleBatches(ViewBox(-8.0f, -8.0f, 8.0f, 8.0f))) << "nothing of it at the origin";
    EXPECT_EQ(0, scene->GetQuadCount());
    ASSERT_TRUE(scene->UpdateVisibleBatches(ViewBox(centre.x - 8.0f, centre.y - 8.0f, centre.x + 8.0f, centre.y + 8.0f)));
    ASSERT_EQ(1u, Quads(*scene, SteelPlateType));
    // A copy, not a reference, because the later rebuild refills the list and the old values are
    // needed for comparison.
    const BlockQuad quad = scene->FindBatch(SteelPlateType)->quads[0];
    EXPECT_FLOAT_EQ(centre.x - first.x - 2.5f, quad.position.x);
    EXPECT_FLOAT_EQ(centre.y - first.y + 0.5f, quad.position.y);
    scene->SetOffset(first);
    EXPECT_FLOAT_EQ(first.x, scene->GetWorldOffset().x);

    // Moved: the same cells are in view of the new place, and their quads stay as they are.
    const Vector3 moved = first + Vector3(3.25f, 1.5f, 0.0f);
    grid->SetPosition(moved);
    const Vector3 movedCentre = centre + (moved - first);
    // False because the view moved along with the grid and so covers the same cells. Moving the
    // grid alone does not count as a change.
    EXPECT_FALSE(scene->UpdateVisibleBatches(
        ViewBox(movedCentre.x - 8.0f, movedCentre.y - 8.0f, movedCentre.x + 8.0f, movedCentre.y + 8.0f)));
    EXPECT_FLOAT_EQ(quad.position.x, scene->FindBatch(SteelPlateType)->quads[0].position.x);
    // Forces a rebuild although no cell changed, to show that fresh quads also come out without
    // the grid's new position in them.
    scene->Invalidate();
    ASSERT_TRUE(scene->UpdateVisibleBatches(
        ViewBox(movedCentre.x - 8.0f, movedCentre.y - 8.0f, movedCentre.x + 8.0f, movedCentre.y + 8.0f)));
    EXPECT_FLOAT_EQ(quad.position.x, scene->FindBatch(SteelPlateType)->quads[0].position.x) << "rebuilt the same";
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(BlockGridSceneObjectTest, BackgroundQuadsShowBehindOpenCellsAndCratersUseTheBrokenTypeOverTheCell)
{
    const uint32_t fgGone = BlockInstance::ForegroundDestroyedBit;
    const uint32_t bgGone = BlockInstance::BackgroundDestroyedBit;
    struct Case
    {
        const char* what;
        BlockInstance cell;
        uint8_t batch; // 0: no quad
    };
    // The rules behind the cases: an intact foreground block hides the background, except for the
    // placeable type 6. A destroyed background switches to the broken type, but a girder keeps its
    // own batch and the natural type 13 shows nothing. A destroyed built block with no background
    // behind it still leaves a broken mark.
    const Case cases[] = {
        {"empty over empty", Cell(1, 1), 0},
        {"behind an empty foreground", Cell(1, BackgroundIronBlockType), BackgroundIronBlockType},
        {"behind a block", Cell(SteelPlateType, BackgroundIronBlockType), 0},
        {"behind a placeable cell", Cell(6, BackgroundIronBlockType), BackgroundIronBlockType},
        {"behind a destroyed block", Cell(SteelPlateType, BackgroundIronBlockType, fgGone), BackgroundIronBlockType},
        {"a destroyed block and its broken background: a crater",
         Cell(SteelPlateType, BackgroundIronBlockType, fgGone | bgGone), BackgroundBrokenBlockType},
        {"a broken background", Cell(1, BackgroundIronBlockType, bgGone), BackgroundBrokenBlockType},
        {"a broken girder still shows", Cell(IslandRock1Type, BackgroundGirderType, bgGone | fgGone),
         BackgroundGirderType},
        {"a natural broken background shows nothing", Cell(IslandRock1Type, 13, bgGone | fgGone), 0},
        {"a destroyed block over empty", Cell(SteelPlateType, 1, fgGone), BackgroundBrokenBlockType},
    };
    for (const Case& c : cases)
    {
        grid->SetBlockInstance(IntVector2(3, 3), c.cell);
        // A new scene for each case, so no quads from the previous one can be counted.
        std::unique_ptr<ColourScene> scene = Background();
        Whole(*scene);
        if (c.batch == 0)
        {
            EXPECT_EQ(0, scene->GetQuadCount()) << c.what;
            continue;
        }
        EXPECT_EQ(1, scene->GetQuadCount()) << c.what;
        // ASSERT rather than EXPECT, because front() below needs a batch with at least one quad.
        ASSERT_EQ(1u, Quads(*scene, c.batch)) << c.what;
        // A wall is drawn by the background geometry; a broken block's mark stands over the
        // cell's body, where the block was, as an island block is drawn.
        const Vector3 offset = c.batch == BackgroundBrokenBlockType ? Vector3(-2.5f, 0.5f, 0.0f) : Vector3(-4.0f, 1.0f, 0.0f);
        const Vector3 expected = grid->GetCellCentre(IntVector2(3, 3)) - grid->GetPosition() + offset;
        const Vector3 drawn = scene->FindBatch(c.batch)->quads.front().position;
        EXPECT_NEAR(expected.x, drawn.x, 1e-4f) << c.what;
        EXPECT_NEAR(expected.y, drawn.y, 1e-4f) << c.what;
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(BlockGridSceneObjectTest, CraterMarksSitOnTheCheckerboardOfRevealedIslandCells)
{
    const uint32_t island = BlockInstance::IslandBit | BlockInstance::RevealedBit;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            grid->SetBlockInstance(IntVector2(x, y), Cell(1, 1, island));
    // (5, 5) and (7, 7) both lie on the checkerboard, since 5 ^ 5 and 7 ^ 7 are 0. Each lacks one
    // of the two bits, so a quad there would show that the scene does not require both.
    grid->SetBlockInstance(IntVector2(5, 5), Cell(1, 1, BlockInstance::IslandBit));
    grid->SetBlockInstance(IntVector2(7, 7), Cell(1, 1, BlockInstance::RevealedBit));
    // The offset of 9, 9 is deliberately odd. The check below finds the cells using -2.5, 0.5, so
    // crater marks must ignore the offset given to the constructor.
    std::unique_ptr<MaskScene> scene(ENGINE_NEW MaskScene(Vector2(9.0f, 9.0f), grid, CraterStencilBatch, 0.0f));
    scene->AddBlockTypeBatch(1, 0.0f, 2, AnyMaterial);
    scene->RebuildRange(IntVector2(0, 0), IntVector2(16, 16));
    const BlockTypeBatch<PosTexVertex>* batch = scene->FindBatch(1);
    ASSERT_NE(nullptr, batch);
    ASSERT_EQ(8u, batch->quads.size()) << "half of the 16 revealed island cells; hidden or non-island cells none";
    for (const BlockQuad& quad : batch->quads)
    {
        IntVector2 cell;
        ASSERT_TRUE(grid->GetCellCoords(quad.position - Vector3(-2.5f, 0.5f, 0.0f), cell));
        // True when x and y are both even or both odd: (1, 3) gives 2 and passes, (1, 2) gives 3
        // and would fail.
        EXPECT_EQ(0, (cell.x ^ cell.y) & 1) << cell.x << ", " << cell.y;
    }

    // A crater scene object must hold exactly one batch.
    scene->AddBlockTypeBatch(2, 0.0f, 2, AnyMaterial);
    // Adding the second batch logs nothing by itself. The error appears when the range is rebuilt.
    scene->RebuildRange(IntVector2(0, 0), IntVector2(16, 16));
    ASSERT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();
    EXPECT_EQ("Only expecting one block type for the crater hole batch type", ErrorLogMessages()[0]);
}

TEST_F(BlockGridSceneObjectTest, BatchesAreRebuiltOnlyWhenTheViewLeavesTheirRangeOrACellInItChanges)
{
    for (int x = 0; x < 16; ++x)
        grid->SetBlockInstance(IntVector2(x, 0), Cell(SteelPlateType, 1));
    std::unique_ptr<ColourScene> scene = Foreground();
    // The lower left corner of cell (0, 0). Cells are one unit wide, so the x values given to
    // view() read as columns: 0.5 to 2.5 covers columns 0 to 2.
    const Vector3 origin = grid->GetCellCentre(IntVector2(0, 0)) - Vector3(0.5f, 0.5f, 0.0f);
    auto view = [&](float x0, float x1) { return ViewBox(origin.x + x0, origin.y + 0.5f, origin.x + x1, origin.y + 2.5f); };

    EXPECT_TRUE(scene->UpdateVisibleBatches(view(0.5f, 2.5f)));
    // Cells 0..2 in view, one more below and left, two more above and right, then the margin.
    EXPECT_EQ(0, scene->GetBuiltFirst().x);
    EXPECT_EQ(std::min(2 + 2 + ColourScene::ViewMargin, 16), scene->GetBuiltEnd().x);
    // Row 0 is all steel, so this counts the built columns. 12 fits a ViewMargin of 8, as 2 + 2 +
    // 8 = 12, and this literal has to follow if the margin changes.
    EXPECT_EQ(12u, Quads(*scene, SteelPlateType));
    EXPECT_FALSE(scene->UpdateVisibleBatches(view(0.5f, 2.5f))) << "nothing changed";
    EXPECT_FALSE(scene->UpdateVisibleBatches(view(1.5f, 3.5f))) << "still inside the built range";

    grid->SetBlockInstance(IntVector2(1, 0), Cell(1, 1));
    EXPECT_TRUE(scene->UpdateVisibleBatches(view(1.5f, 3.5f))) << "a cell in the range changed";
    // One less than the width of the range, for the cell just emptied. The range is read back
    // because a rebuild for the shifted view may cover other columns than the first.
    EXPECT_EQ(static_cast<size_t>(scene->GetBuiltEnd().x - scene->GetBuiltFirst().x - 1), Quads(*scene, SteelPlateType));
    EXPECT_FALSE(scene->UpdateVisibleBatches(view(1.5f, 3.5f)));

    // A write far outside the built range costs nothing.
    grid->SetBlockInstance(IntVector2(15, 15), Cell(SteelPlateType, 1));
    // Changed cells count only inside the built range, which ends well short of row 15.
    EXPECT_FALSE(scene->UpdateVisibleBatches(view(1.5f, 3.5f)));
    // Shade and hit points are part of the cell.
    BlockInstance cell = grid->GetBlockInstance(IntVector2(2, 0));
    // Changes only the hit points of a cell read back from the grid, so its type and flags cannot
    // be what triggers the rebuild.
    cell.SetHitPoints(3);
    grid->SetBlockInstance(IntVector2(2, 0), cell);
    EXPECT_TRUE(scene->UpdateVisibleBatches(view(1.5f, 3.5f)));

    // Past the margin it rebuilds; a view off the grid keeps the last quads.
    EXPECT_TRUE(scene->UpdateVisibleBatches(view(14.5f, 15.5f)));
    const int quads = scene->GetQuadCount();
    // False means only that nothing was rebuilt, not that nothing is left to draw: the quads of
    // the last range stay in the batches.
    EXPECT_FALSE(scene->UpdateVisibleBatches(view(100.0f, 110.0f)));
    EXPECT_EQ(quads, scene->GetQuadCount());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(BlockGridSceneObjectTest, EveryKindOfCellWriteInTheRangeIsNoticed)
{
    for (int x = 0; x < 8; ++x)
        grid->SetBlockInstance(IntVector2(x, 2), Cell(SteelPlateType, 1));
    std::unique_ptr<ColourScene> scene = Foreground();
    const AABB view = ViewBox(-8.0f, -8.0f, 8.0f, 8.0f);
    // Builds once, so that each case below starts from batches that are up to date.
    scene->UpdateVisibleBatches(view);
    struct Case
    {
        const char* what;
        std::function<void()> write;
    };
    // Each write goes to its own column and takes a different route into the grid. A new way of
    // changing cells that skips the cell revision would leave old quads standing, so it belongs in
    // this list.
    const Case cases[] = {
        {"a direct write", [&] { grid->WriteCellDirectly(IntVector2(1, 2), Cell(WoodType, 1)); }},
        {"revealing", [&] { grid->SetCellRevealed(true, IntVector2(2, 2)); }},
        {"a room mark", [&] { grid->GetMarks().SetRoomMark(IntVector2(3, 2)); }},
        {"fresh hit points", [&] { grid->GetBlockDamage().ResetBlockHitPoints(IntVector2(4, 2)); }},
    };
    for (const Case& c : cases)
    {
        const uint32_t before = grid->GetCellRevision();
        c.write();
        EXPECT_NE(before, grid->GetCellRevision()) << c.what;
        EXPECT_TRUE(scene->UpdateVisibleBatches(view)) << c.what;
        // The second call shows that the first one took over the new state. Without that, one
        // write would cause a rebuild on each update.
        EXPECT_FALSE(scene->UpdateVisibleBatches(view)) << c.what;
    }
}

TEST_F(BlockGridSceneObjectTest, RevealBytesInTheRangeTriggerARebuild)
{
    grid->SetBlockInstance(IntVector2(2, 2), Cell(IslandRock1Type, 1));
    DynamicArray2D<uint8_t> mask;
    mask.Resize(16, 16);
    std::unique_ptr<ColourScene> scene = Foreground(&mask);
    const AABB view = ViewBox(-8.0f, -8.0f, 8.0f, 8.0f);
    scene->UpdateVisibleBatches(view);
    EXPECT_EQ(0, scene->GetQuadCount());
    // Index 34 is cell (2, 2). The value is 2 rather than 1 because any byte other than 0 reveals
    // the cell.
    mask.GetArray()->GetData()[2 * 16 + 2] = 2;
    EXPECT_FALSE(scene->UpdateVisibleBatches(view)) << "no cell was written: nothing is compared";
    // Mask writes do not touch the grid's cell revision, so code that changes the mask must ask
    // for the comparison itself.
    scene->RequestCompare();
    EXPECT_TRUE(scene->UpdateVisibleBatches(view));
    EXPECT_EQ(1, scene->GetQuadCount());
}

TEST_F(BlockGridSceneObjectTest, BadBatchesAreReportedAndLeftOut)
{
    std::unique_ptr<ColourScene> scene(
        ENGINE_NEW ColourScene(Vector2(-2.5f, 0.5f), grid, Vector2(4.1f, 2.1f), ForegroundBatch, nullptr, 0.0f));
    scene->AddBlockTypeBatch(SteelPlateType, 0.0f, 2, AnyMaterial);
    // The repeated type is reported and the first batch kept, which is why a single batch is left
    // at the end.
    scene->AddBlockTypeBatch(SteelPlateType, 0.0f, 2, AnyMaterial);
    // Type 17 has no shared information; the world's records carry no material without a
    // renderer.
    scene->AddBlockTypeBatch(17, 0.0f, 2);
    scene->AddBlockTypeBatch(WoodType, 0.0f, 2);
    std::unique_ptr<ColourScene> odd(
        ENGINE_NEW ColourScene(Vector2(-2.5f, 0.5f), grid, Vector2(4.1f, 2.1f), 7, nullptr, 0.0f));
    // The range has 16 cells, but the invalid type is reported once, not once per cell.
    odd->RebuildRange(IntVector2(0, 0), IntVector2(4, 4));
    // Compares the whole log, so order and number count too: one message for each bad call, in the
    // order the calls were made.
    const std::vector<std::string> expected = {"Block Type 33 already added to batches", "Block info not found.",
                                               "Cannot render this type of block.", "Invalid batch type: 7"};
    EXPECT_EQ(expected, ErrorLogMessages()) << ReadErrorLog();
    EXPECT_EQ(1u, scene->GetBatches().size());
}

// Capacities are in vertices, 6 to a block. The scene starts with room for 2 blocks.
TEST_F(BlockGridSceneObjectTest, ReserveDoublesTheCapacityPastTheNeed)
{
    std::unique_ptr<ColourScene> scene = Foreground();
    EXPECT_EQ(12, scene->GetBatchCapacity(SteelPlateType));
    scene->ReserveBlockQuads(SteelPlateType, 1);
    EXPECT_EQ(12, scene->GetBatchCapacity(SteelPlateType)) << "6 vertices fit";
    scene->ReserveBlockQuads(SteelPlateType, 2);
    EXPECT_EQ(24, scene->GetBatchCapacity(SteelPlateType)) << "a full buffer doubles";
    scene->ReserveBlockQuads(SteelPlateType, 9);
    // 9 blocks need 54 vertices. Doubling goes 24, 48, 96 and stops at the first size above the
    // need, so the buffer keeps a power of two multiple of its first size.
    EXPECT_EQ(96, scene->GetBatchCapacity(SteelPlateType));
    // Reserving for a type without a batch does nothing: no batch is created and the capacity
    // reads 0.
    scene->ReserveBlockQuads(WoodType, 9);
    EXPECT_EQ(0, scene->GetBatchCapacity(WoodType));
}
} // namespace
