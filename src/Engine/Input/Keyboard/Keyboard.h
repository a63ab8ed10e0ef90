#pragma once
// The keyboard as an input device: one state per key number (90), and the standard
// conditions input events are built from.

#include "Engine/Input/InputDevice.h"
#include "Engine/Input/Keyboard/Key.h"

class InputButtonCondition;

class Keyboard : public InputDevice
{
public:
    Keyboard() : InputDevice(Key_Count) {}

    void Update() override { StorePreviousValues(); }

    // Each returns a new condition (the caller holds its reference) or null; a key
    // outside 0..89 reports and gives null.
    InputButtonCondition* CreateKeyPressedCondition(int32_t key);  // went down this frame
    InputButtonCondition* CreateKeyReleasedCondition(int32_t key); // went up this frame
    InputButtonCondition* CreateKeyDownCondition(int32_t key);     // is held
};
