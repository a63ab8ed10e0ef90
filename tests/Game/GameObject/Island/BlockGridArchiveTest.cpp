// Block grids in archives: the exact bytes of a small grid's properties, a large grid
// saved, compressed, loaded and saved again to the same bytes, free placeable slots,
// the rebuild after loading, and truncated or mismatched records refused with a message.

#include "GridTestSupport.h"

#include "Box2D/b2RasterShape.h"
#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Compression/CompressionUtilities.h"
#include "Core/Math/Random.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/RoomOccluder.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/UnSerializeGameObject.h"

#include "box2d/b2_body.h"

#include <cstring>
#include <algorithm>
#include <functional>

namespace
{
// Writing and reading both walk this one list. The properties follow each other in the stream with
// no tag between them, so a different order on either side would read one property's bytes as
// another's.
const SerialProperty GridProperties[] = {SerialProperty::AreaInfo, SerialProperty::Blocks, SerialProperty::GasGrid,
                                         SerialProperty::Placeables, SerialProperty::RoomOccluders};

// Copies the bytes out, so the result outlives the archive, which is often a local of the caller.
// The cast lets callers pass a const archive; nothing is written through it.
std::vector<uint8_t> BytesOf(const MemoryOutputArchive& archive)
{
    MemoryOutputArchive& out = const_cast<MemoryOutputArchive&>(archive);
    return std::vector<uint8_t>(out.GetBuffer(), out.GetBuffer() + out.Size());
}

class BlockGridArchiveTest : public GridWorldTest
{
protected:
    // The grid's own properties, in their registered order.
    static std::vector<uint8_t> GridPropertyBytes(BlockGridObject& grid)
    {
        // The 64 is no limit on the record: the small grid's area path alone takes 4 + 31 x 2 = 66
        // bytes.
        MemoryOutputArchive archive(64);
        for (SerialProperty property : GridProperties)
            grid.SerializeProperty(SaveKind_FullSave, archive, property);
        return BytesOf(archive);
    }

    // Reads straight through without looking for failure between properties. Callers ask the
    // grid's archive and the error log afterwards, which is how the tests with damaged bytes see
    // what a refused property does to the rest.
    static void ReadGridProperties(BlockGridObject& grid, const std::vector<uint8_t>& bytes)
    {
        MemoryInputArchive archive(bytes.data(), static_cast<int32_t>(bytes.size()));
        for (SerialProperty property : GridProperties)
            grid.UnserializeProperty(archive, property);
    }

    // The whole object record of the grid.
    static std::vector<uint8_t> RecordOf(BlockGridObject& grid)
    {
        MemoryOutputArchive archive(1024);
        grid.Serialize(archive, SaveKind_FullSave);
        return BytesOf(archive);
    }

    // Reads a record written by RecordOf into grid (which has the writer's id), then the
    // load's final step.
    static void LoadRecord(BlockGridObject& grid, const std::vector<uint8_t>& bytes)
    {
        MemoryInputArchive archive(bytes.data(), static_cast<int32_t>(bytes.size()));
        // A record starts with a 32-bit zero, then the object header, then the properties. With
        // another first value nothing is loaded and nothing is reported here, so a test notices
        // only through its own checks on the grid.
        if (archive.ReadInt32() != 0)
            return;
        SerializedObjectHeader header;
        ReadSerializedObjectHeader(archive, header);
        grid.SetSerializeId(header.serializeId);
        grid.Unserialize(archive);
        // Has to come after the properties: the raster shape and the mass are built from the
        // loaded cells in this step, as LoadingRebuildsTheRasterAndTheMassAfterwards shows.
        grid.PostLoad();
    }

    // Creates the object at the origin and lets PlaceOnGrid attach it to the cell. A failed
    // creation is reported with EXPECT, since ASSERT cannot be used in a function that returns a
    // value; the result is then null and the caller has to allow for it.
    PlaceableObject* Place(BlockGridObject& grid, const std::string& file, const IntVector2& at)
    {
        const Vector3 origin;
        PlaceableObject* placeable =
            dynamic_cast<PlaceableObject*>(gameWorld->CreateObject(NarrowToWide(file), &origin, 0.0f));
        EXPECT_NE(nullptr, placeable);
        if (placeable)
            placeable->PlaceOnGrid(at, Vector2(0.0f, 1.0f), &grid, 0.25f, false);
        return placeable;
    }
};

// Pins the format in both directions: the grid built by hand must write the golden bytes, and an
// empty grid that reads them must write them again. A change of the format shows up here even when
// writer and reader still agree with each other.
TEST_F(BlockGridArchiveTest, TheGridPropertiesOfASmallGridHaveTheirExactBytes)
{
    // The names are files of the data a save may name: its area file and a material.
    const std::string blocksFile = "../Data/Areas/Towns/Harbour.lua";
    const std::string material = "../Data/Materials/Color.lua";
    // Builds the stored form of a string: its length in characters as a 32-bit little-endian
    // number, then two bytes for each character. Only the lowest length byte and the low half of
    // each character are filled, so it serves ASCII texts of up to 255 characters.
    auto wide = [](const std::string& text) {
        std::vector<uint8_t> bytes = {static_cast<uint8_t>(text.size()), 0x00, 0x00, 0x00};
        for (char c : text)
        {
            bytes.push_back(static_cast<uint8_t>(c));
            bytes.push_back(0x00);
        }
        return bytes;
    };
    // clang-format off
    std::vector<uint8_t> golden = wide(blocksFile);
    const std::vector<uint8_t> afterBlocksFile = {
        // AreaInfo: the file above, protected.
        0x01,
        // Blocks: 2 x 1, centre (0, 0, 0), 2 cells, then 2 placeable indices.
        0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x02, 0x00, 0x00, 0x00,
        0x97, 0xC0, 0x03, 0x02,   // dirt over empty, 30 hit points, revealed
        0x81, 0x00, 0x00, 0x80,   // empty over empty with the room mark
        0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00,
        // GasGrid: none.
        0x00,
        // Placeables: one free slot.
        0x01, 0x00, 0x00, 0x00, 0x00,
        // RoomOccluders: one, the material above,
        0x01, 0x00, 0x00, 0x00,
    };
    // Kept apart from the bytes above because the material's string lies between the occluder
    // count and the occluder's own fields.
    const std::vector<uint8_t> afterMaterial = {
        // hidden, (0, 0, 0) to (2, 1, 0).
        0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00,
    };
    // clang-format on
    golden.insert(golden.end(), afterBlocksFile.begin(), afterBlocksFile.end());
    const std::vector<uint8_t> materialBytes = wide(material);
    golden.insert(golden.end(), materialBytes.begin(), materialBytes.end());
    golden.insert(golden.end(), afterMaterial.begin(), afterMaterial.end());
    BlockGridObject* grid = MakeBareGrid(2, 1, true);
    grid->SetBlocksFilePath(NarrowToWide(blocksFile));
    grid->SetProtected(true);
    // The grid is the occluder's owner argument and also the one whose list it is added to; the
    // box covers the whole 2 x 1 grid.
    RoomOccluder* occluder =
        ENGINE_NEW RoomOccluder(grid, AABB(Vector3(0, 0, 0), Vector3(2, 1, 0)), NarrowToWide(material));
    ASSERT_NE(nullptr, occluder);
    grid->GetOccluders().Add(occluder);
    // The constructor takes the background first and the foreground second.
    BlockInstance dirt(BackgroundEmptyType, DirtType);
    dirt.SetHitPoints(30);
    dirt.SetRevealed(true);
    grid->WriteCellDirectly(IntVector2(0, 0), dirt);
    // The cell's index and the slot list are separate parts of the record. Cell (1, 0) names slot
    // 0 and that slot holds null, so the index is written as 0 while the slot is written as free.
    // Cell (0, 0) keeps -1, for no placeable.
    grid->GetPlaceableSlots().SetIndex(IntVector2(1, 0), 0);
    grid->GetPlaceableSlots().GetSlots().push_back(nullptr);
    EXPECT_EQ(golden, GridPropertyBytes(*grid));

    // Starts at 0 x 0 and resizable, so that the size can only come from the record.
    BlockGridObject* copy = MakeBareGrid(0, 0, true);
    ReadGridProperties(*copy, golden);
    EXPECT_FALSE(copy->GetGridArchive().HasLoadFailed());
    EXPECT_EQ(NarrowToWide(blocksFile), copy->GetBlocksFilePath());
    EXPECT_TRUE(copy->IsProtected());
    EXPECT_EQ(2, copy->GetWidth());
    EXPECT_EQ(dirt, copy->GetBlockInstance(IntVector2(0, 0)));
    ASSERT_EQ(1u, copy->GetPlaceableSlots().GetSlots().size());
    ASSERT_EQ(1u, copy->GetOccluders().GetAll().size());
    EXPECT_FALSE(copy->GetOccluders().GetAll()[0]->IsRevealed());
    // Writing the copy again also covers the fields that have no check of their own above, such as
    // the centre, the room mark and the placeable indices.
    EXPECT_EQ(golden, GridPropertyBytes(*copy));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // Without occluders only the count is written.
    copy->GetOccluders().Clear();
    // The material is written only along with occluders, so an empty list comes to the four bytes
    // of its count.
    MemoryOutputArchive none(16);
    copy->SerializeProperty(SaveKind_FullSave, none, SerialProperty::RoomOccluders);
    EXPECT_EQ(std::vector<uint8_t>({0, 0, 0, 0}), BytesOf(none));
}

TEST_F(BlockGridArchiveTest, ALargeGridSurvivesACompressedSaveAndLoadByteForByte)
{
    const std::string table = WritePlaceableFile("Table.lua", 2, 1, 3.0f);
    BlockGridObject* grid = MakeBodyGrid(256, 192, true);
    ASSERT_NE(nullptr, grid);
    grid->SetBlocksFilePath(L"../Data/Areas/StartIsland.lua");
    // The fixed seed gives the same cells on each run of a build. No expected value is taken from
    // the drawn numbers: the grid is only compared with its own copy.
    RandomSeed(7);
    const uint8_t foregrounds[] = {DirtType, SandType, StoneBrickType, IslandRock1Type, ForegroundEmptyType};
    const uint8_t backgrounds[] = {BackgroundEmptyType, BackgroundIronBlockType, BackgroundRuinBlockAType};
    // Rows from 160 up are left without random blocks, to make room for the tables below.
    for (int y = 0; y < 160; ++y)
    {
        for (int x = 0; x < 256; ++x)
        {
            BlockInstance cell(backgrounds[RandomNext() % 3], foregrounds[RandomNext() % 5]);
            cell.SetRevealed(RandomNext() % 2 == 0);
            cell.SetIsland(cell.GetForegroundType() >= 64);
            grid->SetBlockInstance(IntVector2(x, y), cell, false);
        }
    }
    // Two rows of twenty tables, each two cells wide and ten cells from the next, so none overlap.
    // For i = 27 the cell is x = 4 + 7 x 10 = 74, y = 170 + 5 = 175.
    for (int i = 0; i < 40; ++i)
        Place(*grid, table, IntVector2(4 + (i % 20) * 10, 170 + (i / 20) * 5));
    // A free slot in the middle of the list.
    grid->GetPlaceableSlots().Get(7)->Break(3);
    ASSERT_EQ(nullptr, grid->GetPlaceableSlots().Get(7));
    // Three separate rooms, at x 10 to 20, 40 to 50 and 70 to 80. Only the middle one is revealed
    // below, so the record holds both states and a mix-up of their order would show.
    for (int i = 0; i < 3; ++i)
    {
        RoomOccluder* room = ENGINE_NEW RoomOccluder(
            grid, AABB(grid->GetCellCentre(IntVector2(10 + 30 * i, 20)), grid->GetCellCentre(IntVector2(20 + 30 * i, 30))),
            L"");
        ASSERT_NE(nullptr, room);
        grid->GetOccluders().Add(room);
    }
    grid->GetOccluders().GetAll()[1]->RevealFromSave();
    grid->CreateGasGrid(0.5f, GasType_Poison, 0.25f, 0.75f, 0.1f);
    grid->GetGas().SetEnabled(true);
    ASSERT_NE(nullptr, grid->GetGas().GetGrid());
    // Done once after the last edit, before the record is taken and before the mass sum is
    // compared with that of the copy.
    grid->RebuildDerivedState();

    const std::vector<uint8_t> saved = RecordOf(*grid);
    // Each cell takes at least 8 bytes, 4 for the block and 4 for its placeable index, which makes
    // 393216 bytes for the cells alone.
    ASSERT_GT(saved.size(), 256u * 192u * 8u);
    const std::wstring path = WidePath("grid.sav");
    ASSERT_TRUE(CompressBufferToFile(path.c_str(), saved.data(), static_cast<int32_t>(saved.size())));
    MemoryOutputArchive inflated(1024);
    ASSERT_TRUE(DecompressFileToArchive(path.c_str(), inflated));
    // Checked before anything is loaded, so that a difference found further down comes from
    // loading and not from the compression.
    ASSERT_EQ(saved, BytesOf(inflated));

    // The copy stands in for the grid the archive names.
    BlockGridObject* copy = MakeBodyGrid(1, 1, true, grid->GetId());
    ASSERT_NE(nullptr, copy);
    LoadRecord(*copy, BytesOf(inflated));
    EXPECT_FALSE(copy->GetGridArchive().HasLoadFailed());
    // The whole record is compared, header included, which is why the copy was made with the
    // writer's id.
    EXPECT_EQ(saved, RecordOf(*copy));

    ASSERT_EQ(grid->GetPlaceableSlots().GetSlots().size(), copy->GetPlaceableSlots().GetSlots().size());
    EXPECT_EQ(nullptr, copy->GetPlaceableSlots().Get(7)) << "a free slot stays free";
    // The link has to hold both ways: the list names the placeable and the placeable carries the
    // number of its slot.
    for (size_t slot = 0; slot < copy->GetPlaceableSlots().GetSlots().size(); ++slot)
    {
        if (PlaceableObject* placeable = copy->GetPlaceableSlots().Get(static_cast<int32_t>(slot)))
        {
            EXPECT_EQ(static_cast<int16_t>(slot), placeable->GetBlockgridIndex());
        }
    }
    EXPECT_FLOAT_EQ(grid->GetMassSum(), copy->GetMassSum());
    ASSERT_NE(nullptr, copy->GetGas().GetGrid());
    EXPECT_TRUE(copy->GetGas().IsEnabled());
    EXPECT_EQ(GasType_Poison, copy->GetGas().GetGrid()->GetGasType());
    EXPECT_FLOAT_EQ(0.25f, copy->GetGas().GetGrid()->GetLevel());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// A whole grid record whose gas lattice names a size whose cells overflow any product: the
// load is refused and ends at the end of the archive (it used to skip backwards and read the
// same properties for ever).
TEST_F(BlockGridArchiveTest, ADamagedGasLatticeSizeEndsTheLoad)
{
    BlockGridObject* grid = MakeBodyGrid(6, 4, true);
    ASSERT_NE(nullptr, grid);
    grid->CreateGasGrid(0.5f, GasType_Poison, 0.25f, 0.75f, 0.1f);
    ASSERT_NE(nullptr, grid->GetGas().GetGrid());
    std::vector<uint8_t> record = RecordOf(*grid);
    // The gas lattice is saved by itself only to find where its bytes start in the whole record,
    // so the test needs no offsets for the header or for the properties in front of it.
    MemoryOutputArchive gasOut(64);
    grid->GetGas().GetGrid()->Save(gasOut);
    const std::vector<uint8_t> gas = BytesOf(gasOut);
    const auto at = std::search(record.begin(), record.end(), gas.begin(), gas.end());
    ASSERT_NE(record.end(), at);
    // The width and the height lie 20 bytes into what the lattice's Save writes. If something is
    // added in front of them this offset has to move too, or the test damages another field.
    const size_t dims = static_cast<size_t>(at - record.begin()) + 20;
    const int32_t huge = 0x7FFFFFFF;
    std::memcpy(&record[dims], &huge, 4);
    std::memcpy(&record[dims + 4], &huge, 4);

    BlockGridObject* copy = MakeBodyGrid(1, 1, true, grid->GetId());
    ASSERT_NE(nullptr, copy);
    LoadRecord(*copy, record);
    EXPECT_TRUE(copy->GetGridArchive().HasLoadFailed());
    // Exactly one message: after the refusal the load must not come back to the same lattice and
    // report it again.
    EXPECT_EQ(1, ErrorLogCountStartingWith("Gas grid of 2147483647 x 2147483647 cells does not fit its block grid"));
}

TEST_F(BlockGridArchiveTest, LoadingRebuildsTheRasterAndTheMassAfterwards)
{
    const std::string table = WritePlaceableFile("Table.lua", 1, 1, 5.0f);
    BlockGridObject* grid = MakeBodyGrid(6, 4, true);
    for (int x = 0; x < 6; ++x)
        grid->SetBlockType(IntVector2(x, 0), StoneBrickType, BackgroundEmptyType, true, false, false);
    Place(*grid, table, IntVector2(2, 1));
    const std::vector<uint8_t> saved = RecordOf(*grid);

    BlockGridObject* copy = MakeBodyGrid(1, 1, true, grid->GetId());
    // The steps of LoadRecord written out, so that the grid can be looked at between Unserialize
    // and PostLoad.
    MemoryInputArchive archive(saved.data(), static_cast<int32_t>(saved.size()));
    ASSERT_EQ(0, archive.ReadInt32());
    SerializedObjectHeader header;
    ReadSerializedObjectHeader(archive, header);
    copy->Unserialize(archive);
    // Only the cells are in: the body does not know them yet.
    EXPECT_EQ(0, copy->GetGridBody().FindRasterShape(true)->GetCell(0, 0));
    copy->PostLoad();
    EXPECT_EQ(RasterCellSolid, copy->GetGridBody().FindRasterShape(true)->GetCell(0, 0));
    EXPECT_FLOAT_EQ(grid->GetMassSum(), copy->GetMassSum());
    Box2DController* controller = dynamic_cast<Box2DController*>(copy->GetController());
    ASSERT_NE(nullptr, controller);
    // The sum kept by the grid is not enough, as the physics body has its own mass; both have to
    // match the source grid.
    EXPECT_FLOAT_EQ(grid->GetMassSum(), controller->GetBody()->GetMass());
    ASSERT_NE(nullptr, copy->GetPlaceableSlots().Get(0));
    EXPECT_EQ(copy, copy->GetPlaceableSlots().Get(0)->GetGrid());
    EXPECT_EQ(copy->GetPlaceableSlots().Get(0), copy->GetPlaceableSlots().GetAt(IntVector2(2, 1)));
}

TEST_F(BlockGridArchiveTest, CorruptRecordsAreRefusedWithAMessage)
{
    const std::string table = WritePlaceableFile("Table.lua", 1, 1);
    BlockGridObject* grid = MakeBareGrid(3, 2, true);
    grid->SetObjectFile(L"../Data/Objects/BlockGrid.lua");
    grid->WriteCellDirectly(IntVector2(1, 1), BlockInstance(BackgroundEmptyType, DirtType));
    Place(*grid, table, IntVector2(0, 0));
    RoomOccluder* room = ENGINE_NEW RoomOccluder(grid, AABB(Vector3(-1.5f, -1, 0), Vector3(0, 0, 0)), L"");
    grid->GetOccluders().Add(room);
    const std::vector<uint8_t> whole = GridPropertyBytes(*grid);

    // Every cut of the record: no crash, and a cut inside the cells is refused.
    // AreaInfo (an empty path and the flag) takes 5 bytes.
    const size_t blocks = 5;
    // The property's fixed part is 24 bytes: width and height (8), centre (12) and cell count (4).
    // Six cells of 8 bytes follow, so the cells end at 5 + 24 + 48 = 77.
    const size_t cellsEnd = blocks + 24 + 6 * 8;
    // The cut is always shorter than the whole record, so every copy has to fail and log
    // something. From byte 77 on the cells are complete and the failure lies in a later property,
    // so the cell count is no longer checked.
    for (size_t cut = 0; cut < whole.size(); ++cut)
    {
        ClearErrorLog();
        std::vector<uint8_t> bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        BlockGridObject* copy = MakeBareGrid(0, 0, true);
        ReadGridProperties(*copy, bytes);
        EXPECT_TRUE(copy->GetGridArchive().HasLoadFailed()) << cut;
        EXPECT_FALSE(ErrorLogMessages().empty()) << cut;
        if (cut < cellsEnd)
        {
            EXPECT_EQ(0, copy->GetBlockCellCount()) << cut;
        }
        // Each cut makes a grid, so it is destroyed at once instead of piling up until the end of
        // the test. Its pointer is the last in grids and has to leave that list as well, or the
        // list would keep a deleted grid; no other grid may be made in between.
        copy->Uninitialize();
        delete copy;
        grids.pop_back();
    }

    struct Case
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> corrupt;
        bool resizable;
        const char* message;
    };
    // Copied bytewise because the fields are not aligned: the property starts at byte 5.
    const auto put32 = [](std::vector<uint8_t>& bytes, size_t at, int32_t value) {
        std::memcpy(&bytes[at], &value, 4);
    };
    // Offsets count from the property's start: width at 0, height at 4, count at 20, cells from
    // 24, indices from 24 + 6 x 4. Adding 8 there reaches the index of the third cell. With no
    // rows the count of 0 agrees with width x height, so only a check of the dimensions themselves
    // can refuse that huge width.
    const Case cases[] = {
        {"other dimensions on a fixed-size grid", [](std::vector<uint8_t>&) {}, false,
         "Block grid record of 3 x 2 cells does not match the grid's fixed 4 x 4"},
        {"a count other than width x height", [&](std::vector<uint8_t>& b) { put32(b, blocks + 20, 5); }, true,
         "Serialized block count does not match the dimensions: 5 vs 3 x 2"},
        {"a huge grid", [&](std::vector<uint8_t>& b) { put32(b, blocks, 1 << 20); put32(b, blocks + 4, 1 << 20); },
         true, "Block grid record has invalid dimensions: 1048576 x 1048576"},
        {"no rows but a huge width",
         [&](std::vector<uint8_t>& b) { put32(b, blocks, 553648384); put32(b, blocks + 4, 0); put32(b, blocks + 20, 0); },
         true, "Block grid record has invalid dimensions: 553648384 x 0"},
        {"an index past the slots", [&](std::vector<uint8_t>& b) { put32(b, blocks + 24 + 6 * 4 + 8, 40000); }, true,
         "Invalid placeable index: 40000"},
        {"an unknown block type", [&](std::vector<uint8_t>& b) { b[blocks + 24 + 4] = 17; }, true,
         "1 saved cells held unknown block types and were emptied"},
    };
    for (const Case& c : cases)
    {
        ClearErrorLog();
        std::vector<uint8_t> bytes = whole;
        c.corrupt(bytes);
        // Only the first case uses the fixed 4 x 4 grid. Its record is left whole, and the
        // mismatch comes from the grid that reads it.
        BlockGridObject* copy = MakeBareGrid(c.resizable ? 0 : 4, c.resizable ? 0 : 4, c.resizable);
        ReadGridProperties(*copy, bytes);
        // Whether the load failed is not asked here, since the cases differ: the unknown block
        // type is reported as emptied cells.
        EXPECT_TRUE(ErrorLogHas(c.message)) << c.what << "\n" << ReadErrorLog();
        // Logged, never asserted on by the grid's readers.
        for (const std::string& entry : ErrorLogEntries())
            EXPECT_EQ(std::string::npos, entry.find("GameObject/Island/")) << c.what << ": " << entry;
    }
}

TEST_F(BlockGridArchiveTest, APlaceableMustCarryAnIndexInsideTheSlotList)
{
    const std::string table = WritePlaceableFile("Table.lua", 1, 1);
    BlockGridObject* grid = MakeBareGrid(4, 2, true);
    grid->SetObjectFile(L"../Data/Objects/BlockGrid.lua");
    PlaceableObject* first = Place(*grid, table, IntVector2(0, 0));
    PlaceableObject* second = Place(*grid, table, IntVector2(2, 0));
    ASSERT_TRUE(first && second);
    // The first claims a slot past the list, the second the first's slot.
    first->SetBlockgridIndex(5);
    second->SetBlockgridIndex(1);
    // The record takes each index from the placeable itself, so changing it there is enough to
    // damage the bytes while the source grid's slot list stays as it was.
    const std::vector<uint8_t> bytes = GridPropertyBytes(*grid);

    // A placeable in a slot it cannot have refuses the grid's record: a grid is not taken
    // with part of its furniture missing.
    BlockGridObject* copy = MakeBareGrid(0, 0, true);
    ReadGridProperties(*copy, bytes);
    EXPECT_TRUE(ErrorLogHas("Invalid placeable index: 5")) << ReadErrorLog();
    EXPECT_TRUE(copy->GetGridArchive().HasLoadFailed());
    // Holds for an empty list as well as for one whose slots are all null; either way no placeable
    // was kept.
    for (PlaceableObject* placeable : copy->GetPlaceableSlots().GetSlots())
        EXPECT_EQ(nullptr, placeable) << "nothing of the refused record is kept";
}

TEST_F(BlockGridArchiveTest, APlaceableTwiceInASlotOrOutsideTheGridRefusesTheRecord)
{
    const std::string table = WritePlaceableFile("Table.lua", 1, 1);
    const std::string wide = WritePlaceableFile("Wide.lua", 2, 1);
    struct Case
    {
        const char* what;
        std::function<void(PlaceableObject&, PlaceableObject&)> damage;
        const char* message;
    };
    // The wide table is a and starts at (0, 0) with an extent of 2 x 1; b sits in slot 1. In the
    // last case the corner is (3, 1) + (2, 1) = (5, 2), past the 4 columns of the grid.
    const Case cases[] = {
        {"two placeables in one slot", [](PlaceableObject&, PlaceableObject& b) { b.SetBlockgridIndex(0); },
         "Invalid placeable index: 0"},
        {"an extent the placement map does not have",
         [](PlaceableObject& a, PlaceableObject&) { a.SetCoordExtent(IntVector2(5, 1)); },
         "Placeable Thing has an invalid extent: (5, 1)"},
        {"a footprint past the grid's edge",
         [](PlaceableObject& a, PlaceableObject&) { a.SetBottomLeftCoords(IntVector2(3, 1)); },
         "Placable top right coords are invalid: (5, 2)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BlockGridObject* grid = MakeBareGrid(4, 2, true);
        grid->SetObjectFile(L"../Data/Objects/BlockGrid.lua");
        PlaceableObject* first = Place(*grid, wide, IntVector2(0, 0));
        PlaceableObject* second = Place(*grid, table, IntVector2(2, 0));
        ASSERT_TRUE(first && second);
        c.damage(*first, *second);
        const std::vector<uint8_t> bytes = GridPropertyBytes(*grid);
        // Cleared after the source grid is built and saved, so that the count below covers only
        // what reading the record logs.
        ClearErrorLog();
        BlockGridObject* copy = MakeBareGrid(0, 0, true);
        ReadGridProperties(*copy, bytes);
        EXPECT_EQ(1, ErrorLogCount(c.message)) << ReadErrorLog();
        EXPECT_TRUE(copy->GetGridArchive().HasLoadFailed());
        for (PlaceableObject* placeable : copy->GetPlaceableSlots().GetSlots())
            EXPECT_EQ(nullptr, placeable);
    }
}
} // namespace
