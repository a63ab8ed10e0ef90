// The hanging creatures under a rock roof: 100 hanging mantises (from their object file)
// in the ground creature scene's 640 x 640 area, with a roof of rock three cells thick ten
// cells over the ground, against 100 basilisks on the ground in the same run. Half of each
// stand within the view around the player and half far out of it. The mantises start a few
// cells under the roof, spin their threads up to it and hang; those in view see the player
// (standing still in the middle, unhurtable), drop and chase it. One iteration is one frame:
// the physics manager's update and the update of every other object are not counted; the
// update of each creature is (for a mantis: the creature, its AI and its thread).
//
//   HangingCreatures  hangingInView_us, hangingOutOfView_us: one mantis's update in view and
//                     out of it; basiliskInView_us: one basilisk's in view; inViewRatio and
//                     outOfViewRatio: the mantis figures over the basilisk's in view;
//                     hangingRays: ray casts (counted in Box2DManager::RayCast) per update
//                     of a mantis hanging from its thread; flyingRays: per update of one
//                     whose thread's tip is still flying (from the settling frames, where
//                     they all spin); boxQueries: box queries per mantis update;
//                     inViewRays, outOfViewRays, basiliskInViewRays: ray casts per update
//                     of the groups.
// Goals: inViewRatio at most 1, outOfViewRatio at most 0.5; hangingRays at most 2 and
// flyingRays at most 12 on average; boxQueries 0.
//
// Run from the repository's bin/ folder (data from "../Data/"), under a display
// (xvfb-run -a) so that sprites and the characters' segments are made:
//   cd bin && xvfb-run -a ../build/bench/HangingCreatureBench

#include "BenchSupport.h"
#include "GroundCreatureScene.h"

#include "Box2D/Box2DManager.h"
#include "Core/Math/Random.h"
#include "Game/GameObject/Creatures/HangingCreature.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/GameWorld.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
const int Side = BenchSupport::GroundCreatureScene::Side;
const int GroundTop = BenchSupport::GroundCreatureScene::GroundTop;
const float Dt = BenchSupport::GroundCreatureScene::Dt;
const int Creatures = 100;
// The roof's lowest row, over the first free row of the ground.
const int RoofBottom = GroundTop + 10;

using Counts = BenchSupport::GroundCreatureScene::UpdateCounts;

struct Stage : BenchSupport::GroundCreatureScene
{
    std::vector<HangingCreature*> hangingInView;
    std::vector<HangingCreature*> hangingOutOfView;
    // Ray casts by the thread's state when the update began.
    uint64_t hangingRays = 0, flyingRays = 0;
    int64_t hangingUpdates = 0, flyingUpdates = 0;
    uint64_t boxQueries = 0;
    int64_t mantisUpdates = 0;

    bool Start()
    {
        if (!OpenScene("HangingCreatureBench", L"Hanging creature bench"))
            return false;
        RegisterBlueprint(world->GetFactory().GetObjectTypes(), "HangingCreature",
                          &CreateBlueprint<GameObject, HangingCreature>);
        for (int y = RoofBottom; y < RoofBottom + 3; ++y)
            for (int x = 0; x < Side; ++x)
                area->SetBlockType(IntVector2(x, y), StoneBrickType, 0, false, false, false);

        // Half of each kind within 26 columns of the player (not nearer than 5), half 100 to
        // 290 columns away; the mantises and the basilisks on columns of their own.
        RandomSeed(7);
        for (int i = 0; i < 2 * Creatures; ++i)
        {
            const bool mantis = i % 2 == 0;
            const int k = i / 2;
            const bool near = k % 2 == 0;
            const int side = (k / 2) % 2 ? 1 : -1;
            const int offset = near ? 5 + (k * 7 + (mantis ? 0 : 3)) % 22 : 100 + (k * 37 + (mantis ? 0 : 11)) % 190;
            const int column = Side / 2 + side * offset;
            if (mantis)
            {
                const Vector3 at = Standing(column, 6.0f);
                HangingCreature* creature =
                    world->CreateObjectOfType<HangingCreature>(L"../Data/Objects/Creatures/HangingMantis.lua", &at, 0.0f);
                if (!creature || !world->AddObject(creature))
                {
                    if (creature)
                        GameWorld::DiscardObject(creature);
                    return Fail("a hanging mantis");
                }
                (near ? hangingInView : hangingOutOfView).push_back(creature);
                measured.insert(creature);
                ids[creature] = creature->GetId();
            }
            else
            {
                OnGroundCreature* creature =
                    SpawnCreature(L"../Data/Objects/Creatures/Basilisk.lua", Standing(column, 0.9f));
                if (!creature)
                    return Fail("a basilisk");
                Measure(creature, near);
            }
        }

        if (!AddCharacters())
            return false;
        for (int i = 0; i < SettleFrames; ++i)
            Frame(nullptr, nullptr, nullptr);
        int hanging = 0;
        for (HangingCreature* creature : LiveMantises(hangingOutOfView))
            hanging += creature->GetWebState() == WebState_Hanging;
        int chasing = 0;
        for (HangingCreature* creature : LiveMantises(hangingInView))
            chasing += creature->GetState() != HangingCreatureState_Web;
        std::printf("settled: %d of %zu out of view hanging, %d of %zu in view off their threads, sprites %d\n",
                    hanging, hangingOutOfView.size(), chasing, hangingInView.size(), hasGL ? 1 : 0);
        return true;
    }

    void Stop() { CloseScene(); }

    std::vector<HangingCreature*> LiveMantises(const std::vector<HangingCreature*>& group)
    {
        std::vector<HangingCreature*> live;
        for (HangingCreature* creature : group)
            if (world->FindObjectById(ids[creature]) == creature)
                live.push_back(creature);
        return live;
    }

    void TimedMantises(const std::vector<HangingCreature*>& group, Counts* counts)
    {
        Box2DManager* physics = Box2DManager::GetInstance();
        for (HangingCreature* creature : LiveMantises(group))
        {
            const int32_t webState = creature->GetState() == HangingCreatureState_Web ? creature->GetWebState()
                                                                                       : WebState_None;
            const uint64_t rays = physics->GetRayCastCount();
            const uint64_t boxes = physics->GetQueryCount();
            const double start = BenchSupport::ThreadSeconds();
            creature->Update(Dt);
            const double spent = BenchSupport::ThreadSeconds() - start;
            const uint64_t cast = physics->GetRayCastCount() - rays;
            boxQueries += physics->GetQueryCount() - boxes;
            ++mantisUpdates;
            if (webState == WebState_Hanging)
            {
                hangingRays += cast;
                ++hangingUpdates;
            }
            else if (webState == WebState_Shooting)
            {
                flyingRays += cast;
                ++flyingUpdates;
            }
            if (counts)
            {
                counts->seconds += spent;
                ++counts->updates;
                counts->rays += cast;
            }
        }
    }

    // One frame: the physics, the creatures and characters (timed into the counts when
    // given), every other object (untimed), then the objects destroyed in the frame go.
    void Frame(Counts* mantisNear, Counts* mantisFar, Counts* basilisks)
    {
        UpdatePhysics();
        TimedMantises(hangingInView, mantisNear);
        TimedMantises(hangingOutOfView, mantisFar);
        UpdateMeasuredCreatures(basilisks);
        UpdateCharacters();
        UpdateOthers();
    }
};

Stage* g_stage = nullptr;

void HangingCreatures(benchmark::State& state)
{
    Counts near, far, basilisks;
    for (auto _ : state)
        g_stage->Frame(&near, &far, &basilisks);
    auto perUpdate = [](const Counts& c) { return c.updates > 0 ? c.seconds / static_cast<double>(c.updates) * 1e6 : 0.0; };
    const double basilisk = perUpdate(basilisks);
    state.counters["hangingInView_us"] = perUpdate(near);
    state.counters["hangingOutOfView_us"] = perUpdate(far);
    state.counters["basiliskInView_us"] = basilisk;
    auto raysPerUpdate = [](const Counts& c) {
        return c.updates > 0 ? static_cast<double>(c.rays) / static_cast<double>(c.updates) : 0.0;
    };
    state.counters["inViewRays"] = raysPerUpdate(near);
    state.counters["outOfViewRays"] = raysPerUpdate(far);
    state.counters["basiliskInViewRays"] = raysPerUpdate(basilisks);
    state.counters["inViewRatio"] = basilisk > 0.0 ? perUpdate(near) / basilisk : 0.0;
    state.counters["outOfViewRatio"] = basilisk > 0.0 ? perUpdate(far) / basilisk : 0.0;
    const Stage& s = *g_stage;
    state.counters["hangingRays"] =
        s.hangingUpdates > 0 ? static_cast<double>(s.hangingRays) / static_cast<double>(s.hangingUpdates) : 0.0;
    state.counters["flyingRays"] =
        s.flyingUpdates > 0 ? static_cast<double>(s.flyingRays) / static_cast<double>(s.flyingUpdates) : 0.0;
    state.counters["boxQueries"] =
        s.mantisUpdates > 0 ? static_cast<double>(s.boxQueries) / static_cast<double>(s.mantisUpdates) : 0.0;
}
BENCHMARK(HangingCreatures)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage,
                                  "HangingCreatureBench: the island or its creatures could not be made (run from bin/)");
}
