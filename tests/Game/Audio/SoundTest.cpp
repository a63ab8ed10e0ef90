// Sound objects through the real sound layer: what each operation makes of the playback
// state and of what is heard.

#include "AudioTestSupport.h"

#include "Core/Math/Matrix44.h"
#include "Game/Audio/Sound.h"

#include <cstdio>
#include <functional>
#include <memory>

using namespace AudioTestSupport;

namespace
{
// Builds an identifier whose last two hex digits are n, so Guid(0x7f) ends in 7f. The text takes
// 38 characters and the closing zero, which fits in 40; n must stay within 0 to 255.
AudioGUID Guid(int n)
{
    char text[40];
    std::snprintf(text, sizeof(text), "{00000000-0000-0000-0000-0000000000%02x}", n);
    AudioGUID guid;
    AudioSystem::ParseID(text, guid);
    return guid;
}

// Element 12 holds the x of the translation; only this one is changed, so a sound moves purely to
// the right or left.
Matrix44 At(float x)
{
    Matrix44 transform;
    transform.m[12] = x;
    return transform;
}

// How a case should sound. The switch in the test turns each value into limits on the measured
// level, relative to the plain loop where that makes sense.
enum class Heard
{
    Nothing,
    Full,
    Half,
    Fading,
    Right,
    Left,
};
} // namespace

class SoundTest : public AudioTest
{
protected:
    // Writes one tone and a bank with three looping events on it: 1 is plain, 2 is placed in space
    // and 3 fades out over 0.5 s. As they loop, silence can never come from the tone having ended.
    void SetUp() override
    {
        AudioTest::SetUp();
        Write("tone.wav", ToneWav(1.0f, 0.5f));
        const std::string sfx = " strip=" + RowText(L"AUDIO_MIXER_SOUNDEFFECTS");
        LoadTestBank("Test.bank", PlayerStrips() + "event {00000000-0000-0000-0000-000000000001} LOOP files=tone.wav "
                                                   "loop=1" + sfx + "\n" +
                                      "event {00000000-0000-0000-0000-000000000002} LOOP3D files=tone.wav loop=1 "
                                      "3d=1" + sfx + "\n" +
                                      "event {00000000-0000-0000-0000-000000000003} FADING files=tone.wav loop=1 "
                                      "fadeout=0.5" + sfx + "\n");
        // A bank that failed to load would make the silent cases pass for the wrong reason.
        ASSERT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    }
};

TEST_F(SoundTest, EachOperationGivesItsStateAndWhatIsHeard)
{
    // The level of the plain loop at full volume, to compare with.
    double full = 0.0;
    {
        // The inner block deletes the sound at its end, which the check for silence after it
        // relies on. The first 0.05 s are thrown away so that the start does not lower the mean.
        Sound reference(Guid(1));
        reference.Start();
        Frame(0.05f);
        full = Frame(0.1f).Mean();
    }
    // The levels below are divided by this one, so it has to be clearly above silence.
    ASSERT_GT(full, 1000.0);
    Frame(0.02f); // the output's short ramp down
    EXPECT_LT(Frame(0.1f).Mean(), 1.0) << "a deleted sound is cut at once";

    struct Case
    {
        const char* name;
        AudioGUID event;
        std::function<void(Sound&)> act;
        AudioPlaybackState state;
        Heard heard;
        const char* message; // logged while building and acting, or null
    };
    // Each case starts from a new Sound, so the rows are independent. Volume and position are
    // tried both before and after Start, as either order must have an effect.
    const Case cases[] = {
        {"made, not started", Guid(1), [](Sound&) {}, AUDIO_PLAYBACK_STOPPED, Heard::Nothing, nullptr},
        {"started", Guid(1), [](Sound& s) { s.Start(); }, AUDIO_PLAYBACK_PLAYING, Heard::Full, nullptr},
        {"started twice", Guid(1), [](Sound& s) { s.Start(); s.Start(); }, AUDIO_PLAYBACK_PLAYING, Heard::Full,
         nullptr},
        {"half volume", Guid(1), [](Sound& s) { s.Start(); s.SetVolume(0.5f); }, AUDIO_PLAYBACK_PLAYING,
         Heard::Half, nullptr},
        {"volume before the start", Guid(1), [](Sound& s) { s.SetVolume(0.5f); s.Start(); },
         AUDIO_PLAYBACK_PLAYING, Heard::Half, nullptr},
        {"cut", Guid(3), [](Sound& s) { s.Start(); s.Stop(true); }, AUDIO_PLAYBACK_STOPPED, Heard::Nothing, nullptr},
        {"stopped with its fade-out", Guid(3), [](Sound& s) { s.Start(); s.Stop(false); }, AUDIO_PLAYBACK_STOPPING,
         Heard::Fading, nullptr},
        {"stopped, no fade-out time", Guid(1), [](Sound& s) { s.Start(); s.Stop(false); }, AUDIO_PLAYBACK_STOPPED,
         Heard::Nothing, nullptr},
        {"placed right", Guid(2), [](Sound& s) { s.SetPosition(At(400.0f), Vector3()); s.Start(); },
         AUDIO_PLAYBACK_PLAYING, Heard::Right, nullptr},
        {"moved left while playing", Guid(2),
         [](Sound& s) {
             s.SetPosition(At(400.0f), Vector3());
             s.Start();
             s.SetPosition(At(-400.0f), Vector3());
         },
         AUDIO_PLAYBACK_PLAYING, Heard::Left, nullptr},
        {"null identifier", AudioGUID(),
         [](Sound& s) {
             s.Start();
             s.SetVolume(1.0f);
             s.SetPosition(At(1.0f), Vector3());
             s.Stop(false);
         },
         AUDIO_PLAYBACK_STOPPED, Heard::Nothing, nullptr},
        {"event in no bank", Guid(0x7f), [](Sound& s) { s.Start(); }, AUDIO_PLAYBACK_STOPPED, Heard::Nothing,
         "Audio error! (9) No loaded bank holds the event."},
    };
    for (const Case& c : cases)
    {
        // Cleared before the Sound is built, because a message may come from the constructor as
        // well as from the action.
        ClearErrorLog();
        {
            Sound sound(c.event);
            c.act(sound);
            EXPECT_EQ(c.state, sound.GetPlaybackState()) << c.name;
            // A sound that is fading out is in the state STOPPING and does not count as playing,
            // although it can still be heard.
            EXPECT_EQ(c.state == AUDIO_PLAYBACK_PLAYING, sound.IsPlaying()) << c.name;
            // Skips the output's short ramp, so that the next 0.1 s show the settled level.
            Frame(0.02f);
            const Level level = Frame(0.1f);
            switch (c.heard)
            {
            case Heard::Nothing:
                EXPECT_LT(level.Mean(), 1.0) << c.name;
                break;
            case Heard::Full:
                EXPECT_NEAR(1.0, level.Mean() / full, 0.05) << c.name;
                break;
            case Heard::Half:
                EXPECT_NEAR(0.5, level.Mean() / full, 0.05) << c.name;
                break;
            case Heard::Fading:
                // The window lies 0.02 to 0.12 s into a fade of 0.5 s. Were the fade linear, the
                // mean would be about 0.86 of full, so the limits leave room for other curves but
                // exclude both a cut and no fade.
                EXPECT_GT(level.Mean(), 0.3 * full) << c.name;
                EXPECT_LT(level.Mean(), 0.9 * full) << c.name;
                break;
            case Heard::Right:
                // Only a clear difference of the sides is asked for, as the exact share of each
                // depends on how the layer pans.
                EXPECT_GT(level.right, 2.0 * level.left) << c.name;
                break;
            case Heard::Left:
                EXPECT_GT(level.left, 2.0 * level.right) << c.name;
                break;
            }
            if (c.message)
            {
                // The expected text must come once and be the only message.
                EXPECT_EQ(1, ErrorLogCount(c.message)) << c.name;
                EXPECT_EQ(1u, ErrorLogMessages().size()) << c.name << ReadErrorLog();
            }
            else
                EXPECT_TRUE(ErrorLogMessages().empty()) << c.name << ReadErrorLog();
        }
        // Deleting a sound, whatever it did, leaves nothing behind.
        EXPECT_EQ(0, audio->GetSystem().GetLiveInstanceCount()) << c.name;
        Frame(0.02f);
        EXPECT_LT(Frame(0.05f).Mean(), 1.0) << c.name;
    }
}

TEST_F(SoundTest, AFadeOutEndsStoppedAndAClonePlaysOnItsOwn)
{
    Sound sound(Guid(3));
    sound.Start();
    // The fade of 0.5 s is followed in pieces: 0.1, 0.1, 0.3 and another 0.1 make 0.6 s, past its
    // end, before the state is read.
    Frame(0.1f);
    sound.Stop(false);
    const double first = Frame(0.1f).Mean();
    const double second = Frame(0.1f).Mean();
    EXPECT_LT(second, first);
    Frame(0.3f);
    Frame(0.1f);
    EXPECT_EQ(AUDIO_PLAYBACK_STOPPED, sound.GetPlaybackState());
    Frame(0.02f);
    EXPECT_LT(Frame(0.1f).Mean(), 1.0);
    // Started again after its fade, it plays at its own volume.
    sound.Start();
    EXPECT_TRUE(sound.IsPlaying());

    std::unique_ptr<Sound> clone(sound.Clone());
    ASSERT_NE(nullptr, clone);
    EXPECT_TRUE(clone->GetEvent() == sound.GetEvent());
    // The clone shares the event but has its own instance, and it does not take over that the
    // original is playing.
    EXPECT_NE(clone->GetInstance(), sound.GetInstance());
    EXPECT_FALSE(clone->IsPlaying());
    // The original is cut before the clone starts, so the level measured at the end can come only
    // from the clone.
    sound.Stop(true);
    clone->Start();
    EXPECT_TRUE(clone->IsPlaying());
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_GT(Frame(0.1f).Mean(), 1000.0);
}
