/*
 * Answers the pages' questions and passes on their requests by calling the game manager, its main
 * game state or its menu state. The states are looked up again on every call and may be null; a
 * question then falls back to null, false, the play sub-state or the invalid id, and a request
 * does nothing. OpenPage leaves the change of screen to the main game state, while EnterOwnPage
 * makes it on the spot.
 */
#include "Game/States/GamePageLink.h"

#include "Game/GameManager.h"
#include "Game/States/MainGameState.h"
#include "Game/States/MenuState.h"

MainGameState* GamePageLink::Play() const
{
    return m_game.GetMainGameState();
}

Character* GamePageLink::GetPlayer() const
{
    return m_game.GetFirstCharacter();
}

PlayerCharacter* GamePageLink::GetPlayerCharacter() const
{
    MainGameState* play = Play();
    return play ? play->GetPlayerCharacter() : nullptr;
}

GameWorld* GamePageLink::GetWorld() const
{
    MainGameState* play = Play();
    return play ? play->GetWorld() : nullptr;
}

bool GamePageLink::IsInGame() const
{
    return m_game.IsInGame();
}

bool GamePageLink::IsPaused() const
{
    return m_game.IsPaused();
}

bool GamePageLink::IsInPlay() const
{
    // The main game state can exist while the menu is current, so it is compared with the current
    // state. Without the null test, two null pointers would compare equal and count as play.
    MainGameState* play = Play();
    return play && m_game.GetCurrentState() == play;
}

bool GamePageLink::IsInMenu() const
{
    MenuState* menu = m_game.GetMenuState();
    return menu && m_game.GetCurrentState() == menu;
}

MainGameSubState GamePageLink::GetSubState() const
{
    MainGameState* play = Play();
    // Play is also the answer when there is no main game state, so this alone does not tell a
    // caller that a game is being played; IsInPlay does.
    return play ? play->GetSubState() : MainGameSubState::Play;
}

GameInput* GamePageLink::GetGameInput() const
{
    return m_game.GetGameInput();
}

GameInputDeviceManager* GamePageLink::GetInputDevices() const
{
    return m_game.GetInputDevices();
}

OrthoCamera* GamePageLink::GetCamera() const
{
    MainGameState* play = Play();
    return play ? play->GetCamera() : nullptr;
}

FixedPositionCameraController* GamePageLink::GetFixedPositionController() const
{
    MainGameState* play = Play();
    return play ? play->GetFixedPositionController() : nullptr;
}

Conversation* GamePageLink::GetConversation() const
{
    MainGameState* play = Play();
    return play ? play->GetConversation() : nullptr;
}

GameObjectId GamePageLink::GetConversationSpeakerId() const
{
    MainGameState* play = Play();
    return play ? play->GetConversationNpcId() : InvalidGameObjectId;
}

void GamePageLink::ReturnToPlay()
{
    m_game.ReturnToGame();
}

bool GamePageLink::OpenPage(const PageRequest& request)
{
    MainGameState* play = Play();
    if (!play)
        return false;
    // A conversation needs its two ids and the conversation itself; for other pages only
    // request.page is used. True means the request was passed on, not that the page is already
    // showing.
    if (request.page == MainGameSubState::Conversation)
        play->StartConversation(request.playerId, request.speakerId, request.conversation);
    else
        play->SetRequestedSubState(request.page);
    return true;
}

void GamePageLink::EnterOwnPage(MainGameSubState page)
{
    MainGameState* play = Play();
    if (!play || play->GetSubState() == page)
        return;
    // The old sub-state is left while it is still the current one. The pause and the hidden HUD
    // follow, so that they hold whatever leaving did to either.
    play->LeaveSubState();
    m_game.SetPaused(true);
    play->ShowHud(false);
    play->SetCurrentSubState(page);
}

void GamePageLink::ReturnToPreviousPage()
{
    m_game.ReturnToPreviousSubState();
}

void GamePageLink::SetPaused(bool paused)
{
    m_game.SetPaused(paused);
}

void GamePageLink::ContinueAfterGameOver()
{
    if (MainGameState* play = Play())
        play->ContinueAfterGameOver();
}

void GamePageLink::StartNewGame()
{
    // The start type is set before the loading page is asked for, so that it is in place for
    // whatever the page sets off.
    m_game.SetStartType(GameManager::StartType_NewGame, nullptr);
    m_game.ShowLoadingPage();
}

void GamePageLink::LoadGame(const std::wstring& savePath)
{
    m_game.SetStartType(GameManager::StartType_Load, savePath.c_str());
    m_game.ShowLoadingPage();
}

void GamePageLink::StartGame()
{
    m_game.StartGame();
}

void GamePageLink::ReturnToMenu()
{
    m_game.ReturnToMenu();
}

void GamePageLink::ShowMainMenu()
{
    if (MenuState* menu = m_game.GetMenuState())
        menu->ShowMainMenu();
}

void GamePageLink::ShowLoadPage()
{
    m_game.ShowLoadPage();
}

void GamePageLink::ShowOptions()
{
    m_game.ShowOptions();
}

void GamePageLink::Login()
{
    m_game.Login();
}
