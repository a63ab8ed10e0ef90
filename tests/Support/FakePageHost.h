#pragma once
// A stand-in for the game behind the pages: the test's world and player, and the requests
// a page makes counted (ReturnToPlay) or kept (OpenPage).
//
//   FakePageHost host;
//   host.player = player;
//   GamePageHost::Register(&host);

#include "Game/UI/GamePageHost.h"

class FakePageHost : public GamePageHost
{
public:
    Character* player = nullptr;
    GameWorld* world = nullptr;
    int returns = 0;
    int opened = 0;
    Conversation* conversation = nullptr;
    GameObjectId speaker = InvalidGameObjectId;
    OrthoCamera* camera = nullptr;

    Character* GetPlayer() const override { return player; }
    PlayerCharacter* GetPlayerCharacter() const override { return nullptr; }
    GameWorld* GetWorld() const override { return world; }
    bool IsInGame() const override { return true; }
    bool IsPaused() const override { return false; }
    bool IsInPlay() const override { return true; }
    bool IsInMenu() const override { return false; }
    MainGameSubState GetSubState() const override { return MainGameSubState::Conversation; }
    GameInput* GetGameInput() const override { return nullptr; }
    GameInputDeviceManager* GetInputDevices() const override { return nullptr; }
    OrthoCamera* GetCamera() const override { return camera; }
    FixedPositionCameraController* GetFixedPositionController() const override { return nullptr; }
    Conversation* GetConversation() const override { return conversation; }
    GameObjectId GetConversationSpeakerId() const override { return speaker; }
    void ReturnToPlay() override { ++returns; }
    bool OpenPage(const PageRequest& request) override
    {
        ++opened;
        conversation = request.conversation;
        speaker = request.speakerId;
        return true;
    }
    void EnterOwnPage(MainGameSubState) override {}
    void ReturnToPreviousPage() override {}
    void SetPaused(bool) override {}
    void ContinueAfterGameOver() override {}
    void StartNewGame() override {}
    void LoadGame(const std::wstring&) override {}
    void StartGame() override {}
    void ReturnToMenu() override {}
    void ShowMainMenu() override {}
    void ShowLoadPage() override {}
    void ShowOptions() override {}
    void Login() override {}
};

