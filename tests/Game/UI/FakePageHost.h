/*
 * Tests steer the host through its public fields and read the results from the same place. The
 * getters answer from those fields or with fixed values, while the commands either leave a record
 * or do nothing. No command changes what the getters answer, so a test that needs a new state
 * after a request must set it itself.
 */
#pragma once
// A page host standing in for the game's flow in page tests: it answers with the player
// and the sub-state it is given, records what pages request, and registers itself while
// it lives.

#include "Game/UI/GamePageHost.h"

#include <vector>

class FakePageHost : public GamePageHost
{
public:
    FakePageHost() { GamePageHost::Register(this); }
    // Registers null rather than restoring an earlier host, so keep only one alive at a time.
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
    OrthoCamera* GetCamera() const override { return nullptr; }
    FixedPositionCameraController* GetFixedPositionController() const override { return nullptr; }
    Conversation* GetConversation() const override { return nullptr; }
    GameObjectId GetConversationSpeakerId() const override { return InvalidGameObjectId; }

    void ReturnToPlay() override { ++returnsToPlay; }
    bool OpenPage(const PageRequest& request) override
    {
        // Recorded before the answer, so a refused request is listed too; with inPlay false, one
        // call returns false yet leaves one entry.
        opened.push_back(request.page);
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

    // Borrowed pointers: the test keeps ownership, as nothing here deletes them.
    Character* player = nullptr;
    GameWorld* world = nullptr;
    bool inPlay = true;
    // Independent of inPlay: clearing that flag still leaves Play reported here.
    MainGameSubState subState = MainGameSubState::Play;
    int returnsToPlay = 0;
    std::vector<MainGameSubState> opened;
};
