// 200 segmented characters playing "Run": the time of one frame's update (clock, sampling,
// segment placement, sprite parameters, events and draw order), and the time of the
// look-ups by name that frame makes, measured alone so their share can be read off:
//   - segment look-ups: each segment finds its current animation by name when it updates
//     and again when the draw order is built;
//   - parameter look-ups: each shown image sets the segment colours, the colorize flag and
//     the two textures on its sprite by parameter name.
//
// Run from the repository's bin/ folder (the data is read from "../Data/"), under a
// display (xvfb-run -a) so that segments get their sprites; without one the parameter
// look-ups are skipped and the update runs without sprites.

#include "BenchSupport.h"
#include "Core/Memory/MemoryManager.h"
#include "Platform/FileSystem.h"
#include "Render/Animation/Anim2DModel.h"
#include "Render/Animation/Anim2DModelSegment.h"
#include "Render/Animation/AnimationManager.h"
#include "Render/GLAvailability.h"
#include "Render/Material/EffectParameters/TextureParameter.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/GraphicsEffect.h"
#include "Render/Sprite.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
const int CharacterCount = 200;
const float FrameTime = 1.0f / 60.0f;
const wchar_t CharacterFolder[] = L"../Data/Animations/Character";

// The running crowd: the program's managers and 200 copies of the sample character.
struct Crowd
{
    std::string root;
    std::string savedDirectory;
    bool hasGL = false;
    std::vector<Anim2DModel*> models;
    Vector<Anim2DModelSegment*> drawOrder;

    bool Start()
    {
        char cwd[4096];
        if (!getcwd(cwd, sizeof(cwd)))
            return false;
        savedDirectory = cwd;
        char folder[] = "/tmp/animbench-XXXXXX";
        if (!mkdtemp(folder))
            return false;
        root = folder;
        std::string setup = "mkdir -p '" + root + "/bin' '" + root + "/Data/Animations' && cp -r ../Data/Materials '" +
                            root + "/Data/' && cp -r ../Data/Animations/Character '" + root + "/Data/Animations/'";
        if (std::system(setup.c_str()) != 0 || chdir((root + "/bin").c_str()) != 0)
            return false;

        hasGL = BenchSupport::StartAnimations(L"Animation bench");

        Anim2DModel* prototype = ENGINE_NEW Anim2DModel(std::wstring(CharacterFolder) + L"/Character.lua", nullptr);
        if (!prototype)
            return false;
        for (const auto& segment : prototype->GetSegments())
        {
            prototype->SetSegment(segment.first, CharacterFolder);
            prototype->SetSegmentTexture(segment.first, CharacterFolder);
        }
        for (int i = 0; i < CharacterCount; ++i)
        {
            Anim2DModel* model = ENGINE_NEW Anim2DModel(*prototype, nullptr);
            Matrix44 placement;
            placement.m[12] = static_cast<float>(i % 20) * 2.0f;
            placement.m[13] = static_cast<float>(i / 20) * 3.0f;
            model->SetTransform(placement);
            model->PlayAnimation(L"Run");
            // Spread the characters over the stride.
            model->SetAnimationProgress(L"Run", static_cast<float>(i % 13) / 13.0f);
            models.push_back(model);
        }
        delete prototype;
        return true;
    }

    void Stop()
    {
        for (Anim2DModel* model : models)
            delete model;
        models.clear();
        BenchSupport::BringUp().TakeDown();
        if (chdir(savedDirectory.c_str()) != 0)
            std::fprintf(stderr, "could not return to %s\n", savedDirectory.c_str());
        std::string remove = "rm -rf '" + root + "'";
        (void)std::system(remove.c_str());
    }
};

Crowd* g_crowd = nullptr;

// One frame of the whole crowd, as the game's characters run it.
void UpdateCrowd(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (Anim2DModel* model : g_crowd->models)
        {
            model->UpdateTransform();
            model->Update(FrameTime);
            model->GetDrawOrder(g_crowd->drawOrder);
        }
        benchmark::DoNotOptimize(g_crowd->drawOrder.data());
    }
    state.counters["characters"] = CharacterCount;
    state.counters["sprites"] = g_crowd->hasGL ? 1 : 0;
}
BENCHMARK(UpdateCrowd)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

// The segment look-ups of one frame: two finds of the current animation by name per
// segment (the update's and the draw order's).
void SegmentLookups(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (Anim2DModel* model : g_crowd->models)
        {
            for (const auto& entry : model->GetSegments())
            {
                Anim2DModelSegment* segment = entry.second;
                benchmark::DoNotOptimize(segment->FindAnimation(segment->GetCurrentAnimation()));
                benchmark::DoNotOptimize(segment->FindAnimation(segment->GetCurrentAnimation()));
            }
        }
    }
}
BENCHMARK(SegmentLookups)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

// The parameter look-ups of one frame: four value parameters and two texture parameters
// found by name on every segment sprite.
void ParameterLookups(benchmark::State& state)
{
    if (!g_crowd->hasGL)
    {
        state.SkipWithError("no display: segments have no sprites");
        return;
    }
    for (auto _ : state)
    {
        for (Anim2DModel* model : g_crowd->models)
        {
            for (const auto& entry : model->GetSegments())
            {
                Sprite* sprite = entry.second->GetSprite();
                if (!sprite)
                    continue;
                benchmark::DoNotOptimize(sprite->GetParameter<Vec4Parameter>("uPrimaryColor", true));
                benchmark::DoNotOptimize(sprite->GetParameter<Vec4Parameter>("uSecondaryColor", true));
                benchmark::DoNotOptimize(sprite->GetParameter<Vec4Parameter>("uColor", true));
                benchmark::DoNotOptimize(sprite->GetParameter<BoolParameter>("uColorize", true));
                for (GraphicsEffect* effect : sprite->GetMaterial()->GetEffects())
                {
                    benchmark::DoNotOptimize(effect->GetParameter<TextureParameter>("uColorMap"));
                    benchmark::DoNotOptimize(effect->GetParameter<TextureParameter>("uColorizeMap"));
                }
            }
        }
    }
}
BENCHMARK(ParameterLookups)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    Crowd crowd;
    g_crowd = &crowd;
    const int result = BenchSupport::RunWithStage(
        argc, argv, [&] { return crowd.Start(); }, [&] { crowd.Stop(); },
        "AnimationBench: could not set up the characters (run from bin/)");
    g_crowd = nullptr;
    return result;
}
