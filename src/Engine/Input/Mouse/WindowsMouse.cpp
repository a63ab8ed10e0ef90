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
    for (const MouseMessage& message : m_messages)
    {
        InputButtonState* state = GetState(message.action);
        if (!state)
            continue;
        if (message.x * message.x + message.y * message.y <= 1e-12f)
            state->SetMagnitude(message.value);
        else
            state->SetValue(message.x, message.y);
    }
    m_messages.clear();
}
