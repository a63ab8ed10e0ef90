/*
 * Puts the unanchor question on screen through the play state's page-by-path sub-state, and reads
 * the answer back while that page is visible.
 */
#include "Game/States/MainGameShipLink.h"

#include "Game/GameManager.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/ConfirmPage.h"
#include "UI/UIManager.h"

bool MainGameShipLink::IsUnanchorQuestionShowing(int32_t& answer)
{
    UIManager* ui = UIManager::Find();
    ConfirmPage* page = ui ? ui->FindPageT<ConfirmPage>(UnanchorPagePath) : nullptr;
    // On false, answer keeps whatever the caller put in it.
    if (!page || !page->IsVisible())
        return false;
    answer = page->GetAnswer();
    return true;
}

void MainGameShipLink::AskUnanchorQuestion()
{
    GameManager* manager = GameManager::Find();
    MainGameState* play = manager ? manager->GetMainGameState() : nullptr;
    if (!play || manager->GetCurrentState() != play)
        return;
    // Entering PageByPath shows whichever path is held at that moment.
    play->SetSubStatePagePath(UnanchorPagePath);
    play->SetRequestedSubState(MainGameSubState::PageByPath);
}
