#include "Platform/PlatformWindowInternal.h"

#include "Core/WideFormat.h"
#include "Platform/PlatformTestHooks.h"

#include <cstdlib>
#include <string>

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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return false;
    // Without a display the system would fall back to a window nobody can see or close;
    // such a driver is used only when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!SDL_getenv("SDL_VIDEODRIVER") && driver &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0))
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    s_videoStarted = true;
    return true;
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
    if (!procedure || !InitVideo())
        return false;
    s_procedure = procedure;
    return true;
}

WindowHandle CreateNativeWindow(const wchar_t* title, int32_t width, int32_t height, bool fullScreen)
{
    if (!InitVideo() || width <= 0 || height <= 0)
        return 0;
    WindowRecord* record = FreeRecord();
    if (!record)
        return 0;

    std::string utf8Title = WideToUtf8(title ? title : L"");
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (!fullScreen)
        flags |= SDL_WINDOW_RESIZABLE;
    SetContextAttributes(8);
    SDL_Window* window =
        SDL_CreateWindow(utf8Title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, flags);
    if (!window)
    {
        // Some displays offer no visual with destination alpha.
        SetContextAttributes(0);
        window = SDL_CreateWindow(utf8Title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                  flags);
    }
    if (!window)
        return 0;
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
    SDL_Window* window = Detail::FindNativeWindow(handle);
    if (!window)
        return nullptr;
    return SDL_GL_CreateContext(window);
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
