// The wild creatures on an island: 100 basilisks and bats (from their object files) on a
// 640 x 640 area of rock with a step a cell high every 30 cells, half of them within the
// view around the player and half far out of it, where they have gone to sleep. The player
// stands still in the middle, unhurtable, so that those in view wake, chase it, spit
// fireballs and bite. One iteration is one frame: the physics manager's update and the
// update of every other object (the fireballs) are not counted; the update of each creature
// (the creature, its AI and its weapons) is, apart for those in view and those out of it;
// against them, in the same run, 20 characters of the on-foot test body driven by a
// scripted controller that runs one way for three seconds and then the other and jumps
// every 1.2 seconds.
//
//   GroundCreatures  inView_us, dormant_us: one creature's update, in view and out of it;
//                    character_us: one scripted character's; inViewRatio and dormantRatio:
//                    the creatures' figures over the character's; inViewRays and
//                    dormantRays: ray casts per creature and frame (counted in
//                    Box2DManager::RayCast). Out of view apart: asleep_us, asleepRatio and
//                    asleepRays for the basilisks gone to sleep, awakeOutOfView_us and
//                    awakeOutOfViewRays for the others (the bats, which never land and so
//                    never sleep, and a basilisk not yet asleep).
// Goals: inViewRatio at most 1, dormantRatio at most 0.25; inViewRays at most 4 and
// dormantRays at most 1 on average.
//
// Run from the repository's bin/ folder (data from "../Data/"), under a display
// (xvfb-run -a) so that sprites and the characters' segments are made:
//   cd bin && xvfb-run -a ../build/bench/GroundCreatureBench

#include "BenchSupport.h"
#include "GroundCreatureScene.h"

#include "Box2D/Box2DManager.h"
#include "Core/Math/Random.h"
#include "Game/AI/Creatures/BasiliskAI.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"
#include "Game/World/GameWorld.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
const int Side = BenchSupport::GroundCreatureScene::Side;
const float Dt = BenchSupport::GroundCreatureScene::Dt;
const int Creatures = 100;

struct Stage : BenchSupport::GroundCreatureScene
{
    std::vector<OnGroundCreature*> asleepGroup;
    std::vector<OnGroundCreature*> awakeGroup;

    bool Start()
    {
        if (!OpenScene("GroundCreatureBench", L"Ground creature bench"))
            return false;

        // Half the creatures within 26 columns of the player (not nearer than 5), half 100
        // to 290 columns away; seven basilisks to three bats.
        RandomSeed(7);
        for (int i = 0; i < Creatures; ++i)
        {
            const bool near = i % 2 == 0;
            const int k = i / 2;
            const int side = k % 2 ? 1 : -1;
            const int offset = near ? 5 + (k * 7) % 22 : 100 + (k * 37) % 190;
            const int column = Side / 2 + side * offset;
            const bool bat = k % 10 >= 7;
            const Vector3 at = bat ? Standing(column, 5.0f) : Standing(column, 0.9f);
            OnGroundCreature* creature =
                SpawnCreature(bat ? L"../Data/Objects/Creatures/Bat.lua" : L"../Data/Objects/Creatures/Basilisk.lua", at);
            if (!creature)
                return Fail(bat ? "a bat" : "a basilisk");
            Measure(creature, near);
        }

        if (!AddCharacters())
            return false;
        for (int i = 0; i < SettleFrames; ++i)
            Frame(nullptr);
        int asleep = 0;
        // (A creature another's fireballs killed while they settled is gone.)
        for (OnGroundCreature* creature : Live(outOfView))
            if (auto* ai = dynamic_cast<BasiliskAI*>(creature->GetAI()))
                asleep += ai->GetState() == BasiliskAI::Dormant;
        int awake = 0;
        for (OnGroundCreature* creature : Live(inView))
            awake += creature->IsAggressive();
        std::printf("settled: %d of %zu out of view asleep, %d of %zu in view aggressive, sprites %d\n", asleep,
                    outOfView.size(), awake, inView.size(), hasGL ? 1 : 0);
        return true;
    }

    void Stop() { CloseScene(); }

    struct Times
    {
        double inView = 0.0, outOfView = 0.0, characters = 0.0;
        uint64_t inViewRays = 0, outOfViewRays = 0;
        // Out of view, apart: those asleep (dormant basilisks) and the others.
        double asleep = 0.0, awake = 0.0;
        uint64_t asleepRays = 0, awakeRays = 0;
        int64_t asleepCount = 0, awakeCount = 0;
    };

    void Timed(const std::vector<OnGroundCreature*>& group, double& seconds, uint64_t& rays)
    {
        const std::vector<OnGroundCreature*>& live = Live(group);
        Box2DManager* physics = Box2DManager::GetInstance();
        const uint64_t before = physics->GetRayCastCount();
        const double start = BenchSupport::ThreadSeconds();
        for (OnGroundCreature* creature : live)
            creature->Update(Dt);
        seconds += BenchSupport::ThreadSeconds() - start;
        rays += physics->GetRayCastCount() - before;
    }

    // One frame: the physics, the creatures and characters (timed into `times` when
    // given), every other object (untimed), then the objects destroyed in the frame go.
    void Frame(Times* times)
    {
        UpdatePhysics();
        Times scratch;
        Times& t = times ? *times : scratch;
        Timed(inView, t.inView, t.inViewRays);
        asleepGroup.clear();
        awakeGroup.clear();
        for (OnGroundCreature* creature : outOfView)
        {
            auto* ai = world->FindObjectById(ids[creature]) == creature ? dynamic_cast<BasiliskAI*>(creature->GetAI())
                                                                         : nullptr;
            (ai && ai->GetState() == BasiliskAI::Dormant ? asleepGroup : awakeGroup).push_back(creature);
        }
        t.asleepCount += static_cast<int64_t>(asleepGroup.size());
        t.awakeCount += static_cast<int64_t>(awakeGroup.size());
        Timed(asleepGroup, t.asleep, t.asleepRays);
        Timed(awakeGroup, t.awake, t.awakeRays);
        t.outOfView = t.asleep + t.awake;
        t.outOfViewRays = t.asleepRays + t.awakeRays;
        t.characters += UpdateCharacters();
        UpdateOthers();
    }
};

Stage* g_stage = nullptr;

void GroundCreatures(benchmark::State& state)
{
    Stage::Times times;
    int64_t frames = 0;
    for (auto _ : state)
    {
        g_stage->Frame(&times);
        ++frames;
    }
    const double f = static_cast<double>(frames);
    const double inView = f * static_cast<double>(g_stage->inView.size());
    const double outOfView = f * static_cast<double>(g_stage->outOfView.size());
    const double characters = f * static_cast<double>(g_stage->characters.size());
    const double character = characters > 0.0 ? times.characters / characters * 1e6 : 0.0;
    state.counters["inView_us"] = inView > 0.0 ? times.inView / inView * 1e6 : 0.0;
    state.counters["dormant_us"] = outOfView > 0.0 ? times.outOfView / outOfView * 1e6 : 0.0;
    state.counters["character_us"] = character;
    state.counters["inViewRatio"] = character > 0.0 ? state.counters["inView_us"] / character : 0.0;
    state.counters["dormantRatio"] = character > 0.0 ? state.counters["dormant_us"] / character : 0.0;
    state.counters["inViewRays"] = inView > 0.0 ? static_cast<double>(times.inViewRays) / inView : 0.0;
    state.counters["dormantRays"] = outOfView > 0.0 ? static_cast<double>(times.outOfViewRays) / outOfView : 0.0;
    const double asleep = static_cast<double>(times.asleepCount);
    const double awake = static_cast<double>(times.awakeCount);
    state.counters["asleep_us"] = asleep > 0.0 ? times.asleep / asleep * 1e6 : 0.0;
    state.counters["asleepRatio"] = character > 0.0 ? state.counters["asleep_us"] / character : 0.0;
    state.counters["asleepRays"] = asleep > 0.0 ? static_cast<double>(times.asleepRays) / asleep : 0.0;
    state.counters["awakeOutOfView_us"] = awake > 0.0 ? times.awake / awake * 1e6 : 0.0;
    state.counters["awakeOutOfViewRays"] = awake > 0.0 ? static_cast<double>(times.awakeRays) / awake : 0.0;
}
BENCHMARK(GroundCreatures)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage,
                                  "GroundCreatureBench: the island or its creatures could not be made (run from bin/)");
}
