// The wild creatures of every kind on an island: 100 of them, taken in turn from a list of
// creature files (those not there are left out), on a 640 x 640 area of rock with a step a
// cell high every 30 cells, half within the view around the player and half far out of it.
// The player stands still in the middle, unhurtable, so that those in view wake, chase it,
// shoot, leap and bite. One iteration is one frame: the physics manager's update and the
// update of every other object (the shots) are not counted; the update of each creature
// (the creature, its AI and its weapons) is, apart for those in view and those out of it;
// against them, in the same run, 20 characters of the on-foot test body driven by a
// scripted controller that runs one way for three seconds and then the other and jumps
// every 1.2 seconds.
//
//   MixedGroundCreatures  inView_us, outOfView_us: one creature's update, in view and out
//                         of it; character_us: one scripted character's; inViewRatio: the
//                         creatures' figure in view over the character's; inViewRays and
//                         outOfViewRays: ray casts per creature and frame (counted in
//                         Box2DManager::RayCast). The mantises apart: mantisRays, casts per
//                         mantis and frame; aimedJumps, the aims that found an arc;
//                         aimCastsMax and aimCastsMean, the casts of one aim;
//                         aimCastsBetweenJumps, the aim's casts in the frames without a jump.
// Goals: inViewRatio at most 1; aimCastsMax at most 10 and aimCastsBetweenJumps 0;
// mantisRays at most 5 on average.
//
// Run from the repository's bin/ folder (data from "../Data/"), under a display
// (xvfb-run -a) so that sprites and the characters' segments are made:
//   cd bin && xvfb-run -a ../build/bench/MixedGroundCreatureBench

#include "BenchSupport.h"
#include "GroundCreatureScene.h"

#include "Box2D/Box2DManager.h"
#include "Core/Math/Random.h"
#include "Game/AI/Creatures/MantisAI.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"
#include "Platform/FileSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
const int Side = BenchSupport::GroundCreatureScene::Side;
const float Dt = BenchSupport::GroundCreatureScene::Dt;
const int Creatures = 100;

// A kind of creature: its file, and how high its centre is placed over the ground.
struct Kind
{
    const wchar_t* file;
    float lift;
};

const Kind AllKinds[] = {
    {L"../Data/Objects/Creatures/Basilisk.lua", 0.9f},
    {L"../Data/Objects/Creatures/Mantis.lua", 1.0f},
    {L"../Data/Objects/Creatures/Bat.lua", 5.0f},
    {L"../Data/Objects/Creatures/BasiliskMantis.lua", 0.9f},
    {L"../Data/Objects/Creatures/Glider.lua", 1.5f},
    {L"../Data/Objects/Creatures/MerchantOfClouds.lua", 6.0f},
};

struct Stage : BenchSupport::GroundCreatureScene
{
    std::vector<Kind> kinds;

    bool Start()
    {
        if (!OpenScene("MixedGroundCreatureBench", L"Mixed ground creature bench"))
            return false;

        for (const Kind& kind : AllKinds)
            if (Platform::FileExists(kind.file))
                kinds.push_back(kind);
        if (kinds.empty())
            return Fail("the creatures' files");

        // Half the creatures within 26 columns of the player (not nearer than 5), half 100
        // to 290 columns away; the kinds in turn.
        RandomSeed(7);
        for (int i = 0; i < Creatures; ++i)
        {
            const bool near = i % 2 == 0;
            const int k = i / 2;
            const int side = k % 2 ? 1 : -1;
            const int offset = near ? 5 + (k * 7) % 22 : 100 + (k * 37) % 190;
            const int column = Side / 2 + side * offset;
            const Kind& kind = kinds[static_cast<size_t>(k) % kinds.size()];
            OnGroundCreature* creature = SpawnCreature(kind.file, Standing(column, kind.lift));
            if (!creature)
                return Fail("a creature of a listed file");
            Measure(creature, near);
        }

        if (!AddCharacters())
            return false;
        for (int i = 0; i < SettleFrames; ++i)
            Frame(nullptr);
        int awake = 0;
        for (OnGroundCreature* creature : inView)
            awake += creature->IsAggressive();
        std::printf("settled: %zu kinds, %d of %zu in view aggressive, sprites %d\n", kinds.size(), awake,
                    inView.size(), hasGL ? 1 : 0);
        return true;
    }

    void Stop() { CloseScene(); }

    struct Times
    {
        double inView = 0.0, outOfView = 0.0, characters = 0.0;
        uint64_t inViewRays = 0, outOfViewRays = 0;
        // The mantises, each update apart.
        int64_t mantisFrames = 0, aimedJumps = 0, aims = 0;
        uint64_t mantisRays = 0, aimCasts = 0, aimCastsMax = 0, aimCastsBetweenJumps = 0;
    };

    void Timed(const std::vector<OnGroundCreature*>& group, double& seconds, uint64_t& rays, Times& t)
    {
        const std::vector<OnGroundCreature*>& live = Live(group);
        Box2DManager* physics = Box2DManager::GetInstance();
        const uint64_t before = physics->GetRayCastCount();
        const double start = BenchSupport::ThreadSeconds();
        for (OnGroundCreature* creature : live)
        {
            MantisAI* mantis = dynamic_cast<MantisAI*>(creature->GetAI());
            const uint64_t own = mantis ? physics->GetRayCastCount() : 0;
            creature->Update(Dt);
            if (!mantis)
                continue;
            ++t.mantisFrames;
            t.mantisRays += physics->GetRayCastCount() - own;
            const uint64_t aim = mantis->GetLastAimCasts();
            if (mantis->GetLastJump() == MantisAI::Jump_Waiting)
            {
                t.aimCastsBetweenJumps += aim;
                continue;
            }
            ++t.aims;
            t.aimCasts += aim;
            t.aimCastsMax = std::max(t.aimCastsMax, aim);
            t.aimedJumps += mantis->GetLastJump() == MantisAI::Jump_Aimed;
        }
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
        Timed(inView, t.inView, t.inViewRays, t);
        Timed(outOfView, t.outOfView, t.outOfViewRays, t);
        t.characters += UpdateCharacters();
        UpdateOthers();
    }
};

Stage* g_stage = nullptr;

void MixedGroundCreatures(benchmark::State& state)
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
    state.counters["outOfView_us"] = outOfView > 0.0 ? times.outOfView / outOfView * 1e6 : 0.0;
    state.counters["character_us"] = character;
    state.counters["inViewRatio"] = character > 0.0 ? state.counters["inView_us"] / character : 0.0;
    state.counters["inViewRays"] = inView > 0.0 ? static_cast<double>(times.inViewRays) / inView : 0.0;
    state.counters["outOfViewRays"] = outOfView > 0.0 ? static_cast<double>(times.outOfViewRays) / outOfView : 0.0;
    const double mantisFrames = static_cast<double>(times.mantisFrames);
    state.counters["mantisRays"] = mantisFrames > 0.0 ? static_cast<double>(times.mantisRays) / mantisFrames : 0.0;
    state.counters["aimedJumps"] = static_cast<double>(times.aimedJumps);
    state.counters["aimCastsMax"] = static_cast<double>(times.aimCastsMax);
    state.counters["aimCastsMean"] =
        times.aims > 0 ? static_cast<double>(times.aimCasts) / static_cast<double>(times.aims) : 0.0;
    state.counters["aimCastsBetweenJumps"] = static_cast<double>(times.aimCastsBetweenJumps);
}
BENCHMARK(MixedGroundCreatures)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage,
                                  "MixedGroundCreatureBench: the island or its creatures could not be made (run from bin/)");
}
