// Costs of the Lua binding: typed table reads through ScriptTableAccessor against the same
// reads written with the raw Lua C API, and the life of one short-lived script space (what
// every data loader pays per file).

#include "BenchSupport.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/LuaApi.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <benchmark/benchmark.h>

namespace
{
const char* const ObjectTable = "object = { speed = 2.5, position = {1, 2, 3}, physics = { density = 4.5 } }";

// A space holding the object table, opened on the stack for both kinds of reads.
struct ObjectFixture
{
    ScriptSpace space;
    ScriptTableAccessor globals;
    ScriptTableAccessor object;
    int objectIndex = 0;

    ObjectFixture()
    {
        space.RunString(ObjectTable);
        globals.InitFromGlobals(space);
        globals.GetTable("object", object);
        objectIndex = object.GetTableIndex();
    }
};

void AccessorFloat(benchmark::State& state)
{
    ObjectFixture f;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.object.GetFloat("speed", 0.0f, true));
}
BENCHMARK(AccessorFloat)->Apply(BenchSupport::Steady);

void RawFloat(benchmark::State& state)
{
    ObjectFixture f;
    lua_State* L = f.space.GetState();
    for (auto _ : state)
    {
        lua_getfield(L, f.objectIndex, "speed");
        float value = lua_isnumber(L, -1) ? static_cast<float>(lua_tonumber(L, -1)) : 0.0f;
        lua_pop(L, 1);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(RawFloat)->Apply(BenchSupport::Steady);

void AccessorVector3(benchmark::State& state)
{
    ObjectFixture f;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.object.GetVector3("position", Vector3(), true));
}
BENCHMARK(AccessorVector3)->Apply(BenchSupport::Steady);

void RawVector3(benchmark::State& state)
{
    ObjectFixture f;
    lua_State* L = f.space.GetState();
    for (auto _ : state)
    {
        float c[3] = {0.0f, 0.0f, 0.0f};
        lua_getfield(L, f.objectIndex, "position");
        if (lua_istable(L, -1))
        {
            for (int i = 0; i < 3; ++i)
            {
                lua_rawgeti(L, -1, i + 1);
                c[i] = lua_isnumber(L, -1) ? static_cast<float>(lua_tonumber(L, -1)) : 0.0f;
                lua_pop(L, 1);
            }
        }
        lua_pop(L, 1);
        Vector3 value(c[0], c[1], c[2]);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(RawVector3)->Apply(BenchSupport::Steady);

void AccessorNestedTable(benchmark::State& state)
{
    ObjectFixture f;
    for (auto _ : state)
    {
        ScriptTableAccessor physics;
        if (f.object.GetTable("physics", physics))
            benchmark::DoNotOptimize(physics.GetFloat("density", 0.0f, true));
    }
}
BENCHMARK(AccessorNestedTable)->Apply(BenchSupport::Steady);

void RawNestedTable(benchmark::State& state)
{
    ObjectFixture f;
    lua_State* L = f.space.GetState();
    for (auto _ : state)
    {
        lua_getfield(L, f.objectIndex, "physics");
        if (lua_istable(L, -1))
        {
            lua_getfield(L, -1, "density");
            float value = lua_isnumber(L, -1) ? static_cast<float>(lua_tonumber(L, -1)) : 0.0f;
            lua_pop(L, 1);
            benchmark::DoNotOptimize(value);
        }
        lua_pop(L, 1);
    }
}
BENCHMARK(RawNestedTable)->Apply(BenchSupport::Steady);

// One loader's space: the state, the libraries, the package path over fourteen folders,
// the pack loader and dofile, then closing it all.
void CreateAndCloseScriptSpace(benchmark::State& state)
{
    for (auto _ : state)
    {
        ScriptSpace space;
        benchmark::DoNotOptimize(space.GetState());
    }
}
BENCHMARK(CreateAndCloseScriptSpace)->Apply(BenchSupport::Steady);
} // namespace

int main(int argc, char** argv)
{
    // The program's script configuration, with its fourteen folders.
    auto start = [] {
        BenchSupport::BringUp().Start(GameBringUp::Set().With(GameBringUp::Entry::GlobalScriptConfig));
        return GlobalScriptConfig::Find() != nullptr;
    };
    return BenchSupport::RunWithStage(argc, argv, start, [] { BenchSupport::BringUp().TakeDown(); },
                                      "ScriptBench: could not set up the script configuration");
}
