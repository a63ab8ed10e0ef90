/*
 * Applies a sub-state's table row to the user interface: Enter shows the page, sets the HUD and
 * hands the page its entry, and Leave undoes the page after setting the HUD again. The HUD, the
 * hurt effect and the fade share one pattern, in which the page is shown and then, if found as a
 * loaded play page, given an entry.
 */
#include "Game/States/MainGamePages.h"

#include "Core/Math/Vector4.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/PlayPage.h"
#include "Game/UI/ScreenFadeSetupInfo.h"
#include "Game/World/PlayerMessages.h"
#include "UI/UIManager.h"

namespace
{
// How long the journeys' texts show, and their fades.
const float TransitionTextSeconds = 2.0f;
const float TransitionHoldTime = 0.5f;
const float TransitionFadeOutTime = 2.0f;
} // namespace

bool MainGamePages::Enter(const MainGameSubStates::Row& row, const PlayPageEntry& entry)
{
    using Table = MainGameSubStates;
    // A page that shows itself matches neither case and gets at most its entry, further down.
    if (row.pageUse == Table::Page::Own)
        Show(row.page);
    else if (row.pageUse == Table::Page::HeldPath && !m_heldPath.empty())
        Show(m_heldPath.c_str());

    if (row.hudOnEntering != Table::Hud::Unchanged)
        ShowHud(row.hudOnEntering == Table::Hud::Shown, entry.player);

    // Such a row counts as entered even if its page could not be shown.
    if (row.needs == Table::Needs::Nothing)
        return true;
    PlayPage* page = PlayPage::FindLoaded(row.page);
    if (!page)
        return false;
    // The entry comes first, because what the page has to show may depend on it.
    page->EnterPlayPage(entry);
    return page->HasSomethingToShow();
}

void MainGamePages::Leave(const MainGameSubStates::Row& row, PlayerCharacter* player)
{
    using Table = MainGameSubStates;
    if (row.hudOnLeaving != Table::Hud::Unchanged)
        ShowHud(row.hudOnLeaving == Table::Hud::Shown, player);

    // The held path is read again here, so it must not change between Enter and Leave, or the page
    // shown earlier would stay up.
    if (row.pageUse == Table::Page::Own)
        Hide(row.page);
    else if (row.pageUse == Table::Page::HeldPath && !m_heldPath.empty())
        Hide(m_heldPath.c_str());
    else if (row.pageUse == Table::Page::ShownByItself)
    {
        Hide(row.page);
        if (UIManager* ui = UIManager::Find())
            if (ui->GetPageMap().count(row.page) != 0)
                ui->UnloadPage(row.page);
    }
}

void MainGamePages::Show(const char* path)
{
    if (!path)
        return;
    if (UIManager* ui = UIManager::Find())
        ui->ShowPage(path);
}

void MainGamePages::Hide(const char* path)
{
    if (!path)
        return;
    if (UIManager* ui = UIManager::Find())
        ui->HidePage(path);
}

void MainGamePages::ShowBound(const char* path, PlayerCharacter* player)
{
    Show(path);
    if (PlayPage* page = PlayPage::FindLoaded(path))
    {
        PlayPageEntry entry;
        entry.subState = MainGameSubState::Play;
        entry.player = player;
        page->EnterPlayPage(entry);
    }
}

void MainGamePages::ShowHud(bool show, PlayerCharacter* player)
{
    // A disabled HUD is hidden even when asked to show. SetHudEnabled touches no page, so its
    // effect waits for the next call here.
    if (!show || !m_hudEnabled)
    {
        Hide(MainGameSubStates::HudPagePath);
        return;
    }
    ShowBound(MainGameSubStates::HudPagePath, player);
}

void MainGamePages::ShowHurtEffect(bool show, PlayerCharacter* player)
{
    if (!show)
    {
        Hide(MainGameSubStates::HurtEffectPagePath);
        return;
    }
    ShowBound(MainGameSubStates::HurtEffectPagePath, player);
}

void MainGamePages::StartScreenFade(const ScreenFadeSetupInfo& setup)
{
    UIManager* ui = UIManager::Find();
    if (!ui)
        return;
    ui->ShowPage(MainGameSubStates::ScreenFadePagePath);
    if (PlayPage* fade = PlayPage::FindLoaded(MainGameSubStates::ScreenFadePagePath))
    {
        PlayPageEntry entry;
        // This points at the caller's setup, which may be a local variable, so it is valid only
        // during the EnterPlayPage call.
        entry.fade = &setup;
        fade->EnterPlayPage(entry);
    }
}

void MainGamePages::StartTransitionFade(const wchar_t* text)
{
    PlayerMessages::ShowInformation(text, TransitionTextSeconds);
    ScreenFadeSetupInfo fade;
    fade.fadeInTime = 0.0f;
    fade.holdTime = TransitionHoldTime;
    fade.fadeOutTime = TransitionFadeOutTime;
    fade.fadeColour = Vector4(0.0f, 0.0f, 0.0f, 1.0f);
    StartScreenFade(fade);
}

bool MainGamePages::IsScreenFading() const
{
    // A missing page counts as a finished fade, so a journey waiting on it goes on instead of
    // hanging.
    const PlayPage* fade = PlayPage::FindLoaded(MainGameSubStates::ScreenFadePagePath);
    return fade && fade->HasSomethingToShow();
}
