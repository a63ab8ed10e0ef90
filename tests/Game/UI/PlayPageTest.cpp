// Play pages found among the pages the UI manager holds without knowing their classes: by
// path or from the page itself, for exactly as long as they live.

#include "../../UI/UITestFixture.h"

#include "Game/States/MainGameSubStates.h"
#include "Game/UI/GamePageHost.h"
#include "Game/UI/PlayPage.h"
#include "UI/UIManager.h"

#include <string>

namespace
{
class PlayPageTest : public UITest
{
};
} // namespace

TEST_F(PlayPageTest, LoadedPlayPagesAreFoundByPathOrPageWhileTheyLive)
{
    const char* const paths[] = {MainGameSubStates::ScreenFadePagePath, "../Data/UI/Pages/ExaminePage.lua",
                                 GamePageHost::FriendlyErrorPagePath};
    // A look-up loads nothing.
    EXPECT_EQ(nullptr, PlayPage::FindLoaded(paths[1]));
    EXPECT_EQ(0u, ui->GetPageMap().count(paths[1]));
    EXPECT_EQ(nullptr, PlayPage::FindLoaded(nullptr));
    EXPECT_EQ(nullptr, PlayPage::Of(nullptr));

    UIPage* pages[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        pages[i] = ui->GetPage(paths[i]);
        ASSERT_NE(nullptr, pages[i]) << paths[i] << "\n" << ReadErrorLog();
    }
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(pages[i], PlayPage::FindLoaded(paths[i])) << paths[i];
        EXPECT_EQ(pages[i], PlayPage::Of(pages[i])) << paths[i];
    }
    // A page of another kind is no play page.
    UIPage* pause = ui->GetPage(MainGameSubStates::PausePagePath);
    ASSERT_NE(nullptr, pause);
    EXPECT_EQ(nullptr, PlayPage::Of(pause));
    EXPECT_EQ(nullptr, PlayPage::FindLoaded(MainGameSubStates::PausePagePath));

    // Unloaded in the middle of their making, first and last: the others stay found, and
    // a page loaded again is found as the new page.
    const int order[] = {1, 2, 0};
    for (int gone : order)
    {
        SCOPED_TRACE(paths[gone]);
        ui->UnloadPage(paths[gone]);
        pages[gone] = nullptr;
        EXPECT_EQ(nullptr, PlayPage::FindLoaded(paths[gone]));
        for (int i = 0; i < 3; ++i)
            if (pages[i])
            {
                EXPECT_EQ(pages[i], PlayPage::FindLoaded(paths[i])) << paths[i];
            }
    }
    UIPage* again = ui->GetPage(paths[1]);
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(again, PlayPage::FindLoaded(paths[1]));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
