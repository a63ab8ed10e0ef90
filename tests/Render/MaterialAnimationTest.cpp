// Sprite-sheet animations: frame stepping with wrap and stop, long frames, the sheet
// frame and UV transform, the controller's index handling and frozen animations.

#include "SpriteTestSupport.h"

#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/MaterialAnimController.h"
#include "Render/MaterialAnimation.h"

#include <cfloat>

// Checks sprite-sheet animations built from small Lua tables, first singly and then under a
// controller. A test hands table fields to Make, drives the result with Play, SetFrame or Update,
// and compares its public state, the error log or the matrix that UVTransform reads back. The
// animations of one test work on the same cloned material, so that matrix shows whichever wrote
// last. The tests delete what Make returns, while the clone lives until TearDown.
class MaterialAnimationTest : public SpriteManagersTest
{
protected:
    void SetUp() override
    {
        SpriteManagersTest::SetUp();
        // A clone gives each test a material of its own to animate and delete, apart from the one
        // the manager hands out.
        material = MaterialManager::GetInstance()->GetMaterial(L"../Data/Materials/Sprite.lua")->Clone();
    }

    void TearDown() override
    {
        // Deleted before the base teardown, in the reverse order of SetUp.
        delete material;
        SpriteManagersTest::TearDown();
    }

    MaterialAnimation* Make(const std::string& fields)
    {
        // Stays null if the callback does not run; otherwise the caller owns the new object.
        MaterialAnimation* animation = nullptr;
        WithTable("a = {" + fields + "}", "a",
                  [&](ScriptTableAccessor& table) { animation = new MaterialAnimation(table, material); });
        return animation;
    }

    // Returns a reference into the live parameter, so a later call sees later frame changes. The
    // material's first effect must have uUVTransform.
    const Matrix33& UVTransform() const
    {
        return material->GetEffects()[0]->GetParameter<Matrix33Parameter>("uUVTransform")->GetValue();
    }

    GraphicsMaterial* material = nullptr;
};

TEST_F(MaterialAnimationTest, FramesStepWrapAndStop)
{
    // Ten frames per second makes a frame last 0.1 s, the unit behind the cases' dt values.
    const std::string base = "maxFramesInSheet = 4, startFrameInSheet = 0, numFrames = 4, framesPerSecond = 10, "
                             "frameWidth = 1, ";
    struct Case
    {
        bool looping, reverse;
        int start;
        float dt;
        int frame;
        bool playing;
    };
    // With looping, a step past either end wraps: 3 goes to 0, or 0 to 3 in reverse. Without it
    // the end frame is held and playing turns false. 0.25 s holds two whole frames, so 0 becomes
    // 2. 0.35 s takes three steps to frame 3 and still plays, because only a step beyond the last
    // frame stops it.
    const Case cases[] = {
        {true, false, 3, 0.1f, 0, true},   {true, true, 0, 0.1f, 3, true},   {false, false, 3, 0.1f, 3, false},
        {false, true, 0, 0.1f, 0, false},  {true, false, 0, 0.25f, 2, true}, {false, false, 0, 10.0f, 3, false},
        {false, false, 0, 0.35f, 3, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.looping << c.reverse << c.start << " " << c.dt);
        MaterialAnimation* animation = Make(base + "looping = " + (c.looping ? "true" : "false"));
        animation->reverse = c.reverse;
        // Play(true) restarts the animation, so the case's start frame is set after it.
        animation->Play(true);
        animation->SetFrame(c.start);
        animation->Update(c.dt);
        EXPECT_EQ(animation->currentFrame, c.frame);
        EXPECT_EQ(animation->playing, c.playing);
        delete animation;
    }
}

TEST_F(MaterialAnimationTest, SheetFrameMovesTheTextureCoordinates)
{
    MaterialAnimation* animation = Make("maxFramesInSheet = 8, startFrameInSheet = 6, numFrames = 4, "
                                        "framesPerSecond = 10, looping = true, frameWidth = 0.25");
    // Start frame 6 plus frame 3 is 9, which wraps in a sheet of 8 to sheet frame 1.
    animation->SetFrame(3);
    EXPECT_EQ(animation->GetSheetFrame(), 1);
    // Without a colour map the sheet is one texel wide: a frame is a quarter of it.
    EXPECT_FLOAT_EQ(UVTransform().m[0], 0.25f);
    // m[0] and m[4] scale u and v, and m[6] shifts u: sheet frame 1 times the width 0.25.
    EXPECT_FLOAT_EQ(UVTransform().m[4], 1.0f);
    EXPECT_FLOAT_EQ(UVTransform().m[6], 0.25f);
    delete animation;
}

TEST_F(MaterialAnimationTest, ZeroFramesPerSecondFreezesAndBadCountsClamp)
{
    MaterialAnimation* animation = Make("maxFramesInSheet = 0, startFrameInSheet = 0, numFrames = -2, "
                                        "framesPerSecond = 0, looping = true, frameWidth = 1");
    EXPECT_TRUE(ErrorLogHas("m_MaxFramesInSheet must be greater than zero.  Clamping to 1"));
    EXPECT_TRUE(ErrorLogHas("Number of frames must be greater than zero.  Clamping to 1"));
    // A rate of 0 has no finite frame time, so the largest float stands for a frame that does not
    // end.
    EXPECT_EQ(animation->frameTime, FLT_MAX);
    delete animation;

    animation = Make("maxFramesInSheet = 4, startFrameInSheet = 0, numFrames = 4, framesPerSecond = 0, "
                     "looping = true, frameWidth = 1");
    animation->Play(true);
    // The restart loaded the full frame time; taking 100 from FLT_MAX does not even change the
    // float.
    animation->Update(100.0f);
    EXPECT_EQ(animation->currentFrame, 0);
    // Played without restart from a fresh animation (timer 0): exactly one step.
    MaterialAnimation* fresh = Make("maxFramesInSheet = 4, startFrameInSheet = 0, numFrames = 4, "
                                    "framesPerSecond = 0, looping = true, frameWidth = 1");
    fresh->Play(false);
    // The timer at 0 runs out at once and steps to frame 1, which loads FLT_MAX; the following 100
    // s cannot use that up.
    fresh->Update(0.01f);
    fresh->Update(100.0f);
    EXPECT_EQ(fresh->currentFrame, 1);
    // A tiny frame time and a long frame end at once with the right frame.
    MaterialAnimation* fast = Make("maxFramesInSheet = 4, startFrameInSheet = 0, numFrames = 4, "
                                   "framesPerSecond = 1e12, looping = true, frameWidth = 1");
    fast->Play(true);
    // One second holds about 1e12 frames, too many to step singly. Rounding decides the exact
    // frame, so only the range 0 to 3 is checked.
    fast->Update(1.0f);
    EXPECT_GE(fast->currentFrame, 0);
    EXPECT_LT(fast->currentFrame, 4);
    delete animation;
    delete fresh;
    delete fast;
}

TEST_F(MaterialAnimationTest, ControllerKeepsItsAnimationOnBadIndices)
{
    // The two valid entries differ only in looping; the third is a string, to be logged and left
    // out while the others load.
    WriteData("../Data/Test/Anims.lua",
              "Animations = { [1] = { maxFramesInSheet = 4, startFrameInSheet = 0, numFrames = 4,"
              " framesPerSecond = 10, looping = true, frameWidth = 1 },"
              " [2] = { maxFramesInSheet = 4, startFrameInSheet = 0, numFrames = 4, framesPerSecond = 10,"
              " looping = false, frameWidth = 1 }, [3] = 'not a table' }");
    MaterialAnimController controller(L"../Data/Test/Anims.lua", material);
    EXPECT_TRUE(ErrorLogHas("Error getting animation config"));
    EXPECT_EQ(controller.GetAnimations().size(), 2u);
    EXPECT_EQ(controller.GetCurrentAnimation(), nullptr);

    controller.SetAnimation(1, true);
    // Index 7 does not exist: the call logs it, and animation 1 stays current and playing.
    controller.SetAnimation(7, true);
    EXPECT_TRUE(ErrorLogHas("Invalid animation index:  7"));
    EXPECT_EQ(controller.GetCurrentIndex(), 1);
    EXPECT_TRUE(controller.GetCurrentAnimation()->playing);

    // Progress 1 is the very end. The looping animation wraps to frame 0, while the other holds
    // its last frame, 3, and stops.
    controller.SetAnimationProgress(1, 1.0f);
    EXPECT_EQ(controller.GetCurrentAnimation()->currentFrame, 0);
    // Setting the progress of another index also makes it the current animation.
    controller.SetAnimationProgress(2, 1.0f);
    EXPECT_EQ(controller.GetCurrentIndex(), 2);
    EXPECT_EQ(controller.GetCurrentAnimation()->currentFrame, 3);
    EXPECT_FALSE(controller.GetCurrentAnimation()->playing);

    // Switching stops the old animation; a copy drives its own material from frame 0.
    controller.SetAnimation(1, true);
    controller.SetAnimation(2, true);
    EXPECT_FALSE(controller.GetAnimation(1)->playing);
    GraphicsMaterial* other = material->Clone();
    MaterialAnimController copy(controller, other);
    EXPECT_EQ(copy.GetAnimations().size(), 2u);
    EXPECT_EQ(copy.GetCurrentAnimation(), nullptr);
    EXPECT_EQ(copy.GetAnimation(2)->material, other);
    delete other;
}
