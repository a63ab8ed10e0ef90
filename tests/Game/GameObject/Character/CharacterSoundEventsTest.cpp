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
