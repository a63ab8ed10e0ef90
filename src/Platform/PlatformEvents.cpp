// The message pump: system events become window messages.

#include "Platform/PlatformKeys.h"
#include "Platform/PlatformTestHooks.h"
#include "Platform/PlatformWindowInternal.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <csignal>

namespace
{
using Platform::MessageType;
using Platform::WindowHandle;
using Platform::WindowMessage;

// One row of s_keys, tying an SDL key position to the virtual key and the code that go into a key
// message.
struct KeyEntry
{
    SDL_Scancode scancode;
    uint32_t virtualKey;
    uint32_t scanCode; // the key's code in the PC keyboard's scan-code set 1
    // Tells apart keys that share a scan code: 0x47 is Home with the flag and the keypad's 7
    // without it.
    bool extended;
};

// Physical keys by position. Letters are looked up separately so that they follow the
// keyboard layout.
const KeyEntry s_keys[] = {
    {SDL_SCANCODE_ESCAPE, VirtualKey::Escape, 0x01, false},
    {SDL_SCANCODE_1, '1', 0x02, false},
    {SDL_SCANCODE_2, '2', 0x03, false},
    {SDL_SCANCODE_3, '3', 0x04, false},
    {SDL_SCANCODE_4, '4', 0x05, false},
    {SDL_SCANCODE_5, '5', 0x06, false},
    {SDL_SCANCODE_6, '6', 0x07, false},
    {SDL_SCANCODE_7, '7', 0x08, false},
    {SDL_SCANCODE_8, '8', 0x09, false},
    {SDL_SCANCODE_9, '9', 0x0A, false},
    {SDL_SCANCODE_0, '0', 0x0B, false},
    {SDL_SCANCODE_MINUS, VirtualKey::OemMinus, 0x0C, false},
    {SDL_SCANCODE_EQUALS, VirtualKey::OemPlus, 0x0D, false},
    {SDL_SCANCODE_BACKSPACE, VirtualKey::Back, 0x0E, false},
    {SDL_SCANCODE_TAB, VirtualKey::Tab, 0x0F, false},
    {SDL_SCANCODE_LEFTBRACKET, VirtualKey::Oem4, 0x1A, false},
    {SDL_SCANCODE_RIGHTBRACKET, VirtualKey::Oem6, 0x1B, false},
    {SDL_SCANCODE_RETURN, VirtualKey::Return, 0x1C, false},
    {SDL_SCANCODE_LCTRL, VirtualKey::Control, 0x1D, false},
    {SDL_SCANCODE_SEMICOLON, VirtualKey::Oem1, 0x27, false},
    {SDL_SCANCODE_APOSTROPHE, VirtualKey::Oem7, 0x28, false},
    {SDL_SCANCODE_GRAVE, VirtualKey::Oem3, 0x29, false},
    {SDL_SCANCODE_LSHIFT, VirtualKey::Shift, 0x2A, false},
    {SDL_SCANCODE_BACKSLASH, VirtualKey::Oem5, 0x2B, false},
    {SDL_SCANCODE_COMMA, VirtualKey::OemComma, 0x33, false},
    {SDL_SCANCODE_PERIOD, VirtualKey::OemPeriod, 0x34, false},
    {SDL_SCANCODE_SLASH, VirtualKey::Oem2, 0x35, false},
    {SDL_SCANCODE_RSHIFT, VirtualKey::Shift, 0x36, false},
    {SDL_SCANCODE_KP_MULTIPLY, VirtualKey::Multiply, 0x37, false},
    {SDL_SCANCODE_LALT, VirtualKey::Menu, 0x38, false},
    {SDL_SCANCODE_SPACE, VirtualKey::Space, 0x39, false},
    {SDL_SCANCODE_CAPSLOCK, VirtualKey::Capital, 0x3A, false},
    {SDL_SCANCODE_F1, VirtualKey::F1 + 0, 0x3B, false},
    {SDL_SCANCODE_F2, VirtualKey::F1 + 1, 0x3C, false},
    {SDL_SCANCODE_F3, VirtualKey::F1 + 2, 0x3D, false},
    {SDL_SCANCODE_F4, VirtualKey::F1 + 3, 0x3E, false},
    {SDL_SCANCODE_F5, VirtualKey::F1 + 4, 0x3F, false},
    {SDL_SCANCODE_F6, VirtualKey::F1 + 5, 0x40, false},
    {SDL_SCANCODE_F7, VirtualKey::F1 + 6, 0x41, false},
    {SDL_SCANCODE_F8, VirtualKey::F1 + 7, 0x42, false},
    {SDL_SCANCODE_F9, VirtualKey::F1 + 8, 0x43, false},
    {SDL_SCANCODE_F10, VirtualKey::F1 + 9, 0x44, false},
    {SDL_SCANCODE_F11, VirtualKey::F1 + 10, 0x57, false},
    {SDL_SCANCODE_F12, VirtualKey::F1 + 11, 0x58, false},
    {SDL_SCANCODE_NUMLOCKCLEAR, VirtualKey::NumLock, 0x45, true},
    {SDL_SCANCODE_SCROLLLOCK, VirtualKey::ScrollLock, 0x46, false},
    {SDL_SCANCODE_KP_7, VirtualKey::Numpad0 + 7, 0x47, false},
    {SDL_SCANCODE_KP_8, VirtualKey::Numpad0 + 8, 0x48, false},
    {SDL_SCANCODE_KP_9, VirtualKey::Numpad0 + 9, 0x49, false},
    {SDL_SCANCODE_KP_MINUS, VirtualKey::Subtract, 0x4A, false},
    {SDL_SCANCODE_KP_4, VirtualKey::Numpad0 + 4, 0x4B, false},
    {SDL_SCANCODE_KP_5, VirtualKey::Numpad0 + 5, 0x4C, false},
    {SDL_SCANCODE_KP_6, VirtualKey::Numpad0 + 6, 0x4D, false},
    {SDL_SCANCODE_KP_PLUS, VirtualKey::Add, 0x4E, false},
    {SDL_SCANCODE_KP_1, VirtualKey::Numpad0 + 1, 0x4F, false},
    {SDL_SCANCODE_KP_2, VirtualKey::Numpad0 + 2, 0x50, false},
    {SDL_SCANCODE_KP_3, VirtualKey::Numpad0 + 3, 0x51, false},
    {SDL_SCANCODE_KP_0, VirtualKey::Numpad0 + 0, 0x52, false},
    {SDL_SCANCODE_KP_PERIOD, VirtualKey::Decimal, 0x53, false},
    {SDL_SCANCODE_NONUSBACKSLASH, VirtualKey::Oem102, 0x56, false},
    {SDL_SCANCODE_KP_ENTER, VirtualKey::Return, 0x1C, true},
    {SDL_SCANCODE_RCTRL, VirtualKey::Control, 0x1D, true},
    {SDL_SCANCODE_KP_DIVIDE, VirtualKey::Divide, 0x35, true},
    {SDL_SCANCODE_PRINTSCREEN, VirtualKey::PrintScreen, 0x37, true},
    {SDL_SCANCODE_RALT, VirtualKey::Menu, 0x38, true},
    {SDL_SCANCODE_PAUSE, VirtualKey::Pause, 0x45, false},
    {SDL_SCANCODE_HOME, VirtualKey::Home, 0x47, true},
    {SDL_SCANCODE_UP, VirtualKey::Up, 0x48, true},
    {SDL_SCANCODE_PAGEUP, VirtualKey::Prior, 0x49, true},
    {SDL_SCANCODE_LEFT, VirtualKey::Left, 0x4B, true},
    {SDL_SCANCODE_RIGHT, VirtualKey::Right, 0x4D, true},
    {SDL_SCANCODE_END, VirtualKey::End, 0x4F, true},
    {SDL_SCANCODE_DOWN, VirtualKey::Down, 0x50, true},
    {SDL_SCANCODE_PAGEDOWN, VirtualKey::Next, 0x51, true},
    {SDL_SCANCODE_INSERT, VirtualKey::Insert, 0x52, true},
    {SDL_SCANCODE_DELETE, VirtualKey::Delete, 0x53, true},
    {SDL_SCANCODE_LGUI, VirtualKey::LeftSystem, 0x5B, true},
    {SDL_SCANCODE_RGUI, VirtualKey::RightSystem, 0x5C, true},
    {SDL_SCANCODE_APPLICATION, VirtualKey::Applications, 0x5D, true},
};

// Scan codes of the letter keys A to Z, by physical position.
const uint8_t s_letterScanCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                       0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// The virtual key and the key-message lParam of a key event; false for keys without one.
bool TranslateKey(const SDL_Keysym& key, uint32_t& virtualKey, uint32_t& lParam)
{
    uint32_t scanCode = 0;
    bool extended = false;
    virtualKey = 0;
    if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
    {
        // The index relies on SDL numbering its letter positions from A to Z without a gap. The
        // scan code follows the position while the virtual key follows the layout: on a French
        // keyboard the key at the Q position gives scan code 0x10 but the virtual key of A. When
        // the layout gives no Latin letter there, as a Cyrillic one does, the position's own
        // letter is used below.
        scanCode = s_letterScanCodes[key.scancode - SDL_SCANCODE_A];
        // The layout decides which letter a key gives.
        if (key.sym >= SDLK_a && key.sym <= SDLK_z)
            virtualKey = VirtualKey::LetterA + static_cast<uint32_t>(key.sym - SDLK_a);
        else
            virtualKey = VirtualKey::LetterA + static_cast<uint32_t>(key.scancode - SDL_SCANCODE_A);
    }
    else
    {
        // A key that is not in the table leaves virtualKey at 0, which the code below takes as
        // "not found", so no row may use 0 as its virtual key.
        for (const KeyEntry& entry : s_keys)
        {
            if (entry.scancode == key.scancode)
            {
                virtualKey = entry.virtualKey;
                scanCode = entry.scanCode;
                extended = entry.extended;
                break;
            }
        }
        // A key without a position of its own (media keys and the like) but with a
        // letter of the layout.
        if (virtualKey == 0 && key.sym >= SDLK_a && key.sym <= SDLK_z)
            virtualKey = VirtualKey::LetterA + static_cast<uint32_t>(key.sym - SDLK_a);
    }
    // A key with a known position but no mapping still produces a message, with NoMapping and scan
    // code 0. Only a key that has neither a position nor a letter is dropped.
    if (virtualKey == 0)
    {
        if (key.scancode == SDL_SCANCODE_UNKNOWN)
            return false;
        virtualKey = VirtualKey::NoMapping;
    }
    // The low word holds a repeat count of 1 and the scan code starts at bit 16, so Escape gives
    // 0x00010001. Press and release get the same value; only the message type tells them apart.
    lParam = 1u | (scanCode << 16) | (extended ? VirtualKey::ExtendedKeyFlag : 0u);
    return true;
}

// Packs x into the low and y into the high 16 bits: (300, 200) becomes 0x00C8012C. Both are
// clamped to 0 to 65535, so a position left of or above the window reads as 0 and does not spill
// into the other half. Size messages use the same packing for width and height.
uint32_t PackPoint(int32_t x, int32_t y)
{
    uint32_t ux = static_cast<uint32_t>(std::min(std::max(x, 0), 0xFFFF));
    uint32_t uy = static_cast<uint32_t>(std::min(std::max(y, 0), 0xFFFF));
    return ux | (uy << 16);
}

// Puts the wheel's turn into the high word as a signed 16-bit number, 120 per notch: one notch
// down is -120 and becomes 0xFF880000. The clamp keeps a large turn from changing its sign in the
// cast: 273 notches give 32760 and still fit, 274 would not.
uint32_t PackWheel(int32_t notches)
{
    int32_t delta = std::min(std::max(notches * 120, -32768), 32767);
    return static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(delta))) << 16;
}

// Picks the window for keyboard, text and mouse input. An event that names no window, an unknown
// one or one already destroyed goes to the fallback window, so the input is not tied to a stale
// number.
WindowHandle InputWindow(Uint32 windowId)
{
    if (windowId != 0 && Platform::Detail::FindNativeWindow(windowId) && !Platform::IsNativeWindowDestroyed(windowId))
        return windowId;
    return Platform::Detail::FallbackInputWindow();
}

void Send(WindowHandle window, MessageType type, uint32_t wParam, uint32_t lParam)
{
    // Window 0 means there is no receiver. Checking it here lets the callers pass on the result of
    // InputWindow untested.
    if (window == 0)
        return;
    WindowMessage message = {window, type, wParam, lParam};
    Platform::Detail::SendWindowMessage(message);
}

// Typed text arrives as UTF-8; the window gets one Char message per UTF-16 unit.
void SendText(WindowHandle window, const char* text)
{
    // Read as unsigned bytes, since the lead-byte tests below compare values of 0x80 and above.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p)
    {
        uint32_t code = 0;
        // The number of continuation bytes that the lead byte announces.
        int extra = 0;
        if (*p < 0x80)
            code = *p;
        else if ((*p & 0xE0) == 0xC0)
            code = *p & 0x1F, extra = 1;
        else if ((*p & 0xF0) == 0xE0)
            code = *p & 0x0F, extra = 2;
        else if ((*p & 0xF8) == 0xF0)
            code = *p & 0x07, extra = 3;
        else
        {
            ++p; // a stray continuation byte
            continue;
        }
        ++p;
        bool valid = true;
        for (int i = 0; i < extra; ++i)
        {
            // A byte that does not continue the sequence is left unread and the outer loop starts
            // afresh with it. The terminating zero fails this test too, so a sequence cut short at
            // the end of the text cannot carry the pointer past it.
            if ((*p & 0xC0) != 0x80)
            {
                valid = false;
                break;
            }
            code = (code << 6) | (*p & 0x3F);
            ++p;
        }
        // Values beyond Unicode's range and lone surrogates are skipped; the text after them is
        // still delivered.
        if (!valid || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            continue;
        if (code >= 0x10000)
        {
            // Splits the code into a surrogate pair, high half first. U+1F600 leaves 0xF600, whose
            // upper bits 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
            code -= 0x10000;
            Send(window, MessageType::Char, 0xD800 + (code >> 10), 0);
            Send(window, MessageType::Char, 0xDC00 + (code & 0x3FF), 0);
        }
        else
            Send(window, MessageType::Char, code, 0);
    }
}

// Mouse events pushed by the test hooks carry this device number. Once a test has pushed
// input, the pointer of the display (shared by every test window under one virtual
// display, and moved by windows appearing under it) is ignored, so only the test drives
// the mouse.
const Uint32 PushedInputMouseId = 0x7E57u;
// Set by Push for every kind of event, key and window events included, and never cleared, so the
// real mouse stays ignored for the rest of the run. Real keyboard input is not filtered.
bool g_pushedInputOnly = false;

bool IsIgnoredMouseEvent(Uint32 which)
{
    return g_pushedInputOnly && which != PushedInputMouseId;
}

// Set from signal handlers; the pump takes it once a window is open to receive it.
volatile sig_atomic_t s_quitRequested = 0;
// Counts how often PumpMessages chose to wait for an event; GetEventWaitCount hands it to the
// tests.
uint32_t s_eventWaits = 0;

// Every open window is asked to close; false when none is open.
bool CloseOpenWindows()
{
    // The handles are collected before the first Close is sent, so a handler that changes the set
    // of open windows does not disturb the loop.
    WindowHandle windows[8];
    int count = Platform::Detail::ListOpenWindows(windows, 8);
    for (int i = 0; i < count; ++i)
        Send(windows[i], MessageType::Close, 0, 0);
    return count > 0;
}

// Open windows of which none can be seen: there is nothing to draw until an event comes.
bool OnlyInvisibleWindowsOpen()
{
    WindowHandle windows[8];
    int count = Platform::Detail::ListOpenWindows(windows, 8);
    for (int i = 0; i < count; ++i)
    {
        if (Platform::IsNativeWindowVisible(windows[i]))
            return false;
    }
    // With no window open the answer is false, so the pump does not wait while the program is
    // still starting up.
    return count > 0;
}

// Turns one SDL event into window messages, or into a note in the window records. Input events go
// through InputWindow and may reach the fallback window, while window events count only for the
// window they name. Event types without a case are dropped.
void Dispatch(const SDL_Event& event)
{
    switch (event.type)
    {
    // The result is not needed here: with no window open this request ends, whereas one made
    // through RequestQuit is kept until a window exists.
    case SDL_QUIT:
        // The desktop asks the program to end.
        CloseOpenWindows();
        break;
    case SDL_WINDOWEVENT:
    {
        WindowHandle window = event.window.windowID;
        // No fallback here: a size or close event must not reach a window it was not meant for.
        if (!Platform::Detail::FindNativeWindow(window))
            break;
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_MINIMIZED:
            Platform::Detail::NoteMinimized(window, true);
            break;
        // Any of these three ends the minimized state, so the mark is cleared whichever way the
        // window comes back.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            Platform::Detail::NoteMinimized(window, false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            // A window can still have a record after it was destroyed; it gets no further Close.
            if (!Platform::IsNativeWindowDestroyed(window))
                Send(window, MessageType::Close, 0, 0);
            break;
        // SDL reports this for changes made by the user and by the program alike. The separate
        // RESIZED event is left to the default case, so one change does not give two Size
        // messages.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Send(window, MessageType::Size, 0, PackPoint(event.window.data1, event.window.data2));
            break;
        // Lets the window choose its cursor as soon as the pointer comes in, before the first
        // movement.
        case SDL_WINDOWEVENT_ENTER:
            Send(window, MessageType::SetCursor, 0, 0);
            break;
        default:
            break;
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        // The event's repeat mark is not looked at, so a key held down arrives as a series of
        // equal KeyDown messages.
        uint32_t virtualKey = 0, lParam = 0;
        if (TranslateKey(event.key.keysym, virtualKey, lParam))
            Send(InputWindow(event.key.windowID), event.type == SDL_KEYDOWN ? MessageType::KeyDown : MessageType::KeyUp,
                 virtualKey, lParam);
        break;
    }
    case SDL_TEXTINPUT:
        SendText(InputWindow(event.text.windowID), event.text.text);
        break;
    // The subsystem is tested first because the x11 part of the message is valid only for X11. The
    // event names the window by its X11 number, not by SDL's, hence the separate lookup. The loss
    // is only noted here; PumpMessages sends the Close once the queue is empty.
    case SDL_SYSWMEVENT:
        // The desktop destroyed a window of ours (not a close request: the window is gone).
        if (event.syswm.msg && event.syswm.msg->subsystem == SDL_SYSWM_X11 &&
            event.syswm.msg->msg.x11.event.type == DestroyNotify)
            Platform::Detail::NoteNativeWindowLost(
                static_cast<unsigned long>(event.syswm.msg->msg.x11.event.xdestroywindow.window));
        break;
    case SDL_MOUSEMOTION:
    {
        if (IsIgnoredMouseEvent(event.motion.which))
            break;
        WindowHandle window = InputWindow(event.motion.windowID);
        // SetCursor goes ahead of every MouseMove, so the cursor is settled before the window
        // handles the new position.
        Send(window, MessageType::SetCursor, 0, 0);
        Send(window, MessageType::MouseMove, 0, PackPoint(event.motion.x, event.motion.y));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        if (IsIgnoredMouseEvent(event.button.which))
            break;
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // Gets its value in one of the three branches below. Any other button, such as a side
        // button, leaves the switch without a message.
        MessageType type;
        if (event.button.button == SDL_BUTTON_LEFT)
            type = down ? MessageType::LButtonDown : MessageType::LButtonUp;
        else if (event.button.button == SDL_BUTTON_MIDDLE)
            type = down ? MessageType::MButtonDown : MessageType::MButtonUp;
        else if (event.button.button == SDL_BUTTON_RIGHT)
            type = down ? MessageType::RButtonDown : MessageType::RButtonUp;
        else
            break;
        Send(InputWindow(event.button.windowID), type, 0, PackPoint(event.button.x, event.button.y));
        break;
    }
    case SDL_MOUSEWHEEL:
    {
        if (IsIgnoredMouseEvent(event.wheel.which))
            break;
        WindowHandle window = InputWindow(event.wheel.windowID);
        // With a flipped wheel SDL reports the opposite sign; the factor turns it back, so that
        // the messages mean the same under both settings.
        int32_t sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        // The two axes are separate messages, so a diagonal turn sends both. An axis whose
        // whole-notch count is 0 sends nothing.
        if (event.wheel.y != 0)
            Send(window, MessageType::MouseWheel, PackWheel(sign * event.wheel.y), 0);
        if (event.wheel.x != 0)
            Send(window, MessageType::MouseHWheel, PackWheel(sign * event.wheel.x), 0);
        break;
    }
    default:
        break;
    }
}

// Queues a test's event for the next PumpMessages; nothing reaches a window before that. SDL
// answers 1 only when the event was really queued, 0 when a filter dropped it and a negative
// number on an error, hence the exact comparison.
bool Push(SDL_Event& event)
{
    if (!Platform::InitVideo())
        return false;
    g_pushedInputOnly = true;
    return SDL_PushEvent(&event) == 1;
}
} // namespace

namespace Platform
{
// One round of the main loop's event work, in a fixed order: a bounded wait if nothing can be
// seen, then the queue, then the windows found lost while emptying it, and last a pending quit
// request. Without a video system it does nothing, and a quit request stays pending.
void PumpMessages()
{
    if (!InitVideo())
        return;
    SDL_Event event;
    if (OnlyInvisibleWindowsOpen())
    {
        // Waiting here keeps a program with only hidden windows from spinning. The wait takes the
        // event out of the queue, so it has to be dispatched at once; after a timeout there is
        // none to dispatch.
        ++s_eventWaits;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(HiddenWaitMilliseconds)))
            Dispatch(event);
    }
    // Runs until the queue is empty, so events that a handler adds on the way are handled in the
    // same round.
    while (SDL_PollEvent(&event))
        Dispatch(event);
    // A window the desktop destroyed ends as a closed one does: the program shuts down in
    // order (its later requests naming the window are expected to fail at the display).
    while (WindowHandle lost = Platform::Detail::TakeLostWindow())
        Send(lost, MessageType::Close, 0, 0);
    // A request that comes before the first window waits for it.
    if (s_quitRequested && CloseOpenWindows())
        s_quitRequested = 0;
}

// Only stores a flag, which a signal handler is allowed to do; the Close messages are sent later
// by PumpMessages in normal program flow. Several requests before the next pump count as one. If
// the pump is waiting with hidden windows, the request is seen at the latest when that wait runs
// out.
void RequestQuit()
{
    s_quitRequested = 1;
}

namespace Test
{
bool PushKey(WindowHandle window, const char* keyName, bool down, bool repeat)
{
    if (!keyName || !InitVideo())
        return false;
    SDL_Scancode scancode = SDL_GetScancodeFromName(keyName);
    SDL_Keycode keycode = SDL_GetKeyFromName(keyName);
    // One of the two lookups is enough, since TranslateKey can work from the position or from the
    // layout's letter. The name "A" finds both and arrives as LetterA with lParam 0x001E0001.
    if (scancode == SDL_SCANCODE_UNKNOWN && keycode == SDLK_UNKNOWN)
        return false;
    SDL_Event event;
    SDL_zero(event);
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = window;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Filled in as SDL would do it, but Dispatch ignores it: the window sees one more KeyDown.
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = keycode;
    return Push(event);
}

bool PushText(WindowHandle window, const char* utf8)
{
    // SDL's event holds the text in a fixed array. Text that does not fit together with its
    // terminating zero is refused as a whole, not cut, which could split a character. The limit
    // counts bytes, so an accented letter takes two or more.
    if (!utf8 || SDL_strlen(utf8) >= sizeof(SDL_TextInputEvent::text))
        return false;
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_TEXTINPUT;
    event.text.windowID = window;
    SDL_strlcpy(event.text.text, utf8, sizeof(event.text.text));
    return Push(event);
}

bool PushMouseMotion(WindowHandle window, int32_t x, int32_t y)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window;
    // Without this device number IsIgnoredMouseEvent would drop the event, as Push has just turned
    // foreign mouse input off.
    event.motion.which = PushedInputMouseId;
    event.motion.x = x;
    event.motion.y = y;
    return Push(event);
}

// button uses SDL's numbers: 1 left, 2 middle, 3 right. Another number is queued and reported as
// pushed, but Dispatch makes no message of it.
bool PushMouseButton(WindowHandle window, int32_t button, bool down, int32_t x, int32_t y)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = window;
    event.button.which = PushedInputMouseId;
    event.button.button = static_cast<Uint8>(button);
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return Push(event);
}

// x and y count notches: y = 2 reaches the window as a MouseWheel of 240, and x arrives as a
// MouseHWheel.
bool PushMouseWheel(WindowHandle window, int32_t x, int32_t y)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = window;
    event.wheel.which = PushedInputMouseId;
    event.wheel.x = x;
    event.wheel.y = y;
    // Kept equal to the whole notches so that the event is consistent; Dispatch reads only the
    // integers.
    event.wheel.preciseX = static_cast<float>(x);
    event.wheel.preciseY = static_cast<float>(y);
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return Push(event);
}

// Only the event is made; the native window keeps its real size. The window gets a Size message
// with the width in the low word and the height in the high one.
bool PushResize(WindowHandle window, int32_t width, int32_t height)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = width;
    event.window.data2 = height;
    return Push(event);
}

// Takes the same way as a click on the window's close button. True means only that the event was
// queued: for an unknown or destroyed window Dispatch sends no Close.
bool PushWindowClose(WindowHandle window)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    return Push(event);
}

// The count only grows, so a test compares the values before and after a PumpMessages call to
// learn whether it waited.
uint32_t GetEventWaitCount()
{
    return s_eventWaits;
}

// Changes only the record kept through NoteMinimized, not the native window itself. False sends
// the restored event, which clears the mark again.
bool PushWindowMinimized(WindowHandle window, bool minimized)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window;
    event.window.event = minimized ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
    return Push(event);
}

// Names no window: Dispatch answers it by sending Close to the open windows, as when the desktop
// ends the session.
bool PushQuit()
{
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_QUIT;
    return Push(event);
}
} // namespace Test
} // namespace Platform
