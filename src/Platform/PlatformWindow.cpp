#include "Platform/PlatformWindowInternal.h"

#include "Platform/PlatformTestHooks.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace
{
struct WindowRecord
{
    Platform::WindowHandle handle;
    SDL_Window* window;
    bool destroyed;
};

const int MaxWindows = 8;
WindowRecord s_windows[MaxWindows] = {};
bool s_videoStarted = false;
Platform::WindowProcedure s_procedure = nullptr;
Platform::WindowHandle s_clippedWindow = 0;
std::string s_lastError;

const int DisplayConnectAttempts = 10;
const int DisplayRetryMilliseconds = 50;

void NoteError(const char* context)
{
    const char* text = SDL_GetError();
    s_lastError = std::string(context) + ": " + (text && text[0] ? text : "no reason given");
}

// The library's own text does not say which display it looked for.
void AddDisplayHint()
{
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (x11 && x11[0])
        s_lastError += std::string(" (DISPLAY is \"") + x11 + "\")";
    else if (wayland && wayland[0])
        s_lastError += std::string(" (WAYLAND_DISPLAY is \"") + wayland + "\")";
    else
        s_lastError += " (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

bool IsDisplayNamed()
{
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    return (x11 && x11[0]) || (wayland && wayland[0]);
}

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
        s_lastError = std::string("the video system found no display, only its \"") + driver + "\" driver";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        AddDisplayHint();
        return false;
    }
    return true;
}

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
    if (SDL_SetWindowDisplayMode(window, &mode) != 0)
        return false;
    return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
}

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
SDL_Window* FindNativeWindow(WindowHandle window)
{
    WindowRecord* record = FindRecord(window);
    return record ? record->window : nullptr;
}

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

WindowProcedure GetWindowProcedure()
{
    return s_procedure;
}

int32_t SendWindowMessage(const WindowMessage& message)
{
    if (s_procedure)
        return s_procedure(message);
    return DefaultWindowProcedure(message);
}
} // namespace Detail

bool InitVideo()
{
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
            return true;
        }
        if (attempt == DisplayConnectAttempts || !IsDisplayNamed() || SDL_getenv("SDL_VIDEODRIVER"))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(DisplayRetryMilliseconds));
    }
}

void ShutdownVideo()
{
    if (!s_videoStarted)
        return;
    for (WindowRecord& record : s_windows)
    {
        if (record.window)
            SDL_DestroyWindow(record.window);
        record = WindowRecord();
    }
    s_clippedWindow = 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit();
    s_videoStarted = false;
}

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
    if (fullScreen)
        ApplyFullscreen(window, width, height);
    SDL_ShowWindow(window);

    record->handle = SDL_GetWindowID(window);
    record->window = window;
    record->destroyed = false;
    return record->handle;
}

bool IsDisplayModeAvailable(int32_t width, int32_t height)
{
    if (!InitVideo())
        return false;
    SDL_DisplayMode mode;
    return FindDisplayMode(width, height, mode);
}

bool SetNativeDisplayMode(WindowHandle handle, int32_t width, int32_t height, bool fullScreen)
{
    WindowRecord* record = FindRecord(handle);
    if (!record || width <= 0 || height <= 0)
        return false;
    if (fullScreen)
        return ApplyFullscreen(record->window, width, height);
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
    record->destroyed = true;
    if (s_clippedWindow == handle)
        ReleaseCursorClip();
    SDL_HideWindow(record->window);
    WindowMessage message = {handle, MessageType::Destroy, 0, 0};
    Detail::SendWindowMessage(message);
}

void ReleaseNativeWindow(WindowHandle handle)
{
    WindowRecord* record = FindRecord(handle);
    if (!record)
        return;
    if (s_clippedWindow == handle)
        ReleaseCursorClip();
    SDL_DestroyWindow(record->window);
    *record = WindowRecord();
}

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
    SDL_Window* window = Detail::FindNativeWindow(handle);
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
}

bool ClipCursorToClient(WindowHandle handle)
{
    SDL_Window* window = Detail::FindNativeWindow(handle);
    if (!window)
        return false;
    if (s_clippedWindow != 0 && s_clippedWindow != handle)
        ReleaseCursorClip();
    SDL_Rect rect = {0, 0, 0, 0};
    SDL_GetWindowSize(window, &rect.w, &rect.h);
    if (SDL_SetWindowMouseRect(window, &rect) != 0)
        return false;
    s_clippedWindow = handle;
    return true;
}

void ReleaseCursorClip()
{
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

int32_t DefaultWindowProcedure(const WindowMessage& message)
{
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
    SDL_GLContext context = SDL_GL_CreateContext(record->window);
    if (!context)
    {
        NoteError("the GL context could not be created");
        return nullptr;
    }
    return context;
}

bool MakeGLContextCurrent(WindowHandle handle, GLContext context)
{
    SDL_Window* window = Detail::FindNativeWindow(handle);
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
    SDL_Window* window = Detail::FindNativeWindow(handle);
    if (window)
        SDL_GL_SwapWindow(window);
}

namespace Test
{
void SimulateNoDisplay(bool noDisplay)
{
    ShutdownVideo();
    if (noDisplay)
        SDL_setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}
} // namespace Test
} // namespace Platform
