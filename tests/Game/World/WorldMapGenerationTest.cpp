// World map generation from its configuration: the shipped map and the area descriptors
// it generates its layers from, seeds that reproduce a map, the cell characters,
// landmarks, danger, and configurations with errors.

#include "GameFilesFixture.h"

#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/IO/GameFileSystem.h"
#include "Core/Math/Random.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Game/World/BlockInfoTable.h"
#include "Game/World/AreaFileKind.h"
#include "Game/World/WorldMap.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
const char* const Files =
    "LayerAreaGenerationFiles = { GasLayer = { { fileName = 'gas.lua', weight = 1 } },\n"
    "  WildLayer = { { fileName = 'wildA.lua', weight = 1 }, { fileName = 'wildB.lua', weight = 1 }, 7 },\n"
    "  UpperAtmosphereLufveinLayer = { { fileName = 'upper.lua', weight = 1 } },\n"
    "  LeviathansDriftLayer = { { fileName = 'drift.lua', weight = 1 } } }\n";

class WorldMapGenerationTest : public GameFilesTest
{
protected:
    // Generates the map from the configuration text.
    void Generate(WorldMap& map, const std::string& config)
    {
        WriteRootFile("Data/Areas/Test.lua", config);
        ClearErrorLog();
        map.Generate(L"../Data/Areas/Test.lua");
    }

    static std::string ChunkOf(const WorldMap& map)
    {
        MemoryOutputArchive out(256);
        map.Save(out);
        return std::string(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
    }
};
} // namespace

TEST_F(WorldMapGenerationTest, TheShippedMapHasLayersAStartIslandBetweenItsNeighboursATownAndASpecialArea)
{
    // The game's own configuration, from the repository's data folder.
    std::wstring config = SavedDirectory() + L"/../Data/Areas/WorldMap.lua";
    WorldMap map;
    map.Generate(config.c_str());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    EXPECT_EQ(5, map.GetWidth());
    EXPECT_EQ(3, map.GetHeight());
    for (int32_t layer = 0; layer < 3; ++layer)
        EXPECT_EQ(5u, map.GetLayerAreas(layer).size()) << layer;
    // The proving ground, the start island and its eastern neighbour are hand-made Lua
    // text areas side by side; the harbour, a visited town, lies in the last column of the
    // same row, so the cell between it and the east island is always generated, from one
    // of the wild layer's descriptors.
    AreaCoords start = map.GetLandmarkCoords(L"StartIsland");
    EXPECT_EQ(AreaCoords(1, 1), start);
    EXPECT_EQ(AreaCoords(0, 1), map.GetLandmarkCoords(L"ProvingGround"));
    ASSERT_NE(nullptr, map.GetAreaInfo(AreaCoords(0, 1)));
    EXPECT_EQ(L"../Data/Areas/Tests/ProvingGround.lua", map.GetAreaInfo(AreaCoords(0, 1))->areaFile);
    EXPECT_EQ(1, map.GetAreaInfo(AreaCoords(0, 1))->areaType);
    ASSERT_NE(nullptr, map.GetCurrentAreaInfo());
    EXPECT_EQ(start, map.GetCurrentCoords());
    EXPECT_TRUE(map.GetCurrentAreaInfo()->visited);
    EXPECT_EQ(1, map.GetCurrentAreaInfo()->areaType);
    EXPECT_EQ(L"../Data/Areas/StartIsland.lua", map.GetCurrentAreaInfo()->areaFile);
    EXPECT_EQ(AreaCoords(2, 1), map.GetLandmarkCoords(L"EastIsland"));
    EXPECT_EQ(1, map.GetAreaInfo(AreaCoords(2, 1))->areaType);
    AreaCoords harbour = map.GetLandmarkCoords(L"Harbour");
    EXPECT_EQ(AreaCoords(4, 1), harbour);
    ASSERT_NE(nullptr, map.GetAreaInfo(AreaCoords(3, 1)));
    const std::wstring generated = map.GetAreaInfo(AreaCoords(3, 1))->areaFile;
    EXPECT_TRUE(generated == L"../Data/Areas/Descriptors/WildArea.lua" ||
                generated == L"../Data/Areas/Descriptors/WildRocksArea.lua")
        << std::string(generated.begin(), generated.end());
    EXPECT_EQ(static_cast<int32_t>(AreaFileKind::Generated), map.GetAreaInfo(AreaCoords(3, 1))->areaType);
    EXPECT_EQ(TownLandmark, map.GetAreaInfo(harbour)->landmarkType);
    EXPECT_EQ(1, map.GetAreaInfo(harbour)->areaType);
    EXPECT_TRUE(map.GetAreaInfo(harbour)->visited);
    EXPECT_FLOAT_EQ(0.0f, map.GetAreaInfo(harbour)->dangerPercent);
    EXPECT_EQ(harbour, map.FindNearestTown());
    // The bosses' landmarks in the upper row, east of the east island and above the harbour:
    // hand-made areas that are neither restored on a visit (a killed boss stays dead) nor
    // sent enemies.
    EXPECT_EQ(AreaCoords(3, 2), map.GetLandmarkCoords(L"LeviathansDrift"));
    EXPECT_EQ(AreaCoords(4, 2), map.GetLandmarkCoords(L"MammonsReach"));
    // The dreadnought flies up there too, above the east island. No landmark lies in the
    // gas row, where a visitor could only choke.
    EXPECT_EQ(AreaCoords(2, 2), map.GetLandmarkCoords(L"Dreadnought"));
    for (int32_t x = 0; x < map.GetWidth(); ++x)
    {
        ASSERT_NE(nullptr, map.GetAreaInfo(AreaCoords(x, 0)));
        EXPECT_EQ(NoLandmark, map.GetAreaInfo(AreaCoords(x, 0))->landmarkType) << x;
    }
    // Their files, read from this test's program folder as the game reads them.
    const std::filesystem::path shipped(SavedDirectory() + L"/../Data/Areas");
    std::filesystem::create_directories(Root() + "/Data/Areas");
    for (const char* folder : {"Descriptors", "Landmarks"})
        std::filesystem::copy(shipped / folder, std::filesystem::path(Root() + "/Data/Areas/") / folder,
                              std::filesystem::copy_options::recursive);
    for (const AreaCoords& boss : {AreaCoords(3, 2), AreaCoords(4, 2)})
    {
        const AreaInfo* info = map.GetAreaInfo(boss);
        ASSERT_NE(nullptr, info);
        EXPECT_EQ(static_cast<int32_t>(AreaFileKind::LuaText), info->areaType);
        EXPECT_FALSE(info->visited);
        ScriptSpace space;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ASSERT_TRUE(space.RunFile(info->areaFile));
        const AreaDescriptor descriptor(globals.GetWString("Descriptor", L"", true));
        EXPECT_FALSE(descriptor.IsTownArea());
        EXPECT_TRUE(descriptor.GetGameDirection().empty());
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    ASSERT_NE(nullptr, map.GetSpecialArea(L"Vault"));
    EXPECT_EQ(1, map.GetSpecialArea(L"Vault")->areaType);
    EXPECT_EQ(3, map.GetSpecialArea(L"Vault")->layerType);
    EXPECT_EQ(SpecialAreaCoords, map.GetSpecialArea(L"Vault")->coords);
    EXPECT_NE(-1, map.GetWorldSeed());
}

TEST_F(WorldMapGenerationTest, TheShippedLayerAndGoldenAreasGenerateIslandsThatStayUp)
{
    // The descriptors the shipped map generates its layers from, and the golden areas of
    // the generator's tests: every required key given, 64 x 64 tiles of 10 cells for the
    // layers, a primary block type that does not settle as loose blocks when the grid is
    // finished (the island would fall out of its area), island stamps in all three lists,
    // the gas layer's gas, and golden areas that keep their seed and never ask for a
    // dungeon.
    const struct
    {
        const wchar_t* file;
        bool layer;
        int32_t gas;
    } areas[] = {
        {L"Descriptors/WildArea.lua", true, GasType_None},
        {L"Descriptors/WildRocksArea.lua", true, GasType_None},
        {L"Descriptors/UpperArea.lua", true, GasType_None},
        {L"Descriptors/GasArea.lua", true, GasType_Poison},
        {L"Tests/GoldenDefaultArea.lua", false, GasType_None},
        {L"Tests/GoldenTwoFieldArea.lua", false, GasType_None},
    };
    const std::wstring data = SavedDirectory() + L"/../Data/";
    // The block records, as the game has them when it reads an area: dungeon settings name
    // blocks of their own (the upper layer's wooden buildings).
    BlockInfoTable blocks;
    blocks.Load();
    for (const auto& area : areas)
    {
        const std::string name(area.file, area.file + std::wcslen(area.file));
        SCOPED_TRACE(name);
        ClearErrorLog();
        AreaDescriptor descriptor(data + L"Areas/" + area.file);
        EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
        EXPECT_FALSE(IsLooseBlockType(descriptor.GetPrimaryBlockType()));
        EXPECT_TRUE(IsSolidBlockType(descriptor.GetPrimaryBlockType()));
        EXPECT_EQ(area.gas, descriptor.GetGasType());
        if (area.layer)
        {
            EXPECT_EQ(64, descriptor.GetWorldMaxTilesX());
            EXPECT_EQ(64, descriptor.GetWorldMaxTilesY());
            EXPECT_EQ(10, descriptor.GetCellsPerTile());
        }
        else
        {
            EXPECT_FALSE(descriptor.m_useTimeBasedSeed);
            EXPECT_EQ(0.0f, descriptor.GetDungeonProbability());
        }
        for (const RandomSelector<std::wstring>* list :
             {&descriptor.m_topStamps, &descriptor.m_middleStamps, &descriptor.m_groundStamps})
        {
            EXPECT_FALSE(list->GetSelections().empty());
            for (const auto& selection : list->GetSelections())
            {
                const std::filesystem::path stamp(SavedDirectory() + L"/" + selection.value);
                EXPECT_TRUE(std::filesystem::exists(stamp)) << stamp.string();
            }
        }
    }
}

TEST_F(WorldMapGenerationTest, ASeedReproducesTheMapAndCellsRunFromTheTopRow)
{
    const std::string config = std::string("WorldSeed = 17\n") + Files +
                               "maxGasDepth = 2\nmapWidth = 2\nmapHeight = 2\nmapCells = '01' .. 'AB'\n"
                               "LayerLandmarkGeneration = { WildLayer = { { areaName = 'Inn', areaFile = 'inn.lua',"
                               " areaType = 0, landmarkType = 'TownLandmark', minCount = 1, maxCount = 2 } } }\n"
                               "maxDangerTownDist = 2\n";
    WorldMap first;
    Generate(first, config);
    EXPECT_EQ(1, ErrorLogCount("Error getting selectorTable")) << ReadErrorLog();
    EXPECT_EQ(17, first.GetWorldSeed());
    EXPECT_EQ(2, first.GetMaxGasDepth());
    EXPECT_EQ(0, first.GetAreaInfo(AreaCoords(0, 1))->layerType);
    EXPECT_EQ(1, first.GetAreaInfo(AreaCoords(1, 1))->layerType);
    EXPECT_EQ(10, first.GetAreaInfo(AreaCoords(0, 0))->layerType);
    EXPECT_EQ(11, first.GetAreaInfo(AreaCoords(1, 0))->layerType);
    EXPECT_EQ(L"gas.lua", first.GetAreaInfo(AreaCoords(0, 1))->areaFile);
    EXPECT_EQ(AreaCoords(1, 1), first.GetLandmarkCoords(L"Inn"));
    EXPECT_EQ(L"Area_0_0", first.GetAreaInfo(AreaCoords(0, 0))->areaName);
    EXPECT_FLOAT_EQ(0.5f, first.GetAreaInfo(AreaCoords(0, 1))->dangerPercent);

    WorldMap second;
    Generate(second, config);
    EXPECT_TRUE(ChunkOf(first) == ChunkOf(second));
}

TEST_F(WorldMapGenerationTest, ACopyIsTheSameMapWithRecordsOfItsOwn)
{
    std::wstring config = SavedDirectory() + L"/../Data/Areas/WorldMap.lua";
    WorldMap* source = ENGINE_NEW WorldMap();
    ASSERT_NE(nullptr, source);
    source->Generate(config.c_str());
    ASSERT_FALSE(source->GetSpecialAreas().empty());
    source->SetCurrentArea(AreaCoords(1, 0));
    const std::string chunk = ChunkOf(*source);

    // A map with a grid of its own becomes the copy, drawing nothing from the generator.
    WorldMap copy;
    copy.ResizeGrid(1, 1);
    RandomSeed(5);
    const uint32_t firstDraw = RandomNext();
    RandomSeed(5);
    copy.CopyFrom(*source);
    EXPECT_EQ(firstDraw, RandomNext());
    EXPECT_EQ(AreaCoords(1, 0), copy.GetCurrentCoords());
    copy.SetCurrentArea(source->GetCurrentCoords());
    EXPECT_TRUE(ChunkOf(copy) == ChunkOf(*source));

    // The layer lists and special areas are the copy's own records, in the same order.
    for (int32_t layer = 0; layer < WorldMap::LayerCount; ++layer)
    {
        const Vector<AreaInfo*>& own = copy.GetLayerAreas(layer);
        const Vector<AreaInfo*>& theirs = source->GetLayerAreas(layer);
        ASSERT_EQ(theirs.size(), own.size()) << layer;
        for (size_t i = 0; i < own.size(); ++i)
        {
            EXPECT_NE(theirs[i], own[i]);
            EXPECT_EQ(theirs[i]->areaName, own[i]->areaName);
            if (copy.IsInGrid(own[i]->coords))
                EXPECT_EQ(copy.GetAreaInfo(own[i]->coords), own[i]);
            else
                EXPECT_EQ(copy.GetSpecialArea(own[i]->areaName), own[i]);
        }
    }
    for (const auto& entry : source->GetSpecialAreas())
        EXPECT_NE(entry.second, copy.GetSpecialArea(entry.first));

    // The copy outlives its source and changes alone.
    delete source;
    copy.GetAreaInfo(AreaCoords(0, 0))->visited = true;
    EXPECT_FALSE(ChunkOf(copy) == chunk);
}

TEST_F(WorldMapGenerationTest, ConfigurationErrorsAreReportedAndNeverDivideByZero)
{
    // Counts whose range is empty, a distance of 0, bad and missing cells, a second start.
    const std::string config = std::string("WorldSeed = 5\n") + Files +
                               "maxGasDepth = 0\nmapWidth = 3\nmapHeight = 2\nmapCells = '1x11'\n"
                               "LayerLandmarkGeneration = { WildLayer = {\n"
                               " { areaName = 'A', areaFile = 'a.lua', areaType = 0, landmarkType = 'TownLandmark',"
                               "   minCount = 2, maxCount = 1, startHere = true },\n"
                               " { areaName = 'B', areaFile = 'b.lua', areaType = 0, landmarkType = 'RuinLandmark',"
                               "   minCount = 5, maxCount = 5, startHere = true,"
                               "   bounds = { lower = { 9, 9 }, upper = { 0, 0 } } } } }\n"
                               "maxDangerTownDist = 0\n";
    WorldMap map;
    Generate(map, config);
    EXPECT_TRUE(ErrorLogHas("Invalid landmark counts for A: min 2, max 1")) << ReadErrorLog();
    EXPECT_TRUE(ErrorLogHas("maxDangerTownDist must be above 0; 1 is used.")) << ReadErrorLog();
    EXPECT_TRUE(ErrorLogHas("Invalid cell character: 'x' (120)")) << ReadErrorLog();
    EXPECT_TRUE(ErrorLogHas("The number of map cells does not match the map cell string length.  (6 vs 4)"));
    EXPECT_TRUE(ErrorLogHas("Invalid landmark bounds: min (9, 9), max(0, 0)"));
    EXPECT_TRUE(ErrorLogHas("Multiple startHere landmarks assigned. Only the first one will be used."));
    EXPECT_TRUE(ErrorLogHas("Could not place all landmarks of type B"));
    EXPECT_EQ(3u, map.GetLayerAreas(1).size());
    EXPECT_EQ(-1, map.GetAreaInfo(AreaCoords(1, 1))->layerType) << "the bad character joins no layer";
    EXPECT_EQ(-1, map.GetAreaInfo(AreaCoords(2, 0))->layerType) << "no character left for this cell";
    ASSERT_NE(nullptr, map.GetCurrentAreaInfo());
    EXPECT_EQ(TownLandmark, map.GetCurrentAreaInfo()->landmarkType);

    // Without the layer tables: no grid, no current area, the special areas all the same.
    WorldMap empty;
    Generate(empty, "SpecialAreas = { { layerType = 'CoreLayer', areaFile = 'v.lua', areaName = 'Vault',"
                    " areaType = 0, landmarkType = 'NoLandmark', isQuestDestination = false, dangerPercent = 0.5,"
                    " minDistFromTown = 2, displayName = 'Vault' } }\n");
    EXPECT_TRUE(ErrorLogHas("LayerAreaGenerationFiles table missing from WorldMap config file.")) << ReadErrorLog();
    EXPECT_EQ(1, ErrorLogCountStartingWith("The world map has no areas")) << ReadErrorLog();
    EXPECT_EQ(0, empty.GetWidth());
    EXPECT_EQ(InvalidAreaCoords, empty.GetCurrentCoords());
    EXPECT_EQ(nullptr, empty.GetCurrentAreaInfo());
    ASSERT_NE(nullptr, empty.GetSpecialArea(L"Vault"));
    EXPECT_FLOAT_EQ(0.5f, empty.GetSpecialArea(L"Vault")->dangerPercent);

    // Sizes past what a map may hold are refused before anything is allocated.
    WorldMap huge;
    Generate(huge, std::string(Files) + "mapWidth = 100000\nmapHeight = 100000\nmapCells = ''\n");
    EXPECT_TRUE(ErrorLogHas("Invalid world map size: 100000 x 100000")) << ReadErrorLog();
    EXPECT_EQ(0, huge.GetWidth());
}
