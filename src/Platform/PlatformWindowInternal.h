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
// The desktop destroyed the window of that desktop id under the program (its destruction
// event, or a display error naming it).
void NoteNativeWindowLost(unsigned long nativeId);
// A window the desktop destroyed that has not been reported yet (then marked reported), or
// 0.
WindowHandle TakeLostWindow();
} // namespace Detail
} // namespace Platform
