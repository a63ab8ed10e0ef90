// The radio's call for help on the game's page file and story sections: the question and
// the answer's screen by the section's radio action.

#include "FakePageHost.h"
#include "../Inventory/InventoryUITestSupport.h"

#include "Game/Quest/NarrativeSection.h"
#include "Game/Quest/QuestManager.h"
#include "Game/UI/CallForHelp/CallForHelpPage.h"
#include "UI/UILabel.h"
#include "UI/UIManager.h"

#include <string>
#include <vector>

// Starts several story sections in turn and checks, on the game's own page, which question the
// section's radio action puts up and which game state the yes and no answers open. SetUp creates
// the quest manager and loads the timeline before it asks for the page, and TearDown unloads the
// page before the manager goes. The answers are given by calling HandleAction directly, and what
// they open is read back from the fake host's list, which is cleared before each answer so that
// only the latest one is compared.
class CallForHelpPageTest : public InventoryUITest
{
protected:
    void SetUp() override
    {
        InventoryUITest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so the failure has to
        // be asked for here before ui is used.
        if (HasFatalFailure())
            return;
        QuestManager::Create();
        QuestManager::GetInstance()->LoadNarrativeTimeline(L"../Data/Quests/NarrativeTimeline.lua");
        page = dynamic_cast<CallForHelpPage*>(ui->GetPage(CallForHelpPage::PagePath));
        ASSERT_NE(nullptr, page);
        ASSERT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp gave up early, so ui, page and the manager may each be
        // absent.
        if (ui && page)
            ui->UnloadPage(CallForHelpPage::PagePath);
        if (QuestManager::Find())
            QuestManager::Destroy();
        InventoryUITest::TearDown();
    }

    FakePageHost host;
    CallForHelpPage* page = nullptr;
};

TEST_F(CallForHelpPageTest, TheSectionsRadioActionSetsTheQuestionAndWhatYesDoes)
{
    const MainGameSubState none = MainGameSubState::None;
    struct Case
    {
        const wchar_t* section;
        int32_t action;
        const char* prompt;
        MainGameSubState yes;
    };
    const Case cases[] = {
        {L"Chapter1", 1, "You call for help.  Are you sure you want to be taken back to town?",
         MainGameSubState::TowedToTown},
        {L"Chapter2", 1, "You call for help.  Are you sure you want to be taken back to town?",
         MainGameSubState::TowedToTown},
        {L"Chapter2JustCrashed", 0, "The radio doesn't appear to be working.", none},
        {L"Chapter2CanFlyBackToTown", 2, "The harbour pilot", MainGameSubState::BackToShip},
        {L"Chapter5", 2, "The harbour pilot", MainGameSubState::BackToShip},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.section, c.section + wcslen(c.section)));
        QuestManager::GetInstance()->StartNarrativeSection(c.section);
        ASSERT_EQ(c.action, CallForHelpPage::GetRadioAction());
        ui->ShowPage(CallForHelpPage::PagePath);
        const std::wstring shown = Find<UILabel>(page, L"CallForHelpPromptText")->GetText();
        // Position 0 means that the text starts with the prompt, so "The harbour pilot" is enough
        // for a longer sentence.
        EXPECT_EQ(0u, shown.find(std::wstring(c.prompt, c.prompt + strlen(c.prompt))))
            << std::string(shown.begin(), shown.end());

        // Yes: the journey of the action, or nothing at all; no: back to play.
        host.opened.clear();
        EXPECT_TRUE(page->HandleAction("yesaction", Vector<std::string>()));
        // None stands for an empty list: action 0, the silent radio, must open nothing.
        EXPECT_EQ(c.yes == none ? std::vector<MainGameSubState>{} : std::vector<MainGameSubState>{c.yes},
                  host.opened);
        host.opened.clear();
        EXPECT_TRUE(page->HandleAction("NoAction", Vector<std::string>()));
        EXPECT_EQ(std::vector<MainGameSubState>{MainGameSubState::Play}, host.opened);
        ui->HidePage(CallForHelpPage::PagePath);
    }

    // An action the page does not know leaves the question as it was; yes does nothing.
    EXPECT_FALSE(page->HandleAction("MaybeAction", Vector<std::string>()));
    EXPECT_EQ(1, ErrorLogCount("Action not found for: MaybeAction"));
    std::wstring prompt;
    // Action 5 lies outside the 0, 1 and 2 of the table and has no question.
    EXPECT_FALSE(page->GetPrompt(5, prompt));
}
