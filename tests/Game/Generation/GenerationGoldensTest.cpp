// The golden seeds: the game's golden areas generated and populated from the seeds listed
// in GenerationGoldens.txt give the fingerprints listed there, read from loose files and
// from a pack built by the pack tool with no loose file beside it. The fingerprints hold
// for one toolchain and C math library; scripts/regen-generation-goldens.sh writes them
// again (review a changed one with its picture from areagen).

#include "GameFolderFixture.h"
#include "TestSupport.h"

#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Game/Generation/GenerationHash.h"
#include "Game/Generation/WorldGenerator.h"
#include "Game/World/GameWorld.h"

#include <cinttypes>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct Golden
{
    std::string area;
    int32_t seed;
    std::string cells;
    std::string objects;
};

std::vector<Golden> ReadGoldens()
{
    std::vector<Golden> goldens;
    std::istringstream lines(TestSupport::ReadFileBytes(TestSupport::RepoRoot() +
                                                        "/tests/Game/Generation/GenerationGoldens.txt"));
    std::string line;
    while (std::getline(lines, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        Golden golden;
        fields >> golden.area >> golden.seed >> golden.cells >> golden.objects;
        if (fields)
            goldens.push_back(golden);
    }
    return goldens;
}

std::string Hex(uint64_t value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%016" PRIx64, value);
    return text;
}

// A throw-away program folder holding a copy of the game's data, loose or packed.
class GenerationGoldensTest : public GameFolderTest
{
protected:
    virtual bool Packed() const { return false; }

    void SetUp() override
    {
        // The repository is found from the working directory, which the folder changes.
        const std::string data = TestSupport::RepoRoot() + "/Data";
        goldens = ReadGoldens();
        GameFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        // The scratch folders of tests running beside this one are left out.
        const std::string target = Packed() ? Root() + "/PackSource" : Root() + "/Data";
        std::string command = "mkdir -p '" + target + "' && cd '" + data +
                              "' && for entry in *; do case \"$entry\" in TestFiles-*) continue ;; esac; "
                              "cp -r \"$entry\" '" + target + "/' || exit 1; done";
        if (Packed())
            command += " && '" + TestSupport::BuildDir() + "/tools/packtool/packtool' '" + target + "' '" + Root() +
                       "/Data/BIG.FILE' '../Data' > /dev/null";
        ASSERT_EQ(0, std::system(command.c_str())) << command;
        bringUp.Start(GameBringUp::Physics());
        world = ENGINE_NEW GameWorld();
        ASSERT_NE(nullptr, world);
        world->RegisterObjectTypes();
        ContentWorldSetup::RegisterWith(*world);
    }

    void TearDown() override
    {
        if (world)
        {
            world->Clear();
            delete world;
            world = nullptr;
        }
        bringUp.TakeDown();
        GameFolderTest::TearDown();
    }

    void ExpectGoldens()
    {
        ASSERT_GE(goldens.size(), 3u);
        for (const Golden& golden : goldens)
        {
            // A fresh descriptor for every run, as the game reads one for every visit.
            AreaDescriptor descriptor(NarrowToWide(golden.area));
            descriptor.m_seed = golden.seed;
            WorldGenerator generator;
            world->RemoveAllObjects();
            WorldArea* area = generator.CreateWorldArea(world, descriptor);
            ASSERT_NE(nullptr, area) << golden.area;
            world->SetCurrentArea(area);
            generator.Generate(world, area, descriptor);
            generator.PopulateArea(world, area, descriptor);
            EXPECT_FALSE(area->GetIslandStamps().empty()) << golden.area << " " << golden.seed;
            EXPECT_EQ(golden.cells, Hex(GenerationHash::HashCells(*area))) << golden.area << " seed " << golden.seed;
            EXPECT_EQ(golden.objects, Hex(GenerationHash::HashObjects(*world, *area)))
                << golden.area << " seed " << golden.seed;
            world->SetCurrentArea(nullptr);
        }
        EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    }

    GameWorld* world = nullptr;
    std::vector<Golden> goldens;
};

class PackedGenerationGoldensTest : public GenerationGoldensTest
{
protected:
    bool Packed() const override { return true; }
};
} // namespace

TEST_F(GenerationGoldensTest, GoldenSeedsGiveTheirFingerprintsFromLooseFiles)
{
    ExpectGoldens();
}

TEST_F(PackedGenerationGoldensTest, GoldenSeedsGiveTheirFingerprintsFromThePack)
{
    ExpectGoldens();
}
