// The dock master's arrow in the running program: after a new game, with a dock master put
// on the start island's east ground (out of view from the start; the town's own is areas
// away), the arrow stands on the window edge pointing at him; once the player is next to
// him the arrow moves to the top of him and fades out. A screenshot of each is left in the
// build's "Testing" folder.

#include "../MenuProgramFixture.h"

#include "Core/Math/MathUtils.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/Hud/HUDPage.h"
#include "Game/UI/Hud/LandmarkIndication.h"
#include "Game/UI/Hud/LandmarkIndicator.h"
#include "Game/World/GameWorld.h"
#include "Game/World/GameView.h"
#include "Render/OrthoCamera.h"
#include "UI/UIImage.h"

#include <cmath>
#include <functional>

namespace
{
class LandmarkPlayTest : public MenuProgramTest
{
protected:
    void Screenshot(const char* name)
    {
        probe->savePath = TestSupport::BuildDir() + "/Testing/" + name;
        Frame();
    }
};
} // namespace

TEST_F(LandmarkPlayTest, TheDockMastersArrowPointsFromTheWindowEdgeThenFadesAtTheTopOfTheSign)
{
    MainGameState* play = game->GetMainGameState();
    ASSERT_NE(nullptr, play);
    ClickOn(Page(MenuState::MainMenuPagePath)->FindElement(L"NewGameButton", true));
    ASSERT_TRUE(RunUntil([&] { return game->GetCurrentState() == play && play->GetSubState() == MainGameSubState::Play; },
                         60));
    HUDPage* hud = dynamic_cast<HUDPage*>(Page(MainGameSubStates::HudPagePath));
    ASSERT_NE(nullptr, hud);
    ASSERT_TRUE(hud->IsVisible());
    LandmarkIndicator* arrow = hud->GetLandmarks().GetDockMasterIndicator();
    ASSERT_NE(nullptr, arrow);
    const Vector3 east(29.0f, -6.0f, 0.0f);
    GameObject* sign = play->GetWorld()->CreateObject(L"../Data/Objects/Characters/DockMaster.lua", &east, 0.0f);
    ASSERT_NE(nullptr, sign);
    ASSERT_TRUE(play->GetWorld()->AddObject(sign));
    ASSERT_EQ(sign, play->GetWorld()->FindAnyObjectByName(L"DockMaster"));
    PlayerCharacter* player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);

    // The sign lies east of the start, beyond the right edge of the window.
    ASSERT_TRUE(RunUntil([&] { return arrow->GetAlpha() > 0.9f; }, 120))
        << arrow->GetAlpha() << " " << arrow->GetTargetAlpha() << " at " << arrow->GetTargetPosition().x << ", "
        << arrow->GetTargetPosition().y << " sign " << sign->GetPosition().x << ", " << sign->GetPosition().y
        << " camera " << GameView::GetCamera()->GetPosition().x << ", " << GameView::GetCamera()->GetPosition().y;
    EXPECT_EQ(1.0f, arrow->GetTargetAlpha());
    EXPECT_NEAR(Width * 0.5f, arrow->GetTargetPosition().x, 0.5f);
    EXPECT_LT(std::fabs(arrow->GetTargetPosition().y), Height * 0.5f);
    // Pointing right, a little up or down.
    EXPECT_NEAR(Pi * 0.5f, arrow->GetTargetRotation(), 0.5f);
    // The arrow stands inside the window, its icon further in.
    EXPECT_LT(arrow->GetArrow()->GetWorldPosition().x, Width * 0.5f);
    EXPECT_LT(arrow->GetIcon()->GetWorldPosition().x, arrow->GetArrow()->GetWorldPosition().x);
    Screenshot("LandmarkArrowOnTheEdge.png");

    // Next to the sign: the arrow aims at the middle of its top edge, turned half round, and
    // fades out.
    const Vector3 near = sign->GetPosition() + Vector3(-4.0f, 3.0f, 0.0f);
    player->SetPosition(near);
    ASSERT_TRUE(RunUntil([&] { return arrow->GetTargetAlpha() == 0.0f; }, 120));
    const OrthoCamera* camera = dynamic_cast<const OrthoCamera*>(GameView::GetCamera());
    ASSERT_NE(nullptr, camera);
    const AABB box = sign->GetAABB();
    const Vector3 top = camera->WorldToViewFraction(Vector3(box.GetCentre().x, box.max.y, 0.0f));
    EXPECT_NEAR(top.x, arrow->GetTargetPosition().x, 1.0f);
    EXPECT_NEAR(top.y, arrow->GetTargetPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(Pi, arrow->GetTargetRotation());
    Frames(10);
    Screenshot("LandmarkArrowFading.png");
    EXPECT_TRUE(RunUntil([&] { return arrow->GetAlpha() == 0.0f; }, 600));
    Screenshot("LandmarkArrowGone.png");
}
