/*
 * Wraps SDL windows in a fixed table of records and hands out plain handles that are looked up
 * again on later calls, so a released handle finds nothing. The video system starts on first need
 * through InitVideo, and ShutdownVideo takes it down with whatever windows remain. A window ends
 * in two steps: DestroyNativeWindow hides it and sends Destroy, then ReleaseNativeWindow frees the
 * SDL window and its slot. On X11 an error handler and a list of lost ids let the program outlive
 * a window that the desktop destroyed. Swaps go through a per-window pacer, which spaces the
 * frames when the driver does not.
 */
#include "Platform/PlatformWindowInternal.h"

#include "Platform/FramePacer.h"
#include "Platform/PlatformTestHooks.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace
{
// A steady clock does not jump when the system time is changed, so a deadline computed from an
// earlier reading still holds in sleep_until.
typedef std::chrono::steady_clock FrameClock;

// A slot is in use exactly while window is not null; assigning an empty WindowRecord frees it.
struct WindowRecord
{
    // SDL's window id. It is never 0 for a real window, which leaves 0 to mean no window.
    Platform::WindowHandle handle;
    SDL_Window* window;
    // Set before the Destroy message goes out. The SDL window lives on until the slot is released,
    // so the handle still resolves in between.
    bool destroyed;
    // As the window's events report it: an event pushed by a test does not reach the
    // library's own window flags.
    bool minimized;
    uint32_t swapCount;
    // Frame pacing: how the driver's swaps look, and the schedule kept when it does not
    // pace them itself.
    Platform::FramePacer pacer;
    // The desktop's own id of the window (0 when not known), and whether the desktop
    // destroyed the window behind the program's back (reported once as a close).
    unsigned long nativeId;
    bool lost;
    // Keeps TakeLostWindow from handing out the same window twice.
    bool lostReported;
};

// A window that is destroyed but not yet released still occupies its slot and counts towards this
// limit.
const int MaxWindows = 8;
WindowRecord s_windows[MaxWindows] = {};
bool s_videoStarted = false;
Platform::WindowProcedure s_procedure = nullptr;
// The one window that holds the cursor, 0 for none.
Platform::WindowHandle s_clippedWindow = 0;
// Text of the latest noted failure. Success does not clear it and some failures do not set it, so
// it means something only right after a call that fills it.
std::string s_lastError;
bool s_framePacing = true;
// Tests' stand-in for the display's mode list (not owned); null: ask the display.
const std::vector<Platform::DisplayModeInfo>* s_displayModesOverride = nullptr;

const int DefaultRefreshRate = 60;
// Ten attempts have nine pauses between them: at most 9 x 50 = 450 ms of sleep, plus the time the
// attempts take.
const int DisplayConnectAttempts = 10;
const int DisplayRetryMilliseconds = 50;

// Windows the desktop destroyed under the program: requests that still name them fail
// at the display (the next drawing, their own destruction) and those failures are expected.
// Kept until the video system stops, as the failures arrive after the windows are gone.
const int MaxLostWindows = 16;
unsigned long s_lostIds[MaxLostWindows] = {};
int s_lostCount = 0;
XErrorHandler s_previousErrorHandler = nullptr;
bool s_watchingForLostWindows = false;

// Only the first s_lostCount entries count, so setting the count to 0 empties the list.
bool IsLostId(unsigned long id)
{
    for (int i = 0; i < s_lostCount; ++i)
        if (s_lostIds[i] == id)
            return true;
    return false;
}

// An X protocol error: one about a window of ours that the desktop destroyed marks the
// window lost and is otherwise ignored (the default handler would end the program with
// status 1); every other error goes to the handler that was there before.
int OnDisplayError(Display* display, XErrorEvent* error)
{
    if (error && error->resourceid != 0)
    {
        const unsigned long id = error->resourceid;
        // Extensions such as GLX get their error numbers at run time, from FirstExtensionError
        // upwards, so they cannot be named here; the match on the window's id below narrows them
        // down.
        const bool windowGone = error->error_code == BadWindow || error->error_code == BadDrawable ||
                                error->error_code >= FirstExtensionError;
        // Checked before the error code and without the table: a known lost id excuses any error,
        // even after its record has been cleared.
        if (IsLostId(id))
            return 0;
        if (windowGone)
            for (WindowRecord& record : s_windows)
                if (record.window && record.nativeId == id)
                {
                    // This only changes memory. An X error handler must not send requests to the
                    // display itself.
                    Platform::Detail::NoteNativeWindowLost(id);
                    return 0;
                }
    }
    return s_previousErrorHandler ? s_previousErrorHandler(display, error) : 0;
}

// On the X11 driver: desktop events come through (the destruction of a window), and the
// display's errors about lost windows are caught.
void WatchForLostWindows()
{
    // On another driver nothing is installed and s_watchingForLostWindows stays false, which also
    // turns off the XSync in DestroyNative.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_strcmp(driver, "x11") != 0)
        return;
    // SDL leaves these raw system events disabled unless asked for them.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    s_previousErrorHandler = XSetErrorHandler(&OnDisplayError);
    s_watchingForLostWindows = true;
}

void StopWatchingForLostWindows()
{
    if (s_watchingForLostWindows)
    {
        // Only when ours is still the one in place.
        XErrorHandler current = XSetErrorHandler(s_previousErrorHandler);
        // The current handler can only be read by replacing it, so one that was installed after
        // ours is put back here.
        if (current != &OnDisplayError)
            XSetErrorHandler(current);
    }
    s_watchingForLostWindows = false;
    s_previousErrorHandler = nullptr;
    s_lostCount = 0;
}

// Destroys the native window; for a lost one, waits for the display's answer so that its
// error arrives while it is still expected.
void DestroyNative(WindowRecord& record)
{
    // An empty slot is skipped, which lets ShutdownVideo run this over the whole table.
    if (!record.window)
        return;
    Display* display = nullptr;
    // The display connection is read from the window, so this has to come before
    // SDL_DestroyWindow.
    if (record.lost)
    {
        SDL_SysWMinfo info;
        // SDL_GetWindowWMInfo refuses a structure whose version is not filled in.
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(record.window, &info) && info.subsystem == SDL_SYSWM_X11)
            display = info.info.x11.display;
    }
    SDL_DestroyWindow(record.window);
    if (display && s_watchingForLostWindows)
        XSync(display, False);
}

// Gives 0 on drivers other than X11. Both OnDisplayError and NoteNativeWindowLost ignore id 0, so
// such a window is never matched as lost.
unsigned long NativeIdOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return static_cast<unsigned long>(info.info.x11.window);
}

// Call this right after the failing SDL call, because a later SDL error replaces the text. The
// result reads like "the window could not be created: no reason given".
void NoteError(const char* context)
{
    const char* text = SDL_GetError();
    s_lastError = std::string(context) + ": " + (text && text[0] ? text : "no reason given");
}

// The library's own text does not say which display it looked for.
void AddDisplayHint()
{
    // The hint is appended, so s_lastError must already hold the failure. A variable that is set
    // but empty counts as not set.
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (x11 && x11[0])
        s_lastError += std::string(" (DISPLAY is \"") + x11 + "\")";
    else if (wayland && wayland[0])
        s_lastError += std::string(" (WAYLAND_DISPLAY is \"") + wayland + "\")";
    else
        s_lastError += " (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

// Tells InitVideo whether a retry makes sense: without a named display there is no server that
// might answer later.
bool IsDisplayNamed()
{
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    return (x11 && x11[0]) || (wayland && wayland[0]);
}

// One attempt. On failure s_lastError is set and the subsystems are down again, so InitVideo can
// simply call it once more.
bool StartVideoSystem()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        NoteError("the video system could not start");
        AddDisplayHint();
        return false;
    }
    // Without a display the system would fall back to a window nobody can see or close;
    // such a driver is used only when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!SDL_getenv("SDL_VIDEODRIVER") && driver &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0))
    {
        // The driver's name goes into the message before the quit below, while the video system is
        // still running.
        s_lastError = std::string("the video system found no display, only its \"") + driver + "\" driver";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        AddDisplayHint();
        return false;
    }
    return true;
}

// Also finds windows already marked destroyed; callers for whom that matters test the flag
// themselves.
WindowRecord* FindRecord(Platform::WindowHandle handle)
{
    if (handle == 0)
        return nullptr;
    for (WindowRecord& record : s_windows)
    {
        if (record.handle == handle && record.window)
            return &record;
    }
    return nullptr;
}

WindowRecord* FreeRecord()
{
    for (WindowRecord& record : s_windows)
    {
        if (!record.window)
            return &record;
    }
    return nullptr;
}

// Takes the first match on display 0. SDL lists equal sizes by colour depth and then by falling
// refresh rate, so that is the best one. A failed count is negative and skips the loop; the
// desktop's mode is then tried as well. When nothing matches, out is left alone.
bool FindDisplayMode(int32_t width, int32_t height, SDL_DisplayMode& out)
{
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i)
    {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) == 0 && mode.w == width && mode.h == height)
        {
            out = mode;
            return true;
        }
    }
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w == width && desktop.h == height)
    {
        out = desktop;
        return true;
    }
    return false;
}

// Full screen at the desktop's own size needs no mode change; any other size switches the
// display to that mode.
bool ApplyFullscreen(SDL_Window* window, int32_t width, int32_t height)
{
    SDL_DisplayMode mode;
    if (!FindDisplayMode(width, height, mode))
        return false;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w == width && desktop.h == height)
        return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    // The mode is stored in the window first, because SDL_WINDOW_FULLSCREEN switches the display
    // to the mode the window holds.
    if (SDL_SetWindowDisplayMode(window, &mode) != 0)
        return false;
    return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
}

int RefreshRate(SDL_Window* window)
{
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window);
    // A window whose display is unknown uses display 0. SDL reports a rate of 0 when it does not
    // know it, and then the default applies.
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return DefaultRefreshRate;
}

int64_t RefreshPeriodNanoseconds(SDL_Window* window)
{
    // RefreshRate never returns 0, so the division is defined; 60 Hz gives 16666666 ns.
    return 1000000000 / RefreshRate(window);
}

// SwapWindowBuffers turns such a count back into a FrameClock time point, so both must use the
// same clock and epoch.
int64_t FrameClockNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(FrameClock::now().time_since_epoch()).count();
}

// Must run before SDL_CreateWindow, since the pixel format is chosen with the window. The
// attributes stay set in SDL and also govern the context created later.
void SetContextAttributes(int alphaBits)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}
} // namespace

namespace Platform
{
namespace Detail
{
// Noting an id twice changes nothing. When the list is full the id is not stored, but its window
// is still marked lost.
void NoteNativeWindowLost(unsigned long nativeId)
{
    if (nativeId == 0)
        return;
    if (!IsLostId(nativeId) && s_lostCount < MaxLostWindows)
        s_lostIds[s_lostCount++] = nativeId;
    for (WindowRecord& record : s_windows)
        if (record.window && record.nativeId == nativeId)
            record.lost = true;
}

// Returns one lost window per call and 0 when none is left. A window the program has already
// destroyed is passed over, as it needs no close.
WindowHandle TakeLostWindow()
{
    for (WindowRecord& record : s_windows)
        if (record.window && record.lost && !record.lostReported && !record.destroyed)
        {
            record.lostReported = true;
            return record.handle;
        }
    return 0;
}

SDL_Window* FindNativeWindow(WindowHandle window)
{
    WindowRecord* record = FindRecord(window);
    return record ? record->window : nullptr;
}

// Picks a window for input that names none: the focused one if it is ours and open, otherwise the
// first open one in table order, otherwise 0.
WindowHandle FallbackInputWindow()
{
    SDL_Window* focus = SDL_GetKeyboardFocus();
    for (const WindowRecord& record : s_windows)
    {
        if (record.window && !record.destroyed && record.window == focus)
            return record.handle;
    }
    for (const WindowRecord& record : s_windows)
    {
        if (record.window && !record.destroyed)
            return record.handle;
    }
    return 0;
}

// Returns how many handles were written, never more than capacity, so a full array may mean that
// more windows are open.
int ListOpenWindows(WindowHandle* out, int capacity)
{
    int count = 0;
    for (const WindowRecord& record : s_windows)
    {
        if (record.window && !record.destroyed && count < capacity)
            out[count++] = record.handle;
    }
    return count;
}

// Changes only our record, not SDL's flags; IsMinimized and IsNativeWindowVisible look at both.
void NoteMinimized(WindowHandle window, bool minimized)
{
    if (WindowRecord* record = FindRecord(window))
        record->minimized = minimized;
}

WindowProcedure GetWindowProcedure()
{
    return s_procedure;
}

int32_t SendWindowMessage(const WindowMessage& message)
{
    if (s_procedure)
        return s_procedure(message);
    // Without a registered procedure a Close message still destroys its window.
    return DefaultWindowProcedure(message);
}
} // namespace Detail

bool InitVideo()
{
    // Repeated calls end here, so functions that need the display can call InitVideo first without
    // checking.
    if (s_videoStarted)
        return true;
    // SIGINT and SIGTERM belong to the crash writer, which turns them into quit requests.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A display server that resets itself when its last client leaves (a virtual display
    // shared by many short programs) drops the connections that arrive during the reset:
    // a display that is named but does not answer is asked again.
    for (int attempt = 1;; ++attempt)
    {
        if (StartVideoSystem())
        {
            s_videoStarted = true;
            // Has to follow the start, as it asks SDL which driver is running.
            WatchForLostWindows();
            return true;
        }
        // A driver forced by name is not retried either, so SimulateNoDisplay makes this fail at
        // once, without the pauses.
        if (attempt == DisplayConnectAttempts || !IsDisplayNamed() || SDL_getenv("SDL_VIDEODRIVER"))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(DisplayRetryMilliseconds));
    }
}

// Windows go first, while errors about lost ones are still expected, and the X error handler goes
// last so that it covers SDL's own shutdown. No Destroy messages are sent, and the registered
// procedure stays in place for a later start.
void ShutdownVideo()
{
    if (!s_videoStarted)
        return;
    for (WindowRecord& record : s_windows)
    {
        DestroyNative(record);
        record = WindowRecord();
    }
    s_clippedWindow = 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit();
    StopWatchingForLostWindows();
    s_videoStarted = false;
}

// One procedure serves all windows. It is stored only after the video system is up, so a failed
// call keeps the earlier one.
bool RegisterWindowClass(WindowProcedure procedure)
{
    if (!procedure)
    {
        s_lastError = "no window procedure";
        return false;
    }
    if (!InitVideo())
        return false;
    s_procedure = procedure;
    return true;
}

std::string GetWindowSystemError()
{
    return s_lastError;
}

WindowHandle CreateNativeWindow(const char* title, int32_t width, int32_t height, bool fullScreen)
{
    if (!InitVideo())
        return 0;
    if (width <= 0 || height <= 0)
    {
        s_lastError = "the window size " + std::to_string(width) + " x " + std::to_string(height) + " is not valid";
        return 0;
    }
    WindowRecord* record = FreeRecord();
    if (!record)
    {
        s_lastError = "no more than " + std::to_string(MaxWindows) + " windows can be open";
        return 0;
    }

    // Created hidden, so that the switch to full screen happens before anything is shown.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (!fullScreen)
        flags |= SDL_WINDOW_RESIZABLE;
    SetContextAttributes(8);
    const char* utf8Title = title ? title : "";
    SDL_Window* window =
        SDL_CreateWindow(utf8Title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, flags);
    if (!window)
    {
        // Some displays offer no visual with destination alpha.
        SetContextAttributes(0);
        window = SDL_CreateWindow(utf8Title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, flags);
    }
    if (!window)
    {
        NoteError("the window could not be created");
        return 0;
    }
    // A size the display does not offer is no failure here: the window then opens as an ordinary
    // one.
    if (fullScreen)
        ApplyFullscreen(window, width, height);
    SDL_ShowWindow(window);

    *record = WindowRecord();
    // The slot is filled only once the window exists, so the failures above leave it free.
    record->handle = SDL_GetWindowID(window);
    record->window = window;
    record->nativeId = NativeIdOf(window);
    return record->handle;
}

bool IsDisplayModeAvailable(int32_t width, int32_t height)
{
    if (!InitVideo())
        return false;
    SDL_DisplayMode mode;
    return FindDisplayMode(width, height, mode);
}

// The list is emptied first, so a failure leaves nothing old in it. An override is answered before
// InitVideo and works without a display.
bool GetDisplayModes(std::vector<DisplayModeInfo>& out)
{
    out.clear();
    if (s_displayModesOverride)
    {
        out = *s_displayModesOverride;
        return true;
    }
    if (!InitVideo())
        return false;
    const int count = SDL_GetNumDisplayModes(0);
    // Must come before the cast below, which would turn a negative count into a huge size.
    if (count < 0)
    {
        NoteError("the display modes could not be read");
        return false;
    }
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        SDL_DisplayMode mode;
        // An unreadable mode is left out, so the list can be shorter than count.
        if (SDL_GetDisplayMode(0, i, &mode) != 0)
            continue;
        DisplayModeInfo info = {mode.w, mode.h, mode.refresh_rate};
        out.push_back(info);
    }
    return true;
}

bool SetNativeDisplayMode(WindowHandle handle, int32_t width, int32_t height, bool fullScreen)
{
    WindowRecord* record = FindRecord(handle);
    if (!record || width <= 0 || height <= 0)
        return false;
    if (fullScreen)
        return ApplyFullscreen(record->window, width, height);
    // Full screen ends first so that the resizing acts on an ordinary window. A window created
    // full screen was not resizable, hence the next call.
    SDL_SetWindowFullscreen(record->window, 0);
    SDL_SetWindowResizable(record->window, SDL_TRUE);
    SDL_SetWindowSize(record->window, width, height);
    SDL_ShowWindow(record->window);
    return true;
}

void DestroyNativeWindow(WindowHandle handle)
{
    WindowRecord* record = FindRecord(handle);
    if (!record || record->destroyed)
        return;
    // Set before the message: a procedure that calls DestroyNativeWindow again while handling
    // Destroy returns at once instead of recursing. The record is not touched after the message,
    // so the procedure may also release the window there.
    record->destroyed = true;
    if (s_clippedWindow == handle)
        ReleaseCursorClip();
    SDL_HideWindow(record->window);
    WindowMessage message = {handle, MessageType::Destroy, 0, 0};
    Detail::SendWindowMessage(message);
}

// Frees the slot and sends no message; from here on the handle is unknown. The cursor clip goes
// first, because removing it needs the SDL window.
void ReleaseNativeWindow(WindowHandle handle)
{
    WindowRecord* record = FindRecord(handle);
    if (!record)
        return;
    if (s_clippedWindow == handle)
        ReleaseCursorClip();
    DestroyNative(*record);
    *record = WindowRecord();
}

// An unknown or released handle counts as destroyed, so a loop can keep testing an old handle.
bool IsNativeWindowDestroyed(WindowHandle handle)
{
    WindowRecord* record = FindRecord(handle);
    return !record || record->destroyed;
}

bool GetClientSize(WindowHandle handle, int32_t& width, int32_t& height)
{
    SDL_Window* window = Detail::FindNativeWindow(handle);
    if (!window)
        return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    width = w;
    height = h;
    return true;
}

bool HasKeyboardFocus(WindowHandle handle)
{
    SDL_Window* window = Detail::FindNativeWindow(handle);
    return window && SDL_GetKeyboardFocus() == window;
}

bool IsMinimized(WindowHandle handle)
{
    WindowRecord* record = FindRecord(handle);
    // Either source is enough: the record knows events pushed by tests, SDL's flags know the real
    // state.
    return record && (record->minimized || (SDL_GetWindowFlags(record->window) & SDL_WINDOW_MINIMIZED) != 0);
}

bool IsNativeWindowVisible(WindowHandle handle)
{
    WindowRecord* record = FindRecord(handle);
    if (!record || record->destroyed || record->minimized)
        return false;
    return (SDL_GetWindowFlags(record->window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

bool ClipCursorToClient(WindowHandle handle)
{
    SDL_Window* window = Detail::FindNativeWindow(handle);
    if (!window)
        return false;
    // Only one clipped window is remembered, so the earlier one is freed first; otherwise its
    // rectangle would stay with nothing left to remove it.
    if (s_clippedWindow != 0 && s_clippedWindow != handle)
        ReleaseCursorClip();
    // Relative to the window and taken from its present size; after a resize the clip has to be
    // set again.
    SDL_Rect rect = {0, 0, 0, 0};
    SDL_GetWindowSize(window, &rect.w, &rect.h);
    if (SDL_SetWindowMouseRect(window, &rect) != 0)
        return false;
    s_clippedWindow = handle;
    return true;
}

void ReleaseCursorClip()
{
    // With no clip the handle is 0, which finds no window, so the call does nothing.
    SDL_Window* window = Detail::FindNativeWindow(s_clippedWindow);
    if (window)
        SDL_SetWindowMouseRect(window, nullptr);
    s_clippedWindow = 0;
}

bool GetPrimaryScreenSize(int32_t& width, int32_t& height)
{
    if (!InitVideo())
        return false;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0 && SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return false;
    width = mode.w;
    height = mode.h;
    return true;
}

// The part of display 0 that the desktop's panels leave free. On success both sizes are positive;
// on failure the arguments keep their values.
bool GetUsableScreenSize(int32_t& width, int32_t& height)
{
    if (!InitVideo())
        return false;
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0)
        return false;
    width = bounds.w;
    height = bounds.h;
    return true;
}

// Shrinks a size to fit the usable area less the window frame, keeping its proportions; it never
// enlarges. With room for 1200 x 1000, a 1600 x 1200 window becomes 1200 x 900; with room for 1900
// x 900 it becomes 1200 x 900 through the height.
void FitWindowInsideUsableArea(int32_t& width, int32_t& height, int32_t usableWidth, int32_t usableHeight)
{
    if (width <= 0 || height <= 0 || usableWidth <= 0 || usableHeight <= 0)
        return;
    // At least 1, so a frame larger than the usable area cannot give a zero or negative size. The
    // 64-bit type keeps the products below from overflowing.
    const int64_t roomWidth = std::max<int64_t>(1, static_cast<int64_t>(usableWidth) - WindowFrameWidth);
    const int64_t roomHeight = std::max<int64_t>(1, static_cast<int64_t>(usableHeight) - WindowFrameHeight);
    if (width <= roomWidth && height <= roomHeight)
        return;
    // The smaller of the two ratios, compared exactly: roomWidth / width < roomHeight / height.
    const bool widthLimits = roomWidth * height < roomHeight * width;
    if (widthLimits)
    {
        // Height comes first because the formula needs the old width. The division rounds down and
        // so stays inside the room; a very flat window such as 10000 x 1 would reach 0 and is held
        // at 1.
        height = static_cast<int32_t>(std::max<int64_t>(1, height * roomWidth / width));
        width = static_cast<int32_t>(roomWidth);
    }
    else
    {
        width = static_cast<int32_t>(std::max<int64_t>(1, width * roomHeight / height));
        height = static_cast<int32_t>(roomHeight);
    }
}

int32_t GetDisplayRefreshRate(WindowHandle handle)
{
    SDL_Window* window = Detail::FindNativeWindow(handle);
    return window ? RefreshRate(window) : DefaultRefreshRate;
}

int32_t DefaultWindowProcedure(const WindowMessage& message)
{
    // DestroyNativeWindow then sends Destroy through the registered procedure, so a Close handled
    // here leads to a second, nested message.
    if (message.type == MessageType::Close)
        DestroyNativeWindow(message.window);
    return 0;
}

GLContext CreateGLContext(WindowHandle handle)
{
    WindowRecord* record = FindRecord(handle);
    if (!record)
    {
        s_lastError = "no window for the GL context";
        return nullptr;
    }
    // This also makes the new context current, which SDL_GL_SetSwapInterval below depends on.
    SDL_GLContext context = SDL_GL_CreateContext(record->window);
    if (!context)
    {
        NoteError("the GL context could not be created");
        return nullptr;
    }
    // A driver without swap control gets its frames spaced here from the start.
    const bool noSwapControl = SDL_GL_SetSwapInterval(s_framePacing ? 1 : 0) != 0;
    record->pacer.Reset(RefreshPeriodNanoseconds(record->window), noSwapControl && s_framePacing);
    return context;
}

bool MakeGLContextCurrent(WindowHandle handle, GLContext context)
{
    SDL_Window* window = Detail::FindNativeWindow(handle);
    // A null context is let through without a window, because that is how the current context is
    // detached.
    if (!window && context)
        return false;
    return SDL_GL_MakeCurrent(window, context) == 0;
}

void DeleteGLContext(GLContext context)
{
    if (context)
        SDL_GL_DeleteContext(context);
}

void SwapWindowBuffers(WindowHandle handle)
{
    // An invisible window is neither swapped, paced nor counted.
    if (!IsNativeWindowVisible(handle))
        return;
    WindowRecord& record = *FindRecord(handle);
    // Reached when CreateGLContext did not set this window's pacer, as when a context made for
    // another window draws here.
    if (s_framePacing && !record.pacer.HasPeriod())
        record.pacer.Reset(RefreshPeriodNanoseconds(record.window), false);
    if (s_framePacing)
    {
        const int64_t now = FrameClockNanoseconds();
        // The pacer gets the time before the swap and again after it; only a returned time later
        // than now causes a sleep.
        const int64_t until = record.pacer.BeforeSwap(now);
        if (until > now)
            std::this_thread::sleep_until(FrameClock::time_point(std::chrono::nanoseconds(until)));
    }
    SDL_GL_SwapWindow(record.window);
    ++record.swapCount;
    if (s_framePacing)
        record.pacer.AfterSwap(FrameClockNanoseconds());
}

void SetFramePacing(bool paced)
{
    s_framePacing = paced;
    // The swap interval belongs to the current context. Without one only the flag changes, and the
    // next CreateGLContext applies it.
    if (s_videoStarted && SDL_GL_GetCurrentContext())
        SDL_GL_SetSwapInterval(paced ? 1 : 0);
}

namespace Test
{
bool SetWindowShown(WindowHandle window, bool shown)
{
    WindowRecord* record = FindRecord(window);
    if (!record)
        return false;
    if (shown)
        SDL_ShowWindow(record->window);
    else
        SDL_HideWindow(record->window);
    return true;
}

uint32_t GetSwapCount(WindowHandle window)
{
    WindowRecord* record = FindRecord(window);
    return record ? record->swapCount : 0;
}

bool DestroyFromDesktop(WindowHandle handle)
{
    WindowRecord* record = FindRecord(handle);
    if (!record || record->nativeId == 0)
        return false;
    // A second connection makes the request come from another client, as it would from a desktop
    // tool.
    Display* other = XOpenDisplay(nullptr);
    if (!other)
        return false;
    XDestroyWindow(other, static_cast<Window>(record->nativeId));
    // Waits until the server has carried out the request, so the window is really gone when this
    // returns.
    XSync(other, False);
    XCloseDisplay(other);
    return true;
}

void OverrideDisplayModes(const std::vector<DisplayModeInfo>* modes)
{
    s_displayModesOverride = modes;
}

void SimulateNoDisplay(bool noDisplay)
{
    // Stops first, because SDL reads the variable only when the video system starts. The unknown
    // driver name then makes each start fail until the variable is removed.
    ShutdownVideo();
    if (noDisplay)
        SDL_setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}
} // namespace Test
} // namespace Platform
