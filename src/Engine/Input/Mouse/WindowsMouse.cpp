#include "Engine/Input/Mouse/WindowsMouse.h"

#include "Core/Assert.h"
#include "Engine/Input/InputButtonState.h"

void WindowsMouse::OnMouseMove(float x, float y)
{
    m_messages.push_back(MouseMessage{MouseAction_Position, 0.0f, x, y});
}

void WindowsMouse::OnMouseButton(int32_t action, bool down)
{
    ASSERT(action >= MouseAction_LeftButton && action <= MouseAction_RightButton, L"MouseAction %d is not a button",
           action);
    m_messages.push_back(MouseMessage{action, down ? 1.0f : 0.0f, 0.0f, 0.0f});
}

void WindowsMouse::OnMouseWheel(int32_t action, float value)
{
    m_messages.push_back(MouseMessage{action, value, 0.0f, 0.0f});
}

void WindowsMouse::Update()
{
    StorePreviousValues();
    if (InputButtonState* wheel = GetState(MouseAction_Wheel))
        wheel->SetMagnitude(0.0f);
    if (InputButtonState* wheel = GetState(MouseAction_HorizontalWheel))
        wheel->SetMagnitude(0.0f);
    // A button changes at most once a frame: one that goes down and up again between two
    // frames (a touchpad tap is that quick) would otherwise show neither a press nor a
    // release. Its next change, and whatever of that button follows, waits for the next
    // frame.
    uint32_t changed = 0;
    uint32_t waiting = 0;
    size_t kept = 0;
    for (size_t index = 0; index < m_messages.size(); ++index)
    {
        const MouseMessage message = m_messages[index];
        InputButtonState* state = GetState(message.action);
        if (message.action >= MouseAction_LeftButton && message.action <= MouseAction_RightButton && state)
        {
            const uint32_t bit = 1u << message.action;
            const bool changes = message.value != state->GetMagnitude();
            if ((waiting & bit) || ((changed & bit) && changes))
            {
                waiting |= bit;
                m_messages[kept++] = message;
                continue;
            }
            if (changes)
                changed |= bit;
        }
        if (!state)
            continue;
        if (message.x * message.x + message.y * message.y <= 1e-12f)
            state->SetMagnitude(message.value);
        else
            state->SetValue(message.x, message.y);
    }
    m_messages.resize(kept);
}
