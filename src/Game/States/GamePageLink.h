#pragma once
// The game's pages' view of the game's flow: the page host over the game manager and its
// main game state. The game manager owns one and registers it while it lives.

#include "Game/UI/GamePageHost.h"

class GameManager;
class MainGameState;

class GamePageLink : public GamePageHost
{
public:
    explicit GamePageLink(GameManager& game) : m_game(game) {}
    ~GamePageLink() override {}

    Character* GetPlayer() const override;
    PlayerCharacter* GetPlayerCharacter() const override;
    GameWorld* GetWorld() const override;
    bool IsInGame() const override;
    bool IsPaused() const override;
    bool IsInPlay() const override;
    bool IsInMenu() const override;
    MainGameSubState GetSubState() const override;
    GameInput* GetGameInput() const override;
    GameInputDeviceManager* GetInputDevices() const override;
    OrthoCamera* GetCamera() const override;
    FixedPositionCameraController* GetFixedPositionController() const override;
    Conversation* GetConversation() const override;
    GameObjectId GetConversationSpeakerId() const override;

    void ReturnToPlay() override;
    bool OpenPage(const PageRequest& request) override;
    void EnterOwnPage(MainGameSubState page) override;
    void ReturnToPreviousPage() override;
    void SetPaused(bool paused) override;
    void ContinueAfterGameOver() override;
    void StartNewGame() override;
    void LoadGame(const std::wstring& savePath) override;
    void StartGame() override;
    void ReturnToMenu() override;
    void ShowMainMenu() override;
    void ShowLoadPage() override;
    void ShowOptions() override;
    void Login() override;

private:
    GamePageLink(const GamePageLink&) = delete;
    GamePageLink& operator=(const GamePageLink&) = delete;

    // The main game state, current or not; null before Init and after Shutdown.
    MainGameState* Play() const;

    GameManager& m_game;
};
