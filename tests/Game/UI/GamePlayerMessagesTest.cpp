// The world's messages to the player on the game's pages: the friendly error page fed
// with outside text, and the timed information line.

#include "../../UI/UITestFixture.h"

#include "Game/UI/FriendlyErrorPage.h"
#include "Game/UI/GamePlayerMessages.h"
#include "Game/World/PlayerMessages.h"
#include "UI/UILabel.h"
#include "UI/UIManager.h"

#include <string>

namespace
{
class GamePlayerMessagesTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        PlayerMessages::Register(&messages);
    }
    void TearDown() override
    {
        PlayerMessages::Register(nullptr);
        UITest::TearDown();
    }

    std::wstring Shown()
    {
        FriendlyErrorPage* page = ui->FindPageT<FriendlyErrorPage>("../Data/UI/Pages/FriendlyErrorPage.lua");
        return page ? page->GetMessage() : L"<no page>";
    }

    GamePlayerMessages messages;
};
} // namespace

TEST_F(GamePlayerMessagesTest, OutsideTextIsShownAsItIsNeverAsAFormat)
{
    // A path and a C-library message full of conversions: as arguments they are text.
    const std::wstring path = L"../Saves/100%s %n %d%%.bin";
    const std::string reason = "No space left %s%s%s%n";
    PlayerMessages::ShowFriendlyError(L"Could not write %s: %S", path, reason);
    EXPECT_EQ(Shown(), L"Could not write ../Saves/100%s %n %d%%.bin: No space left %s%s%s%n");
    EXPECT_TRUE(ui->GetPage("../Data/UI/Pages/FriendlyErrorPage.lua")->IsVisible());

    PlayerMessages::ShowFriendlyErrorText(L"50% of %S done");
    EXPECT_EQ(Shown(), L"50% of %S done");
    Frame();
    FriendlyErrorPage* page = ui->FindPageT<FriendlyErrorPage>("../Data/UI/Pages/FriendlyErrorPage.lua");
    EXPECT_EQ(page->FindElementT<UILabel>(L"FriendlyErrorDetails", true)->GetText(), L"50% of %S done");

    // A message longer than the page takes is cut, not overrun.
    PlayerMessages::ShowFriendlyErrorText(std::wstring(20000, L'x'));
    EXPECT_EQ(Shown().size(), PlayerMessages::FriendlyErrorMaxLength);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The information line (the quicksave's "Saving Game..." for 2 s): shown with its text,
// gone once its time has passed; hiding empties it at once.
TEST_F(GamePlayerMessagesTest, InformationLineShowsItsTextForItsTime)
{
    PlayerMessages::ShowInformation(L"Saving Game...", 2.0f);
    UIPage* page = ui->GetPage("../Data/UI/Pages/InformationPage.lua");
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(page->IsVisible());
    UILabel* label = page->FindElementT<UILabel>(L"InformationLabel", true);
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(L"Saving Game...", label->GetText());
    ui->Update(1.9f);
    EXPECT_TRUE(label->IsVisible());
    ui->Update(0.2f);
    EXPECT_FALSE(label->IsVisible());

    PlayerMessages::ShowInformation(L"Saving Game...", 2.0f);
    EXPECT_TRUE(label->IsVisible());
    PlayerMessages::HideInformation();
    EXPECT_FALSE(page->IsVisible());
    EXPECT_EQ(L"", label->GetText());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST(GamePlayerMessagesWithoutUITest, NothingIsShownOrLoggedWithoutAUIManager)
{
    ASSERT_EQ(nullptr, UIManager::Find());
    GamePlayerMessages messages;
    PlayerMessages::Register(&messages);
    PlayerMessages::ShowFriendlyError(L"%s", L"ignored");
    PlayerMessages::ShowInformation(L"ignored", 1.0f);
    PlayerMessages::HideInformation();
    PlayerMessages::Register(nullptr);
    EXPECT_EQ(nullptr, UIManager::Find()) << "no UI manager is made on the way";
}
