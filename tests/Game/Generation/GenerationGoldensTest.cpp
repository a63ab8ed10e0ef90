// The golden seeds: the game's golden areas generated and populated from the seeds listed
// in GenerationGoldens.txt give the fingerprints listed there after every generation step
// and once populated, read from loose files and from a pack built by the pack tool with no
// loose file beside it; a change is reported at the first step it touches. The
// fingerprints hold for one toolchain and C math library;
// scripts/regen-generation-goldens.sh writes them again (review a changed one with its
// picture from areagen). The game's wild areas put their spawn point on ground that
// carries the first steps, and the upper sky's buildings have a way in from the open sky.

#include "GameFolderFixture.h"
#include "TestSupport.h"

#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Game/Generation/GenerationHash.h"
#include "Game/Generation/GenerationStepObserver.h"
#include "Game/Generation/WorldGenerator.h"
#include "Game/World/GameWorld.h"

#include <cinttypes>
#include <cstdlib>
#include <deque>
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
            // Generated and populated, every shade is the full pass's: a cell written in play
            // then re-shades only the cells below it.
            EXPECT_TRUE(area->IsShadingCurrent()) << run.first << " " << run.second;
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

// The wild areas' own descriptors, each with the seeds that different cells of the map
// mix in: the spawn point (where who walks in over open sky arrives) stands just above
// ground that goes on for some steps to one side at least, not on a stray rock high over
// the next island.
TEST_F(GenerationGoldensTest, TheSpawnPointOfTheWildAreasStandsOnGroundThatCarriesTheFirstSteps)
{
    struct Case
    {
        const wchar_t* file;
        int32_t seed;
    };
    // Seeds 0 and 3 are the descriptors' seeds (2 and 1) with the cell east of the east
    // island (3, 1) mixed in; the rocky kind at seed 0 put the spawn point on such a rock.
    const Case cases[] = {
        {L"../Data/Areas/Descriptors/WildRocksArea.lua", 0}, {L"../Data/Areas/Descriptors/WildRocksArea.lua", 6},
        {L"../Data/Areas/Descriptors/WildRocksArea.lua", 13}, {L"../Data/Areas/Descriptors/WildArea.lua", 3},
        {L"../Data/Areas/Descriptors/WildArea.lua", 4},        {L"../Data/Areas/Descriptors/WildArea.lua", 9},
    };
    // A harmless drop, and how far to either side the first steps go.
    const float drop = 8.0f;
    const int32_t steps = 8;
    for (const Case& c : cases)
    {
        const std::wstring file = c.file;
        const std::string what = std::string(file.begin(), file.end()) + " seed " + std::to_string(c.seed);
        AreaDescriptor descriptor(c.file);
        descriptor.m_seed = c.seed;
        world->RemoveAllObjects();
        WorldArea* area = WorldGenerator().CreateWorldArea(world, descriptor);
        ASSERT_NE(nullptr, area) << what;
        world->SetCurrentArea(area);
        WorldGenerator generator;
        generator.Generate(world, area, descriptor);
        const Vector3 spawn = WorldGenerator::FallbackSpawnPosition(*area, descriptor);

        // Ground right under the feet, and room to stand above it.
        IntVector2 below;
        ASSERT_TRUE(area->GetCellCoords(spawn - Vector3(0.0f, WorldGenerator::PlayerHeight + 0.5f, 0.0f), below)) << what;
        EXPECT_TRUE(area->GetBlockInstance(below).IsSolid()) << what;
        for (int32_t up = 1; up <= 3; ++up)
            EXPECT_FALSE(area->GetBlockInstanceOrEmpty(IntVector2(below.x, below.y + up)).IsSolid()) << what;

        // Every column of the first steps to one side has ground at most a harmless drop
        // below the feet.
        const auto groundUnder = [&](int32_t column) {
            for (int32_t y = below.y + 3; y >= below.y - static_cast<int32_t>(drop) && y >= 0; --y)
                if (area->GetBlockInstanceOrEmpty(IntVector2(column, y)).IsSolid())
                    return true;
            return false;
        };
        bool left = true, right = true;
        for (int32_t k = 1; k <= steps; ++k)
        {
            left = left && groundUnder(below.x - k);
            right = right && groundUnder(below.x + k);
        }
        EXPECT_TRUE(left || right) << what << ": spawn at " << spawn.x << ", " << spawn.y;
        world->SetCurrentArea(nullptr);
    }
}

// The upper sky's building, as the game generates it from the layer's descriptor: from the
// open sky, through the cells a player moves through (open cells, and doors and other
// placeables in the holes they fill), a way leads through its outer wall into its rooms.
TEST_F(GenerationGoldensTest, TheUpperSkysBuildingsHaveAWayInFromTheOpenSky)
{
    for (int32_t seed : {1, 2, 3})
    {
        SCOPED_TRACE(seed);
        AreaDescriptor descriptor(L"../Data/Areas/Descriptors/UpperArea.lua");
        descriptor.m_seed = seed;
        WorldGenerator generator;
        world->RemoveAllObjects();
        WorldArea* area = generator.CreateWorldArea(world, descriptor);
        ASSERT_NE(nullptr, area);
        world->SetCurrentArea(area);
        generator.Generate(world, area, descriptor);
        const int32_t width = area->GetWidth(), height = area->GetHeight();
        const auto cell = [&](int32_t x, int32_t y) { return area->GetBlockInstance(IntVector2(x, y)); };
        const auto passable = [&](int32_t x, int32_t y) { return !cell(x, y).IsSolid() || cell(x, y).IsPlaceableCell(); };
        // A room's cell: the building's wooden backdrop behind nothing solid.
        const auto inRoom = [&](int32_t x, int32_t y) {
            return cell(x, y).GetBackgroundType() == BackgroundWoodBlockType && !cell(x, y).IsSolid();
        };
        std::vector<char> reached(static_cast<size_t>(width) * height, 0);
        std::deque<IntVector2> open;
        int32_t roomCells = 0;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
            {
                roomCells += inRoom(x, y) ? 1 : 0;
                if (cell(x, y).IsEmptyEmpty())
                {
                    reached[static_cast<size_t>(y) * width + x] = 1;
                    open.push_back(IntVector2(x, y));
                }
            }
        ASSERT_GT(roomCells, 0) << "every area of the upper sky has a building";
        int32_t roomCellsReached = 0;
        while (!open.empty())
        {
            const IntVector2 at = open.front();
            open.pop_front();
            roomCellsReached += inRoom(at.x, at.y) ? 1 : 0;
            for (const IntVector2& step : {IntVector2(1, 0), IntVector2(-1, 0), IntVector2(0, 1), IntVector2(0, -1)})
            {
                const IntVector2 next(at.x + step.x, at.y + step.y);
                if (next.x < 0 || next.y < 0 || next.x >= width || next.y >= height)
                    continue;
                char& seen = reached[static_cast<size_t>(next.y) * width + next.x];
                if (seen || !passable(next.x, next.y))
                    continue;
                seen = 1;
                open.push_back(next);
            }
        }
        EXPECT_GT(roomCellsReached, 0) << "of " << roomCells << " room cells";
        world->SetCurrentArea(nullptr);
    }
    // The layer's creatures and scenery want the renderer and the creatures' classes, which
    // this folder does not bring up: only the blocks are looked at here.
    ClearErrorLog();
}
