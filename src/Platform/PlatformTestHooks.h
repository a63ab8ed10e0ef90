#pragma once
// Drives the platform from tests: each function queues one system event exactly as the
// desktop would deliver it, so the next PumpMessages translates it like real input.
// All return false when the event cannot be queued (no video system, unknown name).

#include "Platform/PlatformWindow.h"

namespace Platform
{
namespace Test
{
// keyName is the system's key name: "A", "1", "Escape", "Left Shift", "Right Ctrl",
// "Keypad Enter", "F5"...
bool PushKey(WindowHandle window, const char* keyName, bool down, bool repeat = false);
// Typed text, UTF-8.
bool PushText(WindowHandle window, const char* utf8);
bool PushMouseMotion(WindowHandle window, int32_t x, int32_t y);
// button: 1 left, 2 middle, 3 right.
bool PushMouseButton(WindowHandle window, int32_t button, bool down, int32_t x, int32_t y);
// Notches: y > 0 away from the user, x > 0 to the right.
bool PushMouseWheel(WindowHandle window, int32_t x, int32_t y);
bool PushResize(WindowHandle window, int32_t width, int32_t height);
bool PushWindowClose(WindowHandle window);
// The desktop minimised the window (or restored it). Without a window manager a real
// minimise changes nothing, so tests send the event.
bool PushWindowMinimized(WindowHandle window, bool minimized);
bool PushQuit();
// Hides or shows the window itself (the desktop reports it with its own events).
bool SetWindowShown(WindowHandle window, bool shown);
// Destroys the window from another connection to the display, as a desktop tool that
// kills windows does (no close request comes first). False without such a window.
bool DestroyFromDesktop(WindowHandle window);
// How many frames the window has shown.
uint32_t GetSwapCount(WindowHandle window);
// How many times PumpMessages has waited for an event because no open window was visible.
uint32_t GetEventWaitCount();
// GetDisplayModes reports these modes instead of the display's until called with null;
// the caller keeps the list alive until then.
void OverrideDisplayModes(const std::vector<DisplayModeInfo>* modes);
// Stops the video system and makes it unable to start again (no display) until called
// with false.
void SimulateNoDisplay(bool noDisplay);
} // namespace Test
} // namespace Platform
