// The processors that spread a block type through ruins (ruin to dirt, ruin to floor
// spikes, growing blocks) and the teleport flower: their cell rules on small grids, the
// flower's growth and its teleporter, and each kind's saved state.

#include "../GridTestSupport.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Math/Random.h"
#include "Game/GameObject/Island/Processors/BlockProcessor.h"
#include "Game/GameObject/Island/Processors/GrowBlocksBlockProcessor.h"
#include "Game/GameObject/Island/Processors/RuinToDirtBlockProcessor.h"
#include "Game/GameObject/Island/Processors/RuinToFloorSpikesBlockProcessor.h"
#include "Game/GameObject/Island/Processors/TeleportFlowerBlockProcessor.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/World/ActiveWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// Chances above 1 always pass, 0 never does.
constexpr float Always = 2.0f;
constexpr float Never = 0.0f;

// One cell that Grid writes before a test runs. Cells not listed keep what MakeBareGrid gave them,
// which the tests below expect to be an empty foreground.
struct CellSetup
{
    IntVector2 cell;
    uint8_t foreground;
    bool playerBuilt;
};

// Returns the processor's serialized bytes. The length is passed to the string explicitly, so zero
// bytes inside the state are kept, and two states can be compared with == and measured with
// size().
std::string SavedState(const BlockProcessor& processor)
{
    MemoryOutputArchive out(256);
    processor.Serialize(out);
    return std::string(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
}
} // namespace

// Adds to the grid fixture what the flower needs: a current area, placeables and a processor built
// from a script table. The fixture owns the area; Grid and the placeables go through the base
// class and the world.
class RuinAndFlowerProcessorTest : public GridWorldTest
{
protected:
    // The order matters. The override and the world's current area are cleared first, so neither
    // points at the area once it is deleted. The base class comes last, because the steps before
    // it still use gameWorld.
    void TearDown() override
    {
        ActiveWorld::SetOverride(nullptr);
        if (gameWorld)
            gameWorld->SetCurrentArea(nullptr);
        if (area)
        {
            area->Uninitialize();
            delete area;
            area = nullptr;
        }
        GridWorldTest::TearDown();
    }

    // Builds an 8 x 8 grid holding just the listed blocks. Returns null when the grid could not be
    // made, so callers assert on the result before using it.
    BlockGridObject* Grid(const std::vector<CellSetup>& cells)
    {
        BlockGridObject* grid = MakeBareGrid(8, 8, false);
        if (!grid)
            return nullptr;
        for (const CellSetup& setup : cells)
            grid->SetBlockType(setup.cell, setup.foreground, 0, false, true, setup.playerBuilt);
        return grid;
    }

    // The current area of the world reached through the game utilities.
    WorldArea* MakeCurrentArea(int width, int height)
    {
        // Both links are set here: the world learns its current area, and the override makes this
        // world the active one. A test calls this once, before Flower, which dereferences area
        // without a check. TearDown undoes both links and deletes the area.
        area = ENGINE_NEW WorldArea(L"WorldArea");
        if (!area)
            return nullptr;
        area->Initialize(nextId++, gameWorld, nullptr, 0.0f);
        area->Resize(width, height);
        gameWorld->SetCurrentArea(area);
        ActiveWorld::SetOverride(gameWorld);
        return area;
    }

    // A placeable of one solid cell at the cell, part of a ruin or not, with 1000 hit points.
    PlaceableObject* PlaceThing(BlockGridObject& grid, const IntVector2& cell, bool ruin)
    {
        // Each call writes the same one-cell description again, so several placeables in a test
        // differ only in position and ruin flag. Null comes back if the file yields no placeable,
        // as dynamic_cast also gives null for a null object.
        const std::string file = WritePlaceableFile("Thing.lua", 1, 1);
        const Vector3 origin(0.0f, 0.0f, 0.0f);
        GameObject* object = gameWorld->CreateObject(NarrowToWide(file), &origin, 0.0f);
        PlaceableObject* placeable = dynamic_cast<PlaceableObject*>(object);
        if (!placeable)
            return nullptr;
        // Many points, so that the wear of one ProcessCell call shows as a loss without breaking
        // the object; the wear test expects its cell to be solid still.
        placeable->SetHitPoints(1000.0f);
        placeable->SetPartOfRuin(ruin);
        placeable->PlaceOnGrid(cell, Vector2(0.0f, 1.0f), &grid, 0.0f, false);
        return placeable;
    }

    // A flower on the current area, centred on cell (70, 70), with the table's keys.
    std::unique_ptr<TeleportFlowerBlockProcessor> Flower(const std::string& keys)
    {
        // The keys are pasted into a Lua table, run as a script and read back through the global
        // named description. The script space is a local, so the flower's constructor has to read
        // every value it wants before this method returns. The accessors are declared after the
        // space and therefore go before it.
        ScriptSpace space;
        EXPECT_EQ(0, space.RunString(("description = { " + keys + " }").c_str()));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ScriptTableAccessor description;
        EXPECT_TRUE(globals.GetTable("description", description));
        return std::unique_ptr<TeleportFlowerBlockProcessor>(
            ENGINE_NEW TeleportFlowerBlockProcessor(*area, area->GetCellCentre(IntVector2(70, 70)), description));
    }

    // Stays null in tests that use only Grid, which is why TearDown checks it.
    WorldArea* area = nullptr;
};

// Table test: each case builds a fresh grid, calls ProcessCell once on cell c, and checks the
// returned value and the foreground. The background and the player-built flag must come through
// unchanged, whatever happens to the block.
TEST_F(RuinAndFlowerProcessorTest, SpreadingKindsFollowTheirCellRules)
{
    const uint8_t dirt = DirtType, sand = SandType, ruin = RuinBlockType, rock = IslandRock1Type;
    // The first chance applies to a cell with no matching neighbour, the second to a cell beside
    // the type or its partner. Setting one to Always and the other to Never lets each rule be
    // tested without randomness.
    RuinToDirtBlockProcessor spreadOnly(dirt, sand, Never, Always);
    RuinToDirtBlockProcessor isolatedOnly(dirt, sand, Always, Never);
    // The last chance is the one for placing spikes on an open cell; the two before it turn
    // existing blocks into the type. For the growing kind, the fourth argument is the chance to
    // convert and the fifth the chance to spawn a projectile.
    RuinToFloorSpikesBlockProcessor spikes(dirt, sand, Never, Never, Always);
    RuinToFloorSpikesBlockProcessor spikesConverting(dirt, sand, Always, Always, Always);
    GrowBlocksBlockProcessor grow(MeatBlockType, BlubberBlockType, L"", Always, Never);

    // Away from the grid's edges, so all eight neighbours exist.
    const IntVector2 c(3, 3);
    struct Case
    {
        const char* name;
        BlockProcessor* processor;
        std::vector<CellSetup> cells;
        // True means the processor took the cell, not that it changed it: a growing processor
        // returns true for island rock that stays as it was.
        bool result;
        uint8_t foreground; // of c afterwards
    };
    // Row y + 1 is above c and y - 1 below it, so (3, 2) is the floor that spikes need, while (2,
    // 3) and (3, 4) are a side and a ceiling. A partner neighbour triggers the spread but is not
    // what spreads: sand at (4, 3) turns the ruin at c into dirt.
    const Case cases[] = {
        {"spread: a lone ruin block stays", &spreadOnly, {{c, ruin, false}}, false, ruin},
        {"spread: ruin next to the type converts", &spreadOnly, {{c, ruin, false}, {IntVector2(3, 4), dirt, false}},
         true, dirt},
        {"spread: the partner counts", &spreadOnly, {{c, ruin, false}, {IntVector2(4, 3), sand, false}}, true, dirt},
        {"spread: a diagonal does not", &spreadOnly, {{c, ruin, false}, {IntVector2(4, 4), dirt, false}}, false, ruin},
        {"isolated: a lone ruin block converts", &isolatedOnly, {{c, ruin, false}}, true, dirt},
        {"isolated: next to the type it needs the spread chance", &isolatedOnly,
         {{c, ruin, false}, {IntVector2(2, 3), dirt, false}}, false, ruin},
        {"isolated: placed blocks below the island types convert", &isolatedOnly, {{c, StoneBrickType, false}}, true,
         dirt},
        {"isolated: island ruin converts", &isolatedOnly, {{c, IslandRuinType, false}}, true, dirt},
        {"isolated: island rock stays", &isolatedOnly, {{c, rock, false}}, false, rock},
        {"isolated: player-built blocks stay", &isolatedOnly, {{c, StoneBrickType, true}}, false, StoneBrickType},
        {"isolated: empty cells stay", &isolatedOnly, {}, false, ForegroundEmptyType},
        {"spikes: on the type", &spikes, {{IntVector2(3, 2), dirt, false}}, true, IronSpikesType},
        {"spikes: on the partner", &spikes, {{IntVector2(3, 2), sand, false}}, true, IronSpikesType},
        {"spikes: not beside the type", &spikes, {{IntVector2(2, 3), dirt, false}}, true, ForegroundEmptyType},
        {"spikes: not under the type", &spikes, {{IntVector2(3, 4), dirt, false}}, true, ForegroundEmptyType},
        {"spikes: not on player-built cells", &spikes,
         {{c, ForegroundEmptyType, true}, {IntVector2(3, 2), dirt, false}}, false, ForegroundEmptyType},
        {"spikes: existing spikes never convert", &spikesConverting,
         {{c, IronSpikesType, false}, {IntVector2(3, 2), dirt, false}}, false, IronSpikesType},
        {"spikes: ruin converts", &spikesConverting, {{c, ruin, false}}, true, dirt},
        {"spikes: island rock stays", &spikesConverting, {{c, rock, false}}, false, rock},
        {"grow: placed blocks convert", &grow, {{c, StoneBrickType, false}}, true, MeatBlockType},
        {"grow: island ruin converts", &grow, {{c, IslandRuinType, false}}, true, MeatBlockType},
        {"grow: island rock stays, handled", &grow, {{c, rock, false}}, true, rock},
        {"grow: player-built blocks stay, handled", &grow, {{c, StoneBrickType, true}}, true, StoneBrickType},
        {"grow: an open cell by the type is handled", &grow, {{IntVector2(3, 4), MeatBlockType, false}}, true,
         ForegroundEmptyType},
        {"grow: an open cell alone is handled", &grow, {}, true, ForegroundEmptyType},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // The processors are called directly and never installed with SetBlockProcessor. They live
        // on the stack, and a grid deletes the processor it holds.
        BlockGridObject* grid = Grid(test.cells);
        ASSERT_NE(nullptr, grid);
        // Has to be read before ProcessCell, which may rewrite the cell.
        const BlockInstance before = grid->GetBlockInstance(c);
        EXPECT_EQ(test.result, test.processor->ProcessCell(*grid, c));
        const BlockInstance after = grid->GetBlockInstance(c);
        EXPECT_EQ(test.foreground, after.GetForegroundType());
        EXPECT_EQ(before.GetBackgroundType(), after.GetBackgroundType());
        EXPECT_EQ(before.IsPlayerBuilt(), after.IsPlayerBuilt());
    }
    EXPECT_TRUE(ErrorLogMessages().empty());
}

// The same three situations are run for each kind: a ruin placeable on top of the type, a ruin
// placeable touching nothing, and an ordinary placeable on top of the partner.
TEST_F(RuinAndFlowerProcessorTest, RuinPlaceablesTouchingTheTypeAreWornDown)
{
    // With all chances at Never no block converts, so the loss of hit points seen below does not
    // depend on these chances.
    RuinToDirtBlockProcessor dirt(DirtType, SandType, Never, Never);
    RuinToFloorSpikesBlockProcessor spikes(DirtType, SandType, Never, Never, Never);
    GrowBlocksBlockProcessor grow(DirtType, SandType, L"", Never, Never);
    BlockProcessor* kinds[] = {&dirt, &spikes, &grow};
    for (BlockProcessor* kind : kinds)
    {
        SCOPED_TRACE(kind->GetType());
        // The dirt lies right under the placeable at (2, 2) and the sand right under the one at
        // (6, 2); nothing lies next to (4, 4).
        BlockGridObject* grid = Grid({{IntVector2(2, 1), DirtType, false}, {IntVector2(6, 1), SandType, false}});
        ASSERT_NE(nullptr, grid);
        PlaceableObject* touching = PlaceThing(*grid, IntVector2(2, 2), true);
        PlaceableObject* alone = PlaceThing(*grid, IntVector2(4, 4), true);
        PlaceableObject* notRuin = PlaceThing(*grid, IntVector2(6, 2), false);
        ASSERT_TRUE(touching && alone && notRuin);

        EXPECT_TRUE(kind->ProcessCell(*grid, IntVector2(2, 2)));
        EXPECT_LT(touching->GetHitPoints(), 1000.0f);
        EXPECT_TRUE(kind->ProcessCell(*grid, IntVector2(4, 4)));
        EXPECT_FLOAT_EQ(1000.0f, alone->GetHitPoints());
        // A ruin placeable is handled even when it takes no damage, but one outside a ruin is not,
        // not even by the growing kind, which returns true for rock and for player-built blocks.
        EXPECT_FALSE(kind->ProcessCell(*grid, IntVector2(6, 2)));
        EXPECT_FLOAT_EQ(1000.0f, notRuin->GetHitPoints());
        EXPECT_EQ(SolidPlaceableType, grid->GetBlockInstance(IntVector2(2, 2)).GetForegroundType());
    }
}

TEST_F(RuinAndFlowerProcessorTest, GrowingBlocksEmitProjectilesFromOpenCellsByTheType)
{
    WriteText("Spore.lua", "objectType = 'Projectile'\nname = 'Spore'\n"
                           "physics = { objectType = 'b2_dynamicBody', fixtures = { { shapeType = 'box', "
                           "halfExtentX = 0.25, halfExtentY = 0.25, density = 1 } } }\n");
    BlockGridObject* grid = Grid({{IntVector2(3, 4), MeatBlockType, false}, {IntVector2(5, 5), MeatBlockType, false}});
    ASSERT_NE(nullptr, grid);
    // A non-zero offset, so that the position check below fails if the projectile is spawned at
    // the bare cell centre.
    grid->SetCollisionOffset(Vector3(0.5f, 0.5f, 0.0f));
    // Counted after the grid is set up, so later differences come from ProcessCell alone.
    const size_t objects = gameWorld->GetObjects().size();

    // The chance is spawnChance * n / 4 for n matching cells: 8 makes one enough.
    GrowBlocksBlockProcessor spores(MeatBlockType, BlubberBlockType, WidePath("Spore.lua"), Never, 8.0f);
    // Nothing around the cell: no projectile.
    EXPECT_TRUE(spores.ProcessCell(*grid, IntVector2(1, 1)));
    // Neither meat cell touches (1, 1), so n is 0 and so is the chance. The cell still counts as
    // handled.
    EXPECT_EQ(objects, gameWorld->GetObjects().size());
    // Meat above: one projectile at the cell's centre plus the collision offset.
    EXPECT_TRUE(spores.ProcessCell(*grid, IntVector2(3, 3)));
    // An assertion rather than an expectation: the search below takes the projectile it finds for
    // the one just spawned.
    ASSERT_EQ(objects + 1, gameWorld->GetObjects().size());
    Projectile* spore = nullptr;
    for (const auto& entry : gameWorld->GetObjects())
        if (Projectile* projectile = dynamic_cast<Projectile*>(entry.second))
            spore = projectile;
    ASSERT_NE(nullptr, spore);
    const Vector3 expected = grid->GetCellCentre(IntVector2(3, 3)) + grid->GetCollisionOffset();
    EXPECT_FLOAT_EQ(expected.x, spore->GetPosition().x);
    EXPECT_FLOAT_EQ(expected.y, spore->GetPosition().y);
    // Meat above and to the left counts too (above-right and above-left of the cell).
    EXPECT_TRUE(spores.ProcessCell(*grid, IntVector2(6, 4)));
    // The meat at (5, 5) is diagonal to (6, 4), one left and one up. That single match gives 8 * 1
    // / 4 = 2, which is above 1 and passes.
    EXPECT_EQ(objects + 2, gameWorld->GetObjects().size());

    // A file that makes no projectile spawns nothing and leaves nothing behind.
    GrowBlocksBlockProcessor crates(MeatBlockType, BlubberBlockType, L"../Data/Objects/Crate.lua", Never, 8.0f);
    // The same cell that spawned a spore above, so the chance passes again and only the kind of
    // object made by the file stops it.
    EXPECT_TRUE(crates.ProcessCell(*grid, IntVector2(3, 3)));
    EXPECT_EQ(objects + 2, gameWorld->GetObjects().size());
}

TEST_F(RuinAndFlowerProcessorTest, TheFlowersRingsComeFromItsDescription)
{
    ASSERT_NE(nullptr, MakeCurrentArea(140, 140));
    std::unique_ptr<TeleportFlowerBlockProcessor> flower =
        Flower("blockUpdateProb = 0.5, ringRadiusSpeed = 3, backgroundRadiusSpeed = 1.5,"
               "teleporterPlaceOffset = { 2, -3 },"
               "ringRadius = 30, ringThickness = 4, innerRingRadius = 6, innerRingThickness = 1");
    // The constructor was given a world position, the centre of cell (70, 70), and must turn it
    // back into that cell.
    EXPECT_EQ(70, flower->GetCentre().x);
    EXPECT_EQ(70, flower->GetCentre().y);
    struct Expected
    {
        float x, y, radius, thickness;
    };
    // The petals' centres lie 30 - 2 * 6 = 18 cells out.
    const Expected rings[] = {{70, 70, 30, 4}, {70, 70, 6, 1}, {52, 70, 30, 1},
                              {88, 70, 30, 1}, {70, 88, 30, 1}, {70, 52, 30, 1}};
    // Rings 0 and 1 are the outer and inner ring around the flower's centre. Rings 2 to 5 are the
    // petals to the left, right, above and below: 70 - 18 = 52 and 70 + 18 = 88, each with the
    // outer ring's radius of 30. The table needs an entry for every index below RingCount.
    for (int i = 0; i < TeleportFlowerBlockProcessor::RingCount; ++i)
    {
        EXPECT_FLOAT_EQ(rings[i].x, flower->GetRing(i).centre.x) << i;
        EXPECT_FLOAT_EQ(rings[i].y, flower->GetRing(i).centre.y) << i;
        EXPECT_FLOAT_EQ(rings[i].radius, flower->GetRing(i).radius) << i;
        EXPECT_FLOAT_EQ(rings[i].thickness, flower->GetRing(i).thickness) << i;
    }
    EXPECT_FLOAT_EQ(0.5f, flower->GetBlockUpdateProb());
    EXPECT_FLOAT_EQ(3.0f, flower->GetRingRadiusSpeed());
    EXPECT_FLOAT_EQ(1.5f, flower->GetBackgroundRadiusSpeed());
    EXPECT_EQ(2, flower->GetTeleporterPlaceOffset().x);
    EXPECT_EQ(-3, flower->GetTeleporterPlaceOffset().y);
    // The blocks are not among the description's keys. The outer and inner rings share one block,
    // and the fill has a background only, leaving the foreground open.
    EXPECT_EQ(IronPlatformType, flower->GetRingBlock().GetForegroundType());
    EXPECT_EQ(BackgroundIronBlockType, flower->GetRingBlock().GetBackgroundType());
    EXPECT_EQ(flower->GetRingBlock(), flower->GetInnerBlock());
    EXPECT_EQ(ForegroundEmptyType, flower->GetFillBlock().GetForegroundType());
    EXPECT_EQ(BackgroundStainGlassRedType, flower->GetFillBlock().GetBackgroundType());
    // Has to come before the next flower, whose missing keys write to the same log.
    EXPECT_TRUE(ErrorLogMessages().empty());

    // Every key is required: an empty table reports each and keeps the defaults.
    std::unique_ptr<TeleportFlowerBlockProcessor> defaults = Flower("");
    EXPECT_FLOAT_EQ(60.0f, defaults->GetRing(0).radius);
    EXPECT_FLOAT_EQ(5.0f, defaults->GetRing(0).thickness);
    EXPECT_FLOAT_EQ(10.0f, defaults->GetRing(1).radius);
    EXPECT_FLOAT_EQ(2.0f, defaults->GetRing(1).thickness);
    // The left petal from the default radii: 60 - 2 * 10 = 40 cells out, and 70 - 40 = 30.
    EXPECT_FLOAT_EQ(30.0f, defaults->GetRing(2).centre.x);
    EXPECT_FLOAT_EQ(0.05f, defaults->GetBlockUpdateProb());
    EXPECT_FLOAT_EQ(2.0f, defaults->GetRingRadiusSpeed());
    EXPECT_FLOAT_EQ(1.0f, defaults->GetBackgroundRadiusSpeed());
    EXPECT_FALSE(ErrorLogMessages().empty());
}

TEST_F(RuinAndFlowerProcessorTest, TheFlowerReachesRadiusSixtyAtThirtySeconds)
{
    // Wide enough for the whole flower: with its centre at 70, radius 60 and thickness 5 it spans
    // 5 to 135 on both axes.
    ASSERT_NE(nullptr, MakeCurrentArea(140, 140));
    // An update probability of 2 passes every time, so only growth and shape decide which cells
    // change. At speed 2, a step of 0.5 s adds one cell to the ring growth and half a cell to the
    // background growth.
    std::unique_ptr<TeleportFlowerBlockProcessor> flower = Flower(
        "blockUpdateProb = 2, ringRadiusSpeed = 2, backgroundRadiusSpeed = 1, teleporterPlaceOffset = { 0, 0 },"
        "ringRadius = 60, ringThickness = 5, innerRingRadius = 10, innerRingThickness = 2");
    const IntVector2 edge(130, 70);    // 60 cells out: on ring 0
    const IntVector2 beyond(131, 70);  // 61 cells out
    const IntVector2 middle(70, 75);   // in the disc, on no ring: the fill
    const IntVector2 petal(50, 70);    // 20 cells out: on the right petal ring (centre (110, 70))

    // The disc's middle is filled from the start; the rest waits for the growth.
    EXPECT_TRUE(flower->ProcessCell(*area, IntVector2(70, 70)));
    EXPECT_EQ(BackgroundStainGlassRedType, area->GetBlockInstance(IntVector2(70, 70)).GetBackgroundType());
    for (int step = 0; step < 59; ++step)
        flower->Update(0.5f);
    EXPECT_FLOAT_EQ(59.0f, flower->GetRingGrowth());
    // Growth 59 has not reached a cell 60 cells out, so it is left unhandled and unchanged.
    EXPECT_FALSE(flower->ProcessCell(*area, edge));
    EXPECT_EQ(ForegroundEmptyType, area->GetBlockInstance(edge).GetForegroundType());
    // This cell is 60 cells from its petal's centre but only 20 from the flower's. It is filled at
    // growth 59, so growth is measured from the flower's centre for the petals too.
    EXPECT_TRUE(flower->ProcessCell(*area, petal));
    EXPECT_EQ(IronPlatformType, area->GetBlockInstance(petal).GetForegroundType());
    EXPECT_TRUE(flower->ProcessCell(*area, middle));

    flower->Update(0.5f);
    EXPECT_FLOAT_EQ(60.0f, flower->GetRingGrowth());
    EXPECT_FLOAT_EQ(30.0f, flower->GetBackgroundGrowth());
    EXPECT_TRUE(flower->ProcessCell(*area, edge));
    const BlockInstance ring = area->GetBlockInstance(edge);
    EXPECT_EQ(IronPlatformType, ring.GetForegroundType());
    EXPECT_EQ(BackgroundIronBlockType, ring.GetBackgroundType());
    EXPECT_FALSE(ring.IsPlayerBuilt());

    // The growth goes on to the ring's outer edge, the cells beyond it never change.
    for (int step = 0; step < 100; ++step)
        flower->Update(0.5f);
    // Without a limit, 100 more steps would give 160 for the ring and 80 for the background. Both
    // stop at radius plus thickness, 60 + 5.
    EXPECT_FLOAT_EQ(65.0f, flower->GetRingGrowth());
    EXPECT_FLOAT_EQ(65.0f, flower->GetBackgroundGrowth());
    // Growth 65 has passed this cell at distance 61, so it is the flower's shape, not its growth,
    // that leaves the cell out.
    EXPECT_FALSE(flower->ProcessCell(*area, beyond));
    // Only the low 13 bits are compared; a difference in higher bits does not fail the test.
    EXPECT_EQ(BlockInstance::EmptyValue, area->GetBlockInstance(beyond).GetValue() & 0x1FFFu);
}

TEST_F(RuinAndFlowerProcessorTest, TheFlowerBreaksOnlyPlaceablesInsideItsCircle)
{
    ASSERT_NE(nullptr, MakeCurrentArea(140, 140));
    std::unique_ptr<TeleportFlowerBlockProcessor> flower = Flower(
        "blockUpdateProb = 0, ringRadiusSpeed = 2, backgroundRadiusSpeed = 1, teleporterPlaceOffset = { 0, 0 },"
        "ringRadius = 60, ringThickness = 5, innerRingRadius = 10, innerRingThickness = 2");
    PlaceableObject* inside = PlaceThing(*area, IntVector2(100, 70), false);
    PlaceableObject* outside = PlaceThing(*area, IntVector2(70, 135), false);
    ASSERT_TRUE(inside && outside);
    // Read before the cell is processed, since the placeable is broken by that call and should not
    // be asked afterwards.
    const int32_t insideSlot = inside->GetBlockgridIndex();

    // No Update has run and the update probability is 0, yet the placeable 30 cells out breaks.
    // Breaking therefore waits for neither the growth nor the chance.
    EXPECT_TRUE(flower->ProcessCell(*area, IntVector2(100, 70)));
    EXPECT_EQ(nullptr, area->GetPlaceableSlots().Get(insideSlot));
    EXPECT_EQ(ForegroundEmptyType, area->GetBlockInstance(IntVector2(100, 70)).GetForegroundType());
    // 65 cells from the centre: the player's furniture there is left alone.
    EXPECT_FALSE(flower->ProcessCell(*area, IntVector2(70, 135)));
    EXPECT_EQ(outside, area->GetPlaceableSlots().GetAt(IntVector2(70, 135)));
    EXPECT_EQ(SolidPlaceableType, area->GetBlockInstance(IntVector2(70, 135)).GetForegroundType());
    // Breaking empties the slot at once but leaves the object's destruction to the world, so it is
    // carried out here before the area is torn down.
    gameWorld->ProcessPendingDestruction();
}

// Follows the teleporter through placement, removal and a blocked spot. Each replacement takes two
// updates: one sees that the teleporter is gone and clears the flag, the next tries to place a new
// one.
TEST_F(RuinAndFlowerProcessorTest, TheFlowerKeepsItsTeleporterPlaced)
{
    ASSERT_NE(nullptr, MakeCurrentArea(140, 140));
    std::unique_ptr<TeleportFlowerBlockProcessor> flower = Flower(
        "blockUpdateProb = 0, ringRadiusSpeed = 2, backgroundRadiusSpeed = 1, teleporterPlaceOffset = { 3, -2 },"
        "ringRadius = 60, ringThickness = 5, innerRingRadius = 10, innerRingThickness = 2");
    flower->Update(0.1f);
    ASSERT_TRUE(flower->IsTeleporterPlaced());
    const int32_t first = flower->GetTeleporterIndex();
    PlaceableObject* teleporter = area->GetPlaceableSlots().Get(first);
    ASSERT_NE(nullptr, teleporter);
    EXPECT_EQ(std::wstring(TeleportFlowerBlockProcessor::TeleporterItemName), teleporter->GetItemName());
    // The flower's centre plus the offset: 70 + 3 = 73 and 70 - 2 = 68.
    EXPECT_EQ(73, teleporter->GetBottomLeftCoords().x);
    EXPECT_EQ(68, teleporter->GetBottomLeftCoords().y);

    // Its own cells take the fill background and it stays.
    EXPECT_TRUE(flower->ProcessCell(*area, IntVector2(73, 68)));
    // The update probability is 0 here, so this change does not depend on it.
    EXPECT_EQ(BackgroundStainGlassRedType, area->GetBlockInstance(IntVector2(73, 68)).GetBackgroundType());
    EXPECT_EQ(teleporter, area->GetPlaceableSlots().Get(first));
    flower->Update(0.1f);
    // The same index shows that a teleporter still standing is not placed a second time.
    EXPECT_EQ(first, flower->GetTeleporterIndex());

    // Removed: the next frame notices, the one after places a new one.
    teleporter->Break(3);
    gameWorld->ProcessPendingDestruction();
    flower->Update(0.1f);
    EXPECT_FALSE(flower->IsTeleporterPlaced());
    flower->Update(0.1f);
    EXPECT_TRUE(flower->IsTeleporterPlaced());
    // The index is fetched again because the new teleporter may sit in another slot; the old
    // pointer must not be used after the destruction above.
    ASSERT_NE(nullptr, area->GetPlaceableSlots().Get(flower->GetTeleporterIndex()));

    // A placement that does not fit is tried again every other frame, leaving nothing.
    area->GetPlaceableSlots().Get(flower->GetTeleporterIndex())->Break(3);
    gameWorld->ProcessPendingDestruction();
    // One cell right and one up from the bottom-left cell (73, 68), so it lies within the
    // teleporter's footprint and blocks it.
    area->SetBlockType(IntVector2(74, 69), StoneBrickType, 0, false, false, false);
    // Six frames cover several rounds of noticing and retrying. The teleporter was the only
    // placeable in this area, so any occupied slot would be left over from a failed try.
    for (int frame = 0; frame < 6; ++frame)
        flower->Update(0.1f);
    size_t placed = 0;
    for (PlaceableObject* placeable : area->GetPlaceableSlots().GetSlots())
        placed += placeable ? 1 : 0;
    EXPECT_EQ(0u, placed);
    area->SetBlockType(IntVector2(74, 69), ForegroundEmptyType, 0, false, false, false);
    // Two updates are enough in either phase: if the flag is still set, the first clears it and
    // the second places; if not, the first places already.
    flower->Update(0.1f);
    flower->Update(0.1f);
    EXPECT_TRUE(flower->IsTeleporterPlaced());
    EXPECT_NE(nullptr, area->GetPlaceableSlots().Get(flower->GetTeleporterIndex()));
}

// Each state is saved, loaded into a blank processor from the factory and saved again. The two
// byte strings must match, and the size is checked as well, because a field missing from both
// saving and loading would pass the comparison.
TEST_F(RuinAndFlowerProcessorTest, EachKindsStateRoundTripsThroughTheFactory)
{
    ASSERT_NE(nullptr, MakeCurrentArea(140, 140));
    std::unique_ptr<TeleportFlowerBlockProcessor> flower = Flower(
        "blockUpdateProb = 0.25, ringRadiusSpeed = 4, backgroundRadiusSpeed = 3, teleporterPlaceOffset = { 1, 2 },"
        "ringRadius = 50, ringThickness = 6, innerRingRadius = 8, innerRingThickness = 3");
    // Moves the flower off its starting state, with a ring growth of 1.5 * 4 = 6 and a background
    // growth of 1.5 * 3 = 4.5, so fields not restored on loading show up.
    flower->Update(1.5f);
    // The chances differ within each processor, so two fields read back in the wrong order change
    // the saved bytes.
    RuinToDirtBlockProcessor dirt(DirtType, SandType, 0.125f, 0.75f);
    RuinToFloorSpikesBlockProcessor spikes(DirtType, GravelType, 0.25f, 0.5f, 0.0625f);
    GrowBlocksBlockProcessor grow(MeatBlockType, BlubberBlockType, L"../Data/Objects/Projectiles/Spore.lua", 0.5f,
                                  0.375f);
    struct Case
    {
        BlockProcessor* processor;
        size_t bytes;
    };
    // Four bytes plus two for each character: 4 + 2 * 37 = 78. The growing kind then has 2 bytes
    // of types, 78 of path and 8 for two floats, 88 in all; the flower comes to 150.
    const size_t fileBytes = 4 + 2 * std::wstring(L"../Data/Objects/Projectiles/Spore.lua").size();
    // The flower: six rings of 16 bytes, three cells, five floats, two cell pairs, the flag
    // and the index.
    const Case cases[] = {
        {&dirt, 10}, {&spikes, 14}, {&grow, 2 + fileBytes + 8}, {flower.get(), 6 * 16 + 12 + 20 + 16 + 2 + 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.processor->GetType());
        const std::string saved = SavedState(*c.processor);
        EXPECT_EQ(c.bytes, saved.size());
        std::unique_ptr<BlockProcessor> loaded(CreateBlockProcessor(c.processor->GetType()));
        ASSERT_NE(nullptr, loaded);
        EXPECT_EQ(c.processor->GetType(), loaded->GetType());
        MemoryInputArchive in(reinterpret_cast<const uint8_t*>(saved.data()), static_cast<int32_t>(saved.size()));
        loaded->Unserialize(in);
        EXPECT_EQ(saved, SavedState(*loaded));
    }

    // A flower made for loading starts zeroed with empty blocks and its default speeds.
    std::unique_ptr<BlockProcessor> blank(CreateBlockProcessor(BlockProcessor_TeleportFlower));
    // blank keeps ownership. The cast yields null if the factory made another kind, which the
    // assertion catches.
    TeleportFlowerBlockProcessor* empty = dynamic_cast<TeleportFlowerBlockProcessor*>(blank.get());
    ASSERT_NE(nullptr, empty);
    EXPECT_FLOAT_EQ(0.0f, empty->GetRing(0).radius);
    EXPECT_EQ(BlockInstance::EmptyValue, empty->GetRingBlock().GetValue());
    EXPECT_EQ(BlockInstance::EmptyValue, empty->GetFillBlock().GetValue());
    EXPECT_FLOAT_EQ(2.0f, empty->GetRingRadiusSpeed());
    // -1 stands for no teleporter, which keeps it apart from slot index 0.
    EXPECT_EQ(-1, empty->GetTeleporterIndex());
    EXPECT_TRUE(ErrorLogMessages().empty());
}
