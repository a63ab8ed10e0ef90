// Effects in the running program (New Game from the menu): a destroy effect spawned
// beside the player through the effect manager shakes the view the player sees, by no more
// than its strength, and the view settles where it was once the shake has run its time.

#include "../UI/MenuProgramFixture.h"

#include "Game/GameEffects/DamageEffectInfo.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"
#include "Render/OrthoCamera.h"

#include <algorithm>

namespace
{
class GameEffectsInPlayGameTest : public MenuProgramTest
{
protected:
};
} // namespace

TEST_F(GameEffectsInPlayGameTest, ADestroyEffectBesideThePlayerShakesTheViewAndItSettles)
{
    ClickOn(ui->GetPage(MenuState::MainMenuPagePath)->FindElement(L"NewGameButton", true));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    MainGameState* play = game->GetMainGameState();
    ASSERT_NE(nullptr, play->GetPlayerCharacter());
    OrthoCamera* camera = play->GetCamera();
    ASSERT_NE(nullptr, camera);

    // The player lands and the view comes to rest.
    Vector3 rest;
    ASSERT_TRUE(RunUntil(
        [&] {
            const Vector3 before = camera->GetPosition();
            Frame();
            rest = camera->GetPosition();
            return (rest - before).Length() < 1e-4f;
        },
        600));

    // The block breaking right beside the player: its shake (0.25 at full strength, over
    // 0.3 seconds, fading with time) moves the view by up to that much.
    GameEffectManager* effects = GameEffectManager::GetInstance();
    DamageEffectInfo info;
    info.position = play->GetPlayerCharacter()->GetPosition();
    effects->SpawnEffect(info, L"../Data/GameEffects/BlockDestroy.lua");
    ASSERT_EQ(1, effects->GetLimiter().GetCount());
    float most = 0.0f;
    for (int i = 0; i < 10; ++i)
    {
        Frame();
        most = std::max(most, (camera->GetPosition() - rest).Length());
    }
    EXPECT_GT(most, 0.02f);
    EXPECT_LE(most, 0.2501f);

    // Once the effect has run out the limiter lets it go and the view is back at rest.
    ASSERT_TRUE(RunUntil([&] { return effects->GetLimiter().GetCount() == 0; }, 600));
    Frames(2);
    EXPECT_LT((camera->GetPosition() - rest).Length(), 1e-3f);
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessagesOutsideDrawing()) << ReadErrorLog();
}
