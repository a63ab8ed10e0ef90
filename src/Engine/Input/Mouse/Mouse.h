#pragma once
// The mouse as an input device: the cursor position, three buttons and two wheels, and
// the standard conditions input events are built from.

#include "Engine/Input/InputDevice.h"

class InputButtonCondition;

enum MouseAction : int32_t
{
    MouseAction_Position = 0,        // 2D value: x, y in [-1, 1], +1 right / top
    MouseAction_LeftButton = 1,
    MouseAction_MiddleButton = 2,
    MouseAction_RightButton = 3,
    MouseAction_Wheel = 4,           // notches this frame, positive away from the user
    MouseAction_HorizontalWheel = 5,
    MouseAction_Count = 6,
};

class Mouse : public InputDevice
{
public:
    Mouse() : InputDevice(MouseAction_Count) {}

    void Update() override { StorePreviousValues(); }

    // Each returns a new condition (the caller holds its reference) or null when the
    // mouse has no such state.
    InputButtonCondition* CreatePositionCondition();                     // always holds
    InputButtonCondition* CreateButtonPressedCondition(int32_t action);  // went down this frame
    InputButtonCondition* CreateButtonReleasedCondition(int32_t action); // went up this frame
    InputButtonCondition* CreateButtonDownCondition();                   // left button held
    InputButtonCondition* CreateButtonUpCondition(int32_t action);       // not held
    InputButtonCondition* CreateWheelUpCondition();
    InputButtonCondition* CreateWheelDownCondition();
};
