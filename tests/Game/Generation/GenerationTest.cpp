// One-dimensional noise, rings, and placing placeables on a grid by item name: what the
// fit test accepts, and that a failed placement leaves nothing behind.

#include "../GameObject/Island/GridTestSupport.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Math/Random.h"
#include "Game/GameObject/Island/Ring.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Generation/Noise/Noise1DGenerator.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/Items/Building/PlaceSingleObjectItem.h"

#include <memory>
#include <vector>

namespace
{
// Maps a raw draw onto 0 to 1 with both ends reachable: 0 gives 0 and RandomMax gives exactly 1.
// The noise test rebuilds its expected values from recorded draws with it.
float Draw01(int draw)
{
    return static_cast<float>(draw) / static_cast<float>(RandomMax);
}

size_t PlaceablesOn(const BlockGridObject& grid)
{
    // Slots can be null, so the length of the slot list would overstate what stands on the grid.
    size_t count = 0;
    for (PlaceableObject* placeable : grid.GetPlaceableSlots().GetSlots())
        if (placeable)
            ++count;
    return count;
}

// Its placeable covers two columns and three rows, which the cells in the placement tests below
// rely on.
const wchar_t* const Teleporter = L"DreadnaughtTeleporterToExterior";
} // namespace

// Each part records the raw draws of a seed, sets the same seed again and runs the generator, so
// the expected values come from the very numbers it used. A change in the number or order of draws
// breaks the test even if the values still look random.
TEST(Noise1DGeneratorTest, SplitsTheRangeRecursivelyDrawingTheHighBoundFirst)
{
    Noise1DGenerator noise;

    // One value: one draw.
    RandomSeed(77);
    const int single = RandomNext();
    const int afterSingle = RandomNext();
    RandomSeed(77);
    float one = -1.0f;
    // The last arguments are the first index, the number of values and the output array.
    noise.Generate(2.0f, 4.0f, 0, 1, &one);
    EXPECT_FLOAT_EQ(2.0f + 2.0f * Draw01(single), one);
    // The next draw is the second recorded one, so the generator took exactly one.
    EXPECT_EQ(afterSingle, RandomNext());

    // Two values: a bound pair and a value for each half, six draws in all.
    RandomSeed(5);
    // Six draws for the generator and a seventh to show where it stopped.
    int d[7];
    for (int& draw : d)
        draw = RandomNext();
    RandomSeed(5);
    float two[3] = {-1.0f, -1.0f, -1.0f};
    noise.Generate(0.0f, 1.0f, 1, 2, two);
    // The range is 0 to 1, so each bound equals its scaled draw. The first half takes draws 0 to
    // 2, as high, low and value, before the second half takes 3 to 5.
    const float high1 = Draw01(d[0]), low1 = Draw01(d[1]);
    const float high2 = Draw01(d[3]), low2 = Draw01(d[4]);
    // Writing starts at index 1, so the marker at index 0, a value outside the range, must
    // survive.
    EXPECT_FLOAT_EQ(-1.0f, two[0]);
    EXPECT_FLOAT_EQ(low1 + (high1 - low1) * Draw01(d[2]), two[1]);
    EXPECT_FLOAT_EQ(low2 + (high2 - low2) * Draw01(d[5]), two[2]);
    EXPECT_EQ(d[6], RandomNext());
}

TEST(Noise1DGeneratorTest, AProfileStaysInItsRangeAndFollowsTheSeed)
{
    Noise1DGenerator noise;
    std::vector<float> first(32), second(32);
    RandomSeed(1234);
    noise.Generate(0.0f, 1.0f, 0, 32, first.data());
    RandomSeed(1234);
    noise.Generate(0.0f, 1.0f, 0, 32, second.data());
    // Exact comparison is right here: the same seed leads through the same arithmetic to the same
    // bits.
    EXPECT_EQ(first, second);
    for (float value : first)
    {
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
    }
}

TEST(RingTest, CellsInTheCircleAndInTheBandAndTheArchiveForm)
{
    Ring ring;
    ring.centre = Vector2(10.0f, 10.0f);
    ring.radius = 5.0f;
    ring.thickness = 2.0f;
    struct Case
    {
        IntVector2 cell;
        bool inCircle;
        bool inRing;
    };
    // The band reaches from radius less thickness to radius, 3 to 5, both ends included. Distance
    // is taken from the cell's whole coordinates, not its middle: (13, 14) is 3 and 4 away,
    // exactly 5, and counts, while (14, 14) is about 5.66 away and does not.
    const Case cases[] = {
        {IntVector2(10, 10), true, false}, {IntVector2(12, 10), true, false}, {IntVector2(13, 10), true, true},
        {IntVector2(15, 10), true, true},  {IntVector2(10, 5), true, true},   {IntVector2(16, 10), false, false},
        {IntVector2(14, 14), false, false}, {IntVector2(13, 14), true, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.inCircle, IsPointInCircle(c.cell, ring)) << c.cell.x << ", " << c.cell.y;
        EXPECT_EQ(c.inRing, IsPointInRing(c.cell, ring)) << c.cell.x << ", " << c.cell.y;
    }

    MemoryOutputArchive out(64);
    WriteRing(out, ring);
    // Four floats of four bytes each, with no header or padding.
    ASSERT_EQ(16, out.Size());
    MemoryInputArchive in(out.GetBuffer(), out.Size());
    Ring back;
    ReadRing(in, back);
    EXPECT_EQ(ring.centre.x, back.centre.x);
    EXPECT_EQ(ring.centre.y, back.centre.y);
    EXPECT_EQ(ring.radius, back.radius);
    EXPECT_EQ(ring.thickness, back.thickness);
}

class PlacementTest : public GridWorldTest
{
protected:
    // A placeable of the map (bottom row first), not on any grid.
    std::unique_ptr<PlaceableObject> Object(const std::string& map, int width, int height)
    {
        std::unique_ptr<PlaceableObject> object(ENGINE_NEW PlaceableObject(L"Thing"));
        // One character per cell, so the map needs width times height of them. In a map one wide
        // and two high, "21" puts the 2 at the bottom and the 1 above it.
        object->SetPlacementMap(map, width, height);
        return object;
    }

    bool Fits(const PlaceableObject& object, BlockGridObject& grid, const IntVector2& cell, bool ignoreSupport,
              IntVector2& found)
    {
        // Starts as true so that the check below proves the call cleared it.
        bool needsResize = true;
        // The fit test takes a world position and works the cell out again; the callers compare
        // that cell with the one given here.
        const Vector3 position = grid.GetCellCentre(cell) + grid.GetCollisionOffset();
        const bool fits = PlaceableObject::CanBePlaced(found, position, Vector2(0.0f, 1.0f), &object, &grid,
                                                       ignoreSupport, false, needsResize);
        EXPECT_FALSE(needsResize);
        return fits;
    }
};

TEST_F(PlacementTest, TheFitTestWantsFreeCellsSupportAndAnAttachmentPoint)
{
    BlockGridObject* grid = MakeBareGrid(10, 10, false);
    ASSERT_NE(nullptr, grid);
    // A floor of stone on row 2, a crate of stone at (6, 3), spikes at (2, 2).
    for (int x = 0; x < 10; ++x)
        grid->SetBlockType(IntVector2(x, 2), StoneBrickType, 0, false, false, false);
    grid->SetBlockType(IntVector2(6, 3), StoneBrickType, 0, false, false, false);
    // Has to follow the floor loop, since it replaces the stone laid at that cell.
    grid->SetBlockType(IntVector2(2, 2), IronSpikesType, 0, false, false, false);

    struct Case
    {
        const char* map;
        int width, height;
        IntVector2 cell;
        bool ignoreSupport;
        bool fits;
    };
    // The cell is where the map's bottom left lands. "21" at (4, 2) therefore has its 2 in the
    // floor block itself and its 1 in the free cell above. "1>" at (5, 3) has its point in column
    // 6, on the crate. At the right edge, left column plus width may be 8 but not 9 on this grid
    // of ten: 6 + 2 passes, 7 + 2 and 8 + 1 fail.
    const Case cases[] = {
        {"1", 1, 1, IntVector2(4, 3), false, true},      // an open cell
        {"1", 1, 1, IntVector2(6, 3), false, false},     // a block in the way
        {"3", 1, 1, IntVector2(4, 2), false, false},     // furniture needs a free cell too
        {"21", 1, 2, IntVector2(4, 2), false, true},     // resting on the floor
        {"21", 1, 2, IntVector2(4, 5), false, false},    // support over air
        {"21", 1, 2, IntVector2(4, 5), true, true},      // ... unless support is ignored
        {"21", 1, 2, IntVector2(2, 2), false, false},    // spikes hold nothing
        {"1>", 2, 1, IntVector2(5, 3), false, true},     // the point touches the crate
        {"1>", 2, 1, IntVector2(3, 3), false, false},    // the point in open air
        {"1", 1, 1, IntVector2(8, 3), false, false},     // the map must end short of the last column
        {"11", 2, 1, IntVector2(7, 3), false, false},
        {"11", 2, 1, IntVector2(6, 4), false, true},
        {"0", 1, 1, IntVector2(6, 3), false, true},      // an empty map cell takes no room
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<PlaceableObject> object = Object(c.map, c.width, c.height);
        // No case uses this cell, so a match below shows that the cell is reported even when the
        // object does not fit.
        IntVector2 found(-7, -7);
        EXPECT_EQ(c.fits, Fits(*object, *grid, c.cell, c.ignoreSupport, found)) << c.map << " at " << c.cell.x << ", "
                                                                                 << c.cell.y;
        EXPECT_EQ(c.cell.x, found.x);
        EXPECT_EQ(c.cell.y, found.y);
    }
}

TEST_F(PlacementTest, PlaceObjectAtCellPutsTheItemsPlaceableOnTheGrid)
{
    BlockGridObject* grid = MakeBareGrid(12, 12, false);
    ASSERT_NE(nullptr, grid);
    // With an offset set, the placeable must still land in the cell asked for.
    grid->SetCollisionOffset(Vector3(0.5f, 0.5f, 0.0f));
    const size_t objects = gameWorld->GetObjects().size();

    const int32_t index = PlaceObjectAtCell(gameWorld, grid, Teleporter, IntVector2(3, 4), Vector2(1.0f, 0.0f));
    // Slot indices start at 0 and -1 means failure, so stop here before the index is used.
    ASSERT_GE(index, 0);
    PlaceableObject* placeable = grid->GetPlaceableSlots().Get(index);
    ASSERT_NE(nullptr, placeable);
    EXPECT_EQ(std::wstring(Teleporter), placeable->GetItemName());
    EXPECT_TRUE(placeable->IsGenerated());
    EXPECT_EQ(3, placeable->GetBottomLeftCoords().x);
    EXPECT_EQ(4, placeable->GetBottomLeftCoords().y);
    // Columns 3 and 4, rows 4 to 6: each covered cell carries the furniture type and leads back to
    // the same slot.
    for (int x = 3; x < 5; ++x)
        for (int y = 4; y < 7; ++y)
        {
            EXPECT_EQ(FurnitureLayerPlaceableType, grid->GetBlockInstance(IntVector2(x, y)).GetForegroundType());
            EXPECT_EQ(index, grid->GetPlaceableSlots().GetIndex(IntVector2(x, y)));
        }
    // The grid holds it; the world's lists do not.
    EXPECT_EQ(objects, gameWorld->GetObjects().size());

    // Facing down, the object hangs from the cell: moved down by its height less one.
    const int32_t hanging = PlaceObjectAtCell(gameWorld, grid, Teleporter, IntVector2(8, 8), Vector2(0.0f, -1.0f));
    ASSERT_GE(hanging, 0);
    EXPECT_EQ(8, grid->GetPlaceableSlots().Get(hanging)->GetBottomLeftCoords().x);
    // Three rows high, so 8 - (3 - 1) = 6, and the top row is at the cell asked for.
    EXPECT_EQ(6, grid->GetPlaceableSlots().Get(hanging)->GetBottomLeftCoords().y);
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(PlacementTest, AFailedPlacementLeavesNothingBehind)
{
    BlockGridObject* grid = MakeBareGrid(12, 12, false);
    ASSERT_NE(nullptr, grid);
    grid->SetBlockType(IntVector2(6, 6), StoneBrickType, 0, false, false, false);
    const size_t objects = gameWorld->GetObjects().size();

    struct Case
    {
        const wchar_t* item;
        IntVector2 cell;
        const char* message;
    };
    // The first two fail on the item itself and log one message each. The others fail on the fit,
    // which is an ordinary outcome and logs nothing. From (5, 5) the object would cover columns 5
    // and 6 and rows 5 to 7, which takes in the stone at (6, 6).
    const Case cases[] = {
        {L"NoSuchItem", IntVector2(2, 2), "Create info for item doesn't exist:  NoSuchItem"},
        {L"Wood", IntVector2(2, 2), "Object 'Wood' cannot be placed through a PlaceObjectItem."},
        {Teleporter, IntVector2(5, 5), nullptr},   // the stone block is in the way
        {Teleporter, IntVector2(10, 2), nullptr},  // past the grid's edge
        {Teleporter, IntVector2(-1, 2), nullptr},
    };
    for (const Case& c : cases)
    {
        // Cleared for each case, so that the counts below concern this placement alone.
        ClearErrorLog();
        EXPECT_EQ(-1, PlaceObjectAtCell(gameWorld, grid, c.item, c.cell, Vector2(1.0f, 0.0f)));
        EXPECT_EQ(0u, PlaceablesOn(*grid));
        // The placeable made for the attempt must not stay in the world's list either.
        EXPECT_EQ(objects, gameWorld->GetObjects().size());
        if (c.message)
            EXPECT_EQ(1, ErrorLogCount(c.message));
        else
            EXPECT_TRUE(ErrorLogMessages().empty());
    }
    EXPECT_EQ(StoneBrickType, grid->GetBlockInstance(IntVector2(6, 6)).GetForegroundType());
    // A null grid or a null world is answered with -1 like any other failure.
    EXPECT_EQ(-1, PlaceObjectAtCell(gameWorld, nullptr, Teleporter, IntVector2(2, 2), Vector2(1.0f, 0.0f)));
    EXPECT_EQ(-1, PlaceObjectAtCell(nullptr, grid, Teleporter, IntVector2(2, 2), Vector2(1.0f, 0.0f)));
}

TEST_F(PlacementTest, AnItemWhoseFileMakesNoPlaceableGivesNone)
{
    // The two items fail at different stages: the first file yields an object of another type, the
    // second yields no object. Both give null, which callers must check for, and each logs its own
    // message once.
    PlaceSingleObjectItem item(L"Crate", InventorySetupInfo(), L"../Data/Objects/Crate.lua");
    EXPECT_EQ(nullptr, item.CreatePlaceable(gameWorld, true));
    EXPECT_EQ(1, ErrorLogCount("Could convert object to specified type:  ../Data/Objects/Crate.lua"));
    PlaceSingleObjectItem missing(L"Gone", InventorySetupInfo(), L"../Data/Objects/NoSuchFile.lua");
    EXPECT_EQ(nullptr, missing.CreatePlaceable(gameWorld, true));
    EXPECT_EQ(1, ErrorLogCount("Could not create object:  ../Data/Objects/NoSuchFile.lua"));
}
