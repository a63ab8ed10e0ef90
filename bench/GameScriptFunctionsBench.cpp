// The game's script functions as event scripts call them, from a Lua loop of 1,000 calls,
// on a player carrying the starting kit in a world with the data set's item catalogue:
//
//   EmptyCall        a Lua C function that does nothing: the price of any call
//   HasItemCall      HasItem("HandGunAmmo"), found in the kit; goal at most 10x EmptyCall
//   GiveItemPlain    GiveItem("Wood"): made by the catalogue and stacked into the carried
//                    wood
//   GiveItemWeapon   GiveItem("PumpActionShotgun"): a weapon, whose kind reads its
//                    configuration file the first time (later ones are copies), added as
//                    an item of its own (taken out again between the iterations)
//
// The loops report calls per second (items_per_second); the gives, the time of one call.
// No effect manager is brought up, so the pickup
// display GiveItem asks for is left out.
//
// Run from the repository's bin/ folder (the data is read from "../Data/"):
//   cd bin && ../build/bench/GameScriptFunctionsBench

#include "BenchSupport.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/ScriptFunctions/GameScriptFunctions.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Lua/LuaApi.h"
#include "Lua/ScriptSpace.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
const int CallsPerLoop = 1000;

int EmptyFunction(lua_State*)
{
    return 0;
}

struct Stage
{
    BenchSupport::GridWorldStage stage;
    PlayerCharacter* player = nullptr;
    ScriptSpace* space = nullptr;

    bool Start()
    {
        if (!stage.OpenWorld())
            return false;
        GameWorld* world = stage.world;
        ContentWorldSetup::RegisterWith(*world);
        ActiveWorld::SetMain(world);
        player = ENGINE_NEW PlayerCharacter(L"Player");
        if (!player)
            return false;
        const GameObjectId id = world->GetNextId();
        world->SetNextId(id + 1);
        const Vector3 origin(0.0f, 0.0f, 0.0f);
        player->Initialize(id, world, &origin, 0.0f);
        if (!world->AddObject(player))
        {
            GameWorld::DiscardObject(player);
            player = nullptr;
            return false;
        }
        space = ENGINE_NEW ScriptSpace();
        if (!space)
            return false;
        RegisterGameScriptFunctions(*space);
        space->RegisterFunction("Empty", &EmptyFunction);
        return player->GetInventory() && player->GetInventory()->FindItem(L"HandGunAmmo");
    }

    void Stop()
    {
        delete space;
        space = nullptr;
        ActiveWorld::ClearMain(stage.world);
        stage.Close();
    }

    // Compiles "for i = 1, CallsPerLoop do <call> end" as a function left in the registry.
    int CompileLoop(const std::string& call)
    {
        const std::string text = "return function() for i = 1, " + std::to_string(CallsPerLoop) + " do " + call +
                                 " end end";
        lua_State* L = space->GetState();
        if (luaL_loadstring(L, text.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0)
        {
            lua_pop(L, 1);
            return LUA_NOREF;
        }
        return luaL_ref(L, LUA_REGISTRYINDEX);
    }

    bool RunLoop(int loop)
    {
        lua_State* L = space->GetState();
        lua_rawgeti(L, LUA_REGISTRYINDEX, loop);
        if (lua_pcall(L, 0, 0, 0) != 0)
        {
            lua_pop(L, 1);
            return false;
        }
        return true;
    }
};

Stage* g_stage = nullptr;

// Runs the loop of calls as the benchmark's iterations, each CallsPerLoop calls.
void RunCalls(benchmark::State& state, const std::string& call)
{
    const int loop = g_stage->CompileLoop(call);
    if (loop == LUA_NOREF)
    {
        state.SkipWithError("the loop did not compile");
        return;
    }
    for (auto _ : state)
    {
        if (!g_stage->RunLoop(loop))
        {
            state.SkipWithError("the loop failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * CallsPerLoop);
    luaL_unref(g_stage->space->GetState(), LUA_REGISTRYINDEX, loop);
}

void EmptyCall(benchmark::State& state)
{
    RunCalls(state, "Empty('HandGunAmmo')");
}
BENCHMARK(EmptyCall)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void HasItemCall(benchmark::State& state)
{
    RunCalls(state, "HasItem('HandGunAmmo')");
}
BENCHMARK(HasItemCall)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void GiveItemPlain(benchmark::State& state)
{
    Inventory* inventory = g_stage->player->GetInventory();
    for (auto _ : state)
    {
        if (!g_stage->space || g_stage->space->RunString("GiveItem('Wood')") != 0)
        {
            state.SkipWithError("GiveItem failed");
            break;
        }
        state.PauseTiming();
        // Kept below the stack's limit.
        if (inventory->GetItemCount(L"Wood") > 500)
            inventory->RemoveItemAmount(L"Wood", 500);
        state.ResumeTiming();
    }
    // The wood carried at the end (between 1 and 501): the gives arrived.
    state.counters["wood"] = static_cast<double>(inventory->GetItemCount(L"Wood"));
}
BENCHMARK(GiveItemPlain)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void GiveItemWeapon(benchmark::State& state)
{
    Inventory* inventory = g_stage->player->GetInventory();
    int64_t removed = 0;
    for (auto _ : state)
    {
        if (g_stage->space->RunString("GiveItem('PumpActionShotgun')") != 0)
        {
            state.SkipWithError("GiveItem failed");
            break;
        }
        state.PauseTiming();
        // The newest shotgun goes again: the kit's stays.
        InventoryItem* given = nullptr;
        for (InventoryItem* item : inventory->GetItems())
            if (item->GetName() == L"PumpActionShotgun")
                given = item;
        if (given)
            inventory->RemoveItem(given, true);
        removed += given ? 1 : 0;
        state.ResumeTiming();
    }
    // Every give arrived: one shotgun taken out per iteration.
    state.counters["given"] = static_cast<double>(removed) / static_cast<double>(state.iterations());
}
BENCHMARK(GiveItemWeapon)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage,
                                  "GameScriptFunctionsBench: could not make the world with a player (run from bin/)");
}
