// Shared block information read by a world from "..\Data\Objects\SharedBlockInfo.lua":
// the game's own file, and small files that show missing entries and out-of-range values.

#include "GameObjectTestSupport.h"

#include "Core/Math/Random.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"

#include <set>

namespace
{
class SharedBlockInfoTest : public GameWorldTest
{
protected:
    // A world that reads the given text as its block information.
    void MakeWorldWith(const std::string& text)
    {
        WriteData("../Data/Objects/SharedBlockInfo.lua", text);
        MakeWorldKeepingLog();
    }

    void MakeWorldKeepingLog()
    {
        world = ENGINE_NEW GameWorld();
        ASSERT_NE(nullptr, world);
        world->RegisterObjectTypes();
        ContentWorldSetup::RegisterWith(*world);
    }

    static std::string Entry(const std::string& name, const std::string& values)
    {
        return name + " = { " + values + " }\n";
    }

    static std::string Full(int hitPoints, int variations)
    {
        return "mass = 2.5, buoyancy = 0.5, hitPoints = " + std::to_string(hitPoints) +
               ", chanceToCrumble = 0.25, crumbleObject = \"rubble.lua\", materialName = \"m.lua\", itemToDrop = \"Dirt\", "
               "numVariations = " + std::to_string(variations);
    }
};

TEST_F(SharedBlockInfoTest, TheGameFileGivesEveryBlockTypeItsValues)
{
    const std::string text = TestSupport::ReadFileBytes(WideToUtf8(SavedDirectory()) + "/../Data/Objects/SharedBlockInfo.lua");
    ASSERT_FALSE(text.empty());
    // The world also generates its map when it is built: it gets the game's map file, so
    // that every value read while the world is built comes from a game file.
    const std::string map = TestSupport::ReadFileBytes(WideToUtf8(SavedDirectory()) + "/../Data/Areas/WorldMap.lua");
    ASSERT_FALSE(map.empty());
    WriteData("../Data/Areas/WorldMap.lua", map);
    MakeWorldWith(text);
    // Every entry is complete and in range (the test folder lacks the game's other files).
    EXPECT_EQ(0, ErrorLogCountStartingWith("Error getting")) << ReadErrorLog();
    EXPECT_EQ(0, ErrorLogCountStartingWith("Hit points of"));
    EXPECT_EQ(0, ErrorLogCountStartingWith("Variations of"));

    int records = 0;
    for (int background = 0; background < 2; ++background)
    {
        for (int type = 0; type < 128; ++type)
        {
            const bool isBackground = background == 1;
            const bool storable = isBackground ? IsStorableBackgroundBlockType(static_cast<uint8_t>(type))
                                               : IsStorableBlockType(static_cast<uint8_t>(type));
            if (!storable)
                continue;
            ClearErrorLog();
            const SharedBlockInfo* info = world->GetSharedBlockInfo(static_cast<uint8_t>(type), isBackground);
            ASSERT_NE(nullptr, info) << type;
            const bool special = isBackground ? type == 1 : type <= 15;
            if (special)
            {
                EXPECT_EQ(0, info->GetHitPoints());
                EXPECT_EQ(0.0f, info->GetMass());
                continue;
            }
            ++records;
            EXPECT_GT(info->GetHitPoints(), 0) << type;
            EXPECT_LT(info->GetHitPoints(), 1024) << type;
            EXPECT_GT(info->GetMass(), 0.0f) << type;
            EXPECT_GE(info->GetNumVariations(), 1) << type;
            EXPECT_EQ(isBackground ? BackgroundBlockTypeToString(static_cast<uint8_t>(type))
                                   : BlockTypeToString(static_cast<uint8_t>(type)),
                      info->GetName());
        }
    }
    EXPECT_EQ(96, records);

    // Fresh cells now take their hit points from the world's records.
    EXPECT_EQ(world->GetSharedBlockInfo(DirtType, false)->GetHitPoints(),
              BlockInstance(BackgroundEmptyType, DirtType).GetHitPoints());
    EXPECT_EQ(world->GetSharedBlockInfo(BackgroundIronBlockType, true)->GetHitPoints(),
              BlockInstance(BackgroundIronBlockType, ForegroundEmptyType).GetHitPoints());
}

TEST_F(SharedBlockInfoTest, EntriesAreReadByTypeNameAndMissingOnesKeepTheDefaults)
{
    MakeWorldWith(Entry("SandType", Full(30, 1)) + Entry("BackgroundIronBlockType", Full(12, 1)) +
                  Entry("SolidPlaceableType", Full(99, 1)) + Entry("GravelType", "mass = 3"));

    const SharedBlockInfo* sand = world->GetSharedBlockInfo(SandType, false);
    ASSERT_NE(nullptr, sand);
    EXPECT_EQ(L"SandType", sand->GetName());
    EXPECT_FLOAT_EQ(2.5f, sand->GetMass());
    EXPECT_FLOAT_EQ(0.5f, sand->GetBuoyancy());
    EXPECT_EQ(30, sand->GetHitPoints());
    EXPECT_FLOAT_EQ(0.25f, sand->GetChanceToCrumble());
    EXPECT_EQ(L"rubble.lua", sand->GetCrumbleObject());
    EXPECT_EQ(L"Dirt", sand->GetItemToDrop());
    EXPECT_EQ(nullptr, sand->GetMaterial());

    const SharedBlockInfo* iron = world->GetSharedBlockInfo(BackgroundIronBlockType, true);
    ASSERT_NE(nullptr, iron);
    EXPECT_EQ(L"BackgroundIronBlockType", iron->GetName());
    EXPECT_EQ(12, iron->GetHitPoints());

    // The placeable cells are never read, even with an entry.
    EXPECT_EQ(0, world->GetSharedBlockInfo(SolidPlaceableType, false)->GetHitPoints());

    // No entry: logged, defaults kept; dirt then has no mass and no hit points.
    const SharedBlockInfo* dirt = world->GetSharedBlockInfo(DirtType, false);
    EXPECT_EQ(0, dirt->GetHitPoints());
    EXPECT_EQ(0.0f, dirt->GetMass());
    EXPECT_EQ(1, ErrorLogCount("Error getting shared block info for: DirtType"));
    EXPECT_EQ(1, ErrorLogCount("Error getting shared block info for: BackgroundGirderType"));
    EXPECT_EQ(0, ErrorLogCount("Error getting shared block info for: ForegroundEmptyType"));
    EXPECT_EQ(0, ErrorLogCount("Error getting shared block info for: BackgroundEmptyType"));

    // A partial entry reports each missing key and keeps its defaults.
    const SharedBlockInfo* gravel = world->GetSharedBlockInfo(GravelType, false);
    EXPECT_FLOAT_EQ(3.0f, gravel->GetMass());
    EXPECT_EQ(0, gravel->GetNumVariations());
    EXPECT_EQ(0, gravel->GetTypeVariation() - GravelType);
    EXPECT_GE(ErrorLogCount("Error getting string"), 3);
}

TEST_F(SharedBlockInfoTest, OutOfRangeHitPointsAndVariationsAreClamped)
{
    MakeWorldWith(Entry("DirtType", Full(2000, 1)) + Entry("IslandRock1Type", Full(50, 3)) +
                  Entry("IslandGravelType", Full(50, 5)) + Entry("ShellBlockType", Full(50, 4)));

    const SharedBlockInfo* dirt = world->GetSharedBlockInfo(DirtType, false);
    EXPECT_EQ(1023, dirt->GetHitPoints());
    EXPECT_EQ(1, ErrorLogCount("Hit points of DirtType clamped from 2000 to 1023"));
    EXPECT_EQ(1, ErrorLogCount("Variations of IslandGravelType clamped from 5 to 1"));
    ClearErrorLog();
    EXPECT_EQ(1023, dirt->MakeBlockInstance(false).GetHitPoints());
    EXPECT_EQ(1023, BlockInstance(BackgroundEmptyType, DirtType).GetHitPoints());
    EXPECT_EQ(0, ErrorLogCountStartingWith("Hit points value is too large"));

    EXPECT_EQ(1, world->GetSharedBlockInfo(IslandGravelType, false)->GetNumVariations());
    EXPECT_EQ(3, world->GetSharedBlockInfo(ShellBlockType, false)->GetNumVariations());

    // Variations of rock: 65, 66 or 67, and each of them comes up.
    RandomSeed(7);
    std::set<int> seen;
    const SharedBlockInfo* rock = world->GetSharedBlockInfo(IslandRock1Type, false);
    for (int i = 0; i < 200; ++i)
    {
        BlockInstance cell = rock->MakeBlockInstance(true);
        seen.insert(cell.GetForegroundType());
        EXPECT_TRUE(cell.IsIsland());
        EXPECT_EQ(50, cell.GetHitPoints());
    }
    EXPECT_EQ((std::set<int>{65, 66, 67}), seen);
    EXPECT_EQ(65, rock->MakeBlockInstance(false).GetForegroundType());

    // Only generated types are island cells; a background record leaves the foreground empty.
    EXPECT_FALSE(dirt->MakeBlockInstance(false).IsIsland());
    BlockInstance back = world->GetSharedBlockInfo(BackgroundIronBlockType, true)->MakeBlockInstance(true);
    EXPECT_EQ(1, back.GetForegroundType());
    EXPECT_EQ(6, back.GetBackgroundType());
}
} // namespace
