// Cells: the bit layout, the type names and parsers, the cell and type predicates, the
// raster byte, and hit points taken from shared block information through the lookup.

#include "TestSupport.h"

#include "Box2D/b2RasterShape.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"

#include <map>
#include <memory>
#include <string>

namespace
{
// Checks how a cell packs its two types, hit points and flags into one 32-bit word, and how block
// type numbers are classified, named and refused. Cell builds such a word by hand, without
// masking: foreground in the low seven bits, background from bit 7, anything else passed already
// shifted. The fixture owns a few hit point records and registers itself as the context of a
// static lookup hook, through which a cell constructed from types finds its hit points. Fallbacks
// often look like ordinary results, so the tests count error log messages as well as comparing
// values.
uint32_t Cell(uint32_t foreground, uint32_t background, uint32_t extra = 0)
{
    return foreground | (background << 7) | extra;
}

// Shared records of a few types, served through the cell's lookup hook.
class BlockInstanceTest : public AppDataTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the hook is registered only
        // while the base set-up is in force.
        AppDataTest::SetUp();
        Add(DirtType, false, 40);
        Add(IslandRock1Type, false, 60);
        Add(BackgroundIronBlockType, true, 25);
        Add(BackgroundGirderType, true, 10);
        BlockInstance::SetInfoLookup(&Lookup, this);
    }
    void TearDown() override
    {
        // The hook is static and holds a raw pointer to this fixture. It has to be dropped before
        // the fixture dies, or cells made by a later test would look up records in a destroyed
        // map.
        BlockInstance::ClearInfoLookup(this);
        AppDataTest::TearDown();
    }

    // Adding the same type and background flag twice replaces the earlier record, and pointers
    // handed out for it by Lookup would then dangle.
    void Add(uint8_t type, bool background, int hitPoints)
    {
        std::unique_ptr<SharedBlockInfo> info(new SharedBlockInfo(type, background));
        info->SetHitPoints(hitPoints);
        records[std::make_pair(type, background)] = std::move(info);
    }

    // Static because the hook takes a plain function and a context pointer. The context must be
    // the fixture passed to SetInfoLookup, as the cast back is unchecked. The returned record
    // stays owned by the map, and null stands for a type without a record.
    static const SharedBlockInfo* Lookup(void* context, uint8_t type, bool background)
    {
        auto& map = static_cast<BlockInstanceTest*>(context)->records;
        auto found = map.find(std::make_pair(type, background));
        return found == map.end() ? nullptr : found->second.get();
    }

    // The flag is part of the key because foreground and background types are numbered separately:
    // the same number can mean a different block in each.
    std::map<std::pair<uint8_t, bool>, std::unique_ptr<SharedBlockInfo>> records;
};

TEST_F(BlockInstanceTest, TheEmptyCellIsEmptyInEveryRespect)
{
    BlockInstance empty;
    // Type 1 is the empty type in both fields, so an empty cell is 1 + (1 << 7) = 129 and not
    // zero.
    EXPECT_EQ(129u, empty.GetValue());
    EXPECT_EQ(1, empty.GetForegroundType());
    EXPECT_EQ(1, empty.GetBackgroundType());
    EXPECT_FALSE(empty.IsOccupied());
    EXPECT_FALSE(empty.HasForeground());
    EXPECT_FALSE(empty.HasBackground());
    EXPECT_TRUE(empty.IsEmptyEmpty());
    EXPECT_EQ(0, empty.GetRasterCellFlags());
}

TEST_F(BlockInstanceTest, FieldWritesTouchOnlyTheirOwnBits)
{
    // Starting with every bit set exposes a write that clears a neighbouring field. Writing 23 may
    // change only the low seven bits, and the foreground must still read 23 after the background
    // and shade writes.
    BlockInstance cell(0xFFFFFFFFu);
    cell.SetForegroundType(DirtType);
    EXPECT_EQ((0xFFFFFFFFu & ~0x7Fu) | 23u, cell.GetValue());
    cell.SetBackgroundType(BackgroundIronBlockType);
    EXPECT_EQ(6, cell.GetBackgroundType());
    cell.SetShadeLevel(2);
    EXPECT_EQ(2, cell.GetShadeLevel());
    EXPECT_EQ(23, cell.GetForegroundType());

    // Hit points: negative stores 0, 1023 is the largest, 1024 reports and is masked.
    BlockInstance fresh;
    fresh.SetHitPoints(-5);
    EXPECT_EQ(0, fresh.GetHitPoints());
    fresh.SetHitPoints(1023);
    EXPECT_EQ(1023, fresh.GetHitPoints());
    // Hit points fill the ten bits from bit 13 to bit 22. The largest value leaves both type
    // fields at 1 and stops just below the foreground destroyed flag at bit 23.
    EXPECT_EQ(129u | (1023u << 13), fresh.GetValue());
    EXPECT_EQ(0, ErrorLogCountStartingWith("Hit points value is too large"));
    fresh.SetHitPoints(1024);
    // 1024 is binary 1 followed by ten zeros, so keeping its low ten bits gives 0, not the maximum
    // of 1023.
    EXPECT_EQ(0, fresh.GetHitPoints());
    EXPECT_EQ(1, ErrorLogCount("Hit points value is too large for a block: 1024"));
}

TEST_F(BlockInstanceTest, CellPredicatesFollowTheTypesAndDestroyedBits)
{
    const uint32_t fgDestroyed = 1u << 23, bgDestroyed = 1u << 24, island = 1u << 30;
    struct Case
    {
        const char* what;
        uint32_t value;
        bool solid, hasForeground, hasBackground, occupied, placeable, constructed;
        uint8_t raster;
    };
    // Several answers do not follow from one another. Destroyed steel still counts as a foreground
    // but is no longer solid, so occupancy and raster come from the background: iron (6) gives
    // both, a girder (2) gives neither. Spikes are not solid yet rasterize as solid, and type 7 is
    // occupied without counting as a foreground.
    const Case cases[] = {
        {"dirt", Cell(23, 1), true, true, false, true, false, true, RasterCellSolid},
        {"destroyed steel over iron", Cell(33, 6, fgDestroyed), false, true, true, true, false, true, RasterCellBackground},
        {"destroyed steel over girder", Cell(33, 2, fgDestroyed), false, true, false, false, false, true, 0},
        {"iron spikes", Cell(61, 1), false, true, false, true, false, true, RasterCellSolid},
        {"platform", Cell(54, 1), false, true, false, true, false, true, RasterCellPlatform},
        {"support", Cell(41, 1), false, true, false, true, false, true, RasterCellBackground},
        {"see-through placeable", Cell(11, 1), true, true, false, true, true, true, RasterCellSeeThroughSolid},
        {"ladder", Cell(9, 1), false, true, false, true, true, true, RasterCellFurnitureOrLadder},
        {"non-solid construction", Cell(7, 1), false, false, false, true, true, true, 0},
        {"reserved", Cell(12, 1), false, true, false, false, false, true, 0},
        {"girder only", Cell(1, 2), false, false, false, false, false, true, 0},
        {"destroyed background", Cell(1, 6, bgDestroyed), false, false, false, false, false, true, 0},
        {"ruin background", Cell(1, 13), false, false, true, true, false, false, RasterCellBackground},
        {"island rock", Cell(65, 1, island), true, true, false, true, false, false, RasterCellSolid},
    };
    for (const Case& c : cases)
    {
        BlockInstance cell(c.value);
        EXPECT_EQ(c.solid, cell.IsSolid()) << c.what;
        EXPECT_EQ(c.hasForeground, cell.HasForeground()) << c.what;
        EXPECT_EQ(c.hasBackground, cell.HasBackground()) << c.what;
        EXPECT_EQ(c.occupied, cell.IsOccupied()) << c.what;
        EXPECT_EQ(c.placeable, cell.IsPlaceableCell()) << c.what;
        EXPECT_EQ(c.constructed, cell.IsConstructed()) << c.what;
        EXPECT_EQ(c.raster, cell.GetRasterCellFlags()) << c.what;
    }

    // The two placeable ranges differ at the first reserved cell.
    EXPECT_FALSE(BlockInstance(Cell(12, 1)).IsPlaceableCell());
    // This range takes in 12 but ends before 13, although the type predicates treat 12 to 15 alike
    // as reserved.
    EXPECT_TRUE(BlockInstance(Cell(12, 1)).IsPlaceableOrReservedCell());
    EXPECT_FALSE(BlockInstance(Cell(13, 1)).IsPlaceableOrReservedCell());

    // Island and spawn cells.
    EXPECT_TRUE(BlockInstance(Cell(1, 1, island)).IsEmptyIslandCell());
    EXPECT_FALSE(BlockInstance(Cell(1, 6, island)).IsEmptyIslandCell());
    // An empty cell can be a spawn cell only without the island flag, while with the flag set the
    // foreground type decides: 70 passes and 84 does not.
    EXPECT_TRUE(BlockInstance(Cell(1, 1)).IsValidSpawnCell());
    EXPECT_FALSE(BlockInstance(Cell(1, 1, island)).IsValidSpawnCell());
    EXPECT_TRUE(BlockInstance(Cell(70, 1, island)).IsValidSpawnCell());
    EXPECT_FALSE(BlockInstance(Cell(84, 1, island)).IsValidSpawnCell());
    // A mineable foreground is intact and not a special cell.
    EXPECT_TRUE(BlockInstance(Cell(23, 1)).HasMineableForeground());
    EXPECT_FALSE(BlockInstance(Cell(23, 1, fgDestroyed)).HasMineableForeground());
    EXPECT_FALSE(BlockInstance(Cell(5, 1)).HasMineableForeground());
}

TEST_F(BlockInstanceTest, TypePredicatesOverEveryValue)
{
    // 128 values cover everything the seven-bit foreground field can hold, including numbers
    // without a name, so the predicates must give a definite answer for those too.
    for (int type = 0; type < 128; ++type)
    {
        const uint8_t t = static_cast<uint8_t>(type);
        const bool platform = t == 20 || t == 21 || (t >= 52 && t <= 57);
        // Type 50 lies between the supports but is not one, so it is expected to be solid.
        const bool support = (t >= 41 && t <= 49) || t == 51;
        const bool reserved = t >= 12 && t <= 15;
        EXPECT_EQ(platform, IsPlatformBlockType(t)) << type;
        EXPECT_EQ(support, IsSupportBlockType(t)) << type;
        EXPECT_EQ(!(t == 1 || t == 7 || t == 8 || t == 9 || reserved || support || platform || t == 61),
                  IsSolidBlockType(t))
            << type;
        // Non-empty is wider than solid: 7, 8 and 9 are non-empty but not solid. It also differs
        // from the cell's HasForeground, which is false for type 7.
        EXPECT_EQ(!(t == 1 || reserved), IsNonEmptyBlockType(t)) << type;
    }
    EXPECT_TRUE(IsRuinBlockType(85));
    EXPECT_FALSE(IsRuinBlockType(86));
    EXPECT_TRUE(IsConstructedBlockType(33));
    EXPECT_FALSE(IsConstructedBlockType(23));
    EXPECT_FALSE(IsConstructedBlockType(59));
    EXPECT_FALSE(IsConstructedBlockType(64));
}

TEST_F(BlockInstanceTest, NamesRoundTripAndUnknownNamesGiveTheEmptyType)
{
    int named = 0;
    for (int type = 0; type <= 90; ++type)
    {
        std::wstring name = BlockTypeToString(static_cast<uint8_t>(type));
        if (name.empty())
            continue;
        ++named;
        // The names are wide and the parser takes narrow text, so each character is narrowed,
        // which keeps plain ASCII names intact.
        EXPECT_EQ(type, StringToBlockType(std::string(name.begin(), name.end()).c_str())) << type;
    }
    // Of the 91 numbers from 0 to 90, four have no name. The count keeps the loop from passing by
    // skipping names that have gone missing.
    EXPECT_EQ(87, named);
    for (int type = 0; type <= 29; ++type)
    {
        std::wstring name = BackgroundBlockTypeToString(static_cast<uint8_t>(type));
        ASSERT_FALSE(name.empty()) << type;
        EXPECT_EQ(type, StringToBackgroundBlockType(std::string(name.begin(), name.end()).c_str()));
    }
    EXPECT_EQ(L"", BlockTypeToString(2));
    EXPECT_EQ(L"", BlockTypeToString(17));
    EXPECT_EQ(L"", BlockTypeToString(91));
    EXPECT_EQ(L"", BackgroundBlockTypeToString(30));
    EXPECT_EQ(L"IronSpikesType", BlockTypeToString(61));
    // A failed parse returns 1, which is also the right answer for type 1, so only the silent log
    // proves that every name was really found.
    EXPECT_EQ(0, ErrorLogCountStartingWith("Block type not found"));

    EXPECT_EQ(1, StringToBlockType("ForegroundEmptyType"));
    EXPECT_EQ(0, ErrorLogCountStartingWith("Block type not found"));
    // The end marker parses to its number like any other name, even though a cell refuses that
    // type.
    EXPECT_EQ(90, StringToBlockType("EndGeneratedTypes"));
    EXPECT_EQ(1, StringToBlockType("dirttype"));
    EXPECT_EQ(1, ErrorLogCount("Block type not found for: dirttype"));
    EXPECT_EQ(1, StringToBackgroundBlockType("BackgroundNothing"));
    EXPECT_EQ(1, ErrorLogCount("Background Block type not found for: BackgroundNothing"));
}

TEST_F(BlockInstanceTest, FreshCellsTakeHitPointsFromTheTypeHitFirst)
{
    // This constructor takes the background first, the reverse of Cell. Dirt over iron gets dirt's
    // 40 rather than iron's 25, and iron alone gets 25.
    EXPECT_EQ(40, BlockInstance(BackgroundIronBlockType, DirtType).GetHitPoints());
    EXPECT_EQ(25, BlockInstance(BackgroundIronBlockType, ForegroundEmptyType).GetHitPoints());
    // Type 7 is no foreground: the background is hit first.
    EXPECT_EQ(10, BlockInstance(BackgroundGirderType, NonSolidConstructionPlaceableType).GetHitPoints());
    // Nothing over the empty background: no record is consulted.
    EXPECT_EQ(0, BlockInstance(BackgroundEmptyType, ForegroundEmptyType).GetHitPoints());
    EXPECT_TRUE(ErrorLogMessages().empty());

    // A type with no record of its own in the lookup: logged, hit points stay 0.
    BlockInstance sand(BackgroundEmptyType, SandType);
    EXPECT_EQ(0, sand.GetHitPoints());
    // A missing record costs the cell only its hit points: the type is kept, unlike the refused
    // types in the next test.
    EXPECT_EQ(24, sand.GetForegroundType());
    EXPECT_EQ(1, ErrorLogCount("Couldn't get shared info for block type:  24, background: 0"));

    BlockInstance::ClearInfoLookup(this);
    // Dirt's record is still in the map, but without a hook it cannot be reached, so the hit
    // points are 0.
    EXPECT_EQ(0, BlockInstance(BackgroundEmptyType, DirtType).GetHitPoints());
}

TEST_F(BlockInstanceTest, TypesWithoutSharedInformationAreRefusedAtEveryEntry)
{
    // Markers: the constructor, the setters and stored values all make the cell empty.
    BlockInstance marker(BackgroundEmptyType, EndGeneratedTypes);
    EXPECT_EQ(129u, marker.GetValue());
    EXPECT_EQ(1, ErrorLogCount("Refused foreground block type without shared block information: 90"));
    // The marker is refused before any lookup, so no missing record is reported.
    EXPECT_EQ(0, ErrorLogCountStartingWith("Couldn't get shared info"));

    BlockInstance badBackground(0, DirtType);
    EXPECT_EQ(1, badBackground.GetBackgroundType());
    EXPECT_EQ(40, badBackground.GetHitPoints());
    EXPECT_EQ(1, ErrorLogCount("Initialized a blockInstance with an invalid background block value."));

    // The island flag and 5 hit points ride along to show that FromStored replaces only the
    // refused type. Foreground 64 over background 6 becomes 1 over 6 with both kept, and 89 over
    // 28, each just below a refused number, passes unchanged.
    const uint32_t keep = (1u << 30) | (5u << 13);
    struct Case
    {
        uint32_t stored;
        uint32_t expected;
    };
    const Case cases[] = {
        {Cell(64, 6, keep), Cell(1, 6, keep)},  {Cell(63, 29, keep), Cell(1, 1, keep)},
        {Cell(0, 0), Cell(1, 1)},               {Cell(127, 63), Cell(1, 1)},
        {Cell(17, 28), Cell(1, 28)},            {Cell(89, 28, keep), Cell(89, 28, keep)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, BlockInstance::FromStored(c.stored).GetValue()) << c.stored;

    // Clears what the earlier steps logged, so that the count of one below belongs to the setter
    // alone.
    ClearErrorLog();
    BlockInstance cell;
    cell.SetForegroundType(16);
    cell.SetBackgroundType(29);
    EXPECT_EQ(129u, cell.GetValue());
    EXPECT_EQ(1, ErrorLogCount("Refused background block type without shared block information: 29"));
}
} // namespace
