// The screens of play in the running program: what the main game state shows, pauses and
// keeps of the HUD and the camera when it changes to each of its sub-states, from play and
// from the conversation, and what changing back leaves.

#include "../UI/MenuProgramFixture.h"

#include "Box2D/Box2DManager.h"
#include "Game/Camera/CharacterShipCameraController.h"
#include "Game/Camera/FixedPositionCameraController.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
const char* const HeldPageName = "HeldPage";

struct Case
{
    MainGameSubState subState;
    MainGameSubState current;        // what the state keeps as current
    std::vector<std::string> pages;  // shown besides the hurt effect and the HUD
    bool hudFromPlay;                // entered from play, which hides the HUD on leaving
    bool hudFromConversation;        // entered from the conversation, which leaves it shown
    bool paused;                     // on entering
    bool pausedAfterUpdate;          // after one update of the state in it
    bool resumesOnLeaving;           // play runs again once the sub-state is left
    bool fixedCamera;                // else the camera that follows the player
    std::vector<std::string> leaves; // still shown after leaving
};

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

TEST_F(MenuProgramTest, EachSubStateOfPlayShowsItsPageUnderItsPauseRuleAndHud)
{
    MainGameState* play = game->GetMainGameState();
    ASSERT_NE(nullptr, play);
    GameWorld* world = play->GetWorld();
    ASSERT_NE(nullptr, world);
    const std::string heldPath = TempRoot() + "/HeldPage.lua";
    TestSupport::WriteFileBytes(heldPath, std::string("objectType = \"UIPage\"\nname = \"") + HeldPageName +
                                              "\"\nelements = {}\n");
    play->SetSubStatePagePath(heldPath);
    game->SetStartType(GameManager::StartType_None, nullptr);
    game->StartGame();
    Frame();
    ASSERT_EQ(MainGameSubState::Play, play->GetSubState());
    ClearErrorLog();

    using S = MainGameSubState;
    const std::vector<std::string> journey = {"InformationPage", "ScreenFadePage"};
    // Each row: the sub-state and what is kept as current; its pages; the HUD entered from
    // play and from the conversation; paused on entering and after an update; resumed on
    // leaving; the fixed camera; the pages left shown after leaving.
    const Case cases[] = {
        {S::Crafting, S::Crafting, {"CraftingPage"}, false, true, true, true, false, false, {}},
        {S::Examine, S::Examine, {"ExaminePage"}, false, true, true, true, false, false, {}},
        {S::Store, S::Store, {"StorePage"}, false, true, true, true, false, false, {}},
        {S::PlayerStash, S::PlayerStash, {"PlayerStashPage"}, false, true, true, true, false, false, {}},
        {S::Clothing, S::Clothing, {"ClothingPage"}, false, true, true, true, false, true, {}},
        {S::CharacterStats, S::CharacterStats, {"CharacterStatsPage"}, false, true, true, true, false, true, {}},
        {S::Conversation, S::Conversation, {"ConversationPage"}, true, true, false, false, false, false, {}},
        {S::QuestLog, S::QuestLog, {"QuestLogPage"}, false, true, true, true, false, false, {}},
        {S::QuestLogMainQuests, S::QuestLog, {"QuestLogPage"}, false, true, true, true, false, false, {}},
        {S::QuestLogWorldMap, S::QuestLog, {"QuestLogPage"}, false, true, true, true, false, false, {}},
        {S::Cutscene, S::Cutscene, {"CutscenePage"}, false, true, true, true, false, false, {}},
        // The pause page itself pauses play exactly while it shows.
        {S::PauseMenu, S::PauseMenu, {"PausePage"}, false, true, true, true, true, false, {}},
        {S::Save, S::Save, {"SavePage"}, false, true, true, true, false, false, {}},
        {S::Load, S::Load, {"LoadPage"}, false, true, true, true, false, false, {}},
        {S::CallForHelp, S::CallForHelp, {"CallForHelpPage"}, false, true, true, true, false, false, {}},
        {S::PageByPath, S::PageByPath, {HeldPageName}, false, true, true, true, false, false, {}},
        {S::TowedToTown, S::TowedToTown, journey, false, true, false, false, true, false, journey},
        {S::BackToShip, S::BackToShip, journey, false, true, false, false, true, false, journey},
        {S::GameOver, S::GameOver, {"GameOverPage"}, false, true, false, true, true, false, {}},
        {S::DockRegister, S::DockRegister, {"DockMenuPage"}, false, true, true, true, true, false, {}},
        {S::DockManage, S::DockManage, {"DockMenuPage"}, false, true, true, true, true, false, {}},
        // The customisation page shows itself before it enters its sub-state.
        {S::PlayerCustomization, S::PlayerCustomization, {"PlayerCustomizationPage"},
         false, false, true, true, true, false, {}},
        {S::Trainer, S::Trainer, {"TrainerPage"}, false, true, true, true, true, false, {}},
        {S::Options, S::Options, {"OptionsPage"}, false, true, true, true, false, false, {}},
    };
    auto paused = [&] { return game->IsPaused() && world->IsPaused() && Box2DManager::GetInstance()->IsPaused(); };
    auto running = [&] { return !game->IsPaused() && !world->IsPaused() && !Box2DManager::GetInstance()->IsPaused(); };
    for (const S from : {S::Play, S::Conversation})
    {
        for (const Case& c : cases)
        {
            if (c.subState == from)
                continue;
            const std::string what = "sub-state " + std::to_string(static_cast<int32_t>(c.subState)) + " from " +
                                     std::to_string(static_cast<int32_t>(from));
            // From play with nothing but its own pages on screen, then on to the screen the
            // case starts from.
            ui->HideAllPages();
            play->ShowHud(true);
            play->ShowHurtEffect(true);
            play->SetSubState(from);
            if (c.subState == S::PlayerCustomization)
                ui->ShowPage(MainGameSubStates::PlayerCustomizationPagePath);
            // The cutscene screen plays a file (one that cannot play returns to play).
            if (c.subState == S::Cutscene)
                play->SetCutsceneName("Intro.lua");

            play->SetSubState(c.subState);
            EXPECT_EQ(c.current, play->GetSubState()) << what;
            EXPECT_EQ(from, play->GetPreviousSubState()) << what;
            std::vector<std::string> shown = c.pages;
            shown.push_back("HurtEffectPage");
            if (from == S::Play ? c.hudFromPlay : c.hudFromConversation)
                shown.push_back("HUDPage");
            EXPECT_EQ(Sorted(shown), Sorted(VisiblePages())) << what;
            EXPECT_EQ(c.paused, paused()) << what;
            EXPECT_EQ(!c.paused, running()) << what;
            EXPECT_EQ(c.fixedCamera ? static_cast<CameraController*>(play->GetFixedPositionController())
                                    : static_cast<CameraController*>(play->GetCharacterShipController()),
                      play->GetCurrentCameraController())
                << what;
            play->Update(0.0f);
            EXPECT_EQ(c.current, play->GetSubState()) << what;
            EXPECT_EQ(c.pausedAfterUpdate, paused()) << what;

            // Back where the case started: the case's pages gone. Play resumes and turns the
            // camera back to the player; the conversation keeps play and the camera as the
            // case left them.
            play->SetSubState(from);
            EXPECT_EQ(c.current, play->GetPreviousSubState()) << what;
            std::vector<std::string> left = c.leaves;
            left.push_back("HurtEffectPage");
            left.push_back("HUDPage");
            if (from == S::Conversation)
                left.push_back("ConversationPage");
            EXPECT_EQ(Sorted(left), Sorted(VisiblePages())) << what;
            const bool runs = from == S::Play || c.resumesOnLeaving || !c.pausedAfterUpdate;
            EXPECT_EQ(runs, running()) << what;
            EXPECT_EQ(!runs, paused()) << what;
            const bool fixed = from == S::Conversation && c.fixedCamera;
            EXPECT_EQ(fixed ? static_cast<CameraController*>(play->GetFixedPositionController())
                            : static_cast<CameraController*>(play->GetCharacterShipController()),
                      play->GetCurrentCameraController())
                << what;
            play->SetSubState(S::Play);
        }
    }
    // The customisation page was let go of when its sub-state was left.
    EXPECT_EQ(0u, ui->GetPageMap().count(MainGameSubStates::PlayerCustomizationPagePath));
    // The dock's register screen, opened with nothing in the dock, says so; the examine
    // screen, opened with nothing to examine, says so for each of its panels.
    for (const std::string& message : ErrorLogMessages())
        EXPECT_TRUE(message == "Ship registration started without any ships in the dock." ||
                    message == "m_ObjectToExamine should not be NULL here")
            << message;
}
