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
class WindowsKeyboard;
class WindowsMouse;

// The game actions. Ids without a binding in the table (Quit, 48, 49, 51,
// ToggleFreeFlying, Pause) are tested but never fire; ClosePopup is registered by the
// popup page while it is open.
enum GameAction : int32_t
{
    GameAction_Quit = 0,
    GameAction_CursorPosition = 3,
    GameAction_QuickSave = 4,
    GameAction_ClosePopup = 5,
    GameAction_MoveUp = 6,
    GameAction_MoveUpReleased = 7,
    GameAction_MoveDown = 8,
    GameAction_MoveDownReleased = 9,
    GameAction_MoveLeft = 10,
    GameAction_MoveLeftReleased = 11,
    GameAction_MoveRight = 12,
    GameAction_MoveRightReleased = 13,
    GameAction_JumpHeld = 14,
    GameAction_JumpReleased = 15,
    GameAction_ClimbHeld = 16,
    GameAction_ClimbUp = 17,
    GameAction_ClimbDown = 18,
    GameAction_RightPressed = 19,
    GameAction_LeftPressed = 20,
    GameAction_PrimaryPressed = 21,
    GameAction_PrimaryReleased = 22,
    GameAction_SecondaryPressed = 23,
    GameAction_SecondaryReleased = 24,
    GameAction_Interact = 25,
    GameAction_Examine = 26,
    GameAction_Accept = 27,
    GameAction_QuickSlot1 = 28, // QuickSlot1 + n is quick slot n (0..9)
    GameAction_QuickSlot10 = 37,
    GameAction_ToggleCharacterPages = 38,
    GameAction_OpenQuestLog = 39,
    GameAction_OpenWorldMap = 40,
    GameAction_ToggleFreeFlying = 50,
    GameAction_Pause = 52,
    GameAction_Escape = 53,
};

class GameInput : public InputSystem
{
public:
    // Registers the manager's keyboard and mouse and binds the actions (the fixed table
    // below); a missing device is reported and left out, and its bindings never fire.
    explicit GameInput(GameInputDeviceManager* devices);
    ~GameInput() override {}

    // Binds id to the condition (taking over the caller's reference); a second condition
    // must hold as well. A null primary condition is reported and the event still added.
    void AddInputEvent(int32_t id, InputButtonCondition* condition, InputButtonCondition* second = nullptr);

    // Releases every event and unregisters the keyboard and the mouse.
    void Shutdown();

private:
    void RegisterBindings(WindowsKeyboard* keyboard, WindowsMouse* mouse);

    GameInputDeviceManager* m_devices;
};
