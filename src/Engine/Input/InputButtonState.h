#pragma once
// One key, mouse button, wheel or the cursor position of an input device: this frame's
// value and last frame's, as a magnitude and a unit direction.

#include "Core/Math/Vector2.h"
#include "Core/RefObject.h"

#include <cstdint>

class InputButtonState : public virtual RefObject
{
public:
    InputButtonState(int32_t deviceId, int32_t index) : m_deviceId(deviceId), m_index(index) {}

    // direction x magnitude.
    void GetValue(Vector2& out) const;
    void GetPreviousValue(Vector2& out) const;
    // The 2D value: direction = (x, y) normalised (kept as given when its length is 0),
    // magnitude = its length.
    void SetValue(float x, float y);
    // previous = current.
    void StorePrevious();

    int32_t GetDeviceId() const { return m_deviceId; }
    int32_t GetIndex() const { return m_index; }
    float GetMagnitude() const { return m_magnitude; }
    void SetMagnitude(float magnitude) { m_magnitude = magnitude; }
    const Vector2& GetDirection() const { return m_direction; }
    float GetPreviousMagnitude() const { return m_previousMagnitude; }
    const Vector2& GetPreviousDirection() const { return m_previousDirection; }
    uint16_t GetLastCharacter() const { return m_lastCharacter; }
    void SetLastCharacter(uint16_t character) { m_lastCharacter = character; }

private:
    int32_t m_deviceId;
    int32_t m_index;
    float m_magnitude = 0.0f;
    Vector2 m_direction;
    float m_previousMagnitude = 0.0f;
    Vector2 m_previousDirection;
    uint16_t m_lastCharacter = 0;
};
