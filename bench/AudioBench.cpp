// Costs of the sound layer on a loopback output with the shipped banks: the per-frame
// update while every voice sounds (30 effect loops placed around the listener and two
// streamed music loops), and one fire-and-forget 3D one-shot. Goal: the update under 2% of
// a 60 Hz frame on one core ("frame %" counter). Mixing itself happens on the output's own
// thread in the game; here the loopback mixes between the timed updates, untimed.

#include "BenchSupport.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/Singleton/SingletonManager.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Audio/Sound.h"
#include "Lua/GlobalScriptConfig.h"
#include "Platform/AudioDevice.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace
{
constexpr float FrameTime = 1.0f / 60.0f;
constexpr int32_t FrameSamples = 735; // 1/60 s at 44.1 kHz

struct AudioStage
{
    bool Start()
    {
        GameBringUp& bringUp = BenchSupport::BringUp();
        bringUp.Create(GameBringUp::Set().With(GameBringUp::Entry::GlobalScriptConfig));
        Platform::Test::SetAudioOutput(Platform::Test::AudioOutput::Loopback);
        ParseAudioGUIDs();
        bringUp.Create(GameBringUp::Set().With(GameBringUp::Entry::AudioManager));
        audio = AudioManager::GetInstance();
        audio->SetGuidConversionFunction(&GetAudioGUID);
        bringUp.Init();
        if (!audio->IsEnabled())
            return false;
        audio->LoadBank("../Data/Audio/Master Bank.bank", true);
        audio->LoadBank("../Data/Audio/Streaming.bank", false);
        audio->WaitForBanksLoaded();
        return audio->GetBanks().size() == 2;
    }
    void Stop() { BenchSupport::BringUp().TakeDown(); }
    void Mix()
    {
        mixed.resize(FrameSamples * 2);
        audio->GetSystem().Render(mixed.data(), FrameSamples);
    }

    AudioManager* audio = nullptr;
    std::vector<int16_t> mixed;
};

AudioStage* Stage = nullptr;

void FrameUpdateWithEveryVoiceSounding(benchmark::State& state)
{
    AudioManager* audio = Stage->audio;
    const AudioGUID loops[] = {AUDIO_EVENT_SOUND_SHIPSANDBUILDINGS_NEAREST_ENGINE,
                               AUDIO_EVENT_SOUND_SHIPSANDBUILDINGS_NEARTEST_PROPELLER,
                               AUDIO_EVENT_SOUND_EFFECTS_FIRE, AUDIO_EVENT_SOUND_SHIPSANDBUILDINGS_GRINDER_RUNNING};
    std::vector<Sound*> sounds;
    for (int i = 0; i < 30; ++i)
    {
        Sound* sound = ENGINE_NEW Sound(loops[i % 4]);
        Matrix44 at;
        at.m[12] = static_cast<float>((i % 10) * 100 - 500);
        at.m[13] = static_cast<float>((i / 10) * 100 - 100);
        sound->SetPosition(at, Vector3());
        sound->Start();
        sounds.push_back(sound);
    }
    Sound* music = ENGINE_NEW Sound(AUDIO_EVENT_MUSIC_TITLE_SCREEN);
    Sound* ambience = ENGINE_NEW Sound(AUDIO_EVENT_SOUND_AMBIENT_OPEN_SKY_AMBIENCE);
    music->Start();
    ambience->Start();
    double updateSeconds = 0.0;
    int64_t frames = 0;
    for (auto _ : state)
    {
        // A listener that moves, a strip level that changes: the update has work to do.
        Matrix44 listener;
        listener.m[12] = static_cast<float>(frames % 200);
        audio->SetListenerAttributes(listener, Vector3());
        audio->SetMixerStripVolume(frames % 2 ? 0.9f : 1.0f, MixerStrip::SoundEffects);
        const auto start = std::chrono::steady_clock::now();
        audio->Update(FrameTime);
        updateSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        Stage->Mix();
        state.ResumeTiming();
        ++frames;
    }
    const int sounding = static_cast<int>(audio->GetSystem().GetSoundingVoiceCount());
    state.counters["voices"] = sounding;
    state.counters["frame %"] = frames ? 100.0 * updateSeconds / frames / FrameTime : 0.0;
    BenchSupport::RequireMeasured(state, sounding > 0, "no voice was sounding (are the generated sounds there?)");
    for (Sound* sound : sounds)
        delete sound;
    delete music;
    delete ambience;
}
BENCHMARK(FrameUpdateWithEveryVoiceSounding)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void OneShotAtPosition(benchmark::State& state)
{
    AudioManager* audio = Stage->audio;
    int64_t shots = 0;
    for (auto _ : state)
    {
        audio->PlayOneShotAtPosition(Vector3(static_cast<float>(shots % 500), 0.0f, 0.0f), Vector3(), 1.0f,
                                     AUDIO_EVENT_SOUND_WEAPONSANDITEMS_PISTOL_FIRE);
        ++shots;
        // Finished one-shots are handed back by the update, as every frame does.
        if (shots % 32 == 0)
        {
            state.PauseTiming();
            audio->Update(FrameTime);
            state.ResumeTiming();
        }
    }
    state.counters["voices"] = audio->GetSystem().GetSoundingVoiceCount();
}
BENCHMARK(OneShotAtPosition)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void MixOneFrame(benchmark::State& state)
{
    for (auto _ : state)
        Stage->Mix();
}
BENCHMARK(MixOneFrame)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, Stage, "AudioBench: no sound output could be opened");
}
