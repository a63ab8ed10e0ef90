// The intro played in a running game: it follows the new character and starts the first
// chapter; a script starts it again, the accept key skips through its stills, and its end
// brings the player back to play.

#include "../MenuProgramFixture.h"

#include "Game/Quest/NarrativeSection.h"
#include "Game/Quest/QuestManager.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/Cutscene/Cutscene.h"
#include "Game/UI/Cutscene/CutscenePage.h"
#include "Lua/GlobalScriptSpace.h"

class CutsceneGameTest : public MenuProgramTest
{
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
