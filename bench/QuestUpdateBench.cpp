// The quests' share of a frame: QuestManager::Update with every quest of the game's quest
// files and four fetch quests that count items on the player's ship and in the current
// area, on a 640 x 640 area holding 2,000 placeables and a ship holding 200, against a
// frame at 60 Hz. The placeables the fetch quests look at per frame are counted. Goal, read
// from the same run:
//
//   QuestUpdate frameShare_pct   under 1
//
//   build/bench/QuestUpdateBench

#include "BenchSupport.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/AI/GameDirector/EnemySpawner.h"
#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/Quest/GameQuestWorld.h"
#include "Game/Quest/Quest.h"
#include "Game/Quest/QuestManager.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
const int AreaSide = 640;
const int AreaPlaceables = 2000;
const int ShipPlaceables = 200;
const double FrameSeconds = 1.0 / 60.0;
// These paths are relative, so the working folder must be a sibling of Data by the time Start
// reads them.
const char* const QuestFiles[] = {
    "../Data/Quests/StartIslandQuests.lua", "../Data/Quests/Chapter1Quests.lua",
    "../Data/Quests/Chapter2Quests.lua",    "../Data/Quests/Chapter3Quests.lua",
    "../Data/Quests/Chapter5Quests.lua",    "../Data/Quests/SideQuestGiver1.lua",
    "../Data/Quests/SideQuestGiver2.lua",   "../Data/Quests/SecretTempleQuests.lua",
};
// The names the placeables carry in turn; the fetch quests ask for some of them.
const wchar_t* const PlaceableNames[] = {L"Lantern", L"BronzeSteamEngine", L"HullPlate", L"Table", L"Ladder"};

// The played game's view, counting the placeables its item counts look at.
class CountingQuestWorld : public GameQuestWorld
{
public:
    // Both overrides charge the full length of the slot list to the tally and then let the base
    // class do the real count. The tally is therefore worked out from the stage's own sizes, not
    // observed, and it holds only while each call walks its list once.
    int32_t CountActiveShipPlaceables(const std::wstring& name) const override
    {
        visited += shipPlaceables;
        return GameQuestWorld::CountActiveShipPlaceables(name);
    }
    int32_t CountAreaPlaceables(const std::wstring& name) const override
    {
        visited += areaPlaceables;
        return GameQuestWorld::CountAreaPlaceables(name);
    }

    // Mutable because the count methods that add to it are const.
    mutable int64_t visited = 0;
    int64_t shipPlaceables = 0;
    int64_t areaPlaceables = 0;
};

// The names of the global tables of the quest file that have an "objectType".
std::vector<std::string> QuestTableNames(const char* file)
{
    // A fresh space for each file keeps the globals of one quest file out of the names found in
    // the next.
    ScriptSpace space;
    // The enum has to be in place before the file runs, since a quest table may use its names
    // while it is being built.
    space.ExportEnum("SpawnType", &SpawnTypeToName, 1, 5);
    std::vector<std::string> names;
    if (!space.RunFile(file))
        return names;
    // The result table is created before the loop because Lua does not allow new keys in a table
    // while pairs walks it. It has no objectType, so it does not list itself. Each name is wrapped
    // in a small table because the reader below goes through table entries.
    space.RunString("QuestTableNamesFound = {} for name, value in pairs(_G) do "
                    "if type(value) == 'table' and type(value.objectType) == 'string' then "
                    "table.insert(QuestTableNamesFound, { name = name }) end end");
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    ScriptTableAccessor found;
    if (!globals.GetTable("QuestTableNamesFound", found))
        return names;
    found.ForEachTableEntry([&](ScriptTableAccessor& entry) { names.push_back(entry.GetString("name", std::string(), true)); },
                            [] {});
    // The order of pairs is unspecified; sorting gives the same order of quests in each run.
    std::sort(names.begin(), names.end());
    return names;
}

// Start builds the world, the area, the ship, the dock manager and the quests in that order, and
// Stop takes them apart starting with the quests. The placeables are listed in the slots of the
// area or ship but never added to the world, so the stage keeps them in its own list and discards
// them itself.
struct Stage : BenchSupport::GridWorldStage
{
    WorldArea* area = nullptr;
    Airship* ship = nullptr;
    std::vector<PlaceableObject*> placed;
    QuestManager* quests = nullptr;
    CountingQuestWorld questWorld;
    size_t gameQuests = 0;

    PlaceableObject* MakePlaceable(int i, const Vector3& at)
    {
        PlaceableObject* placeable =
            world->CreateObjectOfType<PlaceableObject>(L"../Data/Objects/Placeable/Lantern.lua", &at, 0.0f);
        if (placeable)
        {
            // Each object is made from the Lantern file and then renamed, so the five names come
            // up equally often: 400 of each in the area and 40 on the ship. That makes 440
            // Lanterns, far below the 5000 the fetch quests ask for.
            placeable->SetName(PlaceableNames[i % 5]);
            placed.push_back(placeable);
        }
        return placeable;
    }

    bool Start()
    {
        // OpenArea runs only if OpenWorld succeeded, so a set area implies a world; Stop relies on
        // this.
        if (!OpenWorld() || !(area = OpenArea(AreaSide)))
            return false;
        world->SetCurrentArea(area);
        ActiveWorld::SetMain(world);
        for (int i = 0; i < AreaPlaceables; ++i)
        {
            // A grid of 40 columns and 50 rows that stays inside the area: the last one, i = 1999,
            // lands at x = 39 * 16 = 624 and y = 49 * 12 = 588, both below 640.
            const Vector3 at(static_cast<float>(i % 40) * 16.0f, static_cast<float>(i / 40) * 12.0f, 0.0f);
            PlaceableObject* placeable = MakePlaceable(i, at);
            if (!placeable)
                return false;
            area->GetPlaceableSlots().GetSlots().push_back(placeable);
        }

        ship = ENGINE_NEW Airship(L"BenchShip");
        if (!ship)
            return false;
        const Vector3 shipAt(0.0f, 800.0f, 0.0f);
        ship->Initialize(world->GetNextId(), world, &shipAt, 0.0f);
        // The ship took its id by hand, so the counter is moved on to keep the next object from
        // getting the same one.
        world->SetNextId(world->GetNextId() + 1);
        if (!world->AddObject(ship))
        {
            GameWorld::DiscardObject(ship);
            // Cleared so that Stop does not touch the slots of a discarded ship.
            ship = nullptr;
            return false;
        }
        for (int i = 0; i < ShipPlaceables; ++i)
        {
            PlaceableObject* placeable = MakePlaceable(i, shipAt);
            if (!placeable)
                return false;
            ship->GetPlaceableSlots().GetSlots().push_back(placeable);
        }
        DockManager::Create();
        DockManager::GetInstance()->SetActiveShipId(ship->GetId());

        QuestManager::Create();
        quests = QuestManager::GetInstance();
        quests->RegisterQuestTypes();
        questWorld.shipPlaceables = ShipPlaceables;
        questWorld.areaPlaceables = AreaPlaceables;
        quests->SetQuestWorld(&questWorld);
        for (const char* file : QuestFiles)
            for (const std::string& name : QuestTableNames(file))
                quests->AddQuestFromFile(NarrowToWide(file), NarrowToWide(name));
        // Taken before the fetch quests are added, as the base for the check at the end of Start.
        gameQuests = quests->GetQuests().size();

        // Four fetch quests that count on the ship and in the area; never met, so they
        // count every frame.
        std::string text;
        for (int i = 0; i < 4; ++i)
            text += "BenchFetch" + std::to_string(i) +
                    " = { objectType = 'FetchQuest', visibleName = 'Fetch', description = '', sideQuest = true,"
                    " autoMakeActive = false, includeShipItems = true, includeWorldItems = true,"
                    " itemsToFetch = { { itemName = 'Lantern', numItems = 5000 },"
                    " { itemName = 'BronzeSteamEngine', numItems = 5000 } } }\n";
        ScriptSpace space;
        if (space.RunString(text.c_str()) != 0)
            return false;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        for (int i = 0; i < 4; ++i)
        {
            const std::string name = "BenchFetch" + std::to_string(i);
            ScriptTableAccessor table;
            if (!globals.GetTable(name.c_str(), table))
                return false;
            // A table that yields no quest is passed over here; the count at the end then falls
            // short and Start fails.
            if (Quest* quest = quests->CreateQuestFromTable(NarrowToWide(name), table))
                quests->AddQuest(quest);
        }
        // The second condition catches the case where no quest file could be read, which would
        // leave only the four fetch quests to measure.
        return quests->GetQuests().size() == gameQuests + 4 && gameQuests > 0;
    }

    // Each step tests what Start reached, so a stage that is only partly built can be stopped too.
    // The quest manager goes first, while the view it points to and the ship and area still exist.
    // The slot lists are emptied before the placeables are discarded, so that neither is left
    // holding dead pointers when the world closes.
    void Stop()
    {
        if (quests)
        {
            quests->SetQuestWorld(nullptr);
            QuestManager::Destroy();
            quests = nullptr;
        }
        if (DockManager::Find())
            DockManager::Destroy();
        if (ship)
            ship->GetPlaceableSlots().GetSlots().clear();
        if (area)
        {
            area->GetPlaceableSlots().GetSlots().clear();
            world->SetCurrentArea(nullptr);
        }
        for (PlaceableObject* placeable : placed)
            GameWorld::DiscardObject(placeable);
        placed.clear();
        if (world)
            ActiveWorld::ClearMain(world);
        Close();
    }
};

Stage* g_stage = nullptr;

void BM_QuestUpdate(benchmark::State& state)
{
    QuestManager* quests = g_stage->quests;
    CountingQuestWorld& counting = g_stage->questWorld;
    // Google Benchmark may call this function several times while it settles on an iteration
    // count, so the tally starts again at zero for each call.
    counting.visited = 0;
    const double start = BenchSupport::ThreadSeconds();
    for (auto _ : state)
        quests->Update(1.0f / 60.0f);
    const double seconds = BenchSupport::ThreadSeconds() - start;
    const double frames = static_cast<double>(state.iterations());
    if (frames > 0.0)
    {
        // CPU seconds per update as a percentage of one 60 Hz frame: 100 microseconds give 100 *
        // 0.0001 / 0.016667 = 0.6.
        state.counters["frameShare_pct"] = 100.0 * seconds / frames / FrameSeconds;
        state.counters["placeablesVisited"] = static_cast<double>(counting.visited) / frames;
    }
    state.counters["quests"] = static_cast<double>(quests->GetQuests().size());
}
} // namespace

BENCHMARK(BM_QuestUpdate)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "QuestUpdateBench: the world or the quests could not be built");
}
