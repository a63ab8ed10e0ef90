// The audio manager through the real sound layer on a loopback output: one-shots, their
// direction, the mixer strips' gains and pauses, the voice limit, bank loading, and the
// silent manager of a machine without sound output.

#include "AudioTestSupport.h"

#include "Core/Math/Matrix44.h"
#include "Game/Audio/Sound.h"
#include "Platform/PlatformClock.h"

#include <cstdio>
#include <memory>
#include <string>

using namespace AudioTestSupport;

namespace
{
std::string Id(int n)
{
    char text[40];
    std::snprintf(text, sizeof(text), "{00000000-0000-0000-0000-0000000000%02x}", n);
    return text;
}

AudioGUID Guid(int n)
{
    AudioGUID guid;
    AudioSystem::ParseID(Id(n).c_str(), guid);
    return guid;
}

// Test events: 1 a steady 2D loop, 2 a 3D loop, 3 a loop with a fade-out, 4 a short
// one-shot, 5 and 6 loops of low and high priority, 7 a streamed loop on the music strip,
// 9 a 3D one-shot, 10 a loop on CHILD; strip 0x20 sits under the effects.
std::string TestEvents()
{
    const std::string sfx = " strip=" + RowText(L"AUDIO_MIXER_SOUNDEFFECTS");
    const std::string music = " strip=" + RowText(L"AUDIO_MIXER_MUSIC");
    return PlayerStrips() + "strip " + Id(0x20) + " CHILD " + RowText(L"AUDIO_MIXER_SOUNDEFFECTS") + "\n" +
           "event " + Id(1) + " LOOP files=tone.wav loop=1" + sfx + "\n" + "event " + Id(2) +
           " LOOP3D files=tone.wav loop=1 3d=1 min=120 max=5000" + sfx + "\n" + "event " + Id(3) +
           " FADING files=tone.wav loop=1 fadeout=0.5" + sfx + "\n" + "event " + Id(4) + " SHORT files=short.wav" +
           sfx + "\n" + "event " + Id(5) + " LOW files=tone.wav loop=1 priority=10" + sfx + "\n" + "event " + Id(6) +
           " HIGH files=tone.wav loop=1 priority=200" + sfx + "\n" + "event " + Id(7) +
           " STREAM files=long.wav loop=1 stream=1" + music + "\n" + "event " + Id(9) + " SHORT3D files=short.wav 3d=1" + sfx + "\n" + "event " + Id(10) +
           " CHILDLOOP files=tone.wav loop=1 strip=" + Id(0x20) + "\n";
}

Matrix44 At(float x, float y)
{
    Matrix44 transform;
    transform.m[12] = x;
    transform.m[13] = y;
    return transform;
}
} // namespace

class AudioManagerTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        Write("tone.wav", ToneWav(1.0f, 0.5f));
        Write("short.wav", ToneWav(0.3f, 0.5f));
        Write("long.wav", ToneWav(2.0f, 0.5f, 2, 44100));
        LoadTestBank("Test.bank", TestEvents());
        ASSERT_TRUE(audio->IsEnabled());
        ASSERT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    }

    AudioSystem& System() { return audio->GetSystem(); }
};

TEST_F(AudioManagerTest, NullIdentifiersMakeNoCallAndUnknownOrBrokenEventsAreReported)
{
    audio->PlayOneShot(AudioGUID());
    audio->PlayOneShotAtPosition(Vector3(), Vector3(), 1.0f, AudioGUID());
    EXPECT_EQ(0, System().GetLiveInstanceCount());
    EXPECT_TRUE(ErrorLogMessages().empty());

    audio->PlayOneShot(Guid(0x7f));
    audio->PlayOneShotAtPosition(Vector3(), Vector3(), 1.0f, Guid(0x7f));
    EXPECT_EQ(2, ErrorLogCount("Audio error! (9) No loaded bank holds the event."));
    // A start that fails (the event's file is missing) gives its instance back all the
    // same.
    LoadTestBank("Missing.bank",
                 "event " + Id(8) + " MISSING files=missing.wav strip=" + RowText(L"AUDIO_MIXER_SOUNDEFFECTS") + "\n",
                 false);
    ClearErrorLog();
    audio->PlayOneShot(Guid(8));
    audio->PlayOneShotAtPosition(Vector3(), Vector3(), 1.0f, Guid(8));
    EXPECT_EQ(2, ErrorLogCount("Audio error! (6) The file could not be opened."));
    EXPECT_EQ(0, System().GetLiveInstanceCount());
}

TEST_F(AudioManagerTest, OneShotsAreHeardFromWhereTheyAreAndGoWhenTheyEnd)
{
    struct Case
    {
        const char* name;
        float listenerX;
        float x;
        int side; // -1 left, 0 centre, 1 right
    };
    const Case cases[] = {
        {"right of the listener", 0.0f, 300.0f, 1},
        {"left of the listener", 0.0f, -300.0f, -1},
        {"under the listener", 0.0f, 0.0f, 0},
        {"the listener moved past it", 600.0f, 300.0f, -1},
    };
    for (const Case& c : cases)
    {
        audio->SetListenerAttributes(At(c.listenerX, 0.0f), Vector3());
        audio->PlayOneShotAtPosition(Vector3(c.x, 0.0f, 0.0f), Vector3(), 1.0f, Guid(9));
        EXPECT_EQ(1, System().GetLiveInstanceCount()) << c.name;
        const Level level = Frame(0.1f);
        EXPECT_GT(level.Mean(), 300.0) << c.name;
        if (c.side > 0)
            EXPECT_GT(level.right, 2.0 * level.left) << c.name;
        else if (c.side < 0)
            EXPECT_GT(level.left, 2.0 * level.right) << c.name;
        else
            EXPECT_NEAR(level.left, level.right, 0.05 * level.left) << c.name;
        // Released at once: gone when it has played out.
        Frame(0.3f);
        Frame(0.01f);
        EXPECT_EQ(0, System().GetLiveInstanceCount()) << c.name;
        EXPECT_LT(Frame(0.05f).Mean(), 1.0) << c.name;
    }
    // A 2D one-shot is heard alike on both sides, wherever the listener is; its volume is
    // the event's.
    audio->PlayOneShot(Guid(4));
    const Level flat = Frame(0.1f);
    EXPECT_NEAR(flat.left, flat.right, 0.05 * flat.left);
    EXPECT_GT(flat.Mean(), 300.0);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(AudioManagerTest, StripGainsMultiplyDownTheTree)
{
    Sound effect(Guid(10)); // on CHILD, under SOUNDEFFECTS, under MASTER
    effect.Start();
    Frame(0.05f);
    const double full = Frame(0.1f).Mean();
    ASSERT_GT(full, 1000.0);
    struct Case
    {
        float master, music, effects, child;
        double gain;
    };
    const Case cases[] = {
        {0.5f, 1.0f, 1.0f, 1.0f, 0.5},  {0.5f, 1.0f, 0.5f, 1.0f, 0.25}, {1.0f, 0.0f, 1.0f, 1.0f, 1.0},
        {1.0f, 1.0f, 1.0f, 0.5f, 0.5},  {0.0f, 1.0f, 1.0f, 1.0f, 0.0},  {1.0f, 1.0f, 1.0f, 1.0f, 1.0},
    };
    for (const Case& c : cases)
    {
        audio->SetMixerStripVolume(c.master, AUDIO_MIXER_MASTER);
        audio->SetMixerStripVolume(c.music, MixerStrip::Music);
        audio->SetMixerStripVolume(c.effects, MixerStrip::SoundEffects);
        audio->SetMixerStripVolume(c.child, Guid(0x20));
        Frame(0.05f);
        EXPECT_NEAR(c.gain, Frame(0.1f).Mean() / full, 0.03) << c.master << " " << c.effects << " " << c.child;
        EXPECT_FLOAT_EQ(c.master, audio->GetMixerStripVolume(AUDIO_MIXER_MASTER));
        EXPECT_FLOAT_EQ(c.master, audio->GetMixerStripVolume(MixerStrip::Master));
        EXPECT_FLOAT_EQ(c.child, audio->GetMixerStripVolume(Guid(0x20)));
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    // A strip no bank holds reads as 0 without a report; setting it is reported.
    EXPECT_EQ(0.0f, audio->GetMixerStripVolume(Guid(0x7e)));
    EXPECT_TRUE(ErrorLogMessages().empty());
    audio->SetMixerStripVolume(0.5f, Guid(0x7e));
    audio->SetMixerStripPaused(true, Guid(0x7e));
    EXPECT_EQ(2, ErrorLogCount("Audio error! (10) No loaded bank holds the mixer strip."));
}

TEST_F(AudioManagerTest, PausedStripsHoldTheirSoundsAndOneShotsStartedMeanwhileWaitForTheResume)
{
    {
        Sound loop(Guid(1));
        loop.Start();
        Frame(0.05f);
        const double full = Frame(0.1f).Mean();
        ASSERT_GT(full, 1000.0);
        // Pausing the parent holds the effects below it.
        audio->SetMixerStripPaused(true, AUDIO_MIXER_MASTER);
        Frame(0.05f);
        EXPECT_LT(Frame(0.1f).Mean(), 1.0);
        EXPECT_TRUE(loop.IsPlaying());
        audio->SetMixerStripPaused(false, AUDIO_MIXER_MASTER);
        Frame(0.05f);
        EXPECT_GT(Frame(0.1f).Mean(), 0.9 * full);
    }
    // (deleted, the loop is cut; the output ramps it down in a few milliseconds)
    Frame(0.02f);
    audio->SetMixerStripPaused(true, AUDIO_MIXER_SOUNDEFFECTS);
    audio->PlayOneShot(Guid(4)); // 0.3 s long
    for (int i = 0; i < 5; ++i)
        EXPECT_LT(Frame(0.1f).Mean(), 1.0) << i;
    EXPECT_EQ(1, System().GetLiveInstanceCount());
    // Music is not under the paused strip.
    Sound music(Guid(7));
    music.Start();
    EXPECT_GT(Frame(0.1f).Mean(), 300.0);
    music.Stop(true);
    Frame(0.02f);
    EXPECT_LT(Frame(0.1f).Mean(), 1.0);
    audio->SetMixerStripPaused(false, AUDIO_MIXER_SOUNDEFFECTS);
    // The held one-shot now plays its whole length from the start, then goes.
    EXPECT_GT(Frame(0.1f).Mean(), 300.0);
    EXPECT_GT(Frame(0.1f).Mean(), 300.0);
    Frame(0.2f);
    Frame(0.01f);
    EXPECT_EQ(1, System().GetLiveInstanceCount()); // the music's Sound
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(AudioManagerTest, AtMostTheVoiceCountSoundsAndTheLowestPriorityGivesWayFirst)
{
    std::vector<std::unique_ptr<Sound>> low;
    for (int i = 0; i < AudioSystem::DefaultVoiceCount; ++i)
    {
        low.emplace_back(new Sound(Guid(5)));
        low.back()->Start();
    }
    EXPECT_EQ(AudioSystem::DefaultVoiceCount, System().GetSoundingVoiceCount());
    // One more of the same priority: the oldest gives way.
    Sound another(Guid(5));
    another.Start();
    EXPECT_TRUE(another.IsPlaying());
    EXPECT_FALSE(low[0]->IsPlaying());
    EXPECT_TRUE(low[1]->IsPlaying());
    // A higher one takes the next oldest low one's voice.
    std::vector<std::unique_ptr<Sound>> high;
    for (int i = 0; i < AudioSystem::DefaultVoiceCount; ++i)
    {
        high.emplace_back(new Sound(Guid(6)));
        high.back()->Start();
    }
    for (const auto& sound : low)
        EXPECT_FALSE(sound->IsPlaying());
    EXPECT_FALSE(another.IsPlaying());
    // With every voice on a higher priority, a low one is dropped at its start.
    Sound late(Guid(5));
    late.Start();
    EXPECT_EQ(AUDIO_PLAYBACK_STOPPED, late.GetPlaybackState());
    for (const auto& sound : high)
        EXPECT_TRUE(sound->IsPlaying());
    EXPECT_EQ(AudioSystem::DefaultVoiceCount, System().GetSoundingVoiceCount());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(AudioManagerTest, StreamsPlayWithoutBreaksAcrossLongFramesAndLoop)
{
    Sound stream(Guid(7)); // 2 s, looping
    stream.Start();
    // 5 seconds in frames at the frame-time cap: every piece is heard, and the stream is
    // still playing after its file ran out twice.
    for (int i = 0; i < 50; ++i)
        ASSERT_GT(Frame(0.1f).Mean(), 300.0) << i;
    EXPECT_TRUE(stream.IsPlaying());
    stream.Stop(true);
    Frame(0.02f);
    EXPECT_LT(Frame(0.1f).Mean(), 1.0);
}

TEST_F(AudioManagerTest, WaitingForSamplesEndsOnLoadedAndOnFailedBanks)
{
    // Nothing asked for: back at once, and again.
    uint32_t start = Platform::GetMilliseconds();
    audio->WaitForBanksLoaded();
    audio->WaitForBanksLoaded();
    EXPECT_LT(Platform::GetMilliseconds() - start, 40u);
    // A bank whose sound file is missing is as loaded as it gets.
    LoadTestBank("Broken.bank", "event " + Id(0x40) + " X files=nothing.wav strip=" +
                                    RowText(L"AUDIO_MIXER_SOUNDEFFECTS") + "\n");
    EXPECT_EQ(1, ErrorLogCount("Audio error! (6) The file could not be opened."));
    AudioLoadingState state = AUDIO_LOADING_UNLOADED;
    System().GetSampleLoadingState(audio->GetBanks().back(), state);
    EXPECT_EQ(AUDIO_LOADING_ERROR, state);
    start = Platform::GetMilliseconds();
    audio->WaitForBanksLoaded();
    EXPECT_LT(Platform::GetMilliseconds() - start, 40u);
}

class SilentAudioTest : public AudioTest
{
protected:
    void SetUp() override
    {
        initOutput = false;
        AudioTest::SetUp();
        Platform::Test::SetAudioOutput(Platform::Test::AudioOutput::None);
    }
};

TEST_F(SilentAudioTest, WithoutAnOutputTheManagerSaysSoOnceAndStaysSilentButKeepsVolumes)
{
    audio->SetMixerStripVolume(0.25f, MixerStrip::Music);
    audio->Init();
    EXPECT_TRUE(audio->IsInitialised());
    EXPECT_FALSE(audio->IsEnabled());
    const std::vector<std::string> messages = ErrorLogMessages();
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("Sound is off: no sound output device could be opened.", messages[0]);

    Write("tone.wav", ToneWav(0.2f, 0.5f));
    LoadTestBank("Test.bank", TestEvents());
    audio->WaitForBanksLoaded();
    audio->PlayOneShot(Guid(1));
    audio->PlayOneShotAtPosition(Vector3(), Vector3(), 1.0f, Guid(1));
    audio->PlayOneShot(Guid(0x7f));
    Sound sound(Guid(1));
    EXPECT_FALSE(sound.HasInstance());
    sound.Start();
    EXPECT_FALSE(sound.IsPlaying());
    audio->Update(0.1f);
    audio->SetListenerAttributes(Matrix44(), Vector3());
    // The volumes reach the strips that the bank brought, and read back.
    EXPECT_FLOAT_EQ(0.25f, audio->GetMixerStripVolume(AUDIO_MIXER_MUSIC));
    audio->SetMixerStripVolume(0.5f, MixerStrip::Master);
    EXPECT_FLOAT_EQ(0.5f, audio->GetMixerStripVolume(MixerStrip::Master));
    EXPECT_FLOAT_EQ(0.5f, audio->GetMixerStripVolume(AUDIO_MIXER_MASTER));
    EXPECT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();
}
