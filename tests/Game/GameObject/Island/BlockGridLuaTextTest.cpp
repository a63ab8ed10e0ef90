// The block Lua text of grids: the exact text of a small grid, what survives a write and
// a read (and what is lost by design), long descriptions split over lines, the restore of
// constructed cells, string literals, and malformed files refused with a message.

#include "GridTestSupport.h"

#include "Game/GameObject/Island/BlockLuaWriter.h"
#include "Game/GameObject/Island/RoomOccluder.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"

#include <algorithm>
#include <iterator>

namespace
{
// Each test goes through a real file, since the reader takes a path. Load always uses the same
// file name, so a later call replaces the earlier text; the grid must have taken what it needs by
// then.
class BlockGridLuaTextTest : public GridWorldTest
{
protected:
    // Loads text as a block file into the grid.
    bool Load(BlockGridObject& grid, const std::string& text)
    {
        // The result tells only whether Lua could run the text. Bad entries inside a file that
        // runs still give true and are found in the error log.
        WriteText("blocks.lua", text);
        return grid.GetLuaText().LoadFromLuaFile(WidePath("blocks.lua"));
    }

    // The value a cell gets when its entry has no hitPoints key. It is asked from the block info
    // rather than written as a number, so changed block data does not break the tests.
    int FullHitPoints(uint8_t type, bool background) const
    {
        return gameWorld->GetSharedBlockInfo(type, background)->GetHitPoints();
    }
};

TEST_F(BlockGridLuaTextTest, ASmallGridReadsAndWritesItsExactText)
{
    const std::string table = WritePlaceableFile("Table.lua", 1, 1);
    // Serves as input and as expected output, so it has to be in the writer's exact form: order of
    // keys, six decimals, blank lines and the doubled backslashes of the material path.
    const std::string text =
        "gridWidth = 3\n"
        "gridHeight = 2\n"
        "localGridCenter = {1.500000, 1.000000, 0.000000}\n"
        "\n"
        "Blocks2 =\n"
        "{\n"
        "  { foreground = \"ForegroundEmptyType\", background = \"BackgroundEmptyType\", isIsland = true, "
        "isRevealed = false, hitPoints = 0, coords = { 1, 1 } },\n"
        "  { foreground = \"DirtType\", background = \"BackgroundEmptyType\", isIsland = false, isRevealed = true, "
        "hitPoints = 30, coords = { 0, 0, 2, 0 } },\n"
        "}\n"
        "\n"
        "Placeables =\n"
        "{\n"
        "  { file = \"" + table + "\", rightFacing = true, isPartOfRuin = true, coord = { 2, 1 }, "
        "normal = { 0.000000, 1.000000 }, depth = 0.500000 },\n"
        "}\n"
        "\n"
        "occluderMaterial = \"..\\\\Data\\\\Materials\\\\Odd \\\"Cover\\\".lua\"\n"
        "\n"
        "RoomOccluders =\n"
        "{\n"
        "  {lowerBound = {1.000000, 1.000000, 0.000000}, upperBound = {2.000000, 2.000000, 0.000000}},\n"
        "}\n"
        "\n";
    // An empty resizable grid, so that the 3 x 2 size has to come from the header keys.
    BlockGridObject* grid = MakeBareGrid(0, 0, true);
    ASSERT_TRUE(Load(*grid, text));

    ASSERT_EQ(3, grid->GetWidth());
    ASSERT_EQ(2, grid->GetHeight());
    // The coords list is flat and read in pairs: { 0, 0, 2, 0 } stands for the cells (0, 0) and
    // (2, 0). This is the second pair.
    const BlockInstance dirt = grid->GetBlockInstance(IntVector2(2, 0));
    EXPECT_EQ(DirtType, dirt.GetForegroundType());
    EXPECT_EQ(30, dirt.GetHitPoints());
    EXPECT_TRUE(dirt.IsRevealed());
    EXPECT_TRUE(grid->GetBlockInstance(IntVector2(1, 1)).IsIsland());
    // The entry for this cell has no key for the room mark, yet the mark is there after loading.
    EXPECT_TRUE(grid->GetBlockInstance(IntVector2(1, 1)).HasRoomMark());
    PlaceableObject* placeable = grid->GetPlaceableSlots().GetAt(IntVector2(2, 1));
    ASSERT_NE(nullptr, placeable);
    // No Blocks2 entry names this cell; the type was put there by placing the table.
    EXPECT_EQ(SolidPlaceableType, grid->GetBlockInstance(IntVector2(2, 1)).GetForegroundType());
    EXPECT_TRUE(placeable->IsPartOfRuin());
    EXPECT_FLOAT_EQ(0.5f, placeable->GetPosition().z);
    ASSERT_EQ(1u, grid->GetOccluders().GetAll().size());
    // The escapes of the text are gone in memory: single backslashes and plain quotes.
    EXPECT_EQ(L"..\\Data\\Materials\\Odd \"Cover\".lua", grid->GetOccluders().GetAll()[0]->GetMaterialFile());
    EXPECT_EQ(grid->GetBlocksFilePath(), WidePath("blocks.lua"));

    // The same text must come out although the placeable now fills cell (2, 1): such a cell is
    // written through Placeables and gets no entry in Blocks2.
    EXPECT_EQ(text, LuaTextOf(*grid));
}

// The text has one hitPoints value for a cell and no key for a destroyed foreground or background.
// The reader has to work those bits out from the hit points and the types, and the cases below fix
// what it may conclude.
TEST_F(BlockGridLuaTextTest, CellsKeepTheirFieldsAndLoseWhatTheTextDoesNotHold)
{
    BlockGridObject* source = MakeBareGrid(4, 2, true);
    const int ironHitPoints = FullHitPoints(BackgroundIronBlockType, true);
    // cell is what is written. Background, island, revealed and hit points are expected back as
    // they were, so only the fields that can come back different have expected values of their
    // own.
    struct Case
    {
        const char* what;
        BlockInstance cell;
        // What reading gives back: the destroyed bits and the types.
        bool foregroundDestroyed;
        bool backgroundDestroyed;
        uint8_t foreground;
    };
    BlockInstance built(BackgroundEmptyType, DirtType);
    built.SetHitPoints(30);
    built.SetRevealed(true);
    built.SetPlayerBuilt(true);
    built.SetMarked(true);
    // With a foreground present, zero hit points belong to the foreground, so its destroyed bit
    // can be restored from them.
    BlockInstance destroyed(BackgroundEmptyType, StoneBrickType);
    destroyed.SetHitPoints(0);
    destroyed.SetForegroundDestroyed(true);
    // The foreground is gone and the hit points are those of the background. In the text that
    // looks like a steel plate with that many hit points left, so it is read back as standing.
    BlockInstance crater(BackgroundIronBlockType, SteelPlateType);
    crater.SetForegroundDestroyed(true);
    crater.SetHitPoints(static_cast<int16_t>(ironHitPoints));
    // Without a foreground the zero counts for the background, which is therefore expected back as
    // destroyed.
    BlockInstance wall(BackgroundWoodBlockType, ForegroundEmptyType);
    wall.SetHitPoints(0);
    BlockInstance island(BackgroundEmptyType, IslandRock1Type);
    island.SetIsland(true);
    // The background has to survive although the foreground is a placeable's cell. No placeable
    // stands here, so nothing in the text puts that type back and the foreground is read as empty.
    BlockInstance placeableCell(BackgroundGirderType, ForegroundEmptyType);
    placeableCell.SetForegroundType(SolidPlaceableType);
    const Case cases[] = {
        {"player-built and marked bits are dropped", built, false, false, DirtType},
        {"zero hit points bring the destroyed bit back", destroyed, true, false, StoneBrickType},
        {"a crater over a background comes back intact", crater, false, false, SteelPlateType},
        {"a background at zero comes back destroyed", wall, false, true, ForegroundEmptyType},
        {"an island type", island, false, false, IslandRock1Type},
        {"a placeable cell is written as empty", placeableCell, false, false, ForegroundEmptyType},
    };
    // Cases fill the 4 x 2 grid row by row: i = 5 goes to (1, 1). That leaves (2, 1) and (3, 1)
    // untouched for the checks on empty cells at the end; the reading loop below uses the same
    // mapping.
    for (size_t i = 0; i < std::size(cases); ++i)
        source->WriteCellDirectly(IntVector2(static_cast<int>(i % 4), static_cast<int>(i / 4)), cases[i].cell);

    WriteText("blocks.lua", LuaTextOf(*source));
    BlockGridObject* copy = MakeBareGrid(0, 0, true);
    ASSERT_TRUE(copy->GetLuaText().LoadFromLuaFile(WidePath("blocks.lua")));
    ASSERT_EQ(4, copy->GetWidth());
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        const BlockInstance back = copy->GetBlockInstance(IntVector2(static_cast<int>(i % 4), static_cast<int>(i / 4)));
        EXPECT_EQ(c.foreground, back.GetForegroundType()) << c.what;
        EXPECT_EQ(c.cell.GetBackgroundType(), back.GetBackgroundType()) << c.what;
        EXPECT_EQ(c.cell.IsIsland(), back.IsIsland()) << c.what;
        EXPECT_EQ(c.cell.IsRevealed(), back.IsRevealed()) << c.what;
        EXPECT_EQ(c.cell.GetHitPoints(), back.GetHitPoints()) << c.what;
        EXPECT_EQ(c.foregroundDestroyed, back.IsForegroundDestroyed()) << c.what;
        EXPECT_EQ(c.backgroundDestroyed, back.IsBackgroundDestroyed()) << c.what;
        EXPECT_FALSE(back.IsPlayerBuilt()) << c.what;
        EXPECT_FALSE(back.IsMarked()) << c.what;
    }
    // The untouched cells stay empty and write nothing; a revealed empty cell is written.
    EXPECT_EQ(std::string::npos, LuaTextOf(*copy).find("coords = { 3, 1 }"));
    BlockInstance revealedEmpty;
    revealedEmpty.SetRevealed(true);
    copy->WriteCellDirectly(IntVector2(3, 1), revealedEmpty);
    EXPECT_NE(std::string::npos,
              LuaTextOf(*copy).find("{ foreground = \"ForegroundEmptyType\", background = \"BackgroundEmptyType\", "
                                    "isIsland = false, isRevealed = true, hitPoints = 0, coords = { 3, 1 } },"));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(BlockGridLuaTextTest, ALongDescriptionContinuesOnANewLine)
{
    // 131072 cells of one description: 262142 values on the first line, 2 on the second.
    BlockGridObject* grid = MakeBareGrid(512, 256, false);
    BlockInstance dirt(BackgroundEmptyType, DirtType);
    // One identical block everywhere gives a single description, so all 131072 cells, or 262144
    // values, compete for the same line.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 512; ++x)
            grid->WriteCellDirectly(IntVector2(x, y), dirt);
    const std::string text = LuaTextOf(*grid);
    EXPECT_EQ(0u, text.find("Blocks2 =\n{\n")) << "a fixed-size grid writes no header";

    std::vector<std::string> lines;
    size_t start = 0;
    // Splits the text at newlines and counts on the last line ending in one too, because the next
    // start is taken from the position found.
    while (start < text.size())
    {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<size_t> valueCounts;
    for (const std::string& line : lines)
    {
        const size_t open = line.find("coords = { ");
        if (open == std::string::npos)
            continue;
        // The continued line has to repeat the whole description, since each line is a table entry
        // of its own to the reader.
        EXPECT_EQ(0u, line.find("  { foreground = \"DirtType\", background = \"BackgroundEmptyType\""));
        const std::string values = line.substr(open, line.find(" } },") - open);
        // There is one comma fewer than there are values: "511, 255" has one comma and counts as
        // 2. The part cut out starts at coords, so the commas between the other keys are not
        // counted.
        valueCounts.push_back(static_cast<size_t>(std::count(values.begin(), values.end(), ',')) + 1);
    }
    ASSERT_EQ(2u, valueCounts.size());
    EXPECT_EQ(262142u, valueCounts[0]);
    EXPECT_EQ(2u, valueCounts[1]);
    EXPECT_NE(std::string::npos, text.find("coords = { 511, 255 } },\n}"));

    BlockGridObject* copy = MakeBareGrid(512, 256, false);
    WriteText("long.lua", text);
    ASSERT_TRUE(copy->GetLuaText().LoadFromLuaFile(WidePath("long.lua")));
    // Reading back proves that both lines count: with the second one lost the result would be
    // 131071.
    EXPECT_EQ(512 * 256, copy->GetForegroundCount(DirtType));
}

TEST_F(BlockGridLuaTextTest, AFixedSizeGridIgnoresTheSizeKeys)
{
    BlockGridObject* grid = MakeBareGrid(4, 4, false);
    // A width of 9 would be a valid size, so the grid stays at 4 x 4 only because it is not
    // resizable. The cell (3, 3) still has to be read, and without a message.
    ASSERT_TRUE(Load(*grid, "gridWidth = 9\ngridHeight = 9\n"
                            "Blocks2 = { { foreground = \"DirtType\", background = \"BackgroundEmptyType\", "
                            "coords = { 3, 3 } } }\n"));
    EXPECT_EQ(4, grid->GetWidth());
    EXPECT_EQ(DirtType, grid->GetBlockInstance(IntVector2(3, 3)).GetForegroundType());
    // The entry gives no hitPoints, so the block gets its full value instead of zero, which would
    // mean destroyed.
    EXPECT_EQ(FullHitPoints(DirtType, false), grid->GetBlockInstance(IntVector2(3, 3)).GetHitPoints());
    EXPECT_EQ(1, grid->GetForegroundCount(DirtType));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// A broken entry costs as little as possible: it is reported, and what can still be read around it
// is used. The hit point list is the exception and is taken whole or not at all, because its
// values belong to cells by position alone.
TEST_F(BlockGridLuaTextTest, MalformedFilesAreReportedAndReadNoFurtherThanIsSafe)
{
    struct Case
    {
        const char* text;
        const char* message;
        // A cell the reader still writes, or (-1, -1).
        IntVector2 written;
    };
    // Entries and coordinates are counted from 1 in the messages. Of the pairs (9, 0), (-1, 2),
    // (0, 400000) and (2, 2) three lie outside and the last is written. An odd value at the end is
    // dropped while the pairs before it stay. An unknown foreground name does not stop the
    // background of the same entry.
    const Case cases[] = {
        {"Blocks2 = { { foreground = \"DirtType\", coords = { 1, 1, \"x\", 2 } } }",
         "Blocks2 entry 1: coordinate 3 is not a number", IntVector2(-1, -1)},
        {"Blocks2 = { { foreground = \"DirtType\", coords = { 1, 1, 2 } } }", "Blocks2 entry 1 has an unpaired coordinate",
         IntVector2(1, 1)},
        {"Blocks2 = { { foreground = \"DirtType\", coords = { 9, 0, -1, 2, 0, 400000, 2, 2 } } }",
         "Blocks2 entry 1: 3 cells lie outside the 4 x 4 grid", IntVector2(2, 2)},
        {"Blocks2 = { { foreground = \"DirtType\" } }", "Blocks2 entry 1 has no coords list", IntVector2(-1, -1)},
        {"Blocks2 = { 7, { foreground = \"DirtType\", coords = { 0, 3 } } }", "Blocks2 entry 1 is not a table",
         IntVector2(0, 3)},
        {"Blocks2 = { { foreground = \"NoSuchType\", background = \"BackgroundIronBlockType\", coords = { 1, 2 } } }",
         "Block type not found for: NoSuchType", IntVector2(1, 2)},
        {"BlockHitPoints = {}", "The number of hitpoints loaded did not match the number of blocks.  (0 vs 16)",
         IntVector2(-1, -1)},
        {"Placeables = { { name = \"Wood\", coord = { 1, 1 }, normal = { 0, 1 }, depth = 0 } }",
         "Object 'Wood' cannot be placed through a PlaceObjectItem.", IntVector2(-1, -1)},
        {"Placeables = { { name = \"Chair\", coord = { 1, 1 }, normal = { 0, 1 }, depth = 0 } }",
         "Create info for item doesn't exist:  Chair", IntVector2(-1, -1)},
        {"Placeables = { { file = \"../Data/Objects/Crate.lua\", coord = { 1, 1 }, normal = { 0, 1 }, depth = 0 } }",
         "Could not create placeable object from file '../Data/Objects/Crate.lua'", IntVector2(-1, -1)},
        {"Placeables = { { coord = { 1, 1 }, normal = { 0, 1 }, depth = 0 } }", "Error getting string",
         IntVector2(-1, -1)},
        {"RoomOccluders = { { lowerBound = { 0, 0, 0 } } }", "Error getting Vector3", IntVector2(-1, -1)},
    };
    for (const Case& c : cases)
    {
        ClearErrorLog();
        BlockGridObject* grid = MakeBareGrid(4, 4, false);
        ASSERT_TRUE(Load(*grid, c.text)) << c.text;
        // Compared by its start and for at least one entry, as a message may carry more text or
        // come with others.
        EXPECT_GT(ErrorLogCountStartingWith(c.message), 0) << c.text << "\n" << ReadErrorLog();
        if (c.written.x >= 0)
        {
            EXPECT_FALSE(grid->GetBlockInstance(c.written).IsEmptyEmpty()) << c.text;
        }
        EXPECT_TRUE(grid->GetPlaceableSlots().GetSlots().empty() || grid->GetPlaceableSlots().GetSlots()[0] == nullptr) << c.text;
    }

    ClearErrorLog();
    // A refused size leaves the grid as it was, here without cells.
    BlockGridObject* resizable = MakeBareGrid(0, 0, true);
    ASSERT_TRUE(Load(*resizable, "gridWidth = 100000\ngridHeight = 100000\n"));
    EXPECT_TRUE(ErrorLogHas("Block file gives an invalid grid size: 100000 x 100000")) << ReadErrorLog();
    EXPECT_EQ(0, resizable->GetWidth());

    // A hit point list longer or shorter than the grid's cells is not taken at all: no
    // cell gets a value meant for another, and nothing is asserted on.
    struct HitPointCase
    {
        const char* text;
        const char* message;
    };
    // The count is held against the cells the grid really has. In the second case the text asks
    // for 2 x 2, but the grid is fixed at one cell, so the message says 3 vs 1 and not 3 vs 4.
    const HitPointCase hitPointCases[] = {
        {"BlockHitPoints = { 5, 6 }", "The number of hitpoints loaded did not match the number of blocks.  (2 vs 1)"},
        {"gridWidth = 2\ngridHeight = 2\nBlockHitPoints = { 5, 6, 7 }",
         "The number of hitpoints loaded did not match the number of blocks.  (3 vs 1)"},
    };
    BlockGridObject* small = nullptr;
    for (const HitPointCase& c : hitPointCases)
    {
        ClearErrorLog();
        small = MakeBareGrid(1, 1, false);
        // The block comes first and without hit points of its own, so its full value shows that
        // neither 5 nor any other number of the refused list reached it.
        ASSERT_TRUE(Load(*small, "Blocks2 = { { foreground = \"DirtType\", coords = { 0, 0 } } }\n" +
                                     std::string(c.text)));
        EXPECT_EQ(1, ErrorLogCount(c.message)) << c.text << "\n" << ReadErrorLog();
        EXPECT_EQ(FullHitPoints(DirtType, false), small->GetBlockInstance(IntVector2(0, 0)).GetHitPoints()) << c.text;
        EXPECT_EQ(0, ErrorLogCountStartingWith("Overflow")) << c.text;
    }
    // A resizable grid's list is held to the size its text gives; a list of that length is
    // taken, and a value too large for a block is reported and held at the largest.
    ClearErrorLog();
    BlockGridObject* sized = MakeBareGrid(0, 0, true);
    // The size is applied before the list is checked, or two values would not match a grid that
    // starts with no cells. The first value is kept as 5, and the second is cut from 2000 to 1023.
    ASSERT_TRUE(Load(*sized, "gridWidth = 2\ngridHeight = 1\nBlockHitPoints = { 5, 2000 }"));
    EXPECT_EQ(2, sized->GetWidth());
    EXPECT_EQ(5, sized->GetBlockInstance(IntVector2(0, 0)).GetHitPoints());
    EXPECT_EQ(1023, sized->GetBlockInstance(IntVector2(1, 0)).GetHitPoints());
    EXPECT_EQ(1, ErrorLogCount("Hit points value is too large for a block: 2000")) << ReadErrorLog();
    ClearErrorLog();
    // The same grid grows to 2 x 2 while the list still has two values, so the count is compared
    // with the new size and not with the old one, which it would have matched.
    ASSERT_TRUE(Load(*sized, "gridWidth = 2\ngridHeight = 2\nBlockHitPoints = { 5, 6 }"));
    EXPECT_EQ(1, ErrorLogCount("The number of hitpoints loaded did not match the number of blocks.  (2 vs 4)"))
        << ReadErrorLog();

    // A file Lua cannot run loads nothing.
    ClearErrorLog();
    // Here the text itself is broken, with a brace left open. Unlike the bad entries above, which
    // load with a message, this makes the load return false.
    EXPECT_FALSE(Load(*small, "Blocks2 = {"));
    EXPECT_FALSE(ErrorLogMessages().empty());
}

TEST_F(BlockGridLuaTextTest, RestoringRewritesOnlyConstructedCells)
{
    BlockGridObject* grid = MakeBareGrid(4, 1, false);
    const std::string table = WritePlaceableFile("Table.lua", 1, 1);
    // A placeable the player built where the file has a wall, and island dirt elsewhere.
    const Vector3 origin;
    PlaceableObject* placeable =
        dynamic_cast<PlaceableObject*>(gameWorld->CreateObject(NarrowToWide(table), &origin, 0.0f));
    ASSERT_NE(nullptr, placeable);
    placeable->SetOwnedByPlayer(true);
    // Being owned by the player has to be set before this call, as placing the object is what
    // marks the cell as player-built.
    placeable->PlaceOnGrid(IntVector2(1, 0), Vector2(0.0f, 1.0f), grid, 0.0f, false);
    ASSERT_TRUE(grid->GetBlockInstance(IntVector2(1, 0)).IsPlayerBuilt());

    // The old Blocks key is there only to draw its message; the cells are restored from Blocks2
    // all the same. The wall covers (0, 0), which is empty, and (1, 0), where the placeable
    // stands.
    WriteText("restore.lua",
              "Blocks = {}\n"
              "Blocks2 = {\n"
              "  { foreground = \"StoneBrickType\", background = \"BackgroundEmptyType\", coords = { 0, 0, 1, 0 } },\n"
              "  { foreground = \"IslandDirt1Type\", background = \"BackgroundEmptyType\", coords = { 2, 0 } },\n"
              "}\n");
    ASSERT_TRUE(grid->GetLuaText().LoadBlocksFromLuaFile(WidePath("restore.lua")));
    EXPECT_TRUE(ErrorLogHas("This type of block saving is obsolete.  Block restoring will be ignored"));
    EXPECT_EQ(StoneBrickType, grid->GetBlockInstance(IntVector2(0, 0)).GetForegroundType());
    EXPECT_EQ(StoneBrickType, grid->GetBlockInstance(IntVector2(1, 0)).GetForegroundType())
        << "the player's placeable was broken off for the wall";
    // The slot is empty as well, so the placeable was really taken off the grid and not just
    // covered by the new block type.
    EXPECT_EQ(nullptr, grid->GetPlaceableSlots().Get(0));
    EXPECT_EQ(ForegroundEmptyType, grid->GetBlockInstance(IntVector2(2, 0)).GetForegroundType())
        << "island cells are not restored";
    // Restoring leaves the grid's blocks file path alone, while LoadFromLuaFile records the path
    // it was given.
    EXPECT_TRUE(grid->GetBlocksFilePath().empty());
}

TEST(BlockLuaWriterTest, StringsAreWrittenAsLiteralsThatReadBack)
{
    // The \x01 string is split in two because C++ would read \x012b as one character. The digit
    // after it matters to Lua as well: a decimal escape takes up to three digits, so a \1 written
    // in front of "2b" would be read as \12.
    const std::wstring texts[] = {
        L"..\\Data\\Objects\\Chair.lua", L"say \"hi\"", L"two\nlines\tand\rreturn", std::wstring(L"a\x01") + L"2b",
        L"caf\xe9 \x7f", L"",
    };
    for (const std::wstring& text : texts)
    {
        std::wstring literal;
        BlockLuaWriter::AppendLuaString(literal, text);
        ScriptSpace space;
        // Lua itself is the judge here: the literal is run as a script, and the text is then read
        // from the global it set. The script is passed as UTF-8, so the accented letter has to
        // survive both conversions.
        ASSERT_EQ(0, space.RunString(("value = " + WideToUtf8(literal)).c_str())) << WideToUtf8(literal);
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        // The default differs from every text in the list, so that a missing value cannot pass for
        // the empty string.
        EXPECT_EQ(text, globals.GetWString("value", L"<missing>", false)) << WideToUtf8(literal);
    }
}
} // namespace

namespace
{
// Uses the real data file by a relative path, so the tests have to run from a directory beside
// Data. The file must also stay in the writer's exact form: an edit by hand that changes only the
// layout still fails the last comparison.
TEST_F(BlockGridLuaTextTest, TheHandMadeRuinIslandLoadsCleanly)
{
    BlockGridObject* grid = MakeBareGrid(0, 0, true);
    ASSERT_TRUE(grid->GetLuaText().LoadFromLuaFile(L"../Data/Areas/Blocks/RuinIsland.lua"));
    EXPECT_EQ(48, grid->GetWidth());
    EXPECT_EQ(24, grid->GetHeight());
    EXPECT_EQ(StoneBrickType, grid->GetBlockInstance(IntVector2(18, 9)).GetForegroundType());
    EXPECT_EQ(BackgroundRuinBlockBType, grid->GetBlockInstance(IntVector2(18, 10)).GetBackgroundType())
        << "the doorway";
    EXPECT_TRUE(grid->GetBlockInstance(IntVector2(24, 3)).IsIsland());
    // Checked before the text is compared, so each name, coordinate and placeable in the file has
    // to be read without a message.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    // Written again it is the same text.
    EXPECT_EQ(TestSupport::ReadFileBytes("../Data/Areas/Blocks/RuinIsland.lua"), LuaTextOf(*grid));
}
} // namespace

TEST_F(BlockGridLuaTextTest, APlaceableMadeFromAnItemComesBackByTheItemsName)
{
    const wchar_t* const item = L"DreadnaughtTeleporterToExterior";
    BlockGridObject* grid = MakeBareGrid(6, 6, false);
    ASSERT_TRUE(Load(*grid, "Placeables = { { name = \"DreadnaughtTeleporterToExterior\", coord = { 1, 1 }, "
                            "normal = { 0, 1 }, depth = 0.5, isPartOfRuin = true } }"));
    // The entry puts the object at (1, 1), but it is looked up at (2, 3). That works only if its
    // footprint covers several cells and each of them leads to the same slot.
    PlaceableObject* placeable = grid->GetPlaceableSlots().GetAt(IntVector2(2, 3));
    ASSERT_NE(nullptr, placeable);
    // The object keeps the name of the item it was made from, which is what the writer needs to
    // give name instead of file in the entry.
    EXPECT_EQ(std::wstring(item), placeable->GetItemName());
    EXPECT_TRUE(placeable->IsPartOfRuin());
    EXPECT_EQ(1, placeable->GetBottomLeftCoords().x);
    EXPECT_EQ(1, placeable->GetBottomLeftCoords().y);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // Written and read again, it is made through its item once more.
    WriteText("blocks.lua", LuaTextOf(*grid));
    BlockGridObject* copy = MakeBareGrid(6, 6, false);
    ASSERT_TRUE(copy->GetLuaText().LoadFromLuaFile(WidePath("blocks.lua")));
    PlaceableObject* again = copy->GetPlaceableSlots().GetAt(IntVector2(2, 3));
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(std::wstring(item), again->GetItemName());
    // This object's cells get the furniture layer type, unlike the table of the first test, whose
    // cell became SolidPlaceableType. The type must come out right after the second reading too.
    EXPECT_EQ(FurnitureLayerPlaceableType, copy->GetBlockInstance(IntVector2(1, 1)).GetForegroundType());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
