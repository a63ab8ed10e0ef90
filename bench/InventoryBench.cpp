// A character's starting kit: the inventory built with the fixed kit from the data set's
// item catalogue (every item made by name, each configuration file run, the clothes worn,
// the hands filled) and deleted again, as every character without an "inventory" table
// does when it is made. The goal is a tenth of a 60 Hz frame (1.67 ms). The counter
// "stacks" gives the stacks the kit holds (17 with the whole kit in the catalogue), and
// "firstKit_us" the first kit of the world, which configures each kind from its file
// (every later item of a kind is a copy).
//
// Run from the repository's bin/ folder (the data is read from "../Data/"):
//   cd bin && ../build/bench/InventoryBench

#include "BenchSupport.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/ItemPickupFactory.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"

#include <benchmark/benchmark.h>

namespace
{
struct Stage
{
    GameWorld* world = nullptr;
    double firstKitSeconds = 0.0;

    bool Start()
    {
        BenchSupport::BringUp().Start(GameBringUp::Files());
        world = ENGINE_NEW GameWorld();
        if (!world)
            return false;
        world->SetItems(ENGINE_NEW ItemPickupFactory());
        ActiveWorld::SetMain(world);
        if (!world->GetItemFactory())
            return false;
        const double start = BenchSupport::ThreadSeconds();
        Inventory* first = ENGINE_NEW Inventory(nullptr);
        firstKitSeconds = BenchSupport::ThreadSeconds() - start;
        delete first;
        return true;
    }

    void Stop() { BenchSupport::EndMainWorld(world); }
};

Stage* g_stage = nullptr;

void StartingKit(benchmark::State& state)
{
    size_t stacks = 0;
    for (auto _ : state)
    {
        Inventory* inventory = ENGINE_NEW Inventory(nullptr);
        benchmark::DoNotOptimize(inventory);
        stacks = inventory ? inventory->GetItems().size() : 0;
        delete inventory;
    }
    state.counters["stacks"] = static_cast<double>(stacks);
    state.counters["firstKit_us"] = g_stage->firstKitSeconds * 1e6;
}
BENCHMARK(StartingKit)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "InventoryBench: could not make the world's items (run from bin/)");
}
