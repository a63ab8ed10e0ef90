#pragma once
// The game's actions on the game window's keyboard and mouse: an input system whose
// events carry game-action ids. Code tests an action with FindActiveEvent(id).
//
//   GameInput input(&devices);
//   if (input.FindActiveEvent(GameAction_Quit)) ...

#include "Engine/Input/InputSystem.h"

#include <cstdint>

class GameInputDeviceManager;
class InputButtonCondition;

// The game actions that the game flow tests.
enum GameAction : int32_t
{
    GameAction_Quit = 0,
    GameAction_QuickSave = 4,
    GameAction_ToggleCharacterPages = 38,
    GameAction_OpenQuestLog = 39,
    GameAction_OpenWorldMap = 40,
    GameAction_Pause = 52,
    GameAction_Escape = 53,
};

class GameInput : public InputSystem
{
public:
    // Registers the manager's keyboard and mouse and binds the actions; a missing device
    // is reported and left out.
    explicit GameInput(GameInputDeviceManager* devices);
    ~GameInput() override {}

    // Binds id to the condition (taking over the caller's reference); a second condition
    // must hold as well. A null primary condition is reported and the event still added.
    void AddInputEvent(int32_t id, InputButtonCondition* condition, InputButtonCondition* second = nullptr);

    // Releases every event and unregisters the keyboard and the mouse.
    void Shutdown();

private:
    GameInputDeviceManager* m_devices;
};
