/*
 * Maps native window handles to Window objects and dispatches each window message to the right
 * one. Update pumps the queue, and the static WindowProcedure finds the live messenger through a
 * file-level pointer, looks up the handle and calls the Window, its keyboard, its mouse or the
 * cursor manager. The map does not own the windows: each has to be registered once it has a handle
 * and unregistered before it is destroyed. A message without a registered window goes straight to
 * the platform's default procedure.
 */
#include "Engine/Window/WindowMessenger.h"

#include "Core/Assert.h"
#include "Engine/Cursor/CursorManager.h"
#include "Engine/Input/Keyboard/WindowsKeyboard.h"
#include "Engine/Input/Mouse/WindowsMouse.h"
#include "Engine/Window/Window.h"

#include <typeinfo>

namespace
{
// The live messenger, for the window procedure (which may run while none exists).
WindowMessenger* s_messenger = nullptr;

const float WheelNotchesPerUnit = 0.008333334f; // one notch is 120 units

CursorManager* FindCursorManager()
{
    return CursorManager::Find();
}
} // namespace

WindowMessenger::WindowMessenger()
{
    s_messenger = this;
}

WindowMessenger::~WindowMessenger()
{
    ASSERT(m_windows.empty(), L"Callback mappings have not all been unregistered");
    m_windows.clear();
    // Cleared only by the messenger it points to, so destroying an older one does not cut off a
    // newer one.
    if (s_messenger == this)
        s_messenger = nullptr;
}

void WindowMessenger::Update(float dt)
{
    Platform::PumpMessages();
}

void WindowMessenger::RegisterWindow(Platform::WindowHandle handle, Window* window)
{
    // The first registration wins: a second one for the same handle is refused and the map stays
    // as it was.
    if (m_windows.count(handle))
    {
        ASSERT(false, L"A window with the requested handle has already been registered");
        return;
    }
    m_windows[handle] = window;
}

void WindowMessenger::UnregisterWindow(Platform::WindowHandle handle)
{
    auto it = m_windows.find(handle);
    if (it == m_windows.end())
    {
        ASSERT(false, L"The requested window has not been registered");
        return;
    }
    m_windows.erase(it);
}

Window* WindowMessenger::FindWindow(Platform::WindowHandle handle) const
{
    auto it = m_windows.find(handle);
    return it == m_windows.end() ? nullptr : it->second;
}

int32_t WindowMessenger::WindowProcedure(const Platform::WindowMessage& message)
{
    using Platform::MessageType;
    // Looked up anew for each message, so a handle takes effect as soon as it is registered and
    // stops as soon as it is removed.
    Window* window = s_messenger ? s_messenger->FindWindow(message.window) : nullptr;
    if (!window)
        return Platform::DefaultWindowProcedure(message);

    WindowsMouse* mouse = window->GetMouse();
    switch (message.type)
    {
    case MessageType::Destroy:
        window->OnDestroy();
        // The one handled message that skips the default procedure; the others break out of the
        // switch and are passed on to it as well.
        return 0;
    case MessageType::Size:
        window->OnResize(message.lParam);
        break;
    case MessageType::SetCursor:
    {
        CursorManager* cursors = FindCursorManager();
        // The active cursor is shown only when a manager exists, a cursor is set and the window is
        // not minimised.
        if (cursors && cursors->GetActiveCursor() && !Platform::IsMinimized(message.window))
            cursors->ShowActiveCursor();
        break;
    }
    case MessageType::KeyDown:
        window->OnKeyMessage(message.lParam, message.wParam, true);
        break;
    case MessageType::KeyUp:
        window->OnKeyMessage(message.lParam, message.wParam, false);
        break;
    case MessageType::Char:
        // Typed text without a keyboard to receive it is dropped, like key messages.
        if (WindowsKeyboard* keyboard = window->GetKeyboard())
            keyboard->OnCharacter(static_cast<uint16_t>(message.wParam & 0xFFFF));
        break;
    case MessageType::MouseMove:
        window->OnMouseMove(message.lParam);
        break;
    case MessageType::LButtonDown:
    case MessageType::LButtonUp:
    case MessageType::MButtonDown:
    case MessageType::MButtonUp:
    case MessageType::RButtonDown:
    case MessageType::RButtonUp:
        if (mouse)
        {
            // Six messages fold into one call: the button is left unless the type says middle or
            // right, and the direction is worked out separately.
            int32_t action = MouseAction_LeftButton;
            if (message.type == MessageType::MButtonDown || message.type == MessageType::MButtonUp)
                action = MouseAction_MiddleButton;
            else if (message.type == MessageType::RButtonDown || message.type == MessageType::RButtonUp)
                action = MouseAction_RightButton;
            bool down = message.type == MessageType::LButtonDown || message.type == MessageType::MButtonDown ||
                        message.type == MessageType::RButtonDown;
            mouse->OnMouseButton(action, down);
        }
        break;
    case MessageType::MouseWheel:
    case MessageType::MouseHWheel:
        if (mouse)
        {
            // The wheel movement is the signed high half of wParam. Going through int16_t keeps
            // backward turns negative: 0xFF880000 gives 0xFF88, which is -120, and so about -1
            // notch.
            int16_t delta = static_cast<int16_t>(static_cast<uint16_t>(message.wParam >> 16));
            mouse->OnMouseWheel(message.type == MessageType::MouseWheel ? MouseAction_Wheel
                                                                          : MouseAction_HorizontalWheel,
                                static_cast<float>(delta) * WheelNotchesPerUnit);
        }
        break;
    default:
        break;
    }
    return Platform::DefaultWindowProcedure(message);
}
