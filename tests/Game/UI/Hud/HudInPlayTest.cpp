// The HUD in the running program after New Game: bound to the player with a full life
// meter and no air meter, drawn in the window's bottom corners (pixel probes on the life
// meter and a pocket, and a screenshot <build>/Testing/HudInPlay.png); switched off and on
// again by SetEnableHud; and the information bar raised by the east-shore trigger.

#include "../MenuProgramFixture.h"

#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/Hud/HUDPage.h"
#include "Game/UI/Hud/HurtEffectPage.h"
#include "Game/UI/Hud/InformationPage.h"
#include "Game/World/GameWorld.h"
#include "Lua/GlobalScriptSpace.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"
#include "UI/UIProgressBar.h"

#include <cstdlib>
#include <functional>

namespace
{
class HudInPlayTest : public MenuProgramTest
{
protected:
    void SetUp() override
    {
        MenuProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        play = game->GetMainGameState();
        ASSERT_NE(nullptr, play);
        ClickOn(Page(MenuState::MainMenuPagePath)->FindElement(L"NewGameButton", true));
        for (int i = 0; i < 30 && !(game->GetCurrentState() == play && play->GetSubState() == MainGameSubState::Play &&
                                    play->GetRequestedSubState() == MainGameSubState::None);
             ++i)
            Frame();
        ASSERT_EQ(game->GetMainGameState(), game->GetCurrentState());
        player = play->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
        hud = dynamic_cast<HUDPage*>(Page(MainGameSubStates::HudPagePath));
        ASSERT_NE(nullptr, hud);
        Frames(5);
    }

    // The middle of an element in UI coordinates.
    static std::pair<float, float> At(UIElement* element, float dx = 0.0f)
    {
        const Vector3 p = element->GetWorldPosition();
        return {p.x + dx, p.y};
    }

    MainGameState* play = nullptr;
    PlayerCharacter* player = nullptr;
    HUDPage* hud = nullptr;
};
} // namespace

TEST_F(HudInPlayTest, NewGameBindsTheHudToThePlayerAndDrawsItInTheCorners)
{
    EXPECT_TRUE(hud->IsVisible());
    EXPECT_EQ(player, hud->GetBoundCharacter().object);
    EXPECT_EQ(player->GetId(), hud->GetBoundCharacter().id);
    HurtEffectPage* hurt = dynamic_cast<HurtEffectPage*>(Page(MainGameSubStates::HurtEffectPagePath));
    ASSERT_NE(nullptr, hurt);
    EXPECT_TRUE(hurt->IsVisible());
    EXPECT_EQ(player, hurt->GetBoundCharacter().object);

    UIProgressBar* life = hud->FindElementT<UIProgressBar>(L"LifeMeter", true);
    ASSERT_NE(nullptr, life);
    EXPECT_NEAR(1.0f, life->GetCurrentEndUV().x, 1e-5f);
    EXPECT_FALSE(hud->FindElement(L"AirMeterBase", true)->IsVisible());

    // The left part of the life meter is red; the meter and the first pocket's frame are
    // drawn over the scene (the same points differ once the HUD is hidden).
    UIElement* pocket = hud->FindElement(L"Pocket1Frame", true);
    ASSERT_NE(nullptr, pocket);
    const float scale = hud->FindElement(L"HudLeftSection", true)->GetLocalScale().x;
    const std::vector<std::pair<float, float>> points = {At(life, -120.0f * scale),
                                                         At(pocket, 0.0f), At(pocket, -27.0f * scale)};
    const std::vector<std::vector<int>> shown = PixelsAt(points);
    ASSERT_EQ(points.size(), shown.size());
    EXPECT_GT(shown[0][0], shown[0][1] + 60) << "red life meter";
    EXPECT_GT(shown[0][0], shown[0][2] + 60) << "red life meter";
    probe->savePath = TestSupport::BuildDir() + "/Testing/HudInPlay.png";
    Frame();

    EXPECT_EQ(0, GlobalScriptSpace::GetInstance()->RunString("SetEnableHud(false)"));
    EXPECT_FALSE(hud->IsVisible());
    EXPECT_FALSE(play->IsHudEnabled());
    const std::vector<std::vector<int>> hidden = PixelsAt(points);
    for (size_t i = 0; i < points.size(); ++i)
    {
        int difference = 0;
        for (int c = 0; c < 3; ++c)
            difference += std::abs(shown[i][c] - hidden[i][c]);
        EXPECT_GT(difference, 30) << "point " << i;
    }
    // Enabled again in play, it is shown and bound again.
    EXPECT_EQ(0, GlobalScriptSpace::GetInstance()->RunString("SetEnableHud(true)"));
    EXPECT_TRUE(hud->IsVisible());
    EXPECT_EQ(player, hud->GetBoundCharacter().object);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Badly hurt, the player sees the window's edges pulse red while its middle stays clear
// (<build>/Testing/HurtInPlay.png).
TEST_F(HudInPlayTest, LowHealthReddensTheWindowsEdges)
{
    const std::vector<std::pair<float, float>> points = {{-660.0f, 360.0f}, {660.0f, 360.0f}, {0.0f, 200.0f}};
    const std::vector<std::vector<int>> healthy = PixelsAt(points);
    player->SetHealth(0.05f * player->GetMaxHealth());
    Frames(10);
    HurtEffectPage* hurt = dynamic_cast<HurtEffectPage*>(Page(MainGameSubStates::HurtEffectPagePath));
    ASSERT_NE(nullptr, hurt);
    ASSERT_TRUE(hurt->GetImage()->IsVisible());
    EXPECT_GT(hurt->GetAlpha(), 0.6f);
    const std::vector<std::vector<int>> hurtPixels = PixelsAt(points);
    probe->savePath = TestSupport::BuildDir() + "/Testing/HurtInPlay.png";
    Frame();
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_GT(hurtPixels[i][0], healthy[i][0] + 40) << "corner " << i;
        EXPECT_LT(hurtPixels[i][2], healthy[i][2] - 40) << "corner " << i;
    }
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(healthy[2][c], hurtPixels[2][c], 12) << "the middle, channel " << c;
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Walking onto the start island's east shore raises the information bar with its text
// (<build>/Testing/EastShoreInPlay.png).
TEST_F(HudInPlayTest, EastShoreTriggerShowsItsText)
{
    GameObject* shore = play->GetWorld()->FindAnyObjectByName(L"IslandEastShore");
    ASSERT_NE(nullptr, shore);
    InformationPage* info = dynamic_cast<InformationPage*>(Page(MainGameSubStates::InformationPagePath));
    ASSERT_NE(nullptr, info);
    EXPECT_FALSE(info->IsVisible() && info->GetLabel()->IsVisible());
    player->SetPosition(shore->GetPosition());
    for (int i = 0; i < 30 && !info->IsVisible(); ++i)
        Frame();
    ASSERT_TRUE(info->IsVisible());
    EXPECT_TRUE(info->GetLabel()->IsVisible());
    EXPECT_NE(std::wstring::npos, info->GetLabel()->GetText().find(L"east island"));
    EXPECT_NEAR(5.0f, info->GetLabel()->GetHideTimer(), 0.5f);
    probe->savePath = TestSupport::BuildDir() + "/Testing/EastShoreInPlay.png";
    Frame();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
