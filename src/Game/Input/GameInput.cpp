#include "Game/Input/GameInput.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Engine/Input/InputButtonCondition.h"
#include "Engine/Input/InputEvent.h"
#include "Engine/Input/Keyboard/WindowsKeyboard.h"
#include "Engine/Input/Mouse/WindowsMouse.h"
#include "Game/Input/GameInputDeviceManager.h"

GameInput::GameInput(GameInputDeviceManager* devices) : m_devices(devices)
{
    WindowsKeyboard* keyboard = devices ? devices->GetKeyboard() : nullptr;
    if (CHECK(keyboard != nullptr, L"Could not get keyboard from device input manager"))
        RegisterDevice(keyboard);
    WindowsMouse* mouse = devices ? devices->GetMouse() : nullptr;
    if (CHECK(mouse != nullptr, L"Could not get mouse from device input manager"))
        RegisterDevice(mouse);
    // The binding table of the actions goes here. Quit (0) has no binding: the window's
    // close button is the way out.
}

void GameInput::AddInputEvent(int32_t id, InputButtonCondition* condition, InputButtonCondition* second)
{
    InputEvent* event = ENGINE_NEW InputEvent(id);
    if (event)
    {
        // Reports a null condition; the event stays, never active.
        event->AddCondition(InputEvent::Primary, condition);
        if (second)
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
