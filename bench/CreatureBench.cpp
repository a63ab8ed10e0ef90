// The creature effects of a busy scene: 300 creatures, each with three effects of the game's
// own effect files (a stacking light poison and burning, which hurt every frame through the
// creature's damage path, and the glow of a pick-up, each with its particles).
//   CreatureEffectUpdate: one 60 Hz frame of every creature's effect update. The goal is
//     2% of the frame (333 us); the counter "frame_share_percent" gives the share taken.
//
// The effects are laid on again (outside the timing) every simulated second, so that none
// runs out while it is measured.
//
// Runs under a display from the repository's bin/ (the effects' particle materials load):
//   xvfb-run -a ../build/bench/CreatureBench

#include "BenchSupport.h"
#include "PlainCreature.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Creatures/CreatureEffectHandler.h"
#include "Game/GameObject/Creatures/CreatureEffectManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
const int CreatureCount = 300;
const float FrameTime = 1.0f / 60.0f;
const double FrameBudgetMicroseconds = 1.0e6 / 60.0;
const CreatureEffectType Effects[3] = {LightPoisonEffect, BurningEffect, PickupEffect};

// A creature built in code, without a body, that never dies of what it is given.
class BenchCreature : public PlainCreature
{
public:
    BenchCreature() : PlainCreature(L"Beast")
    {
        SetMaxHealth(1.0e9f);
        SetHealth(1.0e9f);
    }
    GameObject* Clone() const override { return ENGINE_NEW BenchCreature(*this); }
};

class CreatureStage
{
public:
    bool Start()
    {
        if (!m_gl.Open(L"CreatureBench", 320, 240))
            return false;
        CreatureEffectManager::Create();
        GameEffectManager::Create();
        CreatureEffectManager::GetInstance()->LoadEffects();
        for (const CreatureEffectType type : Effects)
            if (!CreatureEffectManager::GetInstance()->GetPrototype(type))
                return false;
        for (int i = 0; i < CreatureCount; ++i)
            if (BenchCreature* creature = ENGINE_NEW BenchCreature())
                creatures.push_back(creature);
        return static_cast<int>(creatures.size()) == CreatureCount;
    }

    void Stop()
    {
        for (BenchCreature* creature : creatures)
            delete creature;
        creatures.clear();
        if (GameEffectManager::Find())
            GameEffectManager::Destroy();
        if (CreatureEffectManager* effects = CreatureEffectManager::Find())
        {
            effects->DeleteEffects();
            CreatureEffectManager::Destroy();
        }
        m_gl.Close();
    }

    // Every creature gets its three effects afresh.
    void LayEffects()
    {
        for (BenchCreature* creature : creatures)
        {
            creature->GetEffects().Clear();
            for (const CreatureEffectType type : Effects)
                creature->GetEffects().AddEffect(type);
        }
    }

    std::vector<BenchCreature*> creatures;

private:
    BenchSupport::GLStage m_gl;
};

CreatureStage* g_stage = nullptr;

void CreatureEffectUpdate(benchmark::State& state)
{
    g_stage->LayEffects();
    int frame = 0;
    const double before = BenchSupport::ThreadSeconds();
    double paused = 0.0;
    for (auto _ : state)
    {
        for (BenchCreature* creature : g_stage->creatures)
            creature->GetEffects().Update(FrameTime);
        if (++frame == 60)
        {
            state.PauseTiming();
            const double pauseStart = BenchSupport::ThreadSeconds();
            frame = 0;
            g_stage->LayEffects();
            paused += BenchSupport::ThreadSeconds() - pauseStart;
            state.ResumeTiming();
        }
    }
    const double loop = BenchSupport::ThreadSeconds() - before - paused;
    const double frameMicroseconds = BenchSupport::TimePerItem(state, loop, 1.0, 1.0e-6);
    state.counters["frame_share_percent"] = 100.0 * frameMicroseconds / FrameBudgetMicroseconds;
    state.counters["effects"] = static_cast<double>(CreatureCount * 3);
}
BENCHMARK(CreatureEffectUpdate)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage,
                                  "CreatureBench: no GL context or the effect files did not load (run from bin/ "
                                  "under a display)");
}
