// The shipped sample character, loaded from the data folder as the game loads it, with
// the footstep and crawling events a character attaches to its legs.

#include "TestSupport.h"

#include "Core/IO/GameFileSystem.h"
#include "Core/Singleton/Singleton.h"
#include "Lua/GlobalScriptConfig.h"
#include "Game/GameObject/Character/CharacterSoundEvents.h"
#include "Game/GameObject/Character/CharacterSoundStandIn.h"
#include "Render/Animation/Anim2DModel.h"
#include "Render/Animation/Anim2DModelSegment.h"
#include "Render/Animation/AnimationManager.h"
#include "Render/Texture/TextureManager.h"

#include <memory>

namespace
{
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
        bringUp.TakeDown();
        SingletonTest::TearDown();
    }

    // The character with every segment's animations and images loaded, as a character
    // sets up its appearance.
    std::unique_ptr<Anim2DModel> MakeCharacter()
    {
        std::unique_ptr<Anim2DModel> model(new Anim2DModel(CharacterFile, nullptr));
        for (const auto& segment : model->GetSegments())
        {
            model->SetSegment(segment.first, CharacterFolder);
            model->SetSegmentTexture(segment.first, CharacterFolder);
        }
        return model;
    }

    // The leg events a character registers, in its order.
    static void AddLegEvents(Anim2DModel& model, CharacterSoundStandIn* sound)
    {
        model.AddSegmentEvent(L"Run", L"L_lower_boot", new FootstepSoundEvent(0.25f, sound));
        model.AddSegmentEvent(L"Run", L"R_lower_boot", new FootstepSoundEvent(0.75f, sound));
        model.AddSegmentEvent(L"Run", L"L_lower_boot", new FootstepSoundEvent(0.65f, sound));
        model.AddSegmentEvent(L"Run", L"R_lower_boot", new FootstepSoundEvent(0.15f, sound));
        model.AddSegmentEvent(L"Crawl_forward", L"L_lower_boot", new CrawlingSoundEvent(0.45f, sound));
        model.AddSegmentEvent(L"Crawl_forward", L"R_lower_boot", new CrawlingSoundEvent(0.01f, sound));
    }
};

TEST_F(CharacterTest, LoadsCleanlyAndShowsEverySegment)
{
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
    model->Update(0.2f);
    Vector<Anim2DModelSegment*> order;
    model->GetDrawOrder(order);
    ASSERT_EQ(8u, order.size());
    // Far limbs first, near limbs last.
    EXPECT_EQ(L"R_arm", order.front()->GetName());
    EXPECT_EQ(L"L_arm", order.back()->GetName());
}

TEST_F(CharacterTest, RunningPlaysFootstepsOnTheSurfaceUnderTheFeet)
{
    std::unique_ptr<Anim2DModel> model = MakeCharacter();
    CharacterSoundStandIn sound;
    sound.SetSurfaceType(3);
    AddLegEvents(*model, &sound);
    // The character has no crawl animation: those events are dropped with a message.
    EXPECT_EQ(2, ErrorLogCount("Couldn't find animation to add event to: Crawl_forward"));

    model->PlayAnimation(L"Run");
    // Half a second a stride; four footsteps each, at 60 frames a second for 2 seconds.
    for (int frame = 0; frame < 120; ++frame)
        model->Update(1.0f / 60.0f);
    EXPECT_EQ(16, sound.GetFootstepCount());
    EXPECT_EQ(0, sound.GetCrawlingCount());
    EXPECT_TRUE(ErrorLogHas("Footstep sound (surface 3) at (0.00, 0.00)"));

    // Out-of-range surfaces play nothing.
    sound.SetSurfaceType(7);
    for (int frame = 0; frame < 60; ++frame)
        model->Update(1.0f / 60.0f);
    EXPECT_EQ(16, sound.GetFootstepCount());
    sound.SetSurfaceType(-1);
    CrawlingSoundEvent crawl(0.5f, &sound);
    crawl.Fire();
    sound.SetSurfaceType(0);
    crawl.Fire();
    EXPECT_EQ(1, sound.GetCrawlingCount());
}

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
