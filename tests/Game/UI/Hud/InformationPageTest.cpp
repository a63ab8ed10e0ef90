// The information bar: texts replacing one another, the empty text, the display time, the
// layout near the bottom of the window, and the Lua functions that show and hide it.

#include "HudTestFixture.h"

#include "Game/ScriptFunctions/GameScriptFunctions.h"
#include "Game/UI/GamePlayerMessages.h"
#include "Game/UI/Hud/InformationPage.h"
#include "Game/World/PlayerMessages.h"
#include "Lua/ScriptSpace.h"
#include "UI/UILabel.h"

namespace
{
const char* const InformationPath = "../Data/UI/Pages/InformationPage.lua";
} // namespace

class InformationPageTest : public HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        if (HasFatalFailure())
            return;
        info = Page<InformationPage>(InformationPath);
        ASSERT_NE(nullptr, info);
        label = info->GetLabel();
        strip = info->GetBackground();
        ASSERT_NE(nullptr, label);
        ASSERT_NE(nullptr, strip);
        EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    }

    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f)
            info->Update(0.1f);
    }

    InformationPage* info = nullptr;
    UILabel* label = nullptr;
    UIElement* strip = nullptr;
};

// A text shows with its strip for its time; a second one within that time replaces it and
// restarts the time; an empty text hides both at once; 0 seconds keeps a text up.
TEST_F(InformationPageTest, NewTextReplacesTheOneOnShowAndEmptyTextHidesTheBar)
{
    info->SetText(L"The east shore", 2.0f);
    EXPECT_EQ(L"The east shore", label->GetText());
    EXPECT_TRUE(label->IsVisible());
    EXPECT_TRUE(strip->IsVisible());
    Run(1.5f);
    info->SetText(L"Gas ahead", 2.0f);
    EXPECT_EQ(L"Gas ahead", label->GetText());
    Run(1.5f);
    EXPECT_TRUE(label->IsVisible()) << "the second text has its own two seconds";
    EXPECT_TRUE(strip->IsVisible());
    Run(0.6f);
    EXPECT_FALSE(label->IsVisible());
    EXPECT_FALSE(strip->IsVisible());

    info->SetText(L"Still here", 5.0f);
    info->SetText(std::wstring(), 5.0f);
    EXPECT_FALSE(label->IsVisible());
    EXPECT_FALSE(strip->IsVisible());

    info->SetText(L"Until replaced", 0.0f);
    Run(30.0f);
    EXPECT_TRUE(label->IsVisible());
    EXPECT_TRUE(strip->IsVisible());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The strip is as wide as the window and reaches backgroundEnlargeAmount above and below
// the text; the bar's centre sits distFromBottom base units above the bottom edge, scaled
// with the window's height.
TEST_F(InformationPageTest, BarSitsAboveTheBottomEdgeAcrossTheWindow)
{
    info->SetText(L"Across the window", 2.0f);
    const float textHeight = label->GetBoundingBox(true).GetSize().y;
    const float enlarge = info->GetBackgroundEnlargeAmount();
    const float base = info->GetBaseScreenSize().y;
    ASSERT_GT(base, 0.0f);
    for (const std::pair<int32_t, int32_t>& size :
         {std::make_pair(800, 600), std::make_pair(1366, 768), std::make_pair(1920, 1080)})
    {
        const float w = static_cast<float>(size.first), h = static_cast<float>(size.second);
        info->OnShow(size.first, size.second);
        const float y = h / base * info->GetDistFromBottom() - h / 2.0f;
        EXPECT_NEAR(y, label->GetWorldPosition().y, 1e-3f) << size.first;
        EXPECT_NEAR(y, strip->GetWorldPosition().y, 1e-3f) << size.first;
        EXPECT_NEAR(w, strip->GetLocalScale().x, 1e-3f) << size.first;
        EXPECT_NEAR(2.0f * enlarge + textHeight, strip->GetLocalScale().y, 1e-3f) << size.first;
        const AABB box = strip->GetBoundingBox(false);
        EXPECT_GT(box.min.y, -h / 2.0f) << size.first;
    }
}

// ShowInformationText (text, seconds) and HideInformationText from a script reach the bar
// through the game's messages.
TEST_F(InformationPageTest, ScriptsShowAndHideTheBar)
{
    GamePlayerMessages messages;
    PlayerMessages::Register(&messages);
    ScriptSpace space;
    RegisterGameScriptFunctions(space);
    EXPECT_EQ(0, space.RunString("ShowInformationText('The tide of gas rises', 3)"));
    EXPECT_TRUE(info->IsVisible());
    EXPECT_EQ(L"The tide of gas rises", label->GetText());
    EXPECT_NEAR(3.0f, label->GetHideTimer(), 1e-6f);
    EXPECT_EQ(0, space.RunString("HideInformationText()"));
    EXPECT_FALSE(info->IsVisible());
    EXPECT_FALSE(label->IsVisible());
    PlayerMessages::Register(nullptr);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
