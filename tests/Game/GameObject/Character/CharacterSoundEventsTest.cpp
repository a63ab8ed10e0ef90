// The shipped sample character, loaded from the data folder as the game loads it.

#include "TestSupport.h"

#include "Core/IO/GameFileSystem.h"
#include "Core/Singleton/Singleton.h"
#include "Lua/GlobalScriptConfig.h"
#include "Render/Animation/Anim2DModel.h"
#include "Render/Animation/Anim2DModelSegment.h"
#include "Render/Animation/AnimationManager.h"
#include "Render/Texture/TextureManager.h"

#include <memory>

namespace
{
// Relative to the working directory, so the tests have to run from a folder that lies beside Data.
const wchar_t CharacterFolder[] = L"../Data/Animations/Character";
const wchar_t CharacterFile[] = L"../Data/Animations/Character/Character.lua";
} // namespace

class CharacterTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        // The animations are all loaded as the program loads them.
        bringUp.Start(GameBringUp::Files()
                          .With(GameBringUp::Entry::TextureManager)
                          .With(GameBringUp::Entry::AnimationManager));
    }

    void TearDown() override
    {
        // The reverse of SetUp: the managers go down before the base fixture cleans up beneath
        // them.
        bringUp.TakeDown();
        SingletonTest::TearDown();
    }

    // The character with every segment's animations and images loaded, as a character
    // sets up its appearance.
    std::unique_ptr<Anim2DModel> MakeCharacter()
    {
        std::unique_ptr<Anim2DModel> model(new Anim2DModel(CharacterFile, nullptr));
        // Passes only names the model already has, so the calls fill existing segments while the
        // loop walks over them.
        for (const auto& segment : model->GetSegments())
        {
            model->SetSegment(segment.first, CharacterFolder);
            model->SetSegmentTexture(segment.first, CharacterFolder);
        }
        return model;
    }
};

TEST_F(CharacterTest, LoadsCleanlyAndShowsEverySegment)
{
    // Eight segments, each taking part in Run and Idle, make 16.
    EXPECT_GE(AnimationManager::GetInstance()->GetAnimations().size(), 16u);
    std::unique_ptr<Anim2DModel> model = MakeCharacter();
    EXPECT_EQ(8u, model->GetSegments().size());
    EXPECT_EQ(12, model->GetAnimationFrameCount(L"Run"));
    EXPECT_EQ(24, model->GetAnimationFrameCount(L"Idle"));
    for (const auto& segment : model->GetSegments())
    {
        EXPECT_TRUE(model->IsSegmentInAnimation(segment.first, L"Run"));
        EXPECT_TRUE(model->IsSegmentInAnimation(segment.first, L"Idle"));
        EXPECT_GE(segment.second->GetTextures().size(), 1u);
    }
    EXPECT_EQ(2u, model->GetSegment(L"Head")->GetTextures().size());
    EXPECT_TRUE(ErrorLogEntries().empty()) << ReadErrorLog();

    model->PlayAnimation(L"Run");
    model->UpdateTransform();
    // The draw order is read from a model that is playing and has been advanced, as it would be
    // when drawn.
    model->Update(0.2f);
    Vector<Anim2DModelSegment*> order;
    model->GetDrawOrder(order);
    ASSERT_EQ(8u, order.size());
    // Far limbs first, near limbs last.
    EXPECT_EQ(L"R_arm", order.front()->GetName());
    EXPECT_EQ(L"L_arm", order.back()->GetName());
}

// A copy takes over the animation time and then counts on its own. The original stands at 0.1 when
// copied; advancing the copy by 0.2 brings it to 0.3 and leaves the original at 0.1. Switching the
// copy to Idle must likewise leave the original in Run.
TEST_F(CharacterTest, ACopiedCharacterRunsOnItsOwnClock)
{
    std::unique_ptr<Anim2DModel> model = MakeCharacter();
    model->PlayAnimation(L"Run");
    model->Update(0.1f);
    Anim2DModel copy(*model, nullptr);
    copy.Update(0.2f);
    EXPECT_NEAR(0.1f, model->GetSegment(L"Torso")->GetTime(), 1e-5f);
    EXPECT_NEAR(0.3f, copy.GetSegment(L"Torso")->GetTime(), 1e-5f);
    copy.PlayAnimation(L"Idle");
    EXPECT_EQ(L"Run", model->GetSegment(L"Torso")->GetCurrentAnimation());
}

// ---------------------------------------------------------------------------------------
// A character's sounds, heard through the audio manager on a loopback output with a bank
// that holds only the stone footstep, jump and landing (of a tone longer than any test):
// a sound of stone starts an
// instance; a sound of another surface asks for an event no bank holds (which the audio
// layer reports); no surface asks for nothing.

#include "../../Audio/AudioTestSupport.h"
#include "LoopbackAudio.h"
#include "CharacterWorldFixture.h"

#include "Game/Audio/AudioSystem.h"
#include "Game/Audio/Sound.h"
#include "Game/GameObject/Character/CharacterSoundEvents.h"
#include "Game/GameObject/PhysicalObject.h"

namespace
{
// Logged when a sound asks for an event that the bank lacks. Counting it tells a sound that was
// asked for in vain from one that was never asked for.
const char* const MissingEvent = "Audio error! (9) No loaded bank holds the event.";

class CharacterSoundTest : public CharacterWorldTest
{
protected:
    void SetUp() override
    {
        CharacterWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        audio = LoopbackAudio::Start(bringUp);
        ASSERT_NE(nullptr, audio);
        WriteText("tone.wav", AudioTestSupport::ToneWav(5.0f, 0.5f));
        // The gasping event loops, so it lasts until it is stopped. There is no crawling event, so
        // crawling reports a missing event even on stone.
        WriteText("Character.bank",
                  LoopbackAudio::BankText({{L"AUDIO_EVENT_SOUND_CHARACTER_MALE_GASPING_FOR_AIR", "GASP", "loop=1"},
                                           {L"AUDIO_EVENT_SOUND_CHARACTER_FOOTSTEPS_FOOTSTEP_STONE", "ONE", ""},
                                           {L"AUDIO_EVENT_SOUND_CHARACTER_JUMPING_JUMP_FROM_STONE", "ONE", ""},
                                           {L"AUDIO_EVENT_SOUND_CHARACTER_LANDINGS_LAND_ON_STONE", "ONE", ""}}));
        ASSERT_TRUE(LoopbackAudio::LoadBank(audio, Path("Character.bank")));
        // Drops whatever the set-up logged, so the tests count only their own messages.
        ClearErrorLog();
    }
    void TearDown() override
    {
        // The world goes first, because its characters hold sounds that belong to the audio
        // manager.
        CharacterWorldTest::TearDown();
        LoopbackAudio::Stop();
    }

    // Counts the live instances of the whole audio system, so tests compare it with an earlier
    // value and not with a fixed number. As the tone outlasts the tests, a rise means that a sound
    // was started.
    int32_t Live() { return audio->GetSystem().GetLiveInstanceCount(); }

    AudioManager* audio = nullptr;
};
} // namespace

TEST_F(CharacterSoundTest, EachSoundPicksTheEventOfTheSurfaceUnderTheFeet)
{
    BlockGridObject* island = MakeIsland({"..........", "##########"}, Vector3(-5.0f, -1.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    Character* character = SpawnCharacter(Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, character);
    // Gives the character time to settle on the island, from which it takes its surface.
    Frames(10);
    ASSERT_EQ(Surface_Stone, character->GetSurfaceType());
    ClearErrorLog();

    struct Case
    {
        const char* what;
        void (Character::*play)();
        // Whether the bank holds this sound's event for stone.
        bool inBank;
    };
    const Case cases[] = {{"footstep", &Character::PlayFootstepSound, true},
                          {"jump", &Character::PlayJumpSound, true},
                          {"landing", &Character::PlayLandingSound, true},
                          {"crawling", &Character::PlayCrawlingSound, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (int32_t surface : {int32_t(Surface_Stone), int32_t(Surface_Wood), int32_t(Surface_None), int32_t(7)})
        {
            SCOPED_TRACE("surface " + std::to_string(surface));
            // No frame runs inside these loops, so the surface set here is not replaced by the
            // ground's before the sound plays.
            character->SetSurfaceType(surface);
            const int32_t before = Live();
            ClearErrorLog();
            (character->*c.play)();
            // Wood always asks for an event that is missing, and so does crawling on stone.
            // Surface_None and the unknown value 7 ask for nothing, so they neither start an
            // instance nor log a message.
            const bool asked = surface == Surface_Wood || (surface == Surface_Stone && !c.inBank);
            const bool heard = surface == Surface_Stone && c.inBank;
            EXPECT_EQ(heard ? before + 1 : before, Live());
            EXPECT_EQ(asked ? 1 : 0, ErrorLogCount(MissingEvent)) << ReadErrorLog();
        }
    }

    // The animation events play the character's footstep and crawl.
    character->SetSurfaceType(Surface_Stone);
    int32_t before = Live();
    // Fired by hand, without an animation, to show that each event reaches its own method: the
    // footstep starts an instance, while the crawl ends in the missing event.
    FootstepSoundEvent footstep(0.5f, character);
    footstep.Fire();
    EXPECT_EQ(before + 1, Live());
    ClearErrorLog();
    CrawlingSoundEvent crawl(0.5f, character);
    crawl.Fire();
    EXPECT_EQ(1, ErrorLogCount(MissingEvent));
}

TEST_F(CharacterSoundTest, RunningStepsJumpingAndLandingSound)
{
    BlockGridObject* island = MakeIsland({std::string(60, '.'), std::string(60, '#')}, Vector3(-30.0f, -1.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    // Starts near the left end, so there is ground ahead for the whole run to the right.
    Character* character = SpawnCharacter(Vector3(-25.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, character);
    Frames(30);
    ClearErrorLog();
    // The first landing on the island was heard too; what is heard from now on is counted.
    const int32_t standing = Live();
    Frames(30);
    EXPECT_EQ(standing, Live()) << "standing still is silent";

    InputOf(character)->HoldMove(Vector2(1.0f, 0.0f));
    int32_t started = 0;
    int32_t last = Live();
    for (int i = 0; i < 60; ++i)
    {
        Frames(1);
        audio->Update(Dt);
        // Adds up rises only. Live counts of 3, 4, 4, 5 give two starts, and an instance that ends
        // does not cancel one that began earlier. Sampling after every frame keeps starts and ends
        // from hiding each other over a longer stretch.
        started += std::max(0, Live() - last);
        last = Live();
    }
    EXPECT_GE(started, 2) << "footsteps while running";
    // The character has to come to rest first, or a late footstep would be counted as part of the
    // jump.
    InputOf(character)->HoldMove(Vector2());
    Frames(30);

    const int32_t beforeJump = Live();
    InputOf(character)->PressJump();
    Frames(1);
    EXPECT_EQ(beforeJump + 1, Live()) << "the jump";
    // The sound is expected after the first frame, the state is checked only after a second one.
    Frames(1);
    EXPECT_EQ(CharacterState_Jumping, character->GetMovementState());
    last = Live();
    started = 0;
    // The limit of 120 frames ends the loop if the character never lands; the state check behind
    // it then fails.
    for (int i = 0; i < 120 && character->GetMovementState() != CharacterState_OnGround; ++i)
    {
        Frames(1);
        started += std::max(0, Live() - last);
        last = Live();
    }
    EXPECT_EQ(CharacterState_OnGround, character->GetMovementState());
    EXPECT_EQ(1, started) << "the landing";
    // The log was cleared before the run, so this covers footsteps, jump and landing together:
    // each found its stone event.
    EXPECT_EQ(0, ErrorLogCount(MissingEvent)) << ReadErrorLog();
}

TEST_F(CharacterSoundTest, TheGaspingSoundPlaysWhileTheAirIsOutAndStopsWithAir)
{
    // The gasping sound comes from a key in the character's file, so this test spawns its
    // character from a file that sets it.
    WriteText("Gasping.lua", CharacterWorld::CharacterFile(
                                 "gaspingForAirSound = \"AUDIO_EVENT_SOUND_CHARACTER_MALE_GASPING_FOR_AIR\"\n"));
    BlockGridObject* island = MakeIsland({"..........", "##########"}, Vector3(-5.0f, -1.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    Character* character = SpawnCharacter(Vector3(0.0f, 0.0f, 0.0f), "Gasping.lua");
    ASSERT_NE(nullptr, character);
    Sound* gasping = character->GetGaspingSound();
    ASSERT_NE(nullptr, gasping);
    // The instance already exists at spawn but is silent, so running out of air only has to start
    // it.
    ASSERT_TRUE(gasping->HasInstance());
    EXPECT_FALSE(gasping->IsPlaying());

    // The second argument says whether there is air. True keeps the sound silent, false starts it,
    // and true again stops it.
    character->ApplyGasExposure(Dt, true);
    EXPECT_FALSE(gasping->IsPlaying());
    // Repeated calls without air must keep the one sound playing, neither stopping it nor toggling
    // it.
    for (int i = 0; i < 3; ++i)
    {
        character->ApplyGasExposure(Dt, false);
        audio->Update(Dt);
        EXPECT_TRUE(gasping->IsPlaying());
    }
    character->ApplyGasExposure(Dt, true);
    audio->Update(Dt);
    EXPECT_FALSE(gasping->IsPlaying());
    EXPECT_TRUE(ErrorLogEntries().empty()) << ReadErrorLog();
}
