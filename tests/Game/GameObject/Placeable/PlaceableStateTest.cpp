// The saved state of placeables: the exact bytes of the ten properties, a grid's
// placeables saved and loaded (a broken object comes back with its full broken hit
// points), and corrupt records (footprint, health state, slot) refused.

#include "PlaceableTestSupport.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/UnSerializeGameObject.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// The order matters: the byte test writes and reads by walking this list, and no tag stands
// between the values, so each value's offset follows from the sizes before it. Moving an entry
// shifts the expected bytes and the flag byte that the test patches by index.
const SerialProperty PlaceableProperties[] = {
    SerialProperty::UpDir,        SerialProperty::Hitpoints,     SerialProperty::OffsetFromGrid,
    SerialProperty::CoordExtent,  SerialProperty::BlockgridIndex, SerialProperty::PlaceableMisc,
    SerialProperty::OwnedByPlayer, SerialProperty::HealthState,  SerialProperty::BottomLeftCoordsInGrid,
    SerialProperty::Basic};

// Copies the bytes written so far, so the result stays valid after the archive and its buffer are
// gone.
std::vector<uint8_t> BytesOf(MemoryOutputArchive& archive)
{
    return std::vector<uint8_t>(archive.GetBuffer(), archive.GetBuffer() + archive.Size());
}

// Adds the round trip of a whole grid to the placeable fixture: RecordOf saves a grid, Patch
// damages one value of the bytes, and LoadRecord reads them into another grid of the same size.
class PlaceableStateTest : public PlaceableTest
{
protected:
    static std::vector<uint8_t> RecordOf(BlockGridObject& grid)
    {
        MemoryOutputArchive archive(1024);
        grid.Serialize(archive, SaveKind_FullSave);
        return BytesOf(archive);
    }

    // Reads a record in the order in which it lies in the bytes: a leading integer, the header,
    // then the grid's own data. The grid must already exist, because the record fills it and does
    // not create it.
    static void LoadRecord(BlockGridObject& grid, const std::vector<uint8_t>& bytes)
    {
        MemoryInputArchive archive(bytes.data(), static_cast<int32_t>(bytes.size()));
        // Anything but zero here ends the load before the header. The grid then stays as it was
        // built, and the caller's checks on its slots notice it.
        if (archive.ReadInt32() != 0)
            return;
        SerializedObjectHeader header;
        ReadSerializedObjectHeader(archive, header);
        // The grid was built by the test under its own identity, so the saved serialize id is
        // handed over before the body is read.
        grid.SetSerializeId(header.serializeId);
        grid.Unserialize(archive);
        // Runs last, when the whole record has been read. The tests look at slots and states after
        // this step.
        grid.PostLoad();
    }

    // Replaces the value that follows the first occurrence of tag + old value.
    static bool Patch(std::vector<uint8_t>& record, SerialProperty tag, const void* oldValue, const void* newValue,
                      size_t size)
    {
        // In a grid's record a property's value follows its tag, a four-byte integer. Searching
        // for tag and old value together avoids hitting the same number in another property.
        const int32_t t = static_cast<int32_t>(tag);
        std::vector<uint8_t> pattern(reinterpret_cast<const uint8_t*>(&t), reinterpret_cast<const uint8_t*>(&t) + 4);
        pattern.insert(pattern.end(), static_cast<const uint8_t*>(oldValue),
                       static_cast<const uint8_t*>(oldValue) + size);
        // The old value also picks the placeable. Extent (2, 1), corner (3, 2) and the broken
        // state belong to the table and not to the chair, so the first match is the table's.
        auto at = std::search(record.begin(), record.end(), pattern.begin(), pattern.end());
        if (at == record.end())
            return false;
        // Skips the four tag bytes and overwrites exactly as many bytes as the old value had, so
        // the record keeps its length and everything behind it stays in place.
        std::memcpy(&*(at + 4), newValue, size);
        return true;
    }

    // A grid of 12 x 12 cells with a broken 2 x 1 table (37.5 hit points) in slot 0 and
    // a chair in slot 1.
    BlockGridObject* MakeFurnishedGrid()
    {
        BlockGridObject* grid = MakeBodyGrid(12, 12, false);
        // Failures are passed on as null because the fatal gtest assertions work only in functions
        // returning void. The tests assert on the result.
        if (!grid)
            return nullptr;
        // Slots are given out in order of placement, so the table must come first. It covers the
        // cells (3, 2) and (4, 2), clear of the chair at (7, 2).
        PlaceableObject* table = MakePlaced(*grid, WriteObject("Table.lua", "33", 2, 1, true), IntVector2(3, 2));
        PlaceableObject* chair = MakePlaced(*grid, WriteObject("Chair.lua", "3", 1, 1, true), IntVector2(7, 2));
        if (!table || !chair)
            return nullptr;
        // Made from no item of the catalogue: the load keeps the object file's record.
        table->SetHasItemSetup(false);
        chair->SetHasItemSetup(false);
        table->SetHealthState(PlaceableObject::Broken);
        // Differs from the 50 broken hit points MakePlaced gives by default, so a test can tell a
        // saved value from one that was filled in.
        table->SetHitPoints(37.5f);
        // The two flags go to different placeables, so the load has to bring each back to its own
        // slot.
        table->SetPartOfRuin(true);
        chair->SetOwnedByPlayer(true);
        return grid;
    }
};
} // namespace

// Fixes the save format byte by byte. The values are chosen so that a change of width, byte order
// or sign shows up, and the same bytes are then read into a second object.
TEST_F(PlaceableStateTest, TheTenPropertiesHaveTheirExactBytes)
{
    PlaceableObject* table = Make(WriteObject("Table.lua", "33", 2, 1, true));
    ASSERT_NE(nullptr, table);
    // The table is put on no grid, so the test owns it and deletes it at the end of the scope.
    std::unique_ptr<GameObject> owner(table);
    table->SetNormal(Vector2(-1.0f, 0.0f));
    table->SetHealthState(PlaceableObject::Broken);
    table->SetHitPoints(37.5f);
    table->SetOffsetFromGrid(Vector3(3.5f, 2.5f, 0.0f));
    table->SetCoordExtent(IntVector2(1, 2));
    // 258 is 0x0102 and is written as 02 01, which shows both the two-byte width and the low byte
    // coming first.
    table->SetBlockgridIndex(258);
    table->SetPartOfRuin(true);
    table->SetOwnedByPlayer(false);
    // The -1 becomes four FF bytes, so the coordinates are saved as signed 32-bit numbers.
    table->SetBottomLeftCoords(IntVector2(3, -1));
    table->SetLootSpawned(true);

    MemoryOutputArchive archive(64);
    for (SerialProperty property : PlaceableProperties)
        table->SerializeProperty(SaveKind_FullSave, archive, property);
    const std::vector<uint8_t> expected = {
        0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x00, 0x00,                         // UpDir (-1, 0)
        0x00, 0x00, 0x16, 0x42,                                                 // Hitpoints 37.5
        0x00, 0x00, 0x60, 0x40, 0x00, 0x00, 0x20, 0x40, 0x00, 0x00, 0x00, 0x00, // OffsetFromGrid
        0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,                         // CoordExtent (1, 2)
        0x02, 0x01,                                                             // BlockgridIndex 258
        0x01,                                                                   // PlaceableMisc
        0x00,                                                                   // OwnedByPlayer
        0x01, 0x00, 0x00, 0x00,                                                 // HealthState 1
        0x03, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,                         // BottomLeftCoordsInGrid
        0x01,                                                                   // Basic: loot spawned
    };
    EXPECT_EQ(expected, BytesOf(archive));

    // Read back into a fresh object; a flag byte of 2 reads as true.
    std::vector<uint8_t> bytes = expected;
    // The sizes before it add up to 8 + 4 + 12 + 8 + 2 = 34, so this is the PlaceableMisc byte,
    // which IsPartOfRuin reports below.
    bytes[34] = 2;
    PlaceableObject* copy = Make(WriteObject("Table.lua", "33", 2, 1, true));
    ASSERT_NE(nullptr, copy);
    std::unique_ptr<GameObject> copyOwner(copy);
    MemoryInputArchive in(bytes.data(), static_cast<int32_t>(bytes.size()));
    for (SerialProperty property : PlaceableProperties)
        copy->UnserializeProperty(in, property);
    EXPECT_FLOAT_EQ(-1.0f, copy->GetNormal().x);
    EXPECT_FLOAT_EQ(37.5f, copy->GetHitPoints());
    EXPECT_FLOAT_EQ(3.5f, copy->GetOffsetFromGrid().x);
    EXPECT_EQ(IntVector2(1, 2), copy->GetCoordExtent());
    EXPECT_EQ(258, copy->GetBlockgridIndex());
    EXPECT_TRUE(copy->IsPartOfRuin());
    EXPECT_EQ(PlaceableObject::Broken, copy->GetHealthState());
    EXPECT_EQ(IntVector2(3, -1), copy->GetBottomLeftCoords());
    // This flag is the last byte. It reads correctly only if the properties before it consumed
    // exactly their own sizes.
    EXPECT_TRUE(copy->IsLootSpawned());

    // A placeable off a grid is not saved.
    EXPECT_FALSE(table->ShouldSerialize(true));
    // Both objects are shut down by hand before their owners delete them at the end of the scope.
    table->Uninitialize();
    copy->Uninitialize();
}

TEST_F(PlaceableStateTest, AGridsPlaceablesComeBackInTheirSlotsAndStates)
{
    BlockGridObject* grid = MakeFurnishedGrid();
    ASSERT_NE(nullptr, grid);
    PlaceableObject* table = grid->GetPlaceableSlots().Get(0);
    EXPECT_TRUE(table->ShouldSerialize(true));
    const std::vector<uint8_t> saved = RecordOf(*grid);
    // Drops what building the first grid may have logged, so the empty log checked below speaks
    // for the copy and its load alone.
    ClearErrorLog();

    // The copy gets the original's id along with its size, so that the two grids can be compared
    // record against record.
    BlockGridObject* copy = MakeBodyGrid(12, 12, false, grid->GetId());
    ASSERT_NE(nullptr, copy);
    LoadRecord(*copy, saved);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    ASSERT_EQ(2u, copy->GetPlaceableSlots().GetSlots().size());
    PlaceableObject* loaded = copy->GetPlaceableSlots().Get(0);
    ASSERT_NE(nullptr, loaded);
    // Broken, with the full broken hit points rather than the saved 37.5.
    EXPECT_EQ(PlaceableObject::Broken, loaded->GetHealthState());
    EXPECT_FLOAT_EQ(loaded->GetBrokenHitPoints(), loaded->GetHitPoints());
    // The literal number guards the comparison above, which would also hold if both values were
    // wrong. 200 is neither the saved 37.5 nor the 50 the original table was given.
    EXPECT_FLOAT_EQ(200.0f, loaded->GetHitPoints());
    EXPECT_EQ(loaded->GetActiveBrokenSprites(), loaded->GetCurrentSprites());
    EXPECT_TRUE(loaded->IsPartOfRuin());
    EXPECT_EQ(copy, loaded->GetGrid());
    // The table's corner is (3, 2). Asking for its second cell shows that the whole 2 x 1
    // footprint was registered, not just the corner.
    EXPECT_EQ(loaded, copy->GetPlaceableSlots().GetAt(IntVector2(4, 2)));
    EXPECT_EQ(copy->GetId(), loaded->GetPickingRecord().objectId);
    // It sits at the grid's position plus its offset.
    EXPECT_FLOAT_EQ(copy->GetPosition().x + table->GetOffsetFromGrid().x, loaded->GetPosition().x);
    PlaceableObject* chair = copy->GetPlaceableSlots().Get(1);
    ASSERT_NE(nullptr, chair);
    EXPECT_EQ(PlaceableObject::Intact, chair->GetHealthState());
    EXPECT_TRUE(chair->IsOwnedByPlayer());
    // Saved again, the same bytes but for the hit points the load filled.
    loaded->SetHitPoints(37.5f);
    // Compares the whole record, so a property lost or altered by the load fails here even if no
    // check above names it.
    EXPECT_EQ(saved, RecordOf(*copy));
}

// Damages one value of the table's record per case. A bad footprint must fail the whole grid,
// while a bad health state costs only that state.
TEST_F(PlaceableStateTest, CorruptFootprintsAndStatesAreRefused)
{
    BlockGridObject* grid = MakeFurnishedGrid();
    ASSERT_NE(nullptr, grid);
    const std::vector<uint8_t> saved = RecordOf(*grid);

    // 0x7FFFFFF0 is 2147483632, just 15 below the largest 32-bit integer. The message must print
    // it unchanged.
    const IntVector2 extent(2, 1), hugeExtent(0x7FFFFFF0, 1), wrongExtent(1, 2);
    // Column 11 is still inside a grid 12 cells wide, but with the extent (2, 1) the far corner
    // becomes (11 + 2, 2 + 1) = (13, 3), past the edge.
    const IntVector2 corner(3, 2), outside(11, 2), negative(-4, 2);
    const int32_t broken = 1, badState = 7;
    struct Case
    {
        const char* what;
        SerialProperty tag;
        // The values are coordinates or plain integers, so the table holds untyped pointers to the
        // locals above and the size tells Patch how many bytes to compare and replace.
        const void* oldValue;
        const void* newValue;
        size_t size;
        const char* message;
        // True when the placeable survives the damage, false when the grid's load fails as a
        // whole.
        bool kept;
    };
    const Case cases[] = {
        {"an extent near 2^31", SerialProperty::CoordExtent, &extent, &hugeExtent, 8,
         "Placeable Thing has an invalid extent: (2147483632, 1)", false},
        {"an extent of another mounting", SerialProperty::CoordExtent, &extent, &wrongExtent, 8,
         "Placeable Thing has an invalid extent: (1, 2)", false},
        {"a corner off the grid", SerialProperty::BottomLeftCoordsInGrid, &corner, &negative, 8,
         "Placable bottom left coords are invalid: (-4, 2)", false},
        {"a footprint reaching past the grid", SerialProperty::BottomLeftCoordsInGrid, &corner, &outside, 8,
         "Placable top right coords are invalid: (13, 3)", false},
        {"a health state out of range", SerialProperty::HealthState, &broken, &badState, 4, "Invalid health state: 7",
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts from the undamaged bytes, so the damage of one case does not reach the
        // next.
        std::vector<uint8_t> record = saved;
        // Without this check a pattern that was not found would leave the record intact and the
        // case would test nothing.
        ASSERT_TRUE(Patch(record, c.tag, c.oldValue, c.newValue, c.size));
        ClearErrorLog();
        BlockGridObject* copy = MakeBodyGrid(12, 12, false, grid->GetId());
        ASSERT_NE(nullptr, copy);
        LoadRecord(*copy, record);
        EXPECT_EQ(1, ErrorLogCount(c.message)) << ReadErrorLog();
        PlaceableObject* table = copy->GetPlaceableSlots().Get(0);
        if (c.kept)
        {
            // Loaded intact, reported once.
            ASSERT_NE(nullptr, table);
            EXPECT_EQ(PlaceableObject::Intact, table->GetHealthState());
            EXPECT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();
        }
        else
        {
            // A damaged footprint refuses the grid's record whole: nothing of it is kept.
            EXPECT_EQ(nullptr, table);
            EXPECT_TRUE(copy->GetGridArchive().HasLoadFailed());
            // The chair's own data was undamaged, yet it must be missing too.
            EXPECT_EQ(nullptr, copy->GetPlaceableSlots().Get(1));
            continue;
        }
        // The other placeable is untouched.
        ASSERT_NE(nullptr, copy->GetPlaceableSlots().Get(1));
        EXPECT_EQ(copy, copy->GetPlaceableSlots().Get(1)->GetGrid());
    }
}

// Slot 3 is taken by one placeable and then claimed by another, first by adding and then by
// restoring. Neither attempt may change the grid.
TEST_F(PlaceableStateTest, ATakenSlotIsRefused)
{
    BlockGridObject* grid = MakeBareGrid(8, 8, false);
    PlaceableObject* first = Make(WriteObject("First.lua", "1", 1, 1, false));
    PlaceableObject* second = Make(WriteObject("Second.lua", "1", 1, 1, false));
    ASSERT_TRUE(first && second);
    // Only the second placeable needs an owner here, since the first is handed to the grid on the
    // next line and the second is turned away.
    std::unique_ptr<GameObject> secondOwner(second);
    ASSERT_EQ(3, grid->AddPlaceable(first, 3));
    // Taken after the first placeable is in, so an unchanged sum later shows that the refused one
    // added no mass.
    const float mass = grid->GetMassSum();
    EXPECT_EQ(BlockGridObject::NoPlaceableSlot, grid->AddPlaceable(second, 3));
    EXPECT_EQ(1, ErrorLogCount("Placeable slot 3 of block grid is taken")) << ReadErrorLog();
    EXPECT_EQ(first, grid->GetPlaceableSlots().Get(3));
    EXPECT_FLOAT_EQ(mass, grid->GetMassSum());
    // Registering the same placeable in its own slot again is accepted.
    EXPECT_EQ(3, grid->AddPlaceable(first, 3));

    // A restore into the taken slot is answered with a refusal.
    second->SetBlockgridIndex(3);
    // A 1 x 1 extent at (5, 5) fits the 8 x 8 grid, which leaves the taken slot as the reason for
    // the refusal.
    second->SetCoordExtent(IntVector2(1, 1));
    second->SetBottomLeftCoords(IntVector2(5, 5));
    EXPECT_FALSE(second->RestoreOnGrid(grid));
    EXPECT_EQ(nullptr, second->GetGrid());
    EXPECT_EQ(first, grid->GetPlaceableSlots().Get(3));
    second->Uninitialize();
}
