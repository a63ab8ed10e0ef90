#pragma once
// The registered input devices and events. Code asks FindActiveEvent for an id instead
// of testing keys; several events may share an id as alternative bindings.

#include "Core/STL/STLTypes.h"

#include <cstdint>

class InputDevice;
class InputEvent;

class InputSystem
{
public:
    InputSystem() {}
    virtual ~InputSystem();

    // Both keep a reference; null is ignored.
    void RegisterDevice(InputDevice* device);
    void RegisterEvent(InputEvent* event);
    // Releases the first matching entry and moves the last entry into its place.
    void UnregisterDevice(InputDevice* device);
    void ClearDevices();
    void ClearEvents();

    // The first registered event with this id whose conditions all hold this frame
    // (an event without conditions never does), or null. No side effects.
    InputEvent* FindActiveEvent(int32_t id) const;

    const Vector<InputDevice*>& GetDevices() const { return m_devices; }
    const Vector<InputEvent*>& GetEvents() const { return m_events; }

private:
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    Vector<InputDevice*> m_devices;
    Vector<InputEvent*> m_events;
};
