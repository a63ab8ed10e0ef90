#pragma once
// Shared between the platform's window and event files; nothing outside src/Platform/
// includes this header.

#include "Platform/PlatformWindow.h"

#include <SDL.h>

namespace Platform
{
namespace Detail
{
// The native window of a live handle, or null.
SDL_Window* FindNativeWindow(WindowHandle window);
// A live, not destroyed window to receive input that names no window of ours.
WindowHandle FallbackInputWindow();
// Every live, not destroyed window, for the quit request.
int ListOpenWindows(WindowHandle* out, int capacity);
// Records a minimise or restore the window's events report.
void NoteMinimized(WindowHandle window, bool minimized);
WindowProcedure GetWindowProcedure();
// Sends a message to the window procedure, or to the default procedure when there is none.
int32_t SendWindowMessage(const WindowMessage& message);
} // namespace Detail
} // namespace Platform
