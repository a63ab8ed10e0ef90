#pragma once
// The native window, its messages and the OpenGL context.
//
// Windows are identified by a WindowHandle (0 = none). One window procedure, given when
// the window class is registered, receives every message of every window: PumpMessages
// translates the system's events into WindowMessages and hands each to it; messages the
// procedure does not consume go on to DefaultWindowProcedure.
//
// Message parameters:
//   Size                   lParam = client width | client height << 16
//   KeyDown, KeyUp         wParam = virtual-key code (Platform/PlatformKeys.h);
//                          lParam bits 16-23 = scan code, bit 24 = extended-key flag
//   Char                   wParam = one UTF-16 code unit of typed text
//   MouseMove, buttons     lParam = client x | client y << 16 (pixels, clamped to 0..65535)
//   MouseWheel, HWheel     wParam bits 16-31 = signed wheel delta, 120 per notch
//                          (positive: away from the user / to the right)
//   SetCursor              the pointer is over the window and may take its cursor
//   Close                  the user asked to close the window; the default procedure
//                          destroys it
//   Destroy                the window is being destroyed (sent once, synchronously)
//
// Failures are reported by return value; GetWindowSystemError then gives the windowing
// library's own text for the cause.

#include <cstdint>
#include <string>
#include <vector>

namespace Platform
{
typedef uint32_t WindowHandle;
typedef void* GLContext;

enum class MessageType
{
    Close,
    Destroy,
    Size,
    SetCursor,
    KeyDown,
    KeyUp,
    Char,
    MouseMove,
    LButtonDown,
    LButtonUp,
    MButtonDown,
    MButtonUp,
    RButtonDown,
    RButtonUp,
    MouseWheel,
    MouseHWheel,
};

struct WindowMessage
{
    WindowHandle window;
    MessageType type;
    uint32_t wParam;
    uint32_t lParam;
};

typedef int32_t (*WindowProcedure)(const WindowMessage& message);

// Starts the video system when it is not running yet; false when it cannot start.
bool InitVideo();
// Stops the video system; every window must have been released.
void ShutdownVideo();

// Names the procedure that receives the messages of every window. False when the video
// system cannot start or the procedure is null.
bool RegisterWindowClass(WindowProcedure procedure);

// The windowing library's text for the last failure of InitVideo, RegisterWindowClass,
// CreateNativeWindow or CreateGLContext ("" when none has failed).
std::string GetWindowSystemError();

// Creates and shows a window whose client area is width x height (the whole screen in the
// full-screen mode given by IsDisplayModeAvailable); the title is UTF-8. Returns 0 on
// failure.
WindowHandle CreateNativeWindow(const char* title, int32_t width, int32_t height, bool fullScreen);
// Whether the primary display offers a full-screen mode of exactly width x height.
bool IsDisplayModeAvailable(int32_t width, int32_t height);
// One full-screen mode of a display; a refresh rate of 0 means the display does not say.
struct DisplayModeInfo
{
    int32_t width;
    int32_t height;
    int32_t refreshRate;
};
// The primary display's full-screen modes, in the order its driver lists them (one entry
// per size and rate). False, with out empty, when the video system cannot start or the
// display cannot be asked.
bool GetDisplayModes(std::vector<DisplayModeInfo>& out);
// Switches an existing window between full screen and a window of the given client size.
bool SetNativeDisplayMode(WindowHandle window, int32_t width, int32_t height, bool fullScreen);
// Hides the window and sends it the Destroy message (once). The native resources stay
// until ReleaseNativeWindow, so a GL context made on it remains valid.
void DestroyNativeWindow(WindowHandle window);
// Frees the native window; the handle is invalid afterwards.
void ReleaseNativeWindow(WindowHandle window);
bool IsNativeWindowDestroyed(WindowHandle window);

bool GetClientSize(WindowHandle window, int32_t& width, int32_t& height);
bool HasKeyboardFocus(WindowHandle window);
bool IsMinimized(WindowHandle window);
// Whether anything drawn in the window can be seen: it is live, shown and not minimised.
// Swaps of a window that is not visible do nothing.
bool IsNativeWindowVisible(WindowHandle window);
// Confines the pointer to the window's client area; ReleaseCursorClip frees it again.
bool ClipCursorToClient(WindowHandle window);
void ReleaseCursorClip();
// Size of the primary screen's current mode.
bool GetPrimaryScreenSize(int32_t& width, int32_t& height);
// Size of the primary screen's part that windows may use (without the desktop's panels).
bool GetUsableScreenSize(int32_t& width, int32_t& height);
// What the desktop's window frame (title bar, borders) adds around a client area.
constexpr int32_t WindowFrameWidth = 16;
constexpr int32_t WindowFrameHeight = 48;
// Shrinks a window's client size, keeping its shape, so that the window with its frame
// fits in a usable area of that size; a size that fits stays. An unknown usable size (0 or
// less) changes nothing.
void FitWindowInsideUsableArea(int32_t& width, int32_t& height, int32_t usableWidth, int32_t usableHeight);
// Refresh rate in Hz of the display that shows the window (60 when it is not known).
int32_t GetDisplayRefreshRate(WindowHandle window);

// Empties the event queue, handing every message to the window procedure. While windows
// are open but none is visible, first waits for an event (at most HiddenWaitMilliseconds),
// so that a minimised or hidden program does not spin. A pending quit request (see
// RequestQuit) becomes a Close message to every open window.
void PumpMessages();
constexpr uint32_t HiddenWaitMilliseconds = 100;
int32_t DefaultWindowProcedure(const WindowMessage& message);

// Asks the program to quit, as the desktop's quit request does: the next PumpMessages that
// finds an open window sends every open window Close. Safe inside a signal handler.
void RequestQuit();

// OpenGL 2.0 compatibility context (RGBA8, 24-bit depth, 8-bit stencil, double-buffered),
// current on return, with a swap interval of 1 while frame pacing is on.
GLContext CreateGLContext(WindowHandle window);
bool MakeGLContextCurrent(WindowHandle window, GLContext context);
void DeleteGLContext(GLContext context);
// Shows the frame drawn in a visible window. With frame pacing on, a window whose swaps
// return faster than the display refreshes (a driver that ignores the swap interval, or has
// none) has its swaps spaced to the display's refresh rate (60 Hz when unknown) instead: see
// FramePacer.
void SwapWindowBuffers(WindowHandle window);
// Frame pacing is on unless turned off (benchmarks measure unpaced frames). Applies to
// the current context at once and to every later one.
void SetFramePacing(bool paced);
} // namespace Platform
