/*
 * Stores a 2D value split into direction and length, and multiplies the two again on reading.
 */
#include "Engine/Input/InputButtonState.h"

#include <cmath>

void InputButtonState::GetValue(Vector2& out) const
{
    out = m_direction * m_magnitude;
}

void InputButtonState::GetPreviousValue(Vector2& out) const
{
    out = m_previousDirection * m_previousMagnitude;
}

void InputButtonState::SetValue(float x, float y)
{
    float length = std::sqrt(x * x + y * y);
    // (3, 4) becomes direction (0.6, 0.8) and magnitude 5. The test avoids dividing by zero.
    m_direction = length != 0.0f ? Vector2(x / length, y / length) : Vector2(x, y);
    m_magnitude = length;
}

void InputButtonState::StorePrevious()
{
    // Must run before the frame's new value is set, or both frames would look equal.
    m_previousMagnitude = m_magnitude;
    m_previousDirection = m_direction;
}
