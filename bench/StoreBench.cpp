// A shopkeeper's stock rolled again: Store::SelectItems of a store of ten selection rules
// over the data set's item catalogue (two essential items, ten stacks in all), against
// cloning and deleting the same ten items, which is the least any roll must do. The goal
// is at most twice the cloning. The counters give the stacks rolled and "lookups", the
// narrative sections looked up by name per roll (two per essential item: the rules'
// candidates are gathered once, when the store is made).
//
// Run from the repository's bin/ folder (the data is read from "../Data/"):
//   cd bin && ../build/bench/StoreBench

#include "BenchSupport.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameQueries.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemPickupFactory.h"
#include "Game/Quest/QuestManager.h"
#include "Game/Store/Store.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/GameplayQueries.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{
const char* const TenRuleStore = R"(
storeName = "General Goods"
maxItemsToSelect = 10
essentialItems = { { itemName = "Wood", count = 20 }, { itemName = "Stone", count = 20 } }
local function Rule(kind, weight)
    return { storeItemType = kind, priceMin = 0, priceMax = 100000, selectWeight = weight,
             quantityPriceMin = 50, quantityPriceMax = 500 }
end
itemSelectInfo = {
    Rule("CraftIngredient", 2), Rule("Block", 4), Rule("Furniture", 1), Rule("Weapon", 2),
    Rule("ShipComponent", 1), Rule("Armour", 1), Rule("Chemical", 1), Rule("Medicine", 1),
    Rule("Food", 1), Rule("Quest", 1),
}
)";

// Items are on sale from "Start" to "End"; a timeline without "Start" is replaced by one
// of the sections the store needs.
const char* const FallbackTimeline = R"(
NarrativeTimeline = {
    { name = "Begin", shouldRestartToTown = false, allowFallingOutOfArea = true, isInTutorial = true },
    { name = "Start", shouldRestartToTown = false, allowFallingOutOfArea = true, isInTutorial = true },
    { name = "Default", shouldRestartToTown = false, allowFallingOutOfArea = true, isInTutorial = true },
    { name = "End", shouldRestartToTown = true, allowFallingOutOfArea = true, isInTutorial = false },
}
)";

struct Stage
{
    GameWorld* world = nullptr;
    Store* store = nullptr;
    std::string timelineFile;

    bool Start()
    {
        BenchSupport::BringUp().Start(GameBringUp::Files());
        QuestManager::Create();
        QuestManager* quests = QuestManager::GetInstance();
        quests->LoadNarrativeTimeline();
        if (quests->GetNarrativeSectionIndex(L"Start") < 0)
        {
            timelineFile = "/tmp/StoreBenchTimeline.lua";
            std::FILE* file = std::fopen(timelineFile.c_str(), "w");
            if (!file)
                return false;
            std::fputs(FallbackTimeline, file);
            std::fclose(file);
            QuestManager::Destroy();
            QuestManager::Create();
            quests = QuestManager::GetInstance();
            quests->LoadNarrativeTimeline(std::wstring(timelineFile.begin(), timelineFile.end()).c_str());
        }
        quests->StartNarrativeSection(L"Default");
        // Stores ask the narrative through the world's queries, which the game registers
        // with its quests.
        GameplayQueries::Register(&GameQueries::Instance());

        world = ENGINE_NEW GameWorld();
        if (!world)
            return false;
        world->SetItems(ENGINE_NEW ItemPickupFactory());
        ActiveWorld::SetMain(world);
        if (!world->GetItemFactory())
            return false;

        ScriptSpace space;
        if (space.RunString(TenRuleStore) != 0)
            return false;
        ScriptTableAccessor table;
        table.InitFromGlobals(space);
        RandomSeed(5);
        store = ENGINE_NEW Store(table);
        return store && store->GetStock().size() == 10;
    }

    void Stop()
    {
        if (store)
            store->RemoveReference();
        store = nullptr;
        BenchSupport::EndMainWorld(world);
        if (QuestManager::Find())
            QuestManager::Destroy();
        if (!timelineFile.empty())
            std::remove(timelineFile.c_str());
    }
};

Stage* g_stage = nullptr;

void SelectItems(benchmark::State& state)
{
    Store* store = g_stage->store;
    const uint64_t lookupsBefore = Store::GetNarrativeLookupCount();
    for (auto _ : state)
    {
        // Every roll from the same seed rolls the same stock, the one CloneStock clones:
        // each repetition times the same work.
        RandomSeed(9);
        store->SelectItems();
        benchmark::DoNotOptimize(store->GetStock().data());
    }
    const double rolls = static_cast<double>(state.iterations());
    state.counters["stacks"] = static_cast<double>(store->GetStock().size());
    state.counters["lookups"] =
        rolls > 0.0 ? static_cast<double>(Store::GetNarrativeLookupCount() - lookupsBefore) / rolls : 0.0;
    BenchSupport::RequireMeasured(state, !store->GetStock().empty(), "the roll gave no stock");
}
BENCHMARK(SelectItems)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMicrosecond);

// The same ten items cloned and deleted.
void CloneStock(benchmark::State& state)
{
    RandomSeed(9);
    g_stage->store->SelectItems();
    const Vector<InventoryItem*>& stock = g_stage->store->GetStock();
    Vector<InventoryItem*> clones;
    clones.reserve(stock.size());
    for (auto _ : state)
    {
        for (const InventoryItem* item : stock)
            clones.push_back(item->Clone());
        benchmark::DoNotOptimize(clones.data());
        for (InventoryItem* clone : clones)
            delete clone;
        clones.clear();
    }
    state.counters["stacks"] = static_cast<double>(stock.size());
    BenchSupport::RequireMeasured(state, !stock.empty(), "there was no stock to clone");
}
BENCHMARK(CloneStock)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "StoreBench: could not make the world's items and the store (run from bin/)");
}
