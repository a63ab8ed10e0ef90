#pragma once
// The game's one top-level window: creates and owns the native window, switches between
// a window and full screen, holds the one keyboard and the one mouse that receive its
// input, tells resize listeners about new client sizes and can confine the cursor to its
// client area.

#include "Core/RefObject.h"
#include "Core/STL/STLTypes.h"
#include "Platform/PlatformWindow.h"

#include <cstdint>
#include <string>

class ResizeListener;
class WindowsKeyboard;
class WindowsMouse;

class Window : public virtual RefObject
{
public:
    // Creates and shows the window with a client area of width x height. When full screen
    // is asked for but the display has no such mode, the window opens normally instead.
    // When the window cannot be created, the handle is 0 and the quit flag is already set
    // (with exit code 1), so the main loop does not run; the windowing library's reason
    // is logged and kept (GetCreationError).
    Window(const wchar_t* title, int32_t width, int32_t height, bool fullScreen);
    ~Window() override;

    // Whether the display offers the full-screen mode; logs the fallback when it does not.
    bool EnterFullscreen(int32_t width, int32_t height);
    // Changes between full screen and a window of the given client size.
    void SetDisplayMode(int32_t width, int32_t height, bool fullScreen);

    // One keyboard and one mouse per window; the window keeps a reference on each.
    void RegisterKeyboard(WindowsKeyboard* keyboard);
    void RegisterMouse(WindowsMouse* mouse);
    void UnregisterKeyboard(WindowsKeyboard* keyboard);
    void UnregisterMouse(WindowsMouse* mouse);

    void AddResizeListener(ResizeListener* listener);
    // Takes every entry of the listener out of the list; a listener must leave before it goes.
    void RemoveResizeListener(ResizeListener* listener);

    // Called once per frame: while clipping is wanted, confines the cursor to the client
    // area when the window has the keyboard focus and frees it otherwise.
    void UpdateCursorClip();

    // Message handlers of the window procedure.
    void OnResize(uint32_t lParam);
    void OnMouseMove(uint32_t lParam);
    void OnKeyMessage(uint32_t lParam, uint32_t virtualKey, bool down);
    // The window is being destroyed: the main loop ends with exit code 0.
    void OnDestroy();

    Platform::WindowHandle GetHandle() const { return m_handle; }
    bool ShouldQuit() const { return m_quit != 0; }
    int32_t GetExitCode() const { return m_exitCode; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    bool IsFullScreen() const { return m_fullScreen; }
    // Why the window could not be created, in the windowing library's words ("" when it
    // was).
    const std::string& GetCreationError() const { return m_creationError; }
    WindowsKeyboard* GetKeyboard() const { return m_keyboard; }
    WindowsMouse* GetMouse() const { return m_mouse; }
    bool IsCursorClipped() const { return m_cursorClipped; }
    void SetCursorClipped(bool clipped) { m_cursorClipped = clipped; }
    bool IsClipWanted() const { return m_clipWanted; }
    void SetClipWanted(bool wanted) { m_clipWanted = wanted; }
    const Vector<ResizeListener*>& GetResizeListeners() const { return m_resizeListeners; }

private:
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    void NoteCreationError();

    Platform::WindowHandle m_handle = 0;
    int32_t m_quit = 0;
    int32_t m_exitCode = 0;
    int32_t m_width;
    int32_t m_height;
    bool m_fullScreen = false;
    WindowsKeyboard* m_keyboard = nullptr;
    WindowsMouse* m_mouse = nullptr;
    bool m_cursorClipped = false;
    bool m_clipWanted = false;
    Vector<ResizeListener*> m_resizeListeners;
    std::string m_creationError;
};
