#include "Game/Input/GameInput.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Engine/Input/InputButtonCondition.h"
#include "Engine/Input/InputButtonState.h"
#include "Engine/Input/InputEvent.h"
#include "Engine/Input/Keyboard/WindowsKeyboard.h"
#include "Engine/Input/Mouse/WindowsMouse.h"
#include "Game/Input/GameInputDeviceManager.h"

namespace
{
enum ButtonShape
{
    Pressed, // went above the threshold this frame
    Held,    // is above it
    Up,      // is below it
};

// A new condition of the shape on one button state, or null when there is no such state
// (no device, or an index past its states).
InputButtonCondition* CreateButtonCondition(InputDevice* device, int32_t index, ButtonShape shape)
{
    if (!device || index < 0 || static_cast<uint32_t>(index) >= device->GetStateCount())
        return nullptr;
    InputButtonState* state = device->GetState(index);
    if (!state)
        return nullptr;
    switch (shape)
    {
    case Pressed:
        return ENGINE_NEW InputButtonCondition(state, 0.5f, InputCondition_Crossing, InputComparison_Greater);
    case Held:
        return ENGINE_NEW InputButtonCondition(state, 0.5f, InputCondition_Current, InputComparison_Greater);
    case Up:
        return ENGINE_NEW InputButtonCondition(state, 0.5f, InputCondition_Current, InputComparison_Less);
    }
    return nullptr;
}
} // namespace

GameInput::GameInput(GameInputDeviceManager* devices) : m_devices(devices)
{
    WindowsKeyboard* keyboard = devices ? devices->GetKeyboard() : nullptr;
    if (CHECK(keyboard != nullptr, L"Could not get keyboard from device input manager"))
        RegisterDevice(keyboard);
    WindowsMouse* mouse = devices ? devices->GetMouse() : nullptr;
    if (CHECK(mouse != nullptr, L"Could not get mouse from device input manager"))
        RegisterDevice(mouse);
    RegisterBindings(keyboard, mouse);
}

void GameInput::RegisterBindings(WindowsKeyboard* keyboard, WindowsMouse* mouse)
{
    // The order matters: rows sharing an id are alternatives tried in order, and the two
    // conditions of one row must hold together. Moving is off while LeftControl is held.
    auto key = [keyboard](int32_t k, ButtonShape shape) { return CreateButtonCondition(keyboard, k, shape); };
    auto button = [mouse](int32_t b, ButtonShape shape) { return CreateButtonCondition(mouse, b, shape); };
    auto ctrlUp = [&key]() { return key(Key_LeftControl, Up); };

    AddInputEvent(GameAction_ToggleCharacterPages, key(Key_Tab, Pressed));
    AddInputEvent(GameAction_OpenQuestLog, key(Key_Q, Pressed));
    AddInputEvent(GameAction_OpenWorldMap, key(Key_M, Pressed));

    AddInputEvent(GameAction_MoveUp, key(Key_Up, Held), ctrlUp());
    AddInputEvent(GameAction_MoveDown, key(Key_Down, Held), ctrlUp());
    AddInputEvent(GameAction_MoveLeft, key(Key_Left, Held), ctrlUp());
    AddInputEvent(GameAction_MoveRight, key(Key_Right, Held), ctrlUp());
    AddInputEvent(GameAction_MoveUp, key(Key_W, Held), ctrlUp());
    AddInputEvent(GameAction_MoveDown, key(Key_S, Held), ctrlUp());
    AddInputEvent(GameAction_MoveLeft, key(Key_A, Held), ctrlUp());
    AddInputEvent(GameAction_MoveRight, key(Key_D, Held), ctrlUp());
    // The released actions test the letters only, so an arrow held alone leaves them on.
    AddInputEvent(GameAction_MoveUpReleased, key(Key_W, Up), ctrlUp());
    AddInputEvent(GameAction_MoveDownReleased, key(Key_S, Up), ctrlUp());
    AddInputEvent(GameAction_MoveLeftReleased, key(Key_A, Up), ctrlUp());
    AddInputEvent(GameAction_MoveRightReleased, key(Key_D, Up), ctrlUp());

    AddInputEvent(GameAction_JumpHeld, key(Key_SpaceBar, Held));
    AddInputEvent(GameAction_JumpReleased, key(Key_SpaceBar, Up));
    AddInputEvent(GameAction_ClimbHeld, key(Key_W, Held));
    AddInputEvent(GameAction_ClimbHeld, key(Key_S, Held));
    AddInputEvent(GameAction_ClimbUp, key(Key_W, Held));
    AddInputEvent(GameAction_ClimbDown, key(Key_S, Held));
    AddInputEvent(GameAction_RightPressed, key(Key_D, Pressed));
    AddInputEvent(GameAction_LeftPressed, key(Key_A, Pressed));

    AddInputEvent(GameAction_PrimaryPressed, button(MouseAction_LeftButton, Pressed));
    AddInputEvent(GameAction_PrimaryReleased, button(MouseAction_LeftButton, Up));
    AddInputEvent(GameAction_SecondaryPressed, button(MouseAction_RightButton, Pressed));
    AddInputEvent(GameAction_SecondaryReleased, button(MouseAction_RightButton, Up));
    AddInputEvent(GameAction_Interact, key(Key_E, Pressed));
    AddInputEvent(GameAction_Examine, key(Key_X, Pressed));

    // Digit keys 1..9 then 0 are quick slots 0..9.
    for (int32_t slot = 0; slot < 10; ++slot)
        AddInputEvent(GameAction_QuickSlot1 + slot, key(Key_1 + slot, Pressed));

    // Always satisfied while the mouse exists; its value is the cursor position.
    AddInputEvent(GameAction_CursorPosition,
mouse ? mouse->CreatePositionCondition() : nullptr);
    AddInputEvent(GameAction_Escape, key(Key_Escape, Pressed));
    AddInputEvent(GameAction_Accept, button(MouseAction_LeftButton, Pressed));
    AddInputEvent(GameAction_Accept, key(Key_E, Pressed));
    AddInputEvent(GameAction_Accept, key(Key_Enter, Pressed));
    AddInputEvent(GameAction_Accept, key(Key_SpaceBar, Pressed));
    AddInputEvent(GameAction_QuickSave, key(Key_F5, Pressed));
}

void GameInput::AddInputEvent(int32_t id, InputButtonCondition* condition, InputButtonCondition* second)
{
    InputEvent* event = ENGINE_NEW InputEvent(id);
    if (event)
    {
        // Reports a null condition; the event stays, never active.
        event->AddCondition(InputEvent::Primary, condition);
        // Without its primary condition the event must never fire, so the second one
        // alone is not attached.
        if (condition && second)
            event->AddCondition(InputEvent::Additional, second);
    }
    if (condition)
        condition->RemoveReference();
    if (second)
        second->RemoveReference();
    if (!event)
        return;
    RegisterEvent(event);
    event->RemoveReference();
}

void GameInput::Shutdown()
{
    ClearEvents();
    WindowsKeyboard* keyboard = m_devices ? m_devices->GetKeyboard() : nullptr;
    if (CHECK(keyboard != nullptr, L"Could not get keyboard from device input manager"))
        UnregisterDevice(keyboard);
    WindowsMouse* mouse = m_devices ? m_devices->GetMouse() : nullptr;
    if (CHECK(mouse != nullptr, L"Could not get mouse from device input manager"))
        UnregisterDevice(mouse);
}
