#pragma once
// The mouse fed by the window: messages are queued as they arrive and applied in the
// once-per-frame update. A wheel state holds its value for the one frame in which a
// wheel message was applied.

#include "Core/STL/STLTypes.h"
#include "Engine/Input/Mouse/Mouse.h"

class WindowsMouse : public Mouse
{
public:
    struct MouseMessage
    {
        int32_t action;
        float value;
        float x;
        float y;
    };

    WindowsMouse() {}

    // x, y in [-1, 1]: -1 left / bottom edge, +1 right / top edge.
    void OnMouseMove(float x, float y);
    // action 1 to 3.
    void OnMouseButton(int32_t action, bool down);
    // action 4 or 5; value in notches.
    void OnMouseWheel(int32_t action, float value);

    void Update() override;

    const Vector<MouseMessage>& GetMouseMessages() const { return m_messages; }

private:
    Vector<MouseMessage> m_messages;
};
