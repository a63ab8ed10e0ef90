// The area descriptor read from area files: every key of the test area, the defaults of
// the record and of a read file, the noise tables' own fallbacks, the stamp lists, the
// dungeon settings over their defaults, and broken files that keep the defaults.

#include "../../GameObject/Island/GridTestSupport.h"

#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Game/GameObject/Island/GasGrid.h"

#include <cfloat>

namespace
{
const wchar_t* const TestAreaFile = L"../Data/Areas/Tests/SmallTestArea.lua";

class AreaDescriptorTest : public GridWorldTest
{
protected:
    // A descriptor of an area file holding the text.
    AreaDescriptor Read(const std::string& text)
    {
        WriteText("area.lua", text);
        return AreaDescriptor(WidePath("area.lua"));
    }
};

TEST_F(AreaDescriptorTest, TheTestAreaFileGivesEveryKey)
{
    const AreaDescriptor d(TestAreaFile);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    EXPECT_EQ(TestAreaFile, d.GetFilePath());
    EXPECT_EQ(L"Small Test Area", d.GetAreaName());
    EXPECT_EQ(IslandDirt1Type, d.GetPrimaryBlockType());
    EXPECT_EQ(1234, d.GetSeed());
    EXPECT_EQ(8, d.GetWorldMaxTilesX());
    EXPECT_EQ(6, d.GetWorldMaxTilesY());
    EXPECT_EQ(1, d.m_numEmptyBorderTiles);
    EXPECT_EQ(8, d.GetCellsPerTile());
    EXPECT_FLOAT_EQ(4.0f, d.m_islandPositionVariance);
    EXPECT_FLOAT_EQ(0.45f, d.m_cavePlacementCutoff);
    EXPECT_EQ(40, d.m_maxTunnelLength);
    EXPECT_FLOAT_EQ(200.0f, d.m_volumeForMaxTunnels);
    EXPECT_EQ(IntVector2(10, 10), d.GetBoundarySize());
    EXPECT_FLOAT_EQ(0.5f, d.GetBackgroundScrollVel().x);
    EXPECT_FLOAT_EQ(1.0f, d.GetWindVelocity().x);
    EXPECT_FLOAT_EQ(2.5f, d.GetWindForce());
    EXPECT_EQ(GasType_None, d.GetGasType());
    EXPECT_EQ(AreaDescriptor::DefaultGasDisplayMaterial, d.GetGasDisplayMaterial());
    EXPECT_EQ(AreaDescriptor::DefaultGasRenderMaterial, d.GetGasRenderMaterial());
    EXPECT_EQ(L"../Data/Materials/SkyTintMaterial.lua", d.GetSkyTintMaterial());
    EXPECT_EQ(L"../Data/Objects/Sky.lua", d.GetSky());
    ASSERT_EQ(2, d.m_middleStamps.GetNumSelections());
    EXPECT_EQ(L"../Data/Objects/IslandStamps/SmallStamp.lua", d.m_middleStamps.GetSelections()[0].value);
    EXPECT_FLOAT_EQ(0.75f, d.m_middleStamps.GetSelections()[0].cumulativeProbability);
    EXPECT_FLOAT_EQ(1.0f, d.m_middleStamps.GetSelections()[1].cumulativeProbability);
    EXPECT_EQ(1, d.m_topStamps.GetNumSelections());
    EXPECT_EQ(0, d.m_groundStamps.GetNumSelections());
    EXPECT_FALSE(d.IsTownArea());
    EXPECT_EQ("../Data/EventScripts/WelcomeEnter.lua", d.GetStartupScript().GetScript());
    EXPECT_TRUE(d.GetStartupScript().IsRunOnce());
    EXPECT_FALSE(d.GetStartupScript().IsChunk());

    // The first noise table leaves out the upper cut-off.
    EXPECT_FLOAT_EQ(0.3f, d.m_noiseDescriptor1.m_islandPlacementCutoffMin);
    EXPECT_EQ(FLT_MAX, d.m_noiseDescriptor1.m_islandPlacementCutoffMax);
    EXPECT_FLOAT_EQ(4.0f, d.m_noiseDescriptor1.m_islandTilePower);
    EXPECT_FLOAT_EQ(0.25f, d.m_noiseDescriptor1.m_islandBlurAmountY);
    EXPECT_TRUE(d.HasNoiseDescriptor2());
    EXPECT_FLOAT_EQ(0.6f, d.m_noiseDescriptor2.m_islandPlacementCutoffMax);
    EXPECT_FLOAT_EQ(0.2f, d.m_noiseDescriptor2.m_islandBlurAmountY);
    EXPECT_TRUE(d.m_noiseDescriptor2.m_invert);

    ASSERT_EQ(1u, d.GetObjectSpawners().size());
    EXPECT_FLOAT_EQ(0.5f, d.GetDungeonProbability());
    EXPECT_TRUE(d.m_allowFloatingDungeon);

    // The dungeon table's keys over the defaults; what it leaves out keeps them.
    const DungeonGenerationSettings& dungeon = d.GetDungeonSettings();
    EXPECT_EQ(PlaceOnTopType, dungeon.m_dungeonPlacementType);
    EXPECT_EQ(IntVector2(60, 40), dungeon.m_maxDungeonDimensions);
    EXPECT_EQ(2, dungeon.m_wallThickness);
    EXPECT_EQ(15, dungeon.m_minRoomThickness);
    EXPECT_EQ(L"Door", dungeon.m_doorObjectName);
    EXPECT_EQ(L"StoneHatch", dungeon.m_hatchObjectName);
    EXPECT_EQ(StoneBrickType, dungeon.m_generatedWallBlock.GetForegroundType());
    EXPECT_EQ(BackgroundIronBlockType, dungeon.m_generatedWallBlock.GetBackgroundType());
    EXPECT_EQ(RuinBlockType, dungeon.m_nonGeneratedWallBlock.GetForegroundType());
    EXPECT_FALSE(dungeon.m_placeEntranceTunnel);
    EXPECT_TRUE(dungeon.m_addExtraEntranceConnections);
    // A loaded record always weighs all four connection types.
    ASSERT_EQ(4, dungeon.m_connectionProbabilities.GetNumSelections());
    EXPECT_FLOAT_EQ(3.0f, dungeon.m_connectionProbabilities.GetSelections()[2].weight);
    EXPECT_EQ(ColumnsConnectionType, dungeon.m_connectionProbabilities.GetSelections()[1].value);
}

TEST_F(AreaDescriptorTest, TheDefaultRecordAndAFileThatGivesOnlyTheRequiredKeys)
{
    const AreaDescriptor record;
    EXPECT_EQ(IslandRock1Type, record.GetPrimaryBlockType());
    EXPECT_EQ(64, record.GetWorldMaxTilesX());
    EXPECT_EQ(10, record.GetCellsPerTile());
    EXPECT_FLOAT_EQ(0.0f, record.GetDungeonProbability());
    EXPECT_TRUE(record.GetSkyTintMaterial().empty());
    EXPECT_TRUE(record.GetStartupScript().GetScript().empty());
    EXPECT_FLOAT_EQ(0.2f, record.m_noiseDescriptor1.m_islandPlacementCutoffMin);
    EXPECT_FALSE(record.HasNoiseDescriptor2());
    EXPECT_EQ(3, record.GetDungeonSettings().m_connectionProbabilities.GetNumSelections());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // The keys the reader requires, and a noise table without its required keys.
    const AreaDescriptor read = Read("seed = 7\nworldMaxTilesX = 3\nworldMaxTilesY = 2\nnumEmptyBorderTiles = 0\n"
                                     "cellsPerTile = 4\nislandPositionVariance = 1\ncaveTileSize = 1\n"
                                     "cavePositionVariance = 1\ncavePlacementCutoff = 1\ncaveTilePower = 1\n"
                                     "minCaveCutoutRadius = 1\nmaxCaveCutoutRadius = 1\nmaxTunnelLength = 1\n"
                                     "maxTunnels = 1\nminTunnels = 1\nvolumeForMinTunnels = 1\n"
                                     "volumeForMaxTunnels = '2'\nboundarySize = { 1, 2 }\nsky = ''\n"
                                     "backgroundObjectPlacement = ''\ndirtPlacement = ''\norePlacement = ''\n"
                                     "surfaceOrePlacement = ''\nprimaryBlockType = ''\n"
                                     "noiseDescriptor1 = { islandBlurAmountX = 0.5 }\n");
    // The noise table's cut-off, power and y blur are required.
    EXPECT_EQ(std::vector<std::string>(3, "Error getting float"), ErrorLogMessages());
    EXPECT_EQ(IslandRock1Type, read.GetPrimaryBlockType());
    EXPECT_FLOAT_EQ(2.0f, read.m_volumeForMaxTunnels) << "a numeric string is a number";
    EXPECT_FLOAT_EQ(0.25f, read.GetDungeonProbability()) << "a read file's dungeon chance defaults to 0.25";
    EXPECT_EQ(AreaDescriptor::DefaultSkyTintMaterial, read.GetSkyTintMaterial());
    EXPECT_FLOAT_EQ(0.0f, read.m_noiseDescriptor1.m_islandPlacementCutoffMin);
    EXPECT_FLOAT_EQ(0.0f, read.m_noiseDescriptor1.m_islandTilePower);
    EXPECT_FLOAT_EQ(0.5f, read.m_noiseDescriptor1.m_islandBlurAmountY);
    EXPECT_FALSE(read.HasNoiseDescriptor2());
    EXPECT_EQ(3, read.GetDungeonSettings().m_connectionProbabilities.GetNumSelections())
        << "without a dungeon table the default record stays";
}

TEST_F(AreaDescriptorTest, BrokenFilesAreReportedAndKeepTheDefaults)
{
    // A missing file: the file reader's report, then the defaults (the path is kept).
    const AreaDescriptor missing(WidePath("nowhere.lua"));
    EXPECT_FALSE(ErrorLogMessages().empty());
    EXPECT_EQ(64, missing.GetWorldMaxTilesX());
    EXPECT_EQ(WidePath("nowhere.lua"), missing.GetFilePath());
    ClearErrorLog();

    // Wrong kinds, a stamp entry that is no table, no noise table, bad names.
    const AreaDescriptor bad = Read("seed = 'x'\nworldMaxTilesX = {}\nmiddleStamps = { 5, { stampFile = 'a.lua' } }\n"
                                    "gasType = 'Lava'\nprimaryBlockType = 'NoSuchType'\n"
                                    "dungeonSettings = { dungeonPlacementType = 'Sideways' }\n");
    EXPECT_TRUE(ErrorLogHas("Error getting int"));
    EXPECT_TRUE(ErrorLogHas("Error getting stamp selection table"));
    EXPECT_TRUE(ErrorLogHas("Noise descriptor1 not defined"));
    EXPECT_TRUE(ErrorLogHas("Type not found for: Sideways"));
    EXPECT_TRUE(ErrorLogHas("Block type not found for: NoSuchType"));
    EXPECT_EQ(0, bad.GetSeed());
    EXPECT_EQ(64, bad.GetWorldMaxTilesX());
    ASSERT_EQ(1, bad.m_middleStamps.GetNumSelections());
    EXPECT_EQ(L"a.lua", bad.m_middleStamps.GetSelections()[0].value);
    EXPECT_EQ(ForegroundEmptyType, bad.GetPrimaryBlockType());
    EXPECT_EQ(RandomPlacementType, bad.GetDungeonSettings().m_dungeonPlacementType);
    EXPECT_FLOAT_EQ(0.2f, bad.m_noiseDescriptor1.m_islandPlacementCutoffMin);
}

TEST_F(AreaDescriptorTest, CopiesAreIndependentAndATimeSeedIgnoresTheSeedKey)
{
    AreaDescriptor original(TestAreaFile);
    AreaDescriptor copy = original;
    copy.SetSky(L"other");
    copy.m_middleStamps = RandomSelector<std::wstring>();
    copy.m_startupScript.SetScript("Chunk()");
    EXPECT_EQ(L"../Data/Objects/Sky.lua", original.GetSky());
    EXPECT_EQ(2, original.m_middleStamps.GetNumSelections());
    EXPECT_EQ("../Data/EventScripts/WelcomeEnter.lua", original.GetStartupScript().GetScript());
    EXPECT_TRUE(copy.GetStartupScript().IsRunOnce()) << "the event's flags are copied with it";

    // A time-based seed does not read "seed" (a string there would be reported): the
    // integer reports are those of the five other required integers.
    const AreaDescriptor timed = Read("useTimeBasedSeed = true\nseed = 'not read'\n");
    EXPECT_EQ(5, ErrorLogCount("Error getting int"));
    EXPECT_TRUE(timed.m_useTimeBasedSeed);
}
TEST_F(AreaDescriptorTest, SpawnerFilesAreReadInListOrderHoweverTheTableWasBuilt)
{
    // Keys given in the constructor land in the table's hash part, where Lua's order of
    // pairs is not the list's; a named entry is not an element of the list.
    std::string text = "objectSpawners = { ";
    for (int i = 12; i >= 1; --i)
        text += "[" + std::to_string(i) + "] = 'Spawner" + std::to_string(i) + ".lua', ";
    text += "}\n";
    const AreaDescriptor backwards = Read(text);
    const AreaDescriptor listed = Read("objectSpawners = { 'A.lua', 'B.lua', note = 'N.lua', 'C.lua' }\n");
    ASSERT_EQ(12u, backwards.GetObjectSpawners().size());
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(L"Spawner" + std::to_wstring(i + 1) + L".lua", backwards.GetObjectSpawners()[i]);
    EXPECT_EQ((Vector<std::wstring>{L"A.lua", L"B.lua", L"C.lua"}), listed.GetObjectSpawners());
}
} // namespace
