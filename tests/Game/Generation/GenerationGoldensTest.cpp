// The golden seeds: the game's golden areas generated and populated from the seeds listed
// in GenerationGoldens.txt give the fingerprints listed there after every generation step
// and once populated, read from loose files and from a pack built by the pack tool with no
// loose file beside it; a change is reported at the first step it touches. The
// fingerprints hold for one toolchain and C math library;
// scripts/regen-generation-goldens.sh writes them again (review a changed one with its
// picture from areagen). The golden dungeons keep the game's own dungeon settings, a generated ruin holds its cultist, the game's wild
// areas put their spawn point on ground that carries the first steps, the upper sky's
// buildings have a way in from the open sky through an outer wall, and every door and hatch
// hole of a generated dungeon holds its door or hatch.

#include "GameFolderFixture.h"
#include "TestSupport.h"

#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Descriptors/DungeonTypeNames.h"
#include "Game/Generation/Dungeon/DungeonGenerator.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Generation/GenerationHash.h"
#include "Game/Generation/GenerationStepObserver.h"
#include "Game/Generation/StandaloneContentClasses.h"
#include "Game/Generation/WorldGenerator.h"
#include "Game/World/GameWorld.h"
#include "Engine/Window/Window.h"

#include <algorithm>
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
        // The renderer, the animations and the sound manager (without an output) for the
        // pictures, moves and sounds of the doors, furniture and creatures that the dungeons
        // and the wild layer's placements make.
        bringUp.Create(GoldensBringUpSet());
        ASSERT_NE(nullptr, bringUp.OpenWindow(L"Generation goldens", 64, 64));
        bringUp.Init();
        contentClasses.Install();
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
        contentClasses.Uninstall();
        bringUp.TakeDown();
        GameFolderTest::TearDown();
    }

    static GameBringUp::Set GoldensBringUpSet()
    {
        return GameBringUp::Physics()
            .With(GameBringUp::Rendering())
            .With(GameBringUp::Entry::AnimationManager)
            .CreatedOnly(GameBringUp::Entry::AudioManager);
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
            WorldArea* area = GenerateArea(generator, descriptor);
            ASSERT_NE(nullptr, area) << run.first;
            generator.PopulateArea(world, area, descriptor);
            observer.hashes["populated"] = std::make_pair(Hex(GenerationHash::HashCells(*area)),
                                                         Hex(GenerationHash::HashObjects(*world, *area)));
            EXPECT_FALSE(area->GetIslandStamps().empty()) << run.first << " " << run.second;
            // Generated and populated, every shade is the full pass's: a cell written in play
            // then re-shades only the cells below it.
            EXPECT_TRUE(area->GetShading().IsCurrent()) << run.first << " " << run.second;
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

    // A fresh area of the descriptor's file and seed in an emptied world, made current and
    // generated (not yet populated); null when the area could not be made.
    WorldArea* GenerateArea(WorldGenerator& generator, const AreaDescriptor& descriptor)
    {
        world->RemoveAllObjects();
        WorldArea* area = generator.CreateWorldArea(world, descriptor);
        if (!area)
            return nullptr;
        world->SetCurrentArea(area);
        generator.Generate(world, area, descriptor);
        return area;
    }

    GameWorld* world = nullptr;
    StandaloneContentClasses contentClasses;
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
    // The first run of each area loads every prototype its placement files and its dungeon
    // settings name (the ruin's cultist, doors, lanterns, crates and turrets among them);
    // the second finds them loaded. Neither may draw differently for it.
    for (const char* file : {"../Data/Areas/Tests/GoldenTwoFieldArea.lua", "../Data/Areas/Tests/GoldenDungeonArea.lua",
                             "../Data/Areas/Tests/GoldenBuildingArea.lua",
                             "../Data/Areas/Tests/GoldenDreadnoughtArea.lua"})
    {
        SCOPED_TRACE(file);
        std::map<std::string, std::pair<std::string, std::string>> runs[2];
        for (auto& hashes : runs)
        {
            AreaDescriptor descriptor(NarrowToWide(file));
            descriptor.m_seed = 2;
            WorldGenerator generator;
            HashingObserver observer;
            generator.SetStepObserver(&observer);
            WorldArea* area = GenerateArea(generator, descriptor);
            ASSERT_NE(nullptr, area);
            generator.PopulateArea(world, area, descriptor);
            observer.hashes["populated"] = std::make_pair(Hex(GenerationHash::HashCells(*area)),
                                                         Hex(GenerationHash::HashObjects(*world, *area)));
            hashes = observer.hashes;
            world->SetCurrentArea(nullptr);
        }
        EXPECT_EQ(static_cast<size_t>(WorldGenerator::StepCount + 1), runs[0].size());
        EXPECT_EQ(runs[0], runs[1]);
    }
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
        WorldArea* area = GenerateArea(generator, descriptor);
        ASSERT_NE(nullptr, area);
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
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The doors of generated dungeons, as the game generates them. Every door hole cut in a wall
// holds the settings' door, standing on the floor under the hole, and every hatch hole cut
// in a floor their hatch: in the golden ruin and in the upper sky's buildings, whose doors
// mostly stand on a corner of two walls over open sky. And every building is entered
// through an outer wall, by its door or an opening, from cells reached from the open sky
// into one of its rooms.
TEST_F(GenerationGoldensTest, EveryDoorHoleHoldsItsDoorAndEveryUpperSkyBuildingIsEnteredThroughAnOuterWall)
{
    struct Run
    {
        const wchar_t* file;
        int32_t seed;
        bool building;
    };
    const Run runs[] = {
        {L"../Data/Areas/Tests/GoldenDungeonArea.lua", 1, false}, {L"../Data/Areas/Tests/GoldenDungeonArea.lua", 2, false},
        {L"../Data/Areas/Descriptors/UpperArea.lua", 1, true},    {L"../Data/Areas/Descriptors/UpperArea.lua", 2, true},
        {L"../Data/Areas/Descriptors/UpperArea.lua", 3, true},    {L"../Data/Areas/Descriptors/UpperArea.lua", 4, true},
        {L"../Data/Areas/Descriptors/UpperArea.lua", 5, true},    {L"../Data/Areas/Descriptors/UpperArea.lua", 8, true},
    };
    using Part = DungeonGenerator::Report::Part;
    const auto contains = [](const CellRect& r, int32_t x, int32_t y) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; };
    for (const Run& run : runs)
    {
        SCOPED_TRACE(WideToUtf8(run.file) + " seed " + std::to_string(run.seed));
        AreaDescriptor descriptor(run.file);
        descriptor.m_seed = run.seed;
        const DungeonGenerationSettings& settings = descriptor.m_dungeonSettings;
        WorldGenerator generator;
        WorldArea* area = GenerateArea(generator, descriptor);
        ASSERT_NE(nullptr, area);
        const DungeonGenerator::Report& report = generator.GetDungeonReport();
        ASSERT_TRUE(report.carved);
        const auto cell = [&](int32_t x, int32_t y) { return area->GetBlockInstanceOrEmpty(IntVector2(x, y)); };
        const auto placed = [&](int32_t x, int32_t y) -> std::wstring {
            if (!area->IsValidCellCoords(IntVector2(x, y)))
                return std::wstring();
            const PlaceableObject* placeable = area->GetPlaceableSlots().GetAt(IntVector2(x, y));
            return placeable ? placeable->GetItemName() : std::wstring();
        };

        // Each door and hatch hole, by its wall's strip and the hole the cut left of it.
        int32_t holes = 0, doors = 0;
        for (const Part& wall : report.walls)
        {
            if (wall.type != DoorConnectionType && wall.type != TreasureDoorConnectionType)
                continue;
            const CellRect& b = wall.box;
            // A wall too short for its hole is an open strip.
            if (b.x0 == wall.strip.x0 && b.y0 == wall.strip.y0 && b.x1 == wall.strip.x1 && b.y1 == wall.strip.y1)
                continue;
            ++holes;
            const std::string at = "hole " + std::to_string(b.x0) + ", " + std::to_string(b.y0);
            if (!wall.horizontal)
            {
                const int32_t x = (b.x0 + b.x1 - 1) / 2;
                int32_t held = 0;
                for (int32_t y = b.y0; y < b.y1; ++y)
                    held += placed(x, y) == settings.m_doorObjectName && cell(x, y).IsPlaceableCell() ? 1 : 0;
                EXPECT_EQ(b.y1 - b.y0, held) << at << ": rows of the door";
                EXPECT_TRUE(cell(x, b.y0 - 1).IsSolid()) << at << ": the door's floor";
                doors += held == b.y1 - b.y0 ? 1 : 0;
            }
            else if (!settings.m_hatchObjectName.empty())
            {
                int32_t held = 0;
                for (int32_t x = b.x0; x < b.x1; ++x)
                    held += placed(x, b.y1 - 1) == settings.m_hatchObjectName && cell(x, b.y1 - 1).IsPlaceableCell() ? 1 : 0;
                EXPECT_EQ(b.x1 - b.x0, held) << at << ": columns of the hatch";
            }
        }
        EXPECT_GT(holes, 0);
        if (!run.building)
        {
            world->SetCurrentArea(nullptr);
            continue;
        }

        // The cells reached from the open sky through open cells; a closed door is solid.
        const int32_t width = area->GetWidth(), height = area->GetHeight();
        std::vector<char> reached(static_cast<size_t>(width) * height, 0);
        std::deque<IntVector2> open;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                if (cell(x, y).IsEmptyEmpty())
                {
                    reached[static_cast<size_t>(y) * width + x] = 1;
                    open.push_back(IntVector2(x, y));
                }
        while (!open.empty())
        {
            const IntVector2 at = open.front();
            open.pop_front();
            for (const IntVector2& step : {IntVector2(1, 0), IntVector2(-1, 0), IntVector2(0, 1), IntVector2(0, -1)})
            {
                const IntVector2 next(at.x + step.x, at.y + step.y);
                if (!area->IsValidCellCoords(next) || reached[static_cast<size_t>(next.y) * width + next.x] ||
                    cell(next.x, next.y).IsSolid())
                    continue;
                reached[static_cast<size_t>(next.y) * width + next.x] = 1;
                open.push_back(next);
            }
        }
        const auto isReached = [&](int32_t x, int32_t y) {
            return area->IsValidCellCoords(IntVector2(x, y)) && reached[static_cast<size_t>(y) * width + x];
        };
        const auto inRoom = [&](int32_t x, int32_t y) {
            for (const Part& room : report.rooms)
                if (contains(room.box, x, y))
                    return true;
            return false;
        };
        // A way in through an outer wall: a hole (a door's, an opening's or a strip left open)
        // with three neighbouring lines across it, as high as a person stands, that are open or
        // held by the door, from a cell reached from the open sky on one side to a room's open
        // cell on the other.
        const auto passable = [&](int32_t x, int32_t y) {
            return !cell(x, y).IsSolid() || placed(x, y) == settings.m_doorObjectName;
        };
        const auto lineLeadsIn = [&](const Part& wall, int32_t along) {
            const bool h = wall.horizontal;
            const int32_t first = h ? wall.strip.y0 : wall.strip.x0, last = h ? wall.strip.y1 : wall.strip.x1;
            for (int32_t across = first; across < last; ++across)
                if (!(h ? passable(along, across) : passable(across, along)))
                    return false;
            const IntVector2 before = h ? IntVector2(along, first - 1) : IntVector2(first - 1, along);
            const IntVector2 after = h ? IntVector2(along, last) : IntVector2(last, along);
            const auto sky = [&](const IntVector2& c) { return !inRoom(c.x, c.y) && isReached(c.x, c.y); };
            const auto room = [&](const IntVector2& c) { return inRoom(c.x, c.y) && !cell(c.x, c.y).IsSolid(); };
            return (sky(before) && room(after)) || (sky(after) && room(before));
        };
        int32_t waysIn = 0;
        for (const Part& wall : report.walls)
        {
            if (!DungeonTypeNames::IsPassableConnectionType(wall.type) && wall.type != ClearedConnectionType)
                continue;
            const int32_t first = wall.horizontal ? wall.box.x0 : wall.box.y0;
            const int32_t last = wall.horizontal ? wall.box.x1 : wall.box.y1;
            int32_t streak = 0, longest = 0;
            for (int32_t along = first; along < last; ++along)
            {
                streak = lineLeadsIn(wall, along) ? streak + 1 : 0;
                longest = std::max(longest, streak);
            }
            waysIn += longest >= 3 ? 1 : 0;
        }
        EXPECT_GT(waysIn, 0) << "with " << doors << " doors";
        world->SetCurrentArea(nullptr);
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The golden areas with a dungeon keep the dungeon settings of the game's own areas: the
// same doors, hatches, roofs, boss, treasures and object lists, and the same sections of
// large rooms (the ruin's spiked platforms among them).
TEST_F(GenerationGoldensTest, TheGoldenDungeonsPlaceWhatTheGamesOwnDungeonsPlace)
{
    const std::pair<const wchar_t*, const wchar_t*> pairs[] = {
        {L"../Data/Areas/Tests/GoldenDungeonArea.lua", L"../Data/Areas/Descriptors/WildArea.lua"},
        {L"../Data/Areas/Tests/GoldenDungeonArea.lua", L"../Data/Areas/Descriptors/WildRocksArea.lua"},
        {L"../Data/Areas/Tests/GoldenBuildingArea.lua", L"../Data/Areas/Descriptors/UpperArea.lua"},
        {L"../Data/Areas/Tests/GoldenDreadnoughtArea.lua", L"../Data/Areas/Descriptors/DreadnoughtArea.lua"},
    };
    const auto names = [](const AreaDescriptor& descriptor) {
        Vector<std::wstring> files, items;
        descriptor.m_dungeonSettings.AppendPlacedNames(files, items);
        std::vector<std::wstring> all(files.begin(), files.end());
        all.push_back(L"|");
        all.insert(all.end(), items.begin(), items.end());
        return all;
    };
    const auto sections = [](const AreaDescriptor& descriptor) {
        std::vector<std::pair<int32_t, float>> all;
        for (const auto& selection : descriptor.m_dungeonSettings.m_largeRegionSectionSelections.GetSelections())
            all.push_back(std::make_pair(selection.value, selection.weight));
        return all;
    };
    for (const auto& pair : pairs)
    {
        SCOPED_TRACE(WideToUtf8(pair.first) + " and " + WideToUtf8(pair.second));
        const AreaDescriptor golden(pair.first), game(pair.second);
        EXPECT_EQ(1.0f, golden.m_dungeonProbability);
        EXPECT_EQ(game.m_dungeonProbability, golden.m_dungeonProbability);
        EXPECT_EQ(names(game), names(golden));
        EXPECT_EQ(sections(game), sections(golden));
    }
    // The ruin's list names what the wild layer's ruins are furnished with.
    const std::vector<std::wstring> ruin = names(AreaDescriptor(L"../Data/Areas/Tests/GoldenDungeonArea.lua"));
    for (const wchar_t* name : {L"../Data/Objects/Characters/Enemies/BossCultist.lua", L"StoneDoor", L"StoneHatch",
                                L"Lantern", L"StorageCrate", L"LootChest", L"AutoTurret"})
        EXPECT_NE(ruin.end(), std::find(ruin.begin(), ruin.end(), std::wstring(name))) << WideToUtf8(name);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// A generated ruin of the game's own ruin settings holds its boss: one cultist stands in an
// open cell inside the ruin, in the golden ruin for each golden seed and in the wild layer's
// own area.
TEST_F(GenerationGoldensTest, AGeneratedRuinHoldsTheCultistInItsBossHall)
{
    const std::wstring boss = L"../Data/Objects/Characters/Enemies/BossCultist.lua";
    const std::pair<const wchar_t*, int32_t> runs[] = {
        {L"../Data/Areas/Tests/GoldenDungeonArea.lua", 1},
        {L"../Data/Areas/Tests/GoldenDungeonArea.lua", 2},
        {L"../Data/Areas/Tests/GoldenDungeonArea.lua", 3},
        {L"../Data/Areas/Descriptors/WildArea.lua", 1},
    };
    for (const auto& run : runs)
    {
        SCOPED_TRACE(WideToUtf8(run.first) + " seed " + std::to_string(run.second));
        AreaDescriptor descriptor(run.first);
        descriptor.m_seed = run.second;
        WorldGenerator generator;
        WorldArea* area = GenerateArea(generator, descriptor);
        ASSERT_NE(nullptr, area);
        ASSERT_TRUE(generator.GetDungeonReport().carved);

        std::vector<const GameObject*> bosses;
        for (const auto& entry : world->GetObjects())
            if (entry.second && !entry.second->IsDestroyed() && entry.second->GetObjectFile() == boss)
                bosses.push_back(entry.second);
        ASSERT_EQ(1u, bosses.size());
        // Where it stands: an open cell inside the ruin's box.
        IntVector2 cell;
        ASSERT_TRUE(area->GetCellCoords(bosses[0]->GetPosition(), cell));
        EXPECT_FALSE(area->GetBlockInstance(cell).IsSolid());
        const CellRect& box = generator.GetDungeonReport().box;
        EXPECT_TRUE(cell.x >= box.x0 && cell.x < box.x1 && cell.y >= box.y0 && cell.y < box.y1)
            << cell.x << ", " << cell.y << " outside " << box.x0 << ", " << box.y0 << " - " << box.x1 << ", " << box.y1;
        world->SetCurrentArea(nullptr);
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
