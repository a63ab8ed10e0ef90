// Sound controllers of positional effects, heard through the audio manager on a loopback
// output: when a sound starts, that a one-shot effect's sound outlives the effect, what
// switching off, restarting and cloning do to the event, and an unknown sound name.

#include "../Audio/AudioTestSupport.h"
#include "LoopbackAudio.h"
#include "GameObjectTestSupport.h"

#include "Core/WideFormat.h"
#include "Game/Audio/AudioSystem.h"
#include "Game/Audio/Sound.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/GameEffects/SoundController.h"

#include <memory>
#include <string>
#include <vector>

using namespace AudioTestSupport;

namespace
{
// A one-second tone placed in the world, one that loops with a half-second fade-out, and
// the same loop in 3D.
const wchar_t* const ToneEvent = L"AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_STONE_DAMAGED";
const wchar_t* const FadingEvent = L"AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_STONE_DESTROYED";
const wchar_t* const PlacedEvent = L"AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_WOOD_DAMAGED";

Matrix44 At(float x)
{
    Matrix44 transform;
    transform.m[12] = x;
    return transform;
}

class SoundControllerTest : public GameWorldTest
{
protected:
    static constexpr int32_t Rate = 44100;

    void SetUp() override
    {
        GameWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        audio = LoopbackAudio::Start(bringUp);
        ASSERT_NE(nullptr, audio);
        WriteData("tone.wav", ToneWav(1.0f, 0.5f));
        WriteData("Effects.bank", LoopbackAudio::BankText({{ToneEvent, "TONE", "3d=1"},
                                                           {FadingEvent, "FADING", "loop=1 fadeout=0.5"},
                                                           {PlacedEvent, "PLACED", "loop=1 3d=1"}}));
        ASSERT_TRUE(LoopbackAudio::LoadBank(audio, "Effects.bank"));
        MakeWorld();
        ClearErrorLog();
    }
    void TearDown() override
    {
        GameWorldTest::TearDown();
        LoopbackAudio::Stop();
    }

    // An effect of one sound controller.
    PositionalGameEffect* Effect(const std::string& name, const std::string& effectKeys, const std::wstring& sound,
                                 float startTime, const Vector3& position = Vector3())
    {
        const std::string file = "../Data/GameEffects/" + name + ".lua";
        WriteData(file, "objectType = 'PositionalGameEffect'\nname = '" + name + "'\n" + effectKeys +
                            "\nsounds = { { sound = '" + std::string(sound.begin(), sound.end()) +
                            "', startTime = " + std::to_string(startTime) + " } }\n");
        return Spawn<PositionalGameEffect>(NarrowToWide(file), position);
    }

    static SoundController* Controller(PositionalGameEffect* effect)
    {
        if (!effect || effect->GetControllers().size() != 1u)
            return nullptr;
        return dynamic_cast<SoundController*>(effect->GetControllers()[0]);
    }

    // Mixes seconds of output after the audio update; the mean absolute sample per side.
    Level Listen(float seconds)
    {
        audio->Update(seconds);
        const int32_t frames = static_cast<int32_t>(seconds * Rate);
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        Level level;
        if (!audio->GetSystem().Render(out.data(), frames))
            return level;
        for (int32_t i = 0; i < frames; ++i)
        {
            level.left += std::abs(static_cast<double>(out[2 * static_cast<size_t>(i)]));
            level.right += std::abs(static_cast<double>(out[2 * static_cast<size_t>(i) + 1]));
        }
        level.left /= frames;
        level.right /= frames;
        return level;
    }

    int32_t Live() { return audio->GetSystem().GetLiveInstanceCount(); }

    AudioManager* audio = nullptr;
};
} // namespace

TEST_F(SoundControllerTest, AOneShotEffectEndsWhenItsSoundStartsAndTheSoundPlaysOn)
{
    EXPECT_LT(Listen(0.05f).Mean(), 1.0);
    struct Case
    {
        const char* name;
        float startTime;
        int updatesBeforeStart;
    };
    const Case cases[] = {{"at once", 0.0f, 0}, {"after its start time", 0.1f, 2}};
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PositionalGameEffect* effect = Effect("Bang" + std::to_string(index++), "", ToneEvent, c.startTime);
        SoundController* controller = Controller(effect);
        ASSERT_NE(nullptr, controller) << ReadErrorLog();
        ASSERT_NE(nullptr, controller->GetSound());
        ASSERT_TRUE(controller->GetSound()->HasInstance());
        const GameObjectId id = effect->GetId();
        for (int i = 0; i < c.updatesBeforeStart; ++i)
        {
            world->Update(0.06f);
            EXPECT_FALSE(controller->IsStarted());
            EXPECT_FALSE(controller->GetSound()->IsPlaying());
            ASSERT_NE(nullptr, world->FindObjectById(id));
        }
        const int32_t before = Live();
        // The update that starts the sound finishes the controller, and the effect goes.
        world->Update(0.06f);
        EXPECT_EQ(nullptr, world->FindObjectById(id));
        // The released event sounds to its end, then is freed.
        EXPECT_EQ(before, Live());
        EXPECT_GT(Listen(0.2f).Mean(), 500.0);
        Listen(1.0f);
        EXPECT_LT(Listen(0.1f).Mean(), 1.0);
        EXPECT_EQ(before - 1, Live());
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(SoundControllerTest, SwitchingOffRestartingAndCloningTreatTheEventAsTheyShould)
{
    PositionalGameEffect* effect = Effect("Hum", "activateOnInit = false", FadingEvent, 0.0f);
    SoundController* controller = Controller(effect);
    ASSERT_NE(nullptr, controller);
    Sound* sound = controller->GetSound();
    ASSERT_NE(nullptr, sound);

    // Inactive: nothing starts.
    controller->Update(0.05f);
    EXPECT_FALSE(controller->IsStarted());
    EXPECT_EQ(AUDIO_PLAYBACK_STOPPED, sound->GetPlaybackState());

    controller->SetActive(true);
    controller->Update(0.05f);
    EXPECT_TRUE(controller->IsFinished());
    EXPECT_EQ(AUDIO_PLAYBACK_PLAYING, sound->GetPlaybackState());

    // A clone has its own sound of the same event, not started.
    std::unique_ptr<GameEffectController> copy(controller->Clone());
    SoundController* clone = dynamic_cast<SoundController*>(copy.get());
    ASSERT_NE(nullptr, clone);
    EXPECT_FALSE(clone->IsStarted());
    EXPECT_FALSE(clone->IsFinished());
    ASSERT_NE(nullptr, clone->GetSound());
    EXPECT_NE(sound->GetInstance(), clone->GetSound()->GetInstance());
    EXPECT_EQ(sound->GetEvent(), clone->GetSound()->GetEvent());
    EXPECT_EQ(AUDIO_PLAYBACK_STOPPED, clone->GetSound()->GetPlaybackState());

    // Switched off while playing: stopped with its fade-out. Switched off again while
    // stopping, it is left to fade.
    controller->SetActive(false);
    EXPECT_EQ(AUDIO_PLAYBACK_STOPPING, sound->GetPlaybackState());
    const double fading = Listen(0.1f).Mean();
    EXPECT_GT(fading, 100.0);
    controller->SetActive(false);
    EXPECT_EQ(AUDIO_PLAYBACK_STOPPING, sound->GetPlaybackState());
    EXPECT_GT(Listen(0.1f).Mean(), 10.0);
    Listen(0.5f);
    EXPECT_EQ(AUDIO_PLAYBACK_STOPPED, sound->GetPlaybackState());

    // Switched on again it stays started; a restart lets it start once more, and stops a
    // playing sound with its fade-out.
    controller->SetActive(true);
    controller->Update(0.05f);
    EXPECT_EQ(AUDIO_PLAYBACK_STOPPED, sound->GetPlaybackState());
    controller->Restart();
    controller->Update(0.05f);
    EXPECT_EQ(AUDIO_PLAYBACK_PLAYING, sound->GetPlaybackState());
    controller->Restart();
    EXPECT_FALSE(controller->IsStarted());
    EXPECT_FALSE(controller->IsFinished());
    EXPECT_EQ(AUDIO_PLAYBACK_STOPPING, sound->GetPlaybackState());
    Listen(0.6f);

    // A looping effect's sound is stopped after every update, and an effect its owner
    // destroys leaves nothing sounding behind.
    PositionalGameEffect* looping = Effect("LoopingHum", "looping = true", FadingEvent, 0.0f);
    SoundController* loopingController = Controller(looping);
    ASSERT_NE(nullptr, loopingController);
    const int32_t before = Live();
    for (int i = 0; i < 3; ++i)
    {
        world->Update(0.05f);
        EXPECT_FALSE(loopingController->IsStarted());
        EXPECT_EQ(AUDIO_PLAYBACK_STOPPING, loopingController->GetSound()->GetPlaybackState());
    }
    world->DestroyObject(looping);
    world->Update(0.0f);
    EXPECT_EQ(before - 1, Live());
    Listen(0.05f);
    EXPECT_LT(Listen(0.1f).Mean(), 1.0);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(SoundControllerTest, APlayingSoundFollowsItsControllersPlace)
{
    PositionalGameEffect* effect = Effect("Placed", "activateOnInit = false", PlacedEvent, 0.0f);
    SoundController* controller = Controller(effect);
    ASSERT_NE(nullptr, controller);
    controller->SetActive(true);
    controller->SetTransform(At(400.0f));
    controller->Update(0.05f);
    Listen(0.02f);
    const Level right = Listen(0.1f);
    EXPECT_GT(right.right, 2.0 * right.left);
    controller->SetTransform(At(-400.0f));
    controller->Update(0.05f);
    Listen(0.02f);
    const Level left = Listen(0.1f);
    EXPECT_GT(left.left, 2.0 * left.right);
}

TEST_F(SoundControllerTest, AnUnknownSoundNameIsReportedAndPlaysNothing)
{
    PositionalGameEffect* effect = Effect("Unknown", "", L"AUDIO_EVENT_NO_SUCH_SOUND", 0.0f);
    SoundController* controller = Controller(effect);
    ASSERT_NE(nullptr, controller);
    EXPECT_EQ(1, ErrorLogCount("Audio GUID not found for: 'AUDIO_EVENT_NO_SUCH_SOUND'"));
    EXPECT_FALSE(controller->GetSound() && controller->GetSound()->HasInstance());
    const GameObjectId id = effect->GetId();
    world->Update(0.05f);
    EXPECT_EQ(nullptr, world->FindObjectById(id));
    EXPECT_LT(Listen(0.1f).Mean(), 1.0);

    // A sound entry without its keys is reported by the table reader and plays nothing.
    WriteData("../Data/GameEffects/Bare.lua", "objectType = 'PositionalGameEffect'\nname = 'Bare'\nsounds = { {} }\n");
    ClearErrorLog();
    PositionalGameEffect* bare = Spawn<PositionalGameEffect>(L"../Data/GameEffects/Bare.lua");
    ASSERT_NE(nullptr, bare);
    EXPECT_EQ(1, ErrorLogCount("Error getting float"));
    EXPECT_EQ(1, ErrorLogCount("Error getting string"));
    world->Update(0.05f);
    EXPECT_LT(Listen(0.1f).Mean(), 1.0);
}
