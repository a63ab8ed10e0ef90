/*
 * Creates the native window, keeps its state and turns raw message parameters into sizes, mouse
 * positions and key events. The constructor registers the window with the WindowMessenger, whose
 * procedure then calls the On... handlers; the destructor takes it out again before the native
 * window goes. Quitting is only a flag and an exit code set here and read by the owner of the main
 * loop. The keyboard and mouse are held by reference and have to be unregistered before the window
 * is destroyed, while resize listeners are plain pointers.
 */
#include "Engine/Window/Window.h"

#include "Core/Assert.h"
#include "Engine/Input/Keyboard/WindowsKeyboard.h"
#include "Engine/Input/Mouse/WindowsMouse.h"
#include "Engine/Window/ResizeListener.h"
#include "Engine/Window/WindowMessenger.h"

#include <algorithm>

Window::Window(const wchar_t* title, int32_t width, int32_t height, bool fullScreen) : m_width(width), m_height(height)
{
    bool registered = Platform::RegisterWindowClass(&WindowMessenger::WindowProcedure);
    ASSERT(registered, L"Could not register window class structure");
    if (!registered)
        NoteCreationError();

    // Without a video system there is no display mode to ask for and no window to make.
    if (fullScreen && registered)
        m_fullScreen = EnterFullscreen(width, height);

    if (registered)
        m_handle = Platform::CreateNativeWindow(WideToUtf8(title ? title : L"").c_str(), width, height, m_fullScreen);
    if (m_handle == 0)
    {
        ASSERT(false, L"Could not create window");
        if (registered)
            NoteCreationError();
        // Nothing to show and nothing that could ever close it: end the run at once, and
        // not as a success.
        m_quit = 1;
        m_exitCode = 1;
        m_fullScreen = false;
        return;
    }

    // Needs the handle, so it comes last: a message that arrives during creation finds no Window
    // and gets the default handling instead of reaching a half-built object.
    if (WindowMessenger* messenger = WindowMessenger::GetInstance())
        messenger->RegisterWindow(m_handle, this);
}

Window::~Window()
{
    // A device still registered here trips the assertion, but its reference is dropped all the
    // same so that it is not leaked.
    if (m_keyboard)
    {
        ASSERT(false, L"Keyboard has not been unregistered from window");
        ReplaceReference(m_keyboard, static_cast<WindowsKeyboard*>(nullptr));
    }
    if (m_mouse)
    {
        ASSERT(false, L"Mouse has not been unregistered from window");
        ReplaceReference(m_mouse, static_cast<WindowsMouse*>(nullptr));
    }
    if (m_handle != 0)
    {
        // Unregistered before the native window is released, so messages raised by its destruction
        // no longer reach this object.
        if (WindowMessenger* messenger = WindowMessenger::GetInstance())
            messenger->UnregisterWindow(m_handle);
        Platform::ReleaseNativeWindow(m_handle);
        m_handle = 0;
    }
}

void Window::NoteCreationError()
{
    m_creationError = Platform::GetWindowSystemError();
    LogError(L"Window system error: %S\n", m_creationError);
}

bool Window::EnterFullscreen(int32_t width, int32_t height)
{
    if (Platform::IsDisplayModeAvailable(width, height))
        return true;
    LogError(L"Error switching to fullscreen mode. Using windowed instead.");
    return false;
}

void Window::SetDisplayMode(int32_t width, int32_t height, bool fullScreen)
{
    bool full = fullScreen && EnterFullscreen(width, height);
    // Full screen can be refused twice: by the mode check above, or here by the switch itself,
    // which is then repeated as a window of the same size. Without a native window only the flag
    // changes. m_width and m_height are left to OnResize.
    if (m_handle != 0 && !Platform::SetNativeDisplayMode(m_handle, width, height, full) && full)
    {
        LogError(L"Error switching to fullscreen mode. Using windowed instead.");
        full = false;
        Platform::SetNativeDisplayMode(m_handle, width, height, false);
    }
    m_fullScreen = full;
}

void Window::RegisterKeyboard(WindowsKeyboard* keyboard)
{
    ASSERT(m_keyboard == nullptr,
           L"Keyboard has already been registered.  Only a single keyboard is supported at this time.");
    ReplaceReference(m_keyboard, keyboard);
}

void Window::RegisterMouse(WindowsMouse* mouse)
{
    ASSERT(m_mouse == nullptr, L"Mouse has already been registered.  Only a single mouse is supported at this time.");
    ReplaceReference(m_mouse, mouse);
}

void Window::UnregisterKeyboard(WindowsKeyboard* keyboard)
{
    if (keyboard != m_keyboard || !keyboard)
    {
        ASSERT(false, L"Keyboard has not been registered to this window.");
        return;
    }
    ReplaceReference(m_keyboard, static_cast<WindowsKeyboard*>(nullptr));
}

void Window::UnregisterMouse(WindowsMouse* mouse)
{
    if (mouse != m_mouse || !mouse)
    {
        ASSERT(false, L"Mouse has not been registered to this window.");
        return;
    }
    ReplaceReference(m_mouse, static_cast<WindowsMouse*>(nullptr));
}

void Window::AddResizeListener(ResizeListener* listener)
{
    m_resizeListeners.push_back(listener);
}

void Window::RemoveResizeListener(ResizeListener* listener)
{
    // A listener added twice has two entries and is told twice per resize; both go here.
    m_resizeListeners.erase(std::remove(m_resizeListeners.begin(), m_resizeListeners.end(), listener),
                            m_resizeListeners.end());
}

void Window::UpdateCursorClip()
{
    if (!m_clipWanted)
        return;
    // The clip is applied again on each call while the window has the focus, but released only
    // once after the focus is lost, because m_cursorClipped remembers that this window holds it.
    if (Platform::HasKeyboardFocus(m_handle))
    {
        Platform::ClipCursorToClient(m_handle);
        m_cursorClipped = true;
    }
    else if (m_cursorClipped)
    {
        Platform::ReleaseCursorClip();
        m_cursorClipped = false;
    }
}

void Window::OnResize(uint32_t lParam)
{
    // Width in the low 16 bits, height in the high 16: 0x02D00500 gives 1280 x 720. Both are
    // stored before the listeners run, so a listener that asks the window sees the new size.
    m_width = static_cast<int32_t>(lParam & 0xFFFF);
    m_height = static_cast<int32_t>(lParam >> 16);
    // Index-based: a listener may add another while being told.
    for (size_t i = 0; i < m_resizeListeners.size(); ++i)
    {
        if (m_resizeListeners[i])
            m_resizeListeners[i]->OnResize(m_width, m_height);
    }
}

void Window::OnMouseMove(uint32_t lParam)
{
    if (!m_mouse)
        return;
    int32_t width = 0, height = 0;
    // A client area without size (a minimised window) gives no position.
    if (!Platform::GetClientSize(m_handle, width, height) || width <= 0 || height <= 0)
        return;
    // Client pixels become coordinates from -1 to 1 with y pointing up. In an 800 x 600 client
    // area the pixel (200, 150) gives x = 0.25 and y = 0.25, hence px = -0.5 and py = 0.5.
    float x = static_cast<float>(lParam & 0xFFFF) / static_cast<float>(width);
    float y = static_cast<float>(lParam >> 16) / static_cast<float>(height);
    float px = std::min(std::max(x * 2.0f - 1.0f, -1.0f), 1.0f);
    float py = std::min(std::max(1.0f - y * 2.0f, -1.0f), 1.0f);
    m_mouse->OnMouseMove(px, py);
}

void Window::OnKeyMessage(uint32_t lParam, uint32_t virtualKey, bool down)
{
    if (m_keyboard)
        m_keyboard->OnKeyMessage(lParam, virtualKey, down);
}

// Only marks the end of the run; the native window and the registration are left to the
// destructor.
void Window::OnDestroy()
{
    m_exitCode = 0;
    m_quit = 1;
}
