// The creatures' ground checks and ballistic traces, and the ring weapon, on a 640 x 640
// area: stone up to row 320, a wall ten cells high at column 330 with a gap three cells
// high in it (the obstacle check's worst case: every free-height ray and the gap's ceiling
// search), and open sky above.
//
// ObstacleCheckWorstCase and Trajectory: perCheck / perTrace in microseconds and the rays
// each casts (counted in Box2DManager::RayCast); BareCasts* cast the same segments through
// the physics manager with nothing else, in the same run: the goal is at most 1.2 times
// their time. ObstacleCheckAgainstBareCasts times the two in alternating blocks of the same
// benchmark, so that the machine's load falls on both alike: its ratio (the check's time
// over the casts') is the figure to hold against the goal on a busy machine. RingTick: the ring weapon at the default view (64 x 40 units) around the boss
// once the arena stands: cellsWritten and cellsVisited per tick and perTick in
// microseconds; the goal is under 5% of a 60 Hz frame (833 us). Headless; run from bin/:
//   cd bin && ../build/bench/CreatureWeaponBench

#include "BenchSupport.h"
#include "PlainCreature.h"

#include "Box2D/Box2DManager.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/AI/Creatures/OnGroundCreatureAI.h"
#include "Game/AI/Firing/BallisticAimer.h"
#include "Game/AI/Firing/FiringPattern.h"
#include "Game/AI/ObstacleCheckSettings.h"
#include "Game/GameObject/ClosestBlockGridRayCastCallback.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Creatures/Weapons/CreateBlockRingCreatureWeapon.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/OrthoCamera.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{
const int Side = 640;
const int GroundTop = 320; // the first free row
const int WallColumn = 330;

// A player that stays where it is put.
class BenchPlayer : public PlainCreature, public WorldPlayer
{
public:
    BenchPlayer() : PlainCreature(L"Player") {}
    GameObject* Clone() const override { return nullptr; }
    Vector3 GetPosition() const override { return m_position; }
    void SetPosition(const Vector3& position) override { m_position = position; }
    AABB GetAABB() const override
    {
        return AABB(m_position - Vector3(0.5f, 1.0f, 0.0f), m_position + Vector3(0.5f, 1.0f, 0.0f));
    }
    GameObject* GetPlayerObject() override { return this; }
    const GameObject* GetPlayerObject() const override { return this; }
    bool IsHoldingRepairTool() const override { return false; }
    BlockGridObject* GetControlledShip() const override { return nullptr; }
    bool IsStandingOn(GameObjectId) const override { return false; }
    GameObjectId GetRiddenShipId() const override { return InvalidGameObjectId; }
    int32_t GetMovementState() const override { return 0; }
    bool IsTrackingAchievement() const override { return false; }
    void SetTrackingAchievement(bool) override {}
    const IntVector2& GetRememberedAreaCoords() const override { return m_coords; }
    void SetRememberedAreaCoords(const IntVector2& coords) override { m_coords = coords; }

private:
    Vector3 m_position;
    IntVector2 m_coords;
};

struct Stage : BenchSupport::GridWorldStage
{
    WorldArea* area = nullptr;
    Vector3 walker;
    BenchPlayer* player = nullptr;
    PlainCreature* boss = nullptr;
    OrthoCamera* camera = nullptr;
    CreateBlockRingCreatureWeapon* ring = nullptr;
    BlueprintMap<CreatureWeapon> weapons;
    BlueprintMap<FiringPattern> patterns;
    BlueprintMap<OnGroundCreatureAI> ais;

    bool Start()
    {
        if (!OpenWorld() || !(area = OpenArea(Side)))
            return false;
        for (int y = 0; y < GroundTop; ++y)
            for (int x = 0; x < Side; ++x)
                area->SetBlockType(IntVector2(x, y), StoneBrickType, 0, false, false, false);
        for (int y = GroundTop; y < GroundTop + 10; ++y)
            if (y < GroundTop + 2 || y > GroundTop + 4)
                area->SetBlockType(IntVector2(WallColumn, y), StoneBrickType, 0, false, false, false);
        area->RebuildDerivedState();
        area->Initialize(world->GetNextId(), world, nullptr, 0.0f);
        world->SetNextId(world->GetNextId() + 1);
        if (!world->AddObject(area))
            return false;
        grid = nullptr;
        world->SetCurrentArea(area);
        ActiveWorld::SetOverride(world);
        // The walker's centre half a unit over the ground, a cell before the wall.
        walker = area->GetCellCentre(IntVector2(WallColumn - 1, GroundTop)) + area->GetCollisionOffset();

        // The ring boss in the open sky above, the player 20 units from it, the default view.
        player = ENGINE_NEW BenchPlayer();
        boss = ENGINE_NEW BenchPlayer();
        camera = ENGINE_NEW OrthoCamera(1600.0f, 1000.0f);
        if (!player || !boss || !camera)
            return false;
        const Vector3 sky = area->GetCellCentre(IntVector2(Side / 2, GroundTop + 150));
        boss->SetPosition(sky);
        player->SetPosition(sky + Vector3(20.0f, 0.0f, 0.0f));
        player->Initialize(world->GetNextId(), world, nullptr, 0.0f);
        world->SetNextId(world->GetNextId() + 1);
        if (!world->AddObject(player))
            return false;
        Matrix44 place;
        place.SetIdentity();
        place.m[12] = sky.x;
        place.m[13] = sky.y;
        camera->SetTransform(place);
        GameView::SetCameraOverride(camera);
        CreatureBehaviourClasses::RegisterClasses(weapons, patterns, ais);
        CreatureBehaviourClasses::Install(&weapons, &patterns, &ais);
        ScriptSpace space;
        if (space.RunString("objectType = 'CreateBlockRingCreatureWeapon' ringRadius = 12 ringThickness = 2 "
                            "innerRingRadius = 3 innerRingThickness = 1 blockUpdateProb = 0.04") != 0)
            return false;
        ScriptTableAccessor table;
        table.InitFromGlobals(space);
        ring = dynamic_cast<CreateBlockRingCreatureWeapon*>(CreatureBehaviourClasses::CreateWeapon(table));
        if (!ring)
            return false;
        // Let the arena stand: ten seconds of ticks.
        RandomSeed(3);
        for (int i = 0; i < 600; ++i)
            Tick();
        std::printf("the arena stands: %d cells written in its last tick\n", ring->GetLastTick().cellsWritten);
        return true;
    }

    void Tick()
    {
        ring->Fire(boss, Vector3(), Vector3());
        ring->Update(1.0f / 60.0f);
    }

    void Stop()
    {
        delete ring;
        ring = nullptr;
        CreatureBehaviourClasses::Install(nullptr, nullptr, nullptr);
        GameView::SetCameraOverride(nullptr);
        ActiveWorld::SetOverride(nullptr);
        delete camera;
        camera = nullptr;
        delete boss;
        boss = nullptr;
        Close();
    }
};

Stage* g_stage = nullptr;

struct Segment
{
    Vector3 from;
    Vector3 to;
};

// The segments the obstacle check casts at the wall: ahead, up, then each height of the
// free-height search and the gap's ceiling search (default settings).
std::vector<Segment> ObstacleSegments(const Vector3& p)
{
    const ObstacleCheckSettings s;
    std::vector<Segment> segments;
    const Vector3 across(s.obstacleRaycastX, 0.0f, 0.0f);
    segments.push_back({p, p + across});
    segments.push_back({p, Vector3(p.x, p.y + s.unjumpableObstacleYMax, 0.0f)});
    for (int step = 0; step < 2; ++step) // blocked heights
        segments.push_back({p + Vector3(0.0f, static_cast<float>(step), 0.0f),
                            p + Vector3(0.0f, static_cast<float>(step), 0.0f) + across});
    for (int step = 2; step < 6; ++step) // the gap, then its ceiling
        segments.push_back({p + Vector3(0.0f, static_cast<float>(step), 0.0f),
                            p + Vector3(0.0f, static_cast<float>(step), 0.0f) + across});
    return segments;
}

// The ten steps of a trace's flight from p.
std::vector<Segment> TraceSegments(const Vector3& p, const Vector3& direction, float speed, float gravity)
{
    std::vector<Segment> segments;
    Vector3 position = p;
    Vector3 velocity = direction * speed;
    for (int step = 0; step < BallisticAimer::TraceSteps; ++step)
    {
        const Vector3 previous = position;
        velocity.y += gravity * BallisticAimer::StepTime;
        position += velocity * BallisticAimer::StepTime;
        segments.push_back({previous, position});
    }
    return segments;
}

template <typename Callback>
void CastAll(Box2DManager* physics, const std::vector<Segment>& segments)
{
    for (const Segment& segment : segments)
    {
        Callback callback;
        physics->RayCast(Vector2(segment.from.x, segment.from.y), Vector2(segment.to.x, segment.to.y), &callback, 17,
                         false);
        benchmark::DoNotOptimize(callback.hitFixture);
    }
}

template <typename Callback>
void BareCasts(benchmark::State& state, const std::vector<Segment>& segments)
{
    Box2DManager* physics = Box2DManager::GetInstance();
    const double before = BenchSupport::ThreadSeconds();
    for (auto _ : state)
        CastAll<Callback>(physics, segments);
    state.counters["perCheck"] = BenchSupport::TimePerItem(state, BenchSupport::ThreadSeconds() - before, 1.0, 1e-6);
    state.counters["rays"] = static_cast<double>(segments.size());
}

void ObstacleCheckWorstCase(benchmark::State& state)
{
    if (!g_stage)
    {
        state.SkipWithError("the stage could not be built");
        return;
    }
    const ObstacleCheckSettings settings;
    Box2DManager* physics = Box2DManager::GetInstance();
    const uint64_t raysBefore = physics->GetRayCastCount();
    int64_t checks = 0;
    ObstacleCheckResult result = ObstacleCheck_Hit;
    const double before = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        CheckObstacleAhead(settings, g_stage->walker, Vector3(1.0f, 0.0f, 0.0f), nullptr, true, result);
        ++checks;
    }
    state.counters["perCheck"] = BenchSupport::TimePerItem(state, BenchSupport::ThreadSeconds() - before, 1.0, 1e-6);
    state.counters["rays"] =
        checks ? static_cast<double>(physics->GetRayCastCount() - raysBefore) / static_cast<double>(checks) : 0.0;
    if (result != ObstacleCheck_UnjumpableObstacle)
        state.SkipWithError("the wall with a gap was not found unjumpable");
}

void BareCastsOfTheObstacleCheck(benchmark::State& state)
{
    if (!g_stage)
        return state.SkipWithError("the stage could not be built");
    BareCasts<ClosestBlockGridRayCastCallback>(state, ObstacleSegments(g_stage->walker));
}

void ObstacleCheckAgainstBareCasts(benchmark::State& state)
{
    if (!g_stage)
        return state.SkipWithError("the stage could not be built");
    // Blocks long enough for the clock's own cost to vanish, short enough for the load to
    // stay the same across a pair; the pair's order alternates.
    const int Block = 64;
    const ObstacleCheckSettings settings;
    const std::vector<Segment> segments = ObstacleSegments(g_stage->walker);
    Box2DManager* physics = Box2DManager::GetInstance();
    ObstacleCheckResult result = ObstacleCheck_Hit;
    double checkSeconds = 0.0;
    double bareSeconds = 0.0;
    bool checkFirst = true;
    for (auto _ : state)
    {
        for (int pass = 0; pass < 2; ++pass)
        {
            const double start = BenchSupport::ThreadSeconds();
            if ((pass == 0) == checkFirst)
            {
                for (int i = 0; i < Block; ++i)
                    CheckObstacleAhead(settings, g_stage->walker, Vector3(1.0f, 0.0f, 0.0f), nullptr, true, result);
                checkSeconds += BenchSupport::ThreadSeconds() - start;
            }
            else
            {
                for (int i = 0; i < Block; ++i)
                    CastAll<ClosestBlockGridRayCastCallback>(physics, segments);
                bareSeconds += BenchSupport::ThreadSeconds() - start;
            }
        }
        checkFirst = !checkFirst;
    }
    state.counters["perCheck"] = BenchSupport::TimePerItem(state, checkSeconds, Block, 1e-6);
    state.counters["perBareCasts"] = BenchSupport::TimePerItem(state, bareSeconds, Block, 1e-6);
    state.counters["ratio"] = bareSeconds > 0.0 ? checkSeconds / bareSeconds : 0.0;
    if (result != ObstacleCheck_UnjumpableObstacle)
        state.SkipWithError("the wall with a gap was not found unjumpable");
}

const Vector3 TraceDirection(0.8f, 0.6f, 0.0f);

void Trajectory(benchmark::State& state)
{
    if (!g_stage)
        return state.SkipWithError("the stage could not be built");
    Box2DManager* physics = Box2DManager::GetInstance();
    const uint64_t raysBefore = physics->GetRayCastCount();
    int64_t traces = 0;
    Vector3 point;
    Vector3 normal;
    const Vector3 origin = g_stage->walker - Vector3(40.0f, 0.0f, 0.0f);
    const double before = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(
            BallisticAimer::TraceTrajectory(TraceDirection, nullptr, 30.0f, -70.0f, origin, 0.0f, point, normal));
        ++traces;
    }
    state.counters["perCheck"] = BenchSupport::TimePerItem(state, BenchSupport::ThreadSeconds() - before, 1.0, 1e-6);
    state.counters["rays"] =
        traces ? static_cast<double>(physics->GetRayCastCount() - raysBefore) / static_cast<double>(traces) : 0.0;
}

void BareCastsOfTheTrajectory(benchmark::State& state)
{
    if (!g_stage)
        return state.SkipWithError("the stage could not be built");
    const Vector3 origin = g_stage->walker - Vector3(40.0f, 0.0f, 0.0f);
    std::vector<Segment> segments = TraceSegments(origin, TraceDirection, 30.0f, -70.0f);
    // The trace stops at its first hit: only the steps it casts.
    Box2DManager* physics = Box2DManager::GetInstance();
    const uint64_t before = physics->GetRayCastCount();
    Vector3 point;
    Vector3 normal;
    BallisticAimer::TraceTrajectory(TraceDirection, nullptr, 30.0f, -70.0f, origin, 0.0f, point, normal);
    segments.resize(static_cast<size_t>(physics->GetRayCastCount() - before));
    BareCasts<ClosestObjectRayCastCallback>(state, segments);
}

void RingTick(benchmark::State& state)
{
    if (!g_stage)
        return state.SkipWithError("the stage could not be built");
    int64_t ticks = 0;
    int64_t written = 0;
    int64_t visited = 0;
    const double before = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        // Two frames: the tick, and the frame its timer waits out.
        g_stage->Tick();
        g_stage->Tick();
        ++ticks;
        written += g_stage->ring->GetLastTick().cellsWritten;
        visited += g_stage->ring->GetLastTick().cellsVisited;
    }
    state.counters["perTick"] = BenchSupport::TimePerItem(state, BenchSupport::ThreadSeconds() - before, 1.0, 1e-6);
    state.counters["cellsWritten"] = ticks ? static_cast<double>(written) / static_cast<double>(ticks) : 0.0;
    state.counters["cellsVisited"] = ticks ? static_cast<double>(visited) / static_cast<double>(ticks) : 0.0;
}

BENCHMARK(ObstacleCheckWorstCase)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareCastsOfTheObstacleCheck)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
BENCHMARK(ObstacleCheckAgainstBareCasts)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
BENCHMARK(Trajectory)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareCastsOfTheTrajectory)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
BENCHMARK(RingTick)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "CreatureWeaponBench: the area could not be built (run from bin/)");
}
