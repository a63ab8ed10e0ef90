// The music manager with a fake clock (fixed frame times) through the real sound layer on
// a loopback output: scene choice by priority, cross-fades, the noAmbience and noMusic
// interlocks, fade edge cases, configuration errors, and the menu's music.

#include "AudioTestSupport.h"
#include "MusicSceneSounds.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/Audio/MusicManager.h"
#include "Game/Audio/MusicScene.h"
#include "Game/Audio/MusicSceneSound.h"
#include "Game/Audio/Sound.h"
#include "Game/Audio/TownMusicScene.h"
#include "Game/Audio/UIMusicScene.h"
#include "Lua/ScriptTableAccessor.h"

#include <map>
#include <string>

using namespace AudioTestSupport;

namespace
{
// Priorities of the test scenes by their "id", set by the test.
std::map<std::string, float>* Priorities = nullptr;

// A scene whose wish to play the test decides.
class TestScene : public MusicScene
{
public:
    // Load reads the shared scene settings from the same table that MusicSceneSound takes the
    // event and fade times from; noAmbience and noMusic are written into that table as well.
    explicit TestScene(ScriptTableAccessor& table)
    {
        Load(table);
        m_sound = ENGINE_NEW MusicSceneSound(table);
        m_id = table.GetString("id", std::string(), true);
    }
    // The scene owns its sound, so pointers from GetSound and GetFade end with the scene, which a
    // new configuration replaces.
    ~TestScene() override { delete m_sound; }
    void Start() override { m_sound->Start(); }
    void Stop(bool fade) override { m_sound->Stop(fade); }
    void Update(float dt) override { m_sound->Update(dt); }
    // Looks the priority up on each call, so a test can change the map between two frames. An id
    // missing from the map is inserted with 0. Priorities must point to a map by the time the
    // manager updates.
    float GetPriority() override { return (*Priorities)[m_id]; }

    const std::string& GetId() const { return m_id; }
    Sound* GetSound() const { return m_sound->GetSound(); }
    SoundFadeController& GetFade() { return m_sound->GetFade(); }

private:
    MusicSceneSound* m_sound = nullptr;
    std::string m_id;
};

// Builds one Lua table entry for a scene list. The extra text goes last, after a comma; when it is
// empty the entry ends in a trailing comma, which Lua accepts.
std::string Scene(const std::string& id, const char* music, float fadeIn, float fadeOut, const char* extra = "")
{
    return "{ objectType = 'testScene', id = '" + id + "', musicName = '" + music +
           "', fadeInTime = " + std::to_string(fadeIn) + ", fadeOutTime = " + std::to_string(fadeOut) + ", " + extra +
           " },\n";
}
} // namespace

class MusicManagerTest : public AudioTest
{
protected:
    // The test scene class must be registered before Configure runs, or the manager finds no
    // blueprint for 'testScene'. Waiting for the banks makes sure their events are there when the
    // scenes create their sounds.
    void SetUp() override
    {
        AudioTest::SetUp();
        Priorities = &priorities;
        audio->LoadBank("../Data/Audio/Master Bank.bank", true);
        audio->LoadBank("../Data/Audio/Streaming.bank", false);
        audio->WaitForBanksLoaded();
        RegisterBlueprint(music.GetSceneClasses(), "testScene", &CreateBlueprint<MusicScene, TestScene>);
        ASSERT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    }
    void TearDown() override
    {
        music.LoadConfig(L"");
        // Cleared after the manager's last call, since GetPriority dereferences the pointer
        // without a check.
        Priorities = nullptr;
        AudioTest::TearDown();
    }

    // Replaces both lists at once by rewriting the same file and loading it. Scene pointers
    // fetched earlier are stale afterwards and must be fetched again.
    void Configure(const std::string& musicScenes, const std::string& ambienceScenes)
    {
        const std::string path =
            Write("Music.lua", "musicScenes = {\n" + musicScenes + "}\nambienceScenes = {\n" + ambienceScenes + "}\n");
        music.LoadConfig(NarrowToWide(path).c_str());
    }

    // One frame as the game runs it: the manager, then the audio update, then output.
    Level Step(float dt = 0.1f)
    {
        // The music is chosen before the ambience, so an ambience scene meets the music choice of
        // the same frame. The audio update comes last and lets the frame's starts, stops and
        // volumes be heard in it.
        music.UpdateMusic(dt);
        music.UpdateAmbience(dt);
        return Frame(dt);
    }

    // The index counts the scenes that loaded, not the entries in the file. The cast is unchecked,
    // so use this only with configurations made of test scenes.
    TestScene* Music(size_t i) { return static_cast<TestScene*>(music.GetMusicScenes()[i]); }
    TestScene* Ambience(size_t i) { return static_cast<TestScene*>(music.GetAmbienceScenes()[i]); }
    float Volume(TestScene* scene)
    {
        // Starts at -1, which is no real volume, so a read that sets nothing can't pass for
        // silence.
        float volume = -1.0f;
        audio->GetSystem().GetVolume(scene->GetSound()->GetInstance(), volume);
        return volume;
    }

    std::map<std::string, float> priorities;
    MusicManager music;
};

TEST_F(MusicManagerTest, TheHighestPriorityWinsAndScenesCrossFade)
{
    Configure(Scene("a", "AUDIO_EVENT_MUSIC_TITLE_SCREEN", 1.0f, 1.0f) +
                  Scene("b", "AUDIO_EVENT_MUSIC_BATTLE_CREATURES", 0.5f, 0.5f),
              "");
    TestScene* a = Music(0);
    TestScene* b = Music(1);
    priorities = {{"a", 1.0f}, {"b", 0.0f}};
    Step();
    EXPECT_EQ(a, music.GetCurrentMusicScene());
    EXPECT_TRUE(a->GetSound()->IsPlaying());
    EXPECT_FLOAT_EQ(0.0f, Volume(a)); // a fade in begins at silence
    // Ten frames of 0.1 s cover the fade-in of 1 s. The frame that started the scene does not
    // count, as it left the volume at 0.
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_EQ(SoundFadeController::Playing, a->GetFade().GetState());
    EXPECT_FLOAT_EQ(1.0f, Volume(a));
    EXPECT_GT(Step().Mean(), 300.0);

    // b wants more: a fades out over its second while b fades in over its half second.
    priorities["b"] = 2.0f;
    Step();
    EXPECT_EQ(b, music.GetCurrentMusicScene());
    EXPECT_EQ(SoundFadeController::FadingOut, a->GetFade().GetState());
    // The frame that changes scenes shows both fades at their starting point: a still full, b
    // still silent.
    EXPECT_FLOAT_EQ(1.0f, Volume(a));
    EXPECT_FLOAT_EQ(0.0f, Volume(b));
    for (int i = 0; i < 4; ++i)
        EXPECT_GT(Step().Mean(), 300.0) << i;
    // After 0.4 s, a is at 1 - 0.4 / 1.0 = 0.6 and b at 0.4 / 0.5 = 0.8. Listening in each frame
    // shows that the change leaves no gap.
    EXPECT_NEAR(0.6f, Volume(a), 0.001f);
    EXPECT_NEAR(0.8f, Volume(b), 0.001f);
    for (int i = 0; i < 6; ++i)
        EXPECT_GT(Step().Mean(), 300.0) << i;
    // Six more frames make 1.0 s in all, the whole of a's fade-out, at the end of which its event
    // is stopped and not just silent.
    EXPECT_EQ(AUDIO_PLAYBACK_STOPPED, a->GetSound()->GetPlaybackState());
    EXPECT_TRUE(b->GetSound()->IsPlaying());
    EXPECT_FLOAT_EQ(1.0f, Volume(b));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(MusicManagerTest, EqualPrioritiesPlayTheFirstAndNothingWantedKeepsWhatPlays)
{
    Configure(Scene("a", "AUDIO_EVENT_MUSIC_TITLE_SCREEN", 0.0f, 0.0f) +
                  Scene("b", "AUDIO_EVENT_MUSIC_RUINS", 0.0f, 0.0f),
              "");
    // A priority of 0 means the scene does not want to play, so with both at 0 none is chosen.
    priorities = {{"a", 0.0f}, {"b", 0.0f}};
    Step();
    EXPECT_EQ(nullptr, music.GetCurrentMusicScene());
    EXPECT_LT(Step().Mean(), 1.0);
    priorities = {{"a", 3.0f}, {"b", 3.0f}};
    Step();
    EXPECT_EQ(Music(0), music.GetCurrentMusicScene());
    // A fade-in time of 0: full volume from the first update.
    EXPECT_FLOAT_EQ(1.0f, Volume(Music(0)));
    // Falling back to 0 does not stop the current scene; it goes on until another scene wants to
    // play.
    priorities = {{"a", 0.0f}, {"b", 0.0f}};
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(Music(0), music.GetCurrentMusicScene());
    EXPECT_TRUE(Music(0)->GetSound()->IsPlaying());
    // A fade-out time of 0: the first update after the stop cuts it.
    priorities["b"] = 1.0f;
    Step();
    EXPECT_EQ(AUDIO_PLAYBACK_STOPPED, Music(0)->GetSound()->GetPlaybackState());
    EXPECT_TRUE(Music(1)->GetSound()->IsPlaying());
}

TEST_F(MusicManagerTest, AStopWhileFadingInFadesOutFromFullVolume)
{
    Configure(Scene("a", "AUDIO_EVENT_MUSIC_TITLE_SCREEN", 1.0f, 0.5f) +
                  Scene("b", "AUDIO_EVENT_MUSIC_RUINS", 1.0f, 1.0f),
              "");
    priorities = {{"a", 1.0f}, {"b", 0.0f}};
    Step();
    Step();
    // The first frame starts the fade at 0 and the second moves it on by 0.1 s of 1 s, giving 0.1.
    EXPECT_NEAR(0.1f, Volume(Music(0)), 0.001f);
    priorities["b"] = 2.0f;
    Step();
    // The fade-out does not go on from 0.1: the volume jumps to full, then falls by 0.1 / 0.5 =
    // 0.2 a frame, hence 0.8 after the next one.
    EXPECT_FLOAT_EQ(1.0f, Volume(Music(0)));
    Step();
    EXPECT_NEAR(0.8f, Volume(Music(0)), 0.001f);
    // Wanted again while fading out: the event goes on, from silence up.
    priorities["b"] = 0.5f;
    Step();
    EXPECT_EQ(Music(0), music.GetCurrentMusicScene());
    EXPECT_FLOAT_EQ(0.0f, Volume(Music(0)));
    EXPECT_TRUE(Music(0)->GetSound()->IsPlaying());
}

TEST_F(MusicManagerTest, NoAmbienceAndNoMusicKeepTheOtherListSilent)
{
    struct Case
    {
        const char* name;
        bool musicNoAmbience;
        bool ambienceNoMusic;
        // When false, both scenes are wanted from the first frame, and the music gets its turn
        // first.
        bool ambienceFirst; // the ambience plays before the music is wanted
        bool musicPlays;
        bool ambiencePlays;
    };
    const Case cases[] = {
        {"no flags", false, false, false, true, true},
        {"noMusic ambience stops plain music", false, true, false, false, true},
        {"noMusic ambience keeps plain music from starting", false, true, true, false, true},
        {"noAmbience music keeps ambience from starting", true, false, false, true, false},
        {"noAmbience music over noMusic ambience", true, true, true, true, false},
    };
    for (const Case& c : cases)
    {
        // The unset case passes the string 'yes' instead of leaving the flag out. The "no flags"
        // row still expects both to play, so a value that is not a boolean must not count as true,
        // nor be logged as an error.
        Configure(Scene("m", "AUDIO_EVENT_MUSIC_TITLE_SCREEN", 0.0f, 0.0f,
                        c.musicNoAmbience ? "noAmbience = true" : "noAmbience = 'yes'"),
                  Scene("s", "AUDIO_EVENT_SOUND_AMBIENT_CAVE_AMBIENCE", 0.0f, 0.0f,
                        c.ambienceNoMusic ? "noMusic = true" : ""));
        TestScene* m = Music(0);
        TestScene* s = Ambience(0);
        // With ambienceFirst the music sits at 0 for one frame, so the ambience is already current
        // when the music is first wanted.
        priorities = {{"m", c.ambienceFirst ? 0.0f : 1.0f}, {"s", 1.0f}};
        Step();
        priorities["m"] = 1.0f;
        Step();
        if (c.ambienceFirst && c.musicNoAmbience)
        {
            // The music starts and, in the same frame, the ambience is faded out.
            EXPECT_EQ(m, music.GetCurrentMusicScene()) << c.name;
            EXPECT_EQ(nullptr, music.GetCurrentAmbienceScene()) << c.name;
        }
        // Further frames show that the outcome holds, and that the two lists do not go on stopping
        // and restarting one another.
        for (int i = 0; i < 3; ++i)
            Step();
        EXPECT_EQ(c.musicPlays, m->GetSound()->IsPlaying()) << c.name;
        // Checked besides the sound, so that a silenced scene still held as current fails too.
        EXPECT_EQ(c.musicPlays, music.GetCurrentMusicScene() == m) << c.name;
        EXPECT_EQ(c.ambiencePlays, s->GetSound()->IsPlaying()) << c.name;
        EXPECT_EQ(c.ambiencePlays, music.GetCurrentAmbienceScene() == s) << c.name;
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(MusicManagerTest, BadConfigurationsAreReportedAndSkipped)
{
    // The number 42 and the string 'x' are not tables and give one message each, the unknown type
    // gives its own. The two good entries after them still load, as scenes 0 and 1.
    Configure("42,\n{ objectType = 'noSuchScene' },\n" + Scene("a", "AUDIO_EVENT_MUSIC_RUINS", 0.0f, 0.0f) +
                  Scene("b", "", 0.0f, 0.0f),
              "'x',\n");
    EXPECT_EQ(2, ErrorLogCount("Error getting sound scene table"));
    EXPECT_EQ(1, ErrorLogCount("Blueprint for type: noSuchScene not found"));
    ASSERT_EQ(2u, music.GetMusicScenes().size());
    EXPECT_TRUE(music.GetAmbienceScenes().empty());
    // A scene without an event takes part in the choice and plays nothing.
    priorities = {{"a", 1.0f}, {"b", 2.0f}};
    // b outranks a from the first frame, so a is not started and the output stays silent.
    Step();
    EXPECT_EQ(Music(1), music.GetCurrentMusicScene());
    EXPECT_FALSE(Music(1)->GetSound()->HasInstance());
    EXPECT_LT(Step().Mean(), 1.0);

    // Lists that are not tables, and a file that does not run: no scenes.
    ClearErrorLog();
    const std::string path = Write("Music.lua", "musicScenes = 3\n");
    music.LoadConfig(NarrowToWide(path).c_str());
    EXPECT_TRUE(music.GetMusicScenes().empty());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    music.LoadConfig(NarrowToWide(TempRoot() + "/Missing.lua").c_str());
    EXPECT_TRUE(music.GetMusicScenes().empty());
    // A path too long for the script space is refused, not cut short to another file.
    const std::string base = Write("Long.lua", "musicScenes = { " + Scene("a", "AUDIO_EVENT_MUSIC_RUINS", 0, 0) + "}");
    std::string longPath = TempRoot();
    // Each "/." names the same folder again, so the path still leads to the real Long.lua and its
    // length is the one thing wrong with it.
    while (longPath.size() < 260)
        longPath += "/.";
    music.LoadConfig(NarrowToWide(longPath + "/Long.lua").c_str());
    EXPECT_TRUE(music.GetMusicScenes().empty());
    // The same file loads through its short path, which shows that the refusal above was not due
    // to its contents.
    music.LoadConfig(NarrowToWide(base).c_str());
    EXPECT_EQ(1u, music.GetMusicScenes().size());
    // Loading leaves no current scene, even though one was playing under an earlier configuration;
    // the next update makes the choice anew.
    EXPECT_EQ(nullptr, music.GetCurrentMusicScene());
    Step();
}

TEST_F(MusicManagerTest, TheMenuPlaysTheTitleMusicFromTheShippedConfiguration)
{
    music.LoadConfig();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    ASSERT_FALSE(music.GetMusicScenes().empty());
    Step(); // the scenes look at the game
    Step(); // and the menu's wins
    TownMusicScene* menu = dynamic_cast<TownMusicScene*>(music.GetCurrentMusicScene());
    ASSERT_NE(nullptr, menu);
    EXPECT_TRUE(menu->GetSceneSound().GetSound()->GetEvent() == AUDIO_EVENT_MUSIC_TITLE_SCREEN);
    // Lets 1.2 s pass so that the music is well under way before its loudness is measured.
    for (int i = 0; i < 12; ++i)
        Step();
    EXPECT_GT(Step().Mean(), 300.0);
    // The player's music volume reaches it; the effects volume does not.
    const double before = Step().Mean();
    audio->SetMixerStripVolume(0.5f, MixerStrip::Music);
    audio->SetMixerStripVolume(0.0f, MixerStrip::SoundEffects);
    Step();
    // The tolerance allows for the two measurements hearing different stretches of the music. Were
    // the music mixed through the effects strip, now at 0, the ratio would be near 0 and not 0.5.
    EXPECT_NEAR(0.5, Step().Mean() / before, 0.1);
    EXPECT_EQ(nullptr, music.GetCurrentAmbienceScene());
}

TEST_F(MusicManagerTest, EveryShippedSceneBuildsAndPlaysABankedEvent)
{
    music.LoadConfig();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    // Lower bounds, so that scenes can be added freely, while an empty list can't let the loop
    // below pass without checking anything.
    EXPECT_GE(music.GetMusicScenes().size(), 10u);
    EXPECT_GE(music.GetAmbienceScenes().size(), 5u);
    for (const Vector<MusicScene*>* list : {&music.GetMusicScenes(), &music.GetAmbienceScenes()})
        for (size_t i = 0; i < list->size(); ++i)
        {
            Sound* sound = GetSceneSound((*list)[i]);
            ASSERT_NE(nullptr, sound) << i;
            EXPECT_FALSE(IsNullGUID(sound->GetEvent())) << i;
            // No frame has run yet, so the event instance must exist as soon as the configuration
            // is loaded, whether or not the scene ever gets to play.
            EXPECT_NE(AudioEventInstance(), sound->GetInstance()) << i;
        }
}
