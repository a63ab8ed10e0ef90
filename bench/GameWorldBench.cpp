// A game world of 10,000 objects: GameWorld::Update per frame without the physics step,
// clones of the cached crate prototype (body and sprite), and lookups by id.
//
// Two worlds are built: one of 10,000 plain objects whose update only counts (the world's
// own cost per object), and one of 5,000 crates (visible physical objects cloned from
// "../Data/Objects/Crate.lua") and 5,000 plain objects. The counter perObject is the time
// of one frame's update divided by the number of objects.
//
// Run from the repository's bin/ folder (data from "../Data/") under a display:
//   cd bin && xvfb-run -a ../build/bench/GameWorldBench

#include "BenchSupport.h"
#include "Box2D/Box2DManager.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/GameObject/SerializeObject.h"
#include "Game/World/GameObjectFactory.h"
#include "Game/World/GameWorld.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{
const int ObjectCount = 10000;
const wchar_t* const CrateFile = L"../Data/Objects/Crate.lua";
// Plain objects take ids from here on, clear of the ids the world hands out.
const GameObjectId PlainIdBase = 1000000;

// An object whose own work is one addition.
class CountingObject : public SerializeObject
{
public:
    CountingObject() : SerializeObject(L"Plain") {}
    CountingObject(const CountingObject& other) : SerializeObject(other) {}
    GameObject* Clone() const override { return ENGINE_NEW CountingObject(*this); }
    void AddToRenderQueue(const Frustum&, RenderQueue*) override {}
    void Update(float) override { ++s_updates; }
    Vector3 GetPosition() const override { return Vector3(); }
    void SetPosition(const Vector3&) override {}
    float GetRotation() const override { return 0.0f; }
    void SetRotation(float) override {}
    AABB GetAABB() const override { return AABB(); }

    static uint64_t s_updates;
};
uint64_t CountingObject::s_updates = 0;

struct Stage
{
    BenchSupport::GLStage gl;
    GameWorld* plainWorld = nullptr;
    GameWorld* mixedWorld = nullptr;
    std::vector<GameObjectId> mixedIds;

    static bool AddPlain(GameWorld* world, GameObjectId id)
    {
        CountingObject* object = ENGINE_NEW CountingObject();
        if (!object)
            return false;
        object->Initialize(id, world, nullptr, 0.0f);
        if (world->AddObject(object))
            return true;
        delete object;
        return false;
    }

    bool Start()
    {
        if (!gl.Open(L"Game world bench", 256, 256,
                     GameBringUp::Rendering().With(GameBringUp::Entry::Box2DManager)))
            return false;

        plainWorld = ENGINE_NEW GameWorld();
        mixedWorld = ENGINE_NEW GameWorld();
        if (!plainWorld || !mixedWorld)
            return false;
        plainWorld->RegisterObjectTypes();
        ContentWorldSetup::RegisterWith(*plainWorld);
        mixedWorld->RegisterObjectTypes();
        ContentWorldSetup::RegisterWith(*mixedWorld);
        for (int i = 0; i < ObjectCount; ++i)
        {
            if (!AddPlain(plainWorld, PlainIdBase + i))
                return false;
        }
        for (int i = 0; i < ObjectCount / 2; ++i)
        {
            // A grid of crates that do not touch.
            const Vector3 position(static_cast<float>(i % 100) * 3.0f, static_cast<float>(i / 100) * 3.0f, 0.0f);
            GameObject* crate = mixedWorld->CreateObject(CrateFile, &position, 0.0f);
            if (!crate || !mixedWorld->AddObject(crate))
                return false;
            mixedIds.push_back(crate->GetId());
            if (!AddPlain(mixedWorld, PlainIdBase + i))
                return false;
            mixedIds.push_back(PlainIdBase + i);
        }
        return mixedWorld->GetObjects().size() == static_cast<size_t>(ObjectCount);
    }

    void Stop()
    {
        for (GameWorld* world : {plainWorld, mixedWorld})
        {
            if (world)
                world->Clear();
            delete world;
        }
        plainWorld = mixedWorld = nullptr;
        gl.Close();
    }
};

Stage* g_stage = nullptr;

void SetPerObject(benchmark::State& state, int objects)
{
    state.SetItemsProcessed(state.iterations() * objects);
    // Seconds per object, printed with its prefix ("22.8n" is 22.8 ns).
    state.counters["perObject"] = benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The world's own cost per object: the objects' update is one addition.
void UpdatePlainWorld(benchmark::State& state)
{
    for (auto _ : state)
        g_stage->plainWorld->Update(1.0f / 60.0f);
    SetPerObject(state, ObjectCount);
}
BENCHMARK(UpdatePlainWorld)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

// Half crates (gravity, speed limit and sprite placement each), half plain objects.
void UpdateMixedWorld(benchmark::State& state)
{
    for (auto _ : state)
        g_stage->mixedWorld->Update(1.0f / 60.0f);
    SetPerObject(state, ObjectCount);
}
BENCHMARK(UpdateMixedWorld)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

// Clones of the cached prototype, made in batches and deleted outside the timing.
template <bool ThroughWorld>
void CloneCrate(benchmark::State& state)
{
    GameWorld* world = g_stage->mixedWorld;
    GameObjectFactory& factory = world->GetFactory();
    // The prototype is cached by the start-up of the stage.
    std::vector<GameObject*> made;
    made.reserve(1000);
    const Vector3 position(0.0f, -100.0f, 0.0f);
    auto clear = [&] {
        for (GameObject* object : made)
        {
            object->Uninitialize();
            delete object;
        }
        made.clear();
    };
    for (auto _ : state)
    {
        GameObject* object = ThroughWorld ? world->CreateObject(CrateFile, &position, 0.0f) : factory.CreateObject(CrateFile);
        made.push_back(object);
        if (made.size() == 1000)
        {
            state.PauseTiming();
            clear();
            state.ResumeTiming();
        }
    }
    clear();
    state.SetItemsProcessed(state.iterations());
}
// The factory's clone alone: the copy of the body, its fixtures and the sprite.
BENCHMARK_TEMPLATE(CloneCrate, false)->Name("CloneCratePrototype")->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
// The world's creation: the clone, an id, the body placed and made active.
BENCHMARK_TEMPLATE(CloneCrate, true)->Name("CreateCrateInWorld")->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

// 10,000 lookups of live ids in a random order.
void FindObjectById(benchmark::State& state)
{
    std::vector<GameObjectId> order = g_stage->mixedIds;
    for (size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[static_cast<size_t>(RandomInt(0, static_cast<int>(i - 1)))]);
    for (auto _ : state)
    {
        for (GameObjectId id : order)
            benchmark::DoNotOptimize(g_stage->mixedWorld->FindObjectById(id));
    }
    SetPerObject(state, static_cast<int>(order.size()));
}
BENCHMARK(FindObjectById)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage,
                                  "GameWorldBench: no GL context or the crate could not be made (run from bin/ under "
                                  "a display)");
}
