/*
 * Maps Windows key messages to the engine's own Key values, and Key values to their names.
 * Translation first handles the runs of consecutive codes by arithmetic, then the single keys by a
 * switch that also tells left modifiers from right ones. Both parts depend on the order of the Key
 * enum.
 */
#include "Engine/Input/Keyboard/Key.h"

#include "Core/Assert.h"
#include "Platform/PlatformKeys.h"

namespace
{
// Indexed by Key value, so entries must stay in the enum's order. A surplus string would not
// compile, but a missing one would leave a null pointer at the end.
const char* const s_keyNames[Key_Count] = {
    "",
    "Key_Up",
    "Key_Down",
    "Key_Left",
    "Key_Right",
    "Key_LeftControl",
    "Key_RightControl",
    "Key_LeftShift",
    "Key_RightShift",
    "Key_LeftAlt",
    "Key_RightAlt",
    "Key_SpaceBar",
    "Key_Tab",
    "Key_Enter",
    "Key_Backspace",
    "Key_Escape",
    "Key_Plus",
    "Key_Minus",
    "Key_Insert",
    "Key_Delete",
    "Key_Home",
    "Key_End",
    "Key_PageUp",
    "Key_PageDown",
    "Key_1",
    "Key_2",
    "Key_3",
    "Key_4",
    "Key_5",
    "Key_6",
    "Key_7",
    "Key_8",
    "Key_9",
    "Key_0",
    "Key_Tilde",
    "Key_F1",
    "Key_F2",
    "Key_F3",
    "Key_F4",
    "Key_F5",
    "Key_F6",
    "Key_F7",
    "Key_F8",
    "Key_F9",
    "Key_F10",
    "Key_F11",
    "Key_F12",
    "Key_A",
    "Key_B",
    "Key_C",
    "Key_D",
    "Key_E",
    "Key_F",
    "Key_G",
    "Key_H",
    "Key_I",
    "Key_J",
    "Key_K",
    "Key_L",
    "Key_M",
    "Key_N",
    "Key_O",
    "Key_P",
    "Key_Q",
    "Key_R",
    "Key_S",
    "Key_T",
    "Key_U",
    "Key_V",
    "Key_W",
    "Key_X",
    "Key_Y",
    "Key_Z",
    "Key_NumPad0",
    "Key_NumPad1",
    "Key_NumPad2",
    "Key_NumPad3",
    "Key_NumPad4",
    "Key_NumPad5",
    "Key_NumPad6",
    "Key_NumPad7",
    "Key_NumPad8",
    "Key_NumPad9",
    "Key_NumPadPlus",
    "Key_NumPadMinus",
    "Key_NumPadStar",
    "Key_NumPadSlash",
    "Key_NumPadDot",
    "Key_Pause",
    "Key_Unknown",
};
} // namespace

const char* GetKeyName(int32_t key)
{
    // The empty first entry lies below Key_Up and is rejected too. Invalid values give an empty
    // string, never null.
    if (key < Key_Up || key >= Key_Count)
    {
        LogError(L"Invalid mode: %d", key);
        return "";
    }
    return s_keyNames[key];
}

// Expects a virtual key code and the lParam of the same key message, not a typed character:
// lowercase 'a' has the same code as numpad 1.
Key TranslateVirtualKey(uint32_t virtualKey, uint32_t lParam)
{
    const bool extended = (lParam & VirtualKey::ExtendedKeyFlag) != 0;
    // Bits 16 to 23 hold the scan code: 0x002A0001 gives 0x2A.
    const uint32_t scanCode = (lParam >> 16) & 0xFF;

    // Digits and capital letters have their ASCII codes as virtual keys. '3' is offset 2 from '1'
    // and so gives Key_3; this needs Key_1 to Key_9 to be consecutive.
    if (virtualKey >= '1' && virtualKey <= '9')
        return static_cast<Key>(Key_1 + static_cast<int32_t>(virtualKey - '1'));
    // Handled apart because Key_0 follows Key_9 instead of preceding Key_1.
    if (virtualKey == '0')
        return Key_0;
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return static_cast<Key>(Key_A + static_cast<int32_t>(virtualKey - 'A'));
    // The upper bound is exclusive: F5 is offset 4, F12 is offset 11, and F13 falls through to
    // Key_Unknown.
    if (virtualKey >= VirtualKey::F1 && virtualKey < VirtualKey::F1 + 12)
        return static_cast<Key>(Key_F1 + static_cast<int32_t>(virtualKey - VirtualKey::F1));
    // These codes arrive only with Num Lock on; otherwise Windows sends navigation codes, and
    // numpad 7 comes out as Key_Home.
    if (virtualKey >= VirtualKey::Numpad0 && virtualKey < VirtualKey::Numpad0 + 10)
        return static_cast<Key>(Key_NumPad0 + static_cast<int32_t>(virtualKey - VirtualKey::Numpad0));

    switch (virtualKey)
    {
    case VirtualKey::Up:
        return Key_Up;
    case VirtualKey::Down:
        return Key_Down;
    case VirtualKey::Left:
        return Key_Left;
    case VirtualKey::Right:
        return Key_Right;
    case VirtualKey::Control:
        // Windows sends one code for both Control keys and marks the right one as extended; Alt
        // (Menu) works the same way.
        return extended ? Key_RightControl : Key_LeftControl;
    case VirtualKey::Shift:
        // The right Shift is not marked as extended, so only the scan code tells the two apart.
        return scanCode == VirtualKey::RightShiftScanCode ? Key_RightShift : Key_LeftShift;
    case VirtualKey::Menu:
        return extended ? Key_RightAlt : Key_LeftAlt;
    case VirtualKey::Space:
        return Key_SpaceBar;
    case VirtualKey::Tab:
        return Key_Tab;
    case VirtualKey::Return:
        // The extended flag is not looked at here, so the numpad's Enter gives Key_Enter as well.
        return Key_Enter;
    case VirtualKey::Back:
        return Key_Backspace;
    case VirtualKey::Escape:
        return Key_Escape;
    case VirtualKey::OemPlus:
        return Key_Plus;
    case VirtualKey::OemMinus:
        return Key_Minus;
    case VirtualKey::Insert:
        return Key_Insert;
    case VirtualKey::Delete:
        return Key_Delete;
    case VirtualKey::Home:
        return Key_Home;
    case VirtualKey::End:
        return Key_End;
    case VirtualKey::Prior:
        return Key_PageUp;
    case VirtualKey::Next:
        return Key_PageDown;
    case VirtualKey::Oem3:
        return Key_Tilde;
    case VirtualKey::Add:
        return Key_NumPadPlus;
    case VirtualKey::Subtract:
        return Key_NumPadMinus;
    case VirtualKey::Multiply:
        return Key_NumPadStar;
    case VirtualKey::Divide:
        return Key_NumPadSlash;
    case VirtualKey::Decimal:
        return Key_NumPadDot;
    case VirtualKey::Pause:
        return Key_Pause;
    default:
        // Key_Unknown has an entry in the name table, so GetKeyName accepts it.
        return Key_Unknown;
    }
}
