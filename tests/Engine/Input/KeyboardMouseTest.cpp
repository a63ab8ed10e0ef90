// Key numbers, the keyboard's and the mouse's per-frame updates and their conditions.

#include "TestSupport.h"

#include "Core/Memory/MemoryManager.h"
#include "Engine/Input/InputButtonCondition.h"
#include "Engine/Input/InputButtonState.h"
#include "Engine/Input/Keyboard/WindowsKeyboard.h"
#include "Engine/Input/Mouse/WindowsMouse.h"
#include "Platform/PlatformKeys.h"

#include <cstring>
#include <utility>

namespace
{
uint32_t KeyParam(uint32_t scanCode, bool extended)
{
    return 1u | (scanCode << 16) | (extended ? VirtualKey::ExtendedKeyFlag : 0u);
}

// Releases a condition made by a factory when the test ends.
struct Held
{
    explicit Held(InputButtonCondition* c) : condition(c) {}
    ~Held()
    {
        if (condition)
            condition->RemoveReference();
    }
    InputButtonCondition* operator->() const { return condition; }
    InputButtonCondition* condition;
};
} // namespace

TEST(KeyTest, VirtualKeysTranslateToKeyNumbers)
{
    struct Case
    {
        uint32_t virtualKey, lParam;
        Key expected;
    };
    const Case cases[] = {
        {VirtualKey::Shift, KeyParam(0x36, false), Key_RightShift},
        {VirtualKey::Shift, KeyParam(0x2A, false), Key_LeftShift},
        {VirtualKey::Control, KeyParam(0x1D, false), Key_LeftControl},
        {VirtualKey::Control, KeyParam(0x1D, true), Key_RightControl},
        {VirtualKey::Menu, KeyParam(0x38, false), Key_LeftAlt},
        {VirtualKey::Menu, KeyParam(0x38, true), Key_RightAlt},
        {VirtualKey::Up, 0, Key_Up},
        {VirtualKey::Next, 0, Key_PageDown},
        {VirtualKey::OemPlus, 0, Key_Plus},
        {VirtualKey::OemMinus, 0, Key_Minus},
        {VirtualKey::Oem3, 0, Key_Tilde},
        {'1', 0, Key_1},
        {'9', 0, Key_9},
        {'0', 0, Key_0},
        {'A', 0, Key_A},
        {'Z', 0, Key_Z},
        {VirtualKey::F1, 0, Key_F1},
        {VirtualKey::F1 + 11, 0, Key_F12},
        {VirtualKey::Numpad0, 0, Key_NumPad0},
        {VirtualKey::Numpad0 + 9, 0, Key_NumPad9},
        {VirtualKey::Add, 0, Key_NumPadPlus},
        {VirtualKey::Divide, 0, Key_NumPadSlash},
        {VirtualKey::Decimal, 0, Key_NumPadDot},
        {VirtualKey::Pause, 0, Key_Pause},
        {VirtualKey::Return, KeyParam(0x1C, true), Key_Enter},
        {VirtualKey::Capital, 0, Key_Unknown},
        {VirtualKey::Oem1, 0, Key_Unknown},
        {VirtualKey::NoMapping, 0, Key_Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, TranslateVirtualKey(c.virtualKey, c.lParam)) << std::hex << c.virtualKey;
}

TEST_F(AppDataTest, KeyNamesAndInvalidNumbers)
{
    EXPECT_STREQ("Key_Up", GetKeyName(Key_Up));
    EXPECT_STREQ("Key_0", GetKeyName(Key_0));
    EXPECT_STREQ("Key_Tilde", GetKeyName(34));
    EXPECT_STREQ("Key_Z", GetKeyName(72));
    EXPECT_STREQ("Key_Unknown", GetKeyName(89));
    EXPECT_TRUE(ErrorLogMessages().empty());
    EXPECT_STREQ("", GetKeyName(0));
    EXPECT_STREQ("", GetKeyName(90));
    EXPECT_TRUE(ErrorLogHas("Invalid mode: 0"));
    EXPECT_TRUE(ErrorLogHas("Invalid mode: 90"));
}

TEST_F(AppDataTest, KeyConditionsSeeOneEdgePerPress)
{
    WindowsKeyboard* keyboard = ENGINE_NEW WindowsKeyboard();
    ASSERT_EQ(90u, keyboard->GetStateCount());
    Held pressed(keyboard->CreateKeyPressedCondition(Key_SpaceBar));
    Held released(keyboard->CreateKeyReleasedCondition(Key_SpaceBar));
    Held down(keyboard->CreateKeyDownCondition(Key_SpaceBar));

    // frame: pressed, held, released
    struct Frame
    {
        int messages; // 0 none, 1 down, 2 up, 3 down then up, 4 auto-repeat down, 5 two taps
        bool pressed, held, released;
    };
    const Frame frames[] = {
        {1, true, true, false},
        {4, false, true, false}, // auto-repeat: no second edge
        {0, false, true, false},
        {2, false, false, true},
        {0, false, false, false},
        {3, true, true, false},   // down and up within one frame, key up before: a press
        {0, false, false, true},  // ... released in the next frame
        {1, true, true, false},
        {3, false, false, true},  // ... and with the key down before: only the release
        {5, true, true, false},   // two taps within one frame: the first press ...
        {0, false, false, true},  // ... its release,
        {0, true, true, false},   // the second press
        {0, false, false, true},  // and its release, one change a frame
        {0, false, false, false},
    };
    int index = 0;
    for (const Frame& frame : frames)
    {
        for (int tap = 0; tap < (frame.messages == 5 ? 2 : 1); ++tap)
        {
            if (frame.messages == 1 || frame.messages == 3 || frame.messages == 4 || frame.messages == 5)
                keyboard->OnKeyMessage(KeyParam(0x39, false), VirtualKey::Space, true);
            if (frame.messages == 2 || frame.messages == 3 || frame.messages == 5)
                keyboard->OnKeyMessage(KeyParam(0x39, false), VirtualKey::Space, false);
        }
        keyboard->Update();
        EXPECT_EQ(frame.pressed, pressed->IsSatisfied()) << "frame " << index;
        EXPECT_EQ(frame.held, down->IsSatisfied()) << "frame " << index;
        EXPECT_EQ(frame.released, released->IsSatisfied()) << "frame " << index;
        ++index;
    }
    EXPECT_EQ(VirtualKey::Space, keyboard->GetState(Key_SpaceBar)->GetLastCharacter());
    EXPECT_TRUE(keyboard->GetKeyMessages().empty());

    // Typed characters stay until the user interface takes them.
    keyboard->OnCharacter(L'x');
    keyboard->Update();
    ASSERT_EQ(1u, keyboard->GetTypedCharacters().size());
    keyboard->ClearTypedCharacters();
    EXPECT_TRUE(keyboard->GetTypedCharacters().empty());

    EXPECT_EQ(nullptr, keyboard->CreateKeyDownCondition(90));
    EXPECT_EQ(nullptr, keyboard->CreateKeyPressedCondition(-1));
    EXPECT_TRUE(ErrorLogHas("Invalid key 90 received in GetKeyState"));
    EXPECT_TRUE(ErrorLogHas("Invalid key -1 received in GetKeyState"));
    keyboard->RemoveReference();
}

// A press and release within one frame are a press, then a release in the next frame; the
// release is counted, and a typed character names the key whose press brought it.
TEST_F(AppDataTest, ReleasesAreCountedAndCharactersNameTheirKey)
{
    WindowsKeyboard* keyboard = ENGINE_NEW WindowsKeyboard();
    EXPECT_EQ(Key_None, keyboard->GetLastCharacterKey());
    // A tap inside one frame.
    keyboard->OnKeyMessage(KeyParam(0x1E, false), 'A', true);
    keyboard->OnCharacter(L'a');
    keyboard->OnKeyMessage(KeyParam(0x1E, false), 'A', false);
    keyboard->Update();
    EXPECT_TRUE(keyboard->IsKeyDown(Key_A));
    EXPECT_EQ(0u, keyboard->GetReleaseCount(Key_A));
    keyboard->Update();
    EXPECT_FALSE(keyboard->IsKeyDown(Key_A));
    EXPECT_EQ(1u, keyboard->GetReleaseCount(Key_A));
    EXPECT_EQ(Key_A, keyboard->GetLastCharacterKey());
    // Held: down, and a release and new press within one frame: the release counts in
    // that frame, the new press comes in the next.
    keyboard->OnKeyMessage(KeyParam(0x30, false), 'B', true);
    keyboard->OnCharacter(L'b');
    keyboard->Update();
    EXPECT_TRUE(keyboard->IsKeyDown(Key_B));
    EXPECT_EQ(0u, keyboard->GetReleaseCount(Key_B));
    EXPECT_EQ(Key_B, keyboard->GetLastCharacterKey());
    // The system's auto-repeat of the held key (a press with no release between) types
    // nothing: text fields repeat held keys themselves.
    keyboard->OnKeyMessage(KeyParam(0x30, false), 'B', true);
    keyboard->OnCharacter(L'b');
    EXPECT_EQ(2u, keyboard->GetTypedCharacters().size());
    keyboard->OnKeyMessage(KeyParam(0x30, false), 'B', false);
    keyboard->OnKeyMessage(KeyParam(0x30, false), 'B', true);
    keyboard->Update();
    EXPECT_FALSE(keyboard->IsKeyDown(Key_B));
    EXPECT_EQ(1u, keyboard->GetReleaseCount(Key_B));
    keyboard->Update();
    EXPECT_TRUE(keyboard->IsKeyDown(Key_B));
    EXPECT_EQ(1u, keyboard->GetReleaseCount(Key_B));
    // Text that came without a key press names no key.
    keyboard->OnKeyMessage(KeyParam(0x30, false), 'B', false);
    keyboard->OnCharacter(L'c');
    keyboard->Update();
    EXPECT_EQ(Key_None, keyboard->GetLastCharacterKey());
    EXPECT_EQ(0u, keyboard->GetReleaseCount(-1));
    EXPECT_EQ(0u, keyboard->GetReleaseCount(Key_Count));
    EXPECT_FALSE(keyboard->IsKeyDown(Key_Count));
    keyboard->RemoveReference();
}

TEST_F(AppDataTest, MouseButtonsWheelAndPosition)
{
    WindowsMouse* mouse = ENGINE_NEW WindowsMouse();
    ASSERT_EQ(6u, mouse->GetStateCount());
    Held leftPressed(mouse->CreateButtonPressedCondition(MouseAction_LeftButton));
    Held leftDown(mouse->CreateButtonDownCondition());
    Held rightReleased(mouse->CreateButtonReleasedCondition(MouseAction_RightButton));
    Held rightUp(mouse->CreateButtonUpCondition(MouseAction_RightButton));
    Held wheelUp(mouse->CreateWheelUpCondition());
    Held wheelDown(mouse->CreateWheelDownCondition());
    Held position(mouse->CreatePositionCondition());
    EXPECT_EQ(nullptr, mouse->CreateButtonPressedCondition(6));

    EXPECT_TRUE(position->IsSatisfied());
    EXPECT_TRUE(rightUp->IsSatisfied());

    mouse->OnMouseButton(MouseAction_LeftButton, true);
    mouse->OnMouseButton(MouseAction_RightButton, true);
    mouse->OnMouseWheel(MouseAction_Wheel, 1.0f);
    mouse->OnMouseWheel(MouseAction_Wheel, 1.0f);
    mouse->Update();
    EXPECT_TRUE(leftPressed->IsSatisfied());
    EXPECT_TRUE(leftDown->IsSatisfied());
    EXPECT_FALSE(rightUp->IsSatisfied());
    EXPECT_EQ(1.0f, mouse->GetState(MouseAction_Wheel)->GetMagnitude()); // the last notch wins, no sum
    EXPECT_TRUE(wheelUp->IsSatisfied());
    EXPECT_FALSE(wheelDown->IsSatisfied());

    mouse->OnMouseButton(MouseAction_RightButton, false);
    mouse->Update();
    EXPECT_FALSE(leftPressed->IsSatisfied());
    EXPECT_TRUE(leftDown->IsSatisfied());
    EXPECT_TRUE(rightReleased->IsSatisfied());
    EXPECT_EQ(0.0f, mouse->GetState(MouseAction_Wheel)->GetMagnitude()); // one frame only
    EXPECT_FALSE(wheelUp->IsSatisfied());

    mouse->OnMouseWheel(MouseAction_Wheel, -2.0f);
    mouse->OnMouseWheel(MouseAction_HorizontalWheel, 1.0f);
    mouse->Update();
    EXPECT_TRUE(wheelDown->IsSatisfied());
    EXPECT_EQ(1.0f, mouse->GetState(MouseAction_HorizontalWheel)->GetMagnitude());

    // Position: a 2D value; the exact centre gives (0, 0) and keeps the direction.
    Vector2 value;
    mouse->OnMouseMove(0.6f, 0.8f);
    mouse->Update();
    mouse->GetState(MouseAction_Position)->GetValue(value);
    EXPECT_FLOAT_EQ(0.6f, value.x);
    EXPECT_FLOAT_EQ(0.8f, value.y);
    EXPECT_FLOAT_EQ(1.0f, mouse->GetState(MouseAction_Position)->GetMagnitude());
    mouse->OnMouseMove(0.0f, 0.0f);
    mouse->Update();
    mouse->GetState(MouseAction_Position)->GetValue(value);
    EXPECT_EQ(0.0f, value.x);
    EXPECT_EQ(0.0f, value.y);
    EXPECT_FLOAT_EQ(0.6f, mouse->GetState(MouseAction_Position)->GetDirection().x);
    EXPECT_TRUE(ErrorLogMessages().empty());

    // A click quicker than a frame is still a press, then a release in the next frame; a
    // second quick click of the same button follows in the frames after that.
    mouse->OnMouseButton(MouseAction_RightButton, false);
    mouse->Update();
    Held rightPressed(mouse->CreateButtonPressedCondition(MouseAction_RightButton));
    const std::pair<bool, bool> quickClicks[] = {{true, false}, {false, true}, {true, false}, {false, true}, {false, false}};
    mouse->OnMouseButton(MouseAction_RightButton, true);
    mouse->OnMouseButton(MouseAction_RightButton, false);
    mouse->OnMouseButton(MouseAction_RightButton, true);
    mouse->OnMouseButton(MouseAction_RightButton, false);
    for (size_t frame = 0; frame < sizeof(quickClicks) / sizeof(quickClicks[0]); ++frame)
    {
        mouse->Update();
        EXPECT_EQ(quickClicks[frame].first, rightPressed->IsSatisfied()) << "frame " << frame;
        EXPECT_EQ(quickClicks[frame].second, rightReleased->IsSatisfied()) << "frame " << frame;
    }
    EXPECT_TRUE(mouse->GetMouseMessages().empty());

    // A button message for a non-button reports and is still queued.
    mouse->OnMouseButton(MouseAction_Wheel, true);
    EXPECT_TRUE(ErrorLogHas("MouseAction 4 is not a button"));
    EXPECT_EQ(1u, mouse->GetMouseMessages().size());
    mouse->Update();
    mouse->RemoveReference();
}
