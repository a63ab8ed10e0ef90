/*
 * Creates the keyboard and mouse, attaches them to the window, updates them with the extra devices
 * and converts the cursor to a world position. Initialise has to run first; until then both device
 * pointers are null, which the other methods check for.
 */
#include "Game/Input/GameInputDeviceManager.h"

#include "Engine/Input/InputButtonState.h"
#include "Engine/Input/Mouse/Mouse.h"
#include "Render/Camera.h"
#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Engine/Input/Keyboard/WindowsKeyboard.h"
#include "Engine/Input/Mouse/WindowsMouse.h"
#include "Engine/Window/Window.h"

GameInputDeviceManager::GameInputDeviceManager(Window* window) : m_window(window) {}

GameInputDeviceManager::~GameInputDeviceManager()
{
    Shutdown();
}

void GameInputDeviceManager::Initialise()
{
    if (!CHECK(m_window != nullptr, L"GameInput class needs a Window object"))
        return;
    m_keyboard = ENGINE_NEW WindowsKeyboard();
    if (m_keyboard)
        m_window->RegisterKeyboard(m_keyboard);
    m_mouse = ENGINE_NEW WindowsMouse();
    if (m_mouse)
    {
        m_window->RegisterMouse(m_mouse);
        // Done only with a mouse present, since GetCursorWorldPosition has nothing to offer
        // without one.
        GameView::SetCursorSource(this);
    }
}

void GameInputDeviceManager::Update()
{
    if (m_keyboard)
        m_keyboard->Update();
    if (m_mouse)
        m_mouse->Update();
    for (InputDevice* device : m_extraDevices)
        if (device)
            device->Update();
}

void GameInputDeviceManager::Shutdown()
{
    // The view lets go of this object before the mouse behind it is released.
    GameView::ClearCursorSource(this);
    if (m_window)
    {
        if (m_keyboard)
            m_window->UnregisterKeyboard(m_keyboard);
        if (m_mouse)
            m_window->UnregisterMouse(m_mouse);
    }
    if (m_keyboard)
    {
        m_keyboard->RemoveReference();
        // Cleared so that the destructor's call after an explicit Shutdown does not release the
        // reference twice.
        m_keyboard = nullptr;
    }
    if (m_mouse)
    {
        m_mouse->RemoveReference();
        m_mouse = nullptr;
    }
    for (InputDevice*& device : m_extraDevices)
    {
        if (device)
            device->RemoveReference();
        device = nullptr;
    }
}

// Failure gives the origin, which looks like a real position; GetCursorWorldPosition instead
// returns false without a camera or mouse and leaves its output untouched.
Vector3 GameInputDeviceManager::GetMouseWorldPosition(const Camera* camera) const
{
    InputButtonState* position = m_mouse ? m_mouse->GetState(MouseAction_Position) : nullptr;
    if (!camera || !position)
        return Vector3(0.0f, 0.0f, 0.0f);
    Vector2 cursor;
    position->GetValue(cursor);
    Vector3 world = camera->ScreenToWorld(cursor.x, cursor.y);
    world.z = 0.0f;
    return world;
}

bool GameInputDeviceManager::GetCursorWorldPosition(const Camera* camera, Vector3& position) const
{
    if (!camera || !m_mouse)
        return false;
    position = GetMouseWorldPosition(camera);
    return true;
}
