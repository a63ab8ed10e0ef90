// The hurt veil over a character of a test world: its opacity below 30 % health, its
// pulse (standing still while the world is paused), a character without maximum health or
// gone from the world, and the quad stretched over the window.

#include "HudTestFixture.h"

#include "Game/UI/Hud/HurtEffectPage.h"
#include "UI/UIImage.h"

#include <algorithm>
#include <cmath>

namespace
{
const char* const HurtPath = "../Data/UI/Pages/HurtEffectPage.lua";
} // namespace

class HurtEffectPageTest : public HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        if (HasFatalFailure())
            return;
        hurt = Page<HurtEffectPage>(HurtPath);
        ASSERT_NE(nullptr, hurt);
        image = hurt->GetImage();
        ASSERT_NE(nullptr, image);
        EXPECT_FALSE(image->IsVisible());
        hurt->SetBoundCharacter(player->GetId(), player);
        EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    }

    // The lowest and highest opacity over one second of frames.
    std::pair<float, float> AlphaRangeOverASecond()
    {
        float low = 2.0f, high = -1.0f;
        for (int i = 0; i < 60; ++i)
        {
            hurt->Update(Dt);
            low = std::min(low, image->GetColor().w);
            high = std::max(high, image->GetColor().w);
        }
        return {low, high};
    }

    HurtEffectPage* hurt = nullptr;
    UIImage* image = nullptr;
};

// alpha = (1 - f / 0.3) x pulse, the pulse between 0.75 and 1 once a second: none at 30 %,
// hardly any just below, between 0.75 and 1 at no health.
TEST_F(HurtEffectPageTest, VeilPulsesBelowThirtyPercentStrongerAsHealthFalls)
{
    struct Case
    {
        float fraction;
        bool shown;
        float low, high;
    };
    const float edge = 1.0f - 0.299f / 0.3f;
    const Case cases[] = {
        {1.0f, false, 0.0f, 0.0f},
        {0.3f, false, 0.0f, 0.0f},
        {0.299f, true, 0.75f * edge, edge},
        {0.15f, true, 0.375f, 0.5f},
        {0.0f, true, 0.75f, 1.0f},
    };
    for (const Case& c : cases)
    {
        player->SetHealth(c.fraction * player->GetMaxHealth());
        ASSERT_NEAR(c.fraction, player->GetHealth() / player->GetMaxHealth(), 1e-6f);
        hurt->Update(Dt);
        EXPECT_EQ(c.shown, image->IsVisible()) << c.fraction;
        if (!c.shown)
        {
            EXPECT_EQ(0.0f, hurt->GetPulseTime()) << c.fraction;
            continue;
        }
        const std::pair<float, float> range = AlphaRangeOverASecond();
        EXPECT_NEAR(c.low, range.first, 0.01f * std::max(c.high, 0.01f) + 1e-4f) << c.fraction;
        EXPECT_NEAR(c.high, range.second, 0.01f * std::max(c.high, 0.01f) + 1e-4f) << c.fraction;
    }
}

// While the world is paused the pulse stands still and the veil keeps its opacity; it
// moves on when play resumes.
TEST_F(HurtEffectPageTest, PulseStandsStillWhileTheWorldIsPaused)
{
    player->SetHealth(0.1f * player->GetMaxHealth());
    for (int i = 0; i < 10; ++i)
        hurt->Update(Dt);
    const float time = hurt->GetPulseTime();
    const float alpha = image->GetColor().w;
    gameWorld->SetPaused(true);
    for (int i = 0; i < 10; ++i)
        hurt->Update(Dt);
    EXPECT_EQ(time, hurt->GetPulseTime());
    EXPECT_EQ(alpha, image->GetColor().w);
    EXPECT_TRUE(image->IsVisible());
    gameWorld->SetPaused(false);
    hurt->Update(Dt);
    EXPECT_GT(hurt->GetPulseTime(), time);
}

// A maximum health of 0 gives no fraction to measure: the veil stays hidden (no division
// by zero, no opacity of NaN). A character gone from the world hides it too.
TEST_F(HurtEffectPageTest, NoMaximumHealthOrNoCharacterHidesTheVeil)
{
    player->SetHealth(0.1f * player->GetMaxHealth());
    hurt->Update(Dt);
    ASSERT_TRUE(image->IsVisible());
    player->SetMaxHealth(0.0f);
    hurt->Update(Dt);
    EXPECT_FALSE(image->IsVisible());
    EXPECT_FALSE(std::isnan(image->GetColor().w));
    EXPECT_EQ(0.0f, hurt->GetPulseTime());

    player->SetMaxHealth(100.0f);
    player->SetHealth(10.0f);
    hurt->Update(Dt);
    ASSERT_TRUE(image->IsVisible());
    gameWorld->DestroyObject(player);
    gameWorld->ProcessPendingDestruction();
    player = nullptr;
    hurt->Update(Dt);
    EXPECT_FALSE(image->IsVisible());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Shown, the unit quad is stretched over the window.
TEST_F(HurtEffectPageTest, VeilCoversTheWindow)
{
    for (const std::pair<int32_t, int32_t>& size : {std::make_pair(800, 600), std::make_pair(1920, 1080)})
    {
        hurt->OnShow(size.first, size.second);
        const AABB box = image->GetBoundingBox(false);
        EXPECT_NEAR(-size.first / 2.0f, box.min.x, 1e-3f);
        EXPECT_NEAR(size.first / 2.0f, box.max.x, 1e-3f);
        EXPECT_NEAR(-size.second / 2.0f, box.min.y, 1e-3f);
        EXPECT_NEAR(size.second / 2.0f, box.max.y, 1e-3f);
    }
}
