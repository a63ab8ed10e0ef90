#pragma once
// One queued UI event of a frame: its code and a 16-bit value (the virtual-key code for
// key events, the typed UTF-16 unit for characters, 0 otherwise).

#include <cstdint>

enum UIEventCode : int32_t
{
    UIEvent_MouseDown = 1000,        // left button held
    UIEvent_CursorPosition = 1001,
    UIEvent_MouseUp = 1002,          // left button not held
    UIEvent_MouseReleased = 1003,    // left button went up this frame
    UIEvent_MousePressed = 1004,     // left button went down this frame
    UIEvent_RightMouseReleased = 1005,
    UIEvent_DragBegin = 1006,
    UIEvent_DragMove = 1007,
    UIEvent_Drop = 1008,
    UIEvent_KeyPressed = 1009,
    UIEvent_KeyReleased = 1010,
    UIEvent_WheelUp = 1011,
    UIEvent_WheelDown = 1012,
    UIEvent_Character = 1013,
};

class UIEvent
{
public:
    UIEvent() {}
    UIEvent(int32_t code, uint16_t value) : m_code(code), m_value(value) {}
    virtual ~UIEvent() {}

    int32_t GetCode() const { return m_code; }
    uint16_t GetValue() const { return m_value; }

private:
    int32_t m_code = 0;
    uint16_t m_value = 0;
};
