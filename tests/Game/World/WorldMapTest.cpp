// The world map: its current area, transitions around the cylinder, distances, the
// nearest town, landmarks, name tables, and its chunk of the save.

#include "TestSupport.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/World/ArchiveHeader.h"
#include "Game/World/SavedTextLimit.h"
#include "Game/World/WorldMap.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A map w columns wide and h rows high, every cell named and of layer y.
void Fill(WorldMap& map, int32_t w, int32_t h)
{
    // ResizeGrid comes first because the loop writes straight into the cell records it makes.
    map.ResizeGrid(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
        {
            AreaInfo* area = map.GetAreaInfo(AreaCoords(x, y));
            area->areaName = MakeAreaName(AreaCoords(x, y));
            area->layerType = y;
        }
    // The layer lists are built from each record's layerType, so this has to follow the loop;
    // afterwards list y holds the w cells of row y.
    map.RebuildLayerLists();
}

// The cell must already exist, so Fill runs first. Despite the name, any landmark type can be
// passed, and visited is written directly instead of through SetCurrentArea.
void AddTown(WorldMap& map, const wchar_t* name, const AreaCoords& at, int32_t type, bool visited)
{
    AreaInfo* area = map.GetAreaInfo(at);
    area->landmarkType = type;
    area->visited = visited;
    map.SetLandmark(name, at);
}

std::string ChunkOf(const WorldMap& map)
{
    MemoryOutputArchive out(256);
    map.Save(out);
    // The size is passed explicitly because the chunk contains zero bytes, which would otherwise
    // end the string early.
    return std::string(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
}
} // namespace

TEST_F(SingletonTest, WorldMapCurrentAreaIsACellOrANamedSpecialArea)
{
    WorldMap map;
    EXPECT_EQ(nullptr, map.GetCurrentAreaInfo()) << "a map without cells has no current area";
    EXPECT_EQ(1, ErrorLogCount("areaInfo is NULL")) << ReadErrorLog();
    Fill(map, 3, 2);
    map.SetCurrentArea(AreaCoords(2, 1));
    ASSERT_NE(nullptr, map.GetCurrentAreaInfo());
    EXPECT_EQ(L"Area_2_1", map.GetCurrentAreaInfo()->areaName);
    EXPECT_TRUE(map.GetCurrentAreaInfo()->visited);

    // In a 3 x 2 grid x runs from 0 to 2 and y from 0 to 1. SetCurrentArea does not wrap x as a
    // transition does, so (3, 0) is refused and not turned into (0, 0), and the current area stays
    // where it was.
    for (const AreaCoords& outside : {AreaCoords(3, 0), AreaCoords(-1, 0), AreaCoords(0, 2), AreaCoords(0, -999)})
        map.SetCurrentArea(outside);
    EXPECT_EQ(AreaCoords(2, 1), map.GetCurrentCoords());
    EXPECT_EQ(1, ErrorLogCount("Invalid area coords:  (3, 0)")) << ReadErrorLog();

    AreaInfo* vault = ENGINE_NEW AreaInfo();
    vault->areaName = L"Vault";
    // The map keeps this very record, not a copy: the pointer comparison after entering the vault
    // depends on it.
    ASSERT_TRUE(map.AddSpecialArea(vault));
    // An unknown name leaves the current area alone, so the special area's name is still empty.
    map.EnterSpecialArea(L"Nowhere");
    EXPECT_EQ(L"", map.GetCurrentSpecialArea());
    map.EnterSpecialArea(L"Vault");
    EXPECT_EQ(vault, map.GetCurrentAreaInfo());
    EXPECT_EQ(SpecialAreaCoords, map.GetCurrentCoords());
    EXPECT_EQ(SpecialAreaCoords, vault->coords);
    EXPECT_TRUE(vault->visited);
    // Moving to a cell also leaves the special area; otherwise the vault would still be the
    // current one.
    map.SetCurrentArea(AreaCoords(0, 0));
    EXPECT_EQ(L"Area_0_0", map.GetCurrentAreaInfo()->areaName);
}

TEST_F(SingletonTest, WorldMapTransitionsDistancesAndTheNearestTownGoRoundTheCylinder)
{
    WorldMap map;
    Fill(map, 10, 3);
    // On a map 10 wide, kinds 1 and 3 step x by -1 and +1 and wrap, so 0 goes to 9 and 9 to 0.
    // Kinds 0 and 2 step y by +1 and -1 without a limit, giving rows 3 and -1 outside the grid.
    // Kinds 4 and 5 return the target passed in, and the unknown 6 logs an error and stays put.
    const struct
    {
        AreaCoords from;
        int32_t kind;
        AreaCoords expected;
    } moves[] = {
        {{0, 1}, 1, {9, 1}}, {{9, 1}, 3, {0, 1}}, {{4, 2}, 0, {4, 3}}, {{4, 0}, 2, {4, -1}},
        {{4, 1}, 4, {7, 7}}, {{4, 1}, 5, {7, 7}}, {{4, 1}, 6, {4, 1}},
    };
    for (const auto& move : moves)
        EXPECT_EQ(move.expected, map.ResolveTransition(move.from, move.kind, AreaCoords(7, 7))) << move.kind;
    EXPECT_EQ(1, ErrorLogCount("Unknown transition type sent to WorldMap. No transition performed."));

    // Columns 1 and 9 are 8 apart directly but 10 - 8 = 2 around the cylinder, and the shorter way
    // counts in both directions.
    EXPECT_FLOAT_EQ(2.0f, map.Distance(AreaCoords(1, 0), AreaCoords(9, 0)));
    EXPECT_FLOAT_EQ(2.0f, map.Distance(AreaCoords(9, 0), AreaCoords(1, 0)));
    // Columns 8 and 1 are 3 apart around the cylinder and the rows 4 apart, so the result is the
    // square root of 9 + 16. Row 4 is not in the grid: distance needs no cell there.
    EXPECT_FLOAT_EQ(5.0f, map.Distance(AreaCoords(8, 0), AreaCoords(1, 4)));

    // The nearest town is measured from the current area, so this position decides all the results
    // below.
    map.SetCurrentArea(AreaCoords(5, 1));
    EXPECT_EQ(InvalidAreaCoords, map.FindNearestTown());
    // Unseen and Ruin are both 1 away but do not count, one being unvisited and the other of
    // another type. Bravo and Alpha are both 3 away, and Alpha wins although it was added later.
    AddTown(map, L"Unseen", AreaCoords(5, 2), TownLandmark, false);
    AddTown(map, L"Ruin", AreaCoords(6, 1), AbandonedTownLandmark, true);
    AddTown(map, L"Bravo", AreaCoords(2, 1), TownLandmark, true);
    AddTown(map, L"Alpha", AreaCoords(8, 1), TownLandmark, true);
    EXPECT_EQ(AreaCoords(8, 1), map.FindNearestTown()) << "equally near: the first name wins";
    map.SetLandmarkVisited(L"Unseen");
    EXPECT_EQ(AreaCoords(5, 2), map.FindNearestTown());
    map.SetLandmarkVisited(L"Nowhere");
    map.SetLandmarkQuestDestination(L"Nowhere");
    EXPECT_EQ(2, ErrorLogCount("Could not find landmark: 'Nowhere'")) << ReadErrorLog();
    map.SetLandmarkQuestDestination(L"Alpha");
    EXPECT_TRUE(map.GetAreaInfo(AreaCoords(8, 1))->isQuestDestination);
    // True only because Unseen was marked visited above; the other three were added as visited.
    EXPECT_TRUE(map.AreAllLandmarksVisited());
}

TEST_F(SingletonTest, WorldMapNameTables)
{
    EXPECT_EQ(10, LayerTypeFromName("UpperAtmosphereLufveinLayer"));
    EXPECT_EQ(11, LayerTypeFromName("LeviathansDriftLayer"));
    EXPECT_EQ(20, LayerTypeFromName("ParallelDimension"));
    EXPECT_EQ("GasLayer", LayerTypeToName(0));
    // 21 is the last value with a name; from 22 on the result is empty.
    EXPECT_EQ("MaxLayers", LayerTypeToName(21));
    EXPECT_EQ("", LayerTypeToName(22));
    EXPECT_EQ(-1, LayerTypeFromName("gaslayer"));
    EXPECT_EQ(1, ErrorLogCount("Layer type not found for: gaslayer")) << ReadErrorLog();
    EXPECT_EQ(TownLandmark, LandmarkTypeFromName("TownLandmark"));
    // NoLandmark is also a valid type, so only the logged error tells an unknown name from a real
    // one.
    EXPECT_EQ(NoLandmark, LandmarkTypeFromName("Town"));
    EXPECT_EQ(1, ErrorLogCount("Type not found for: Town")) << ReadErrorLog();
    EXPECT_EQ("Binary", AreaFileTypeToName(2));
    EXPECT_EQ(L"Area_3_-1", MakeAreaName(AreaCoords(3, -1)));
}

TEST_F(SingletonTest, WorldMapChunkRoundTripsWithItsLayerListsAndOlderChunksKeepTheGasDepth)
{
    WorldMap map;
    Fill(map, 3, 2);
    map.SetWorldSeed(-77);
    AddTown(map, L"Harbour", AreaCoords(1, 0), TownLandmark, true);
    // Row 0 keeps two of its three cells in list 0, which is checked after loading.
    map.GetAreaInfo(AreaCoords(2, 0))->layerType = 40; // in no layer list
    map.RebuildLayerLists();
    map.GetAreaInfo(AreaCoords(0, 1))->dangerPercent = 0.1f;
    AreaInfo* vault = ENGINE_NEW AreaInfo();
    // This character lies outside the basic plane and takes two UTF-16 units, so the round trip
    // covers a surrogate pair.
    vault->areaName = L"Vault\U0001F5DD";
    map.AddSpecialArea(vault);
    map.EnterSpecialArea(vault->areaName);
    map.SetStartHereAssigned(true);
    map.SetMaxGasDepth(3);
    std::string chunk = ChunkOf(map);

    WorldMap loaded;
    // A value different from the saved 3 shows that Load really replaces it.
    loaded.SetMaxGasDepth(9);
    MemoryInputArchive in(chunk.data(), static_cast<int32_t>(chunk.size()));
    // The chunk opens with the number 49, which the caller reads before Load takes over.
    ASSERT_EQ(49, in.ReadInt32());
    in.SetVersion(CurrentArchiveVersion);
    ASSERT_TRUE(loaded.Load(in));
    // Load must consume the chunk exactly, or whatever follows it in a save would be read from the
    // wrong place.
    EXPECT_EQ(static_cast<int32_t>(chunk.size()), in.Tell());
    EXPECT_TRUE(chunk == ChunkOf(loaded));
    EXPECT_EQ(3, loaded.GetMaxGasDepth());
    EXPECT_EQ(vault->areaName, loaded.GetCurrentAreaInfo()->areaName);
    for (int32_t layer = 0; layer < WorldMap::LayerCount; ++layer)
        EXPECT_EQ(map.GetLayerAreas(layer).size(), loaded.GetLayerAreas(layer).size()) << layer;
    EXPECT_EQ(2u, loaded.GetLayerAreas(0).size());
    // The lists point at the grid's own records, so a change through one is seen through the
    // other.
    EXPECT_EQ(loaded.GetAreaInfo(AreaCoords(0, 0)), loaded.GetLayerAreas(0)[0]);

    // The chunk of the format before the gas depth was saved: the map keeps its own.
    std::string older = chunk.substr(0, chunk.size() - 4);
    WorldMap old;
    old.SetMaxGasDepth(9);
    MemoryInputArchive oldIn(older.data(), static_cast<int32_t>(older.size()));
    oldIn.ReadInt32();
    // The gas depth is the chunk's last four bytes, cut off above; this version keeps Load from
    // expecting them.
    oldIn.SetVersion(OldestKnownArchiveVersion);
    ASSERT_TRUE(old.Load(oldIn));
    EXPECT_EQ(9, old.GetMaxGasDepth());
    EXPECT_EQ(-77, old.GetWorldSeed());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

namespace
{
// A wide text as the chunk holds it: its count, then UTF-16 units (ASCII here).
std::string WorldMapTestText(const std::wstring& text)
{
    std::string bytes;
    // The count goes low byte first: "Keep" becomes 4, 0, 0, 0 and then 8 bytes of text, 12 in
    // all.
    const uint32_t count = static_cast<uint32_t>(text.size());
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((count >> (8 * i)) & 0xFF));
    for (wchar_t c : text)
    {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back('\0');
    }
    return bytes;
}
} // namespace

// Texts no writer makes refuse the chunk: a landmark the writer's table would hold once
// listed twice, and names far longer than any the game gives.
TEST_F(SingletonTest, WorldMapChunkWithTextsNoWriterMakesIsRefused)
{
    WorldMap map;
    Fill(map, 2, 1);
    AddTown(map, L"Harbour", AreaCoords(0, 0), TownLandmark, true);
    AddTown(map, L"Keep", AreaCoords(1, 0), TownLandmark, false);
    AreaInfo* vault = ENGINE_NEW AreaInfo();
    vault->areaName = L"Vault";
    vault->displayName = L"The Vault";
    map.AddSpecialArea(vault);
    const std::string chunk = ChunkOf(map);
    // One character past the limit, the shortest text that must be refused.
    const std::wstring longText(MaxSavedTextLength + 1, L'x');
    const std::string firstArea = WorldMapTestText(map.GetAreaInfo(AreaCoords(0, 0))->areaName);

    struct Case
    {
        const char* what;
        std::string from;
        std::string to;
        const char* message;
    };
    const Case cases[] = {
        {"a landmark named twice", WorldMapTestText(L"Keep"), WorldMapTestText(L"Harbour"),
         "World map: the landmark 'Harbour' is saved twice."},
        {"an overlong landmark", WorldMapTestText(L"Keep"), WorldMapTestText(longText),
         "World map: a saved landmark name is 4097 characters long (at most 4096)."},
        {"an overlong area name", firstArea, WorldMapTestText(longText),
         "World map: a saved area name is 4097 characters long (at most 4096)."},
        {"an overlong shown name", WorldMapTestText(L"The Vault"), WorldMapTestText(longText),
         "World map: a saved area's shown name is 4097 characters long (at most 4096)."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The search text includes the count, so "Vault" cannot match inside "The Vault".
        // Replacing count and text together keeps the rest of the chunk readable even though its
        // length changes.
        const size_t at = chunk.find(c.from);
        // Without a match there would be nothing to damage, so a change in how texts are written
        // stops the test here.
        ASSERT_NE(std::string::npos, at);
        std::string damaged = chunk;
        damaged.replace(at, c.from.size(), c.to);
        // The log is emptied for each case so that the count of 1 below belongs to this case
        // alone.
        ClearErrorLog();
        WorldMap loaded;
        MemoryInputArchive in(damaged.data(), static_cast<int32_t>(damaged.size()));
        ASSERT_EQ(49, in.ReadInt32());
        in.SetVersion(CurrentArchiveVersion);
        EXPECT_FALSE(loaded.Load(in));
        EXPECT_EQ(1, ErrorLogCount(c.message)) << ReadErrorLog();
        // A refused chunk leaves no landmarks in the map, also when the bad text is an area's name
        // and not a landmark's.
        EXPECT_TRUE(loaded.GetLandmarks().empty());
    }
}
