#pragma once
// The base of the keyboard and the mouse: one button state per index, updated once per
// frame so that conditions can compare this frame's values with last frame's.

#include "Core/RefObject.h"
#include "Core/STL/STLTypes.h"

#include <cstdint>

class InputButtonState;

class InputDevice : public virtual RefObject
{
public:
    // Takes the next device id and creates stateCount states with indices 0..stateCount-1.
    explicit InputDevice(uint32_t stateCount);
    ~InputDevice() override;

    virtual void Update() = 0;

    int32_t GetDeviceId() const { return m_deviceId; }
    uint32_t GetStateCount() const { return static_cast<uint32_t>(m_states.size()); }
    // Null for an index the device does not have.
    InputButtonState* GetState(int32_t index) const;

protected:
    // The plain per-frame update: every state's current values become its previous ones.
    void StorePreviousValues();

private:
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    int32_t m_deviceId;
    Vector<InputButtonState*> m_states;
};
