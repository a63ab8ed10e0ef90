#pragma once
// The engine component that empties the window message queue once per frame (it is the
// first component of every frame) and owns the window procedure, which routes each
// message to the Window registered for its handle.

#include "Core/STL/STLTypes.h"
#include "Core/Singleton/Singleton.h"
#include "Engine/Component.h"
#include "Platform/PlatformWindow.h"

class Window;

class WindowMessenger : public Component, public Singleton<WindowMessenger>
{
public:
    WindowMessenger();
    ~WindowMessenger() override;

    // Pumps every pending message through the window procedure.
    void Update(float dt) override;

    void RegisterWindow(Platform::WindowHandle handle, Window* window);
    void UnregisterWindow(Platform::WindowHandle handle);
    Window* FindWindow(Platform::WindowHandle handle) const;

    // The procedure of every window of the program.
    static int32_t WindowProcedure(const Platform::WindowMessage& message);

private:
    Map<Platform::WindowHandle, Window*> m_windows;
};
