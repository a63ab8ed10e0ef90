/*
 * Creates and owns a device's button states, handing them out by index as borrowed pointers.
 * Conditions may hold references of their own, so a state can outlive its device.
 */
#include "Engine/Input/InputDevice.h"

#include "Core/Memory/MemoryManager.h"
#include "Engine/Input/InputButtonState.h"

namespace
{
// Unique per run: every device created takes the next number.
int32_t s_nextDeviceId = 0;
} // namespace

InputDevice::InputDevice(uint32_t stateCount) : m_deviceId(s_nextDeviceId++)
{
    m_states.reserve(stateCount);
    for (uint32_t i = 0; i < stateCount; ++i)
    {
        InputButtonState* state = ENGINE_NEW InputButtonState(m_deviceId, static_cast<int32_t>(i));
        // Stopping here keeps the list free of nulls and each state's index equal to its position;
        // the device then has fewer states than asked for.
        if (!state)
            break;
        m_states.push_back(state);
    }
}

InputDevice::~InputDevice()
{
    for (InputButtonState* state : m_states)
        state->RemoveReference();
    m_states.clear();
}

InputButtonState* InputDevice::GetState(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_states.size())
        return nullptr;
    return m_states[static_cast<size_t>(index)];
}

void InputDevice::StorePreviousValues()
{
    // To be called before this frame's input is written into the states.
    for (InputButtonState* state : m_states)
        state->StorePrevious();
}
