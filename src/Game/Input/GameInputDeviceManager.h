#pragma once
// The keyboard and the mouse of the game window, made once and refreshed once per frame
// before any game action is tested.
//
//   GameInputDeviceManager devices(window);
//   devices.Initialise();          // keyboard and mouse, registered with the window
//   devices.Update();              // each frame
//   devices.Shutdown();            // detached from the window and released

#include "Core/Math/Vector3.h"
#include "Game/World/GameView.h"

class Camera;
class InputDevice;
class Window;
class WindowsKeyboard;
class WindowsMouse;

class GameInputDeviceManager : public GameView::CursorSource
{
public:
    // The window is not owned; it must outlive Shutdown.
    explicit GameInputDeviceManager(Window* window);
    virtual ~GameInputDeviceManager();

    // Reports "GameInput class needs a Window object" and makes no devices without a window.
    // With a mouse the manager is the game view's cursor source until Shutdown.
    void Initialise();
    // Every device stores its current values as the previous ones.
    void Update();
    void Shutdown();

    WindowsKeyboard* GetKeyboard() const { return m_keyboard; }
    WindowsMouse* GetMouse() const { return m_mouse; }
    // The mouse cursor in world coordinates as the camera sees it (z 0); the origin without
    // a camera or a mouse.
    Vector3 GetMouseWorldPosition(const Camera* camera) const;
    // The same for the game view; false without a mouse.
    bool GetCursorWorldPosition(const Camera* camera, Vector3& position) const override;

private:
    GameInputDeviceManager(const GameInputDeviceManager&) = delete;
    GameInputDeviceManager& operator=(const GameInputDeviceManager&) = delete;

    Window* m_window;
    WindowsKeyboard* m_keyboard = nullptr;
    WindowsMouse* m_mouse = nullptr;
    // Room for two more devices; the game has none.
    InputDevice* m_extraDevices[2] = {};
};
