#pragma once
// A stand-in for the game behind the pages in page tests and benchmarks: it answers with
// the world, player, camera, conversation and sub-state it is given, counts the returns to
// play and keeps the pages requested, and registers itself while it lives.
//
//   FakePageHost host;
//   host.player = player;

#include "Game/UI/GamePageHost.h"

#include <vector>

class FakePageHost : public GamePageHost
{
public:
    FakePageHost() { GamePageHost::Register(this); }
    ~FakePageHost() override { GamePageHost::Register(nullptr); }

    Character* GetPlayer() const override { return player; }
    PlayerCharacter* GetPlayerCharacter() const override { return nullptr; }
    GameWorld* GetWorld() const override { return world; }
    bool IsInGame() const override { return inPlay; }
    bool IsPaused() const override { return false; }
    bool IsInPlay() const override { return inPlay; }
    bool IsInMenu() const override { return !inPlay; }
    MainGameSubState GetSubState() const override { return subState; }
    GameInput* GetGameInput() const override { return nullptr; }
    GameInputDeviceManager* GetInputDevices() const override { return nullptr; }
    OrthoCamera* GetCamera() const override { return camera; }
    FixedPositionCameraController* GetFixedPositionController() const override { return nullptr; }
    Conversation* GetConversation() const override { return conversation; }
    GameObjectId GetConversationSpeakerId() const override { return speaker; }

    void ReturnToPlay() override { ++returnsToPlay; }
    // Kept, with the conversation and speaker it hands over; taken only in play.
    bool OpenPage(const PageRequest& request) override
    {
        opened.push_back(request.page);
        conversation = request.conversation;
        speaker = request.speakerId;
        return inPlay;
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

    Character* player = nullptr;
    GameWorld* world = nullptr;
    OrthoCamera* camera = nullptr;
    Conversation* conversation = nullptr;
    GameObjectId speaker = InvalidGameObjectId;
    bool inPlay = true;
    MainGameSubState subState = MainGameSubState::Play;
    int returnsToPlay = 0;
    std::vector<MainGameSubState> opened;
};
