// The intro played in a running game: it follows the new character and starts the first
// chapter; a script starts it again, the accept key skips through its stills, and its end
// brings the player back to play. Mouse clicks take the player through the intro too, and
// none of them fires the gun he holds once play resumes.

#include "../MenuProgramFixture.h"

#include "Game/GameObject/Character/CharacterController.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Quest/NarrativeSection.h"
#include "Game/Quest/QuestManager.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/Cutscene/Cutscene.h"
#include "Game/UI/Cutscene/CutscenePage.h"
#include "Lua/GlobalScriptSpace.h"

class CutsceneGameTest : public MenuProgramTest
{
protected:
    // The shots flying in the played world.
    int ShotsInFlight() const
    {
        int shots = 0;
        for (const auto& entry : game->GetMainGameState()->GetWorld()->GetObjects())
            shots += dynamic_cast<const Projectile*>(entry.second) ? 1 : 0;
        return shots;
    }
};

TEST_F(CutsceneGameTest, TheIntroPlaysIsSkippedThroughAndReturnsToPlay)
{
    ClickOn(ui->GetPage(MenuState::MainMenuPagePath)->FindElement(L"NewGameButton", true));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }, 120));
    // The new character was followed by the intro, whose end began the first chapter.
    EXPECT_EQ(std::vector<std::wstring>{L"Intro"}, skippedCutscenes);
    ASSERT_NE(nullptr, QuestManager::GetInstance()->GetCurrentNarrativeSection());
    EXPECT_EQ(L"Chapter1", QuestManager::GetInstance()->GetCurrentNarrativeSection()->GetName());
    skipCutscenes = false;
    ClearErrorLog();

    ASSERT_EQ(0, GlobalScriptSpace::Find()->RunString("PlayCutscene('Intro.lua')"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Cutscene); }));
    CutscenePage* page = dynamic_cast<CutscenePage*>(ui->GetPage(CutscenePage::PagePath));
    ASSERT_NE(nullptr, page);
    ASSERT_NE(nullptr, page->GetCutscene());
    EXPECT_TRUE(page->IsVisible());
    EXPECT_EQ(L"Intro", page->GetCutscene()->GetName());

    // Each press of the accept key ends the event that holds.
    for (int i = 0; i < 40 && !InPlay(); ++i)
    {
        ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "Return", true));
        Frame();
        ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "Return", false));
        Frames(2);
    }
    EXPECT_TRUE(RunUntil([&] { return InPlay(); }));
    EXPECT_TRUE(page->GetCutscene()->IsFinished());
    EXPECT_FALSE(page->IsVisible());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // A cutscene that cannot play does not hold the screen.
    ClearErrorLog();
    ASSERT_EQ(0, GlobalScriptSpace::Find()->RunString("PlayCutscene('NoSuchCutscene.lua')"));
    Frames(3);
    EXPECT_TRUE(InPlay());
    EXPECT_EQ(1, ErrorLogCount("Cutscene could not be played: ../Data/Cutscenes/NoSuchCutscene.lua"));
}

// The intro clicked through with the mouse, with quick clicks and with clicks held for
// longer than a shot takes (the last one still held as play resumes): no shot leaves the
// shotgun the player holds, and his trigger is not left held. A click in play then fires it.
TEST_F(CutsceneGameTest, ClicksThroughTheIntroFireNoShot)
{
    skipCutscenes = false;
    ClickOn(ui->GetPage(MenuState::MainMenuPagePath)->FindElement(L"NewGameButton", true));
    MainGameState* play = game->GetMainGameState();
    for (const int held : {1, 30})
    {
        SCOPED_TRACE(held);
        if (held > 1)
        {
            ASSERT_EQ(0, GlobalScriptSpace::Find()->RunString("PlayCutscene('Intro.lua')"));
        }
        ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Cutscene); }, 300));
        PlayerCharacter* player = play->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
        ASSERT_NE(nullptr, player->GetInventory()->GetPrimaryItem());
        EXPECT_EQ(L"PumpActionShotgun", player->GetInventory()->GetPrimaryItem()->GetName());
        int shots = 0;
        for (int clicks = 0; clicks < 60 && !InPlay(); ++clicks)
        {
            MoveTo(100.0f, 50.0f);
            Frame();
            Left(true);
            Frames(held);
            Left(false);
            Frame();
            shots = std::max(shots, ShotsInFlight());
        }
        ASSERT_TRUE(InPlay());
        for (int i = 0; i < 60; ++i)
        {
            Frame();
            shots = std::max(shots, ShotsInFlight());
        }
        EXPECT_EQ(0, shots);
        EXPECT_FALSE(player->GetController()->GetPrimaryActionHeld());
    }

    int shots = 0;
    Left(true);
    for (int i = 0; i < 30; ++i)
    {
        Frame();
        shots = std::max(shots, ShotsInFlight());
    }
    Left(false);
    Frame();
    EXPECT_GT(shots, 0) << "a click in play fires";
}
