// The golden seeds: the game's golden areas generated and populated from the seeds listed
// in GenerationGoldens.txt give the fingerprints listed there after every generation step
// and once populated, read from loose files and from a pack built by the pack tool with no
// loose file beside it; a change is reported at the first step it touches. The
// fingerprints hold for one toolchain and C math library;
// scripts/regen-generation-goldens.sh writes them again (review a changed one with its
// picture from areagen).

#include "GameFolderFixture.h"
#include "TestSupport.h"

#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Game/Generation/GenerationHash.h"
#include "Game/Generation/GenerationStepObserver.h"
#include "Game/Generation/WorldGenerator.h"
#include "Game/World/GameWorld.h"

#include <cinttypes>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The fingerprints of one step (its number, or "populated") of one golden area and seed.
struct Golden
{
    std::string area;
    int32_t seed;
    std::string step;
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
        fields >> golden.area >> golden.seed >> golden.step >> golden.cells >> golden.objects;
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

// The fingerprints after every step, by step number.
class HashingObserver : public GenerationStepObserver
{
public:
    void OnStepFinished(int32_t step, GameWorld& world, WorldArea& area) override
    {
        hashes[std::to_string(step)] = std::make_pair(Hex(GenerationHash::HashCells(area)),
                                                      Hex(GenerationHash::HashObjects(world, area)));
    }

    std::map<std::string, std::pair<std::string, std::string>> hashes;
};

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
        // Every area and seed in the file's order, each with its steps in order.
        std::vector<std::pair<std::string, int32_t>> runs;
        for (const Golden& golden : goldens)
            if (runs.empty() || runs.back().first != golden.area || runs.back().second != golden.seed)
                runs.push_back(std::make_pair(golden.area, golden.seed));
        ASSERT_GE(runs.size(), 3u);
        for (const auto& run : runs)
        {
            // A fresh descriptor for every run, as the game reads one for every visit.
            AreaDescriptor descriptor(NarrowToWide(run.first));
            descriptor.m_seed = run.second;
            WorldGenerator generator;
            HashingObserver observer;
            generator.SetStepObserver(&observer);
            world->RemoveAllObjects();
            WorldArea* area = generator.CreateWorldArea(world, descriptor);
            ASSERT_NE(nullptr, area) << run.first;
            world->SetCurrentArea(area);
            generator.Generate(world, area, descriptor);
            generator.PopulateArea(world, area, descriptor);
            observer.hashes["populated"] = std::make_pair(Hex(GenerationHash::HashCells(*area)),
                                                         Hex(GenerationHash::HashObjects(*world, *area)));
            EXPECT_FALSE(area->GetIslandStamps().empty()) << run.first << " " << run.second;
            // The first step that differs names the change; the steps after it follow it.
            for (const Golden& golden : goldens)
            {
                if (golden.area != run.first || golden.seed != run.second)
                    continue;
                const auto found = observer.hashes.find(golden.step);
                ASSERT_NE(observer.hashes.end(), found) << run.first << " seed " << run.second << " step " << golden.step;
                const bool same = found->second.first == golden.cells && found->second.second == golden.objects;
                EXPECT_TRUE(same) << run.first << " seed " << run.second << " first differs at step " << golden.step
                                  << ": cells " << found->second.first << " objects " << found->second.second;
                if (!same)
                    break;
            }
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

TEST_F(GenerationGoldensTest, TheSameSeedTwiceInOneProcessGivesTheSameSteps)
{
    // The first run loads every prototype the placement files name; the second finds them
    // loaded. Neither may draw differently for it.
    std::map<std::string, std::pair<std::string, std::string>> runs[2];
    for (auto& hashes : runs)
    {
        AreaDescriptor descriptor(L"../Data/Areas/Tests/GoldenTwoFieldArea.lua");
        descriptor.m_seed = 2;
        WorldGenerator generator;
        HashingObserver observer;
        generator.SetStepObserver(&observer);
        world->RemoveAllObjects();
        WorldArea* area = generator.CreateWorldArea(world, descriptor);
        ASSERT_NE(nullptr, area);
        world->SetCurrentArea(area);
        generator.Generate(world, area, descriptor);
        generator.PopulateArea(world, area, descriptor);
        observer.hashes["populated"] = std::make_pair(Hex(GenerationHash::HashCells(*area)),
                                                     Hex(GenerationHash::HashObjects(*world, *area)));
        hashes = observer.hashes;
        world->SetCurrentArea(nullptr);
    }
    EXPECT_EQ(static_cast<size_t>(WorldGenerator::StepCount + 1), runs[0].size());
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(GenerationGoldensTest, GoldenSeedsGiveTheirFingerprintsFromLooseFiles)
{
    ExpectGoldens();
}

TEST_F(PackedGenerationGoldensTest, GoldenSeedsGiveTheirFingerprintsFromThePack)
{
    ExpectGoldens();
}
