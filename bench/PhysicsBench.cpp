// One island two ways: a single raster fixture, and one box fixture per solid cell, each
// with the same 200 dynamic bodies resting and tumbling on it. Reports the step time and
// the bytes the physics world takes through the memory manager.
//
// Both worlds are built, settled and measured alike: the same bodies, the same settling
// steps, and a fixed number of measured steps (so each run times the same stretch of the
// simulation, whichever world is faster), repeated on a freshly built world; compare the
// medians. The step's phases (contact update, island solve, continuous collision) are
// reported next to the total from the world's own profile.
//
// Round bodies are eight-sided polygons: a raster does not collide with circles.
//
// A third case runs whole frames of the physics manager over the raster island: sub-steps,
// force clearing and the queueing and delivery of every contact report to the objects.

#include "Box2D/Box2DController.h"
#include "Box2D/Box2DManager.h"
#include "Box2D/ContactReport.h"
#include "Box2D/b2RasterShape.h"
#include "Core/IO/GameFileSystem.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/Singleton/SingletonManager.h"
#include "Lua/GlobalScriptConfig.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
const int GridSize = 256;
const int SettleSteps = 120;
const int MeasuredSteps = 500;
const int Repetitions = 5;

// Counts the bytes requested from the memory manager while it is the current allocator.
class CountingAllocator : public MemoryAllocator
{
public:
    void* Alloc(uint32_t size, uint32_t, uint32_t) override
    {
        bytes += size;
        return std::malloc(size);
    }
    void* AllocAligned(uint32_t size, uint32_t, uint32_t hintA, uint32_t hintB) override
    {
        return Alloc(size, hintA, hintB);
    }
    void Free(void* pointer) override { std::free(pointer); }
    void EndFrame() override {}
    uint64_t bytes = 0;
};

uint32_t Hash(uint32_t x, uint32_t y)
{
    uint32_t h = x * 374761393u + y * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Smooth value noise in [0, 1).
float Noise(float x, float y)
{
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const float fx = x - ix;
    const float fy = y - iy;
    auto at = [](int a, int b) { return (Hash(static_cast<uint32_t>(a), static_cast<uint32_t>(b)) & 0xFFFF) / 65536.0f; };
    const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * fx;
    const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
}

// About half the grid solid: ground below a rolling surface near the middle, with caves.
bool IsSolid(int x, int y)
{
    const float surface = 128.0f + 12.0f * std::sin(x * 0.05f) + 6.0f * Noise(x * 0.1f, 0.0f);
    if (y >= surface)
        return false;
    const bool cave = Noise(x * 0.08f, y * 0.08f) > 0.68f && y < surface - 6.0f;
    return !cave;
}

float SurfaceHeight(int x)
{
    for (int y = GridSize - 1; y >= 0; --y)
        if (IsSolid(x, y))
            return y + 1.0f;
    return 0.0f;
}

struct Scene
{
    std::unique_ptr<b2World> world;
    uint64_t bytes = 0;
    int solidCells = 0;
};

void AddBodies(b2World& world)
{
    for (int i = 0; i < 200; ++i)
    {
        const int x = 8 + (i * 37) % (GridSize - 16);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(x + 0.5f, SurfaceHeight(x) + 1.0f + (i / 60) * 1.5f);
        def.angle = 0.3f * (i % 7);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape shape;
        if (i % 2 == 0)
            shape.SetAsBox(0.4f, 0.3f);
        else
        {
            b2Vec2 points[8];
            for (int k = 0; k < 8; ++k)
                points[k].Set(0.35f * std::cos(k * 0.785398f), 0.35f * std::sin(k * 0.785398f));
            shape.Set(points, 8);
        }
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1.0f;
        fixture.friction = 0.3f;
        body->CreateFixture(&fixture);
        body->SetAngularVelocity(i % 3 == 0 ? 2.0f : 0.0f);
    }
}

Scene BuildScene(bool raster)
{
    Scene scene;
    MemoryManager& manager = GetMemoryManager();
    MemoryAllocator* previous = manager.GetCurrentAllocator();
    CountingAllocator counting;
    manager.SetCurrentAllocator(&counting);

    scene.world.reset(new b2World(b2Vec2(0.0f, -10.0f)));
    scene.world->SetAllowSleeping(false); // keep everything tumbling for the measurement
    b2BodyDef islandDef;
    b2Body* island = scene.world->CreateBody(&islandDef);
    if (raster)
    {
        b2RasterShape shape;
        shape.Set(b2Vec2(GridSize * 0.5f, GridSize * 0.5f), b2Vec2(GridSize * 0.5f, GridSize * 0.5f), 1.0f, GridSize,
                  GridSize);
        for (int y = 0; y < GridSize; ++y)
            for (int x = 0; x < GridSize; ++x)
                if (IsSolid(x, y))
                {
                    shape.SetCell(x, y, RasterCellSolid);
                    ++scene.solidCells;
                }
        island->CreateFixture(&shape, 0.0f);
    }
    else
    {
        for (int y = 0; y < GridSize; ++y)
            for (int x = 0; x < GridSize; ++x)
                if (IsSolid(x, y))
                {
                    b2PolygonShape cell;
                    cell.SetAsBox(0.5f, 0.5f, b2Vec2(x + 0.5f, y + 0.5f), 0.0f);
                    island->CreateFixture(&cell, 0.0f);
                    ++scene.solidCells;
                }
    }
    AddBodies(*scene.world);
    scene.world->Step(1.0f / 60.0f, 6, 2); // first contacts and pairs
    scene.bytes = counting.bytes;
    manager.SetCurrentAllocator(previous);

    for (int i = 0; i < SettleSteps; ++i) // let the bodies land
        scene.world->Step(1.0f / 60.0f, 6, 2);
    return scene;
}

void StepIsland(benchmark::State& state, bool raster)
{
    Scene scene = BuildScene(raster);
    double collide = 0.0;
    double solve = 0.0;
    double toi = 0.0;
    for (auto _ : state)
    {
        scene.world->Step(1.0f / 60.0f, 6, 2);
        const b2Profile& profile = scene.world->GetProfile();
        collide += profile.collide;
        solve += profile.solve;
        toi += profile.solveTOI;
    }
    // The profile is in milliseconds; the counters give microseconds per step.
    state.counters["collide_us"] = benchmark::Counter(collide * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["solve_us"] = benchmark::Counter(solve * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["toi_us"] = benchmark::Counter(toi * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["world_bytes"] = static_cast<double>(scene.bytes);
    state.counters["solid_cells"] = scene.solidCells;
    state.counters["contacts"] = scene.world->GetContactCount();
    int touching = 0;
    for (b2Contact* contact = scene.world->GetContactList(); contact; contact = contact->GetNext())
        if (contact->IsTouching())
            ++touching;
    state.counters["touching"] = touching;
}

// Counts what is delivered to it.
struct CountingContacts : public ObjectContactListener
{
    void OnContactBegin(const ContactReport&) override { ++reports; }
    void OnContactEnd(const ContactReport&) override { ++reports; }
    void OnContactPreSolve(const ContactReport&) override { ++reports; }
    void OnContactPostSolve(const ContactReport&) override { ++reports; }
    uint64_t reports = 0;
};

void BM_ManagerFrame(benchmark::State& state)
{
    SingletonManager::Create();
    GlobalScriptConfig::Create();
    GameFileSystem::Create();
    Box2DManager::Create();
    Box2DManager* manager = Box2DManager::GetInstance();
    manager->Init();
    b2World* world = manager->GetWorld();
    CountingContacts listener;
    std::vector<std::unique_ptr<Box2DController>> controllers;
    if (world)
    {
        controllers.emplace_back(new Box2DController(&listener, nullptr));
        controllers.back()->CreateBody(b2BodyDef());
        b2RasterShape island;
        island.Set(b2Vec2(GridSize * 0.5f, GridSize * 0.5f), b2Vec2(GridSize * 0.5f, GridSize * 0.5f), 1.0f,
                   GridSize, GridSize);
        for (int y = 0; y < GridSize; ++y)
            for (int x = 0; x < GridSize; ++x)
                if (IsSolid(x, y))
                    island.SetCell(x, y, RasterCellSolid);
        controllers.back()->GetBody()->CreateFixture(&island, 0.0f);

        for (int i = 0; i < 200; ++i)
        {
            const int x = 8 + (i * 37) % (GridSize - 16);
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(x + 0.5f, SurfaceHeight(x) + 1.0f + (i / 60) * 1.5f);
            controllers.emplace_back(new Box2DController(&listener, nullptr));
            controllers.back()->CreateBody(def);
            b2PolygonShape box;
            box.SetAsBox(0.4f, 0.3f);
            controllers.back()->GetBody()->CreateFixture(&box, 1.0f);
        }
        for (int i = 0; i < 120; ++i) // let the bodies land, with their own gravity
        {
            for (size_t c = 1; c < controllers.size(); ++c)
                controllers[c]->ApplyForce(Vector3(0.0f, -10.0f * controllers[c]->GetMass(), 0.0f),
                                           controllers[c]->GetPosition());
            manager->Update(1.0f / 60.0f);
        }
    }

    listener.reports = 0;
    for (auto _ : state)
    {
        for (size_t c = 1; c < controllers.size(); ++c)
            controllers[c]->ApplyForce(Vector3(0.0f, -10.0f * controllers[c]->GetMass(), 0.0f),
                                       controllers[c]->GetPosition());
        manager->Update(1.0f / 60.0f);
    }
    state.counters["reports_per_frame"] =
        benchmark::Counter(static_cast<double>(listener.reports), benchmark::Counter::kAvgIterations);

    controllers.clear();
    manager->Shutdown();
    Box2DManager::Destroy();
    GameFileSystem::Destroy();
    GlobalScriptConfig::Destroy();
    SingletonManager::Destroy();
}

void BM_RasterIsland(benchmark::State& state) { StepIsland(state, true); }
void BM_PolygonCellIsland(benchmark::State& state) { StepIsland(state, false); }
} // namespace

BENCHMARK(BM_RasterIsland)->Unit(benchmark::kMicrosecond)->Iterations(MeasuredSteps)->Repetitions(Repetitions);
BENCHMARK(BM_PolygonCellIsland)->Unit(benchmark::kMicrosecond)->Iterations(MeasuredSteps)->Repetitions(Repetitions);
BENCHMARK(BM_ManagerFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    MemoryManager& memory = GetMemoryManager();
    MemoryAllocator* system = memory.AcquireSystemAllocator();
    memory.SetCurrentAllocator(system);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    memory.SetCurrentAllocator(nullptr);
    memory.ReleaseSystemAllocator(system);
    return 0;
}
