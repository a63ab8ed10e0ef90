/*
 * Keeps shared references to devices and events, and answers whether an event id is active by
 * testing its conditions on the spot. Nothing is cached, so the answer follows the current button
 * states. Registration order decides which of several active bindings is returned.
 */
#include "Engine/Input/InputSystem.h"

#include "Core/Assert.h"
#include "Core/Containers/ContainerUtils.h"
#include "Engine/Input/InputButtonCondition.h"
#include "Engine/Input/InputDevice.h"
#include "Engine/Input/InputEvent.h"

InputSystem::~InputSystem()
{
    // Owners are expected to unregister first; whatever remains is still released below.
    ASSERT(m_devices.empty(), L"Devices have not all been unregistered from the InputSystem");
    ASSERT(m_events.empty(), L"Events have not all been unregistered from the InputSystem");
    ClearDevices();
    ClearEvents();
}

void InputSystem::RegisterDevice(InputDevice* device)
{
    if (!device)
        return;
    // Registering the same device twice makes two entries with a reference each, and each needs
    // its own unregistering.
    device->AddReference();
    m_devices.push_back(device);
}

void InputSystem::RegisterEvent(InputEvent* event)
{
    if (!event)
        return;
    event->AddReference();
    m_events.push_back(event);
}

void InputSystem::UnregisterDevice(InputDevice* device)
{
    if (!device)
        return;
    const size_t registered = m_devices.size();
    RemoveElementUnordered(m_devices, device);
    // An unchanged size means the device was not in the list. Returning then avoids releasing a
    // reference this system never took.
    if (m_devices.size() == registered)
    {
        ASSERT(false, L"Could not unregister InputDevice");
        return;
    }
    device->RemoveReference();
}

void InputSystem::ClearDevices()
{
    for (InputDevice* device : m_devices)
        device->RemoveReference();
    m_devices.clear();
}

void InputSystem::ClearEvents()
{
    for (InputEvent* event : m_events)
        event->RemoveReference();
    m_events.clear();
}

InputEvent* InputSystem::FindActiveEvent(int32_t id) const
{
    for (InputEvent* event : m_events)
    {
        if (event->GetId() != id)
            continue;
        bool any = false;
        bool failed = false;
        // Ends at the first condition that fails. If two events share an id and the first has one
        // of two conditions unmet, the search moves on to the second event.
        for (int32_t slot = 0; slot < InputEvent::MaxConditions && !failed; ++slot)
        {
            InputButtonCondition* condition = event->GetCondition(slot);
            if (!condition)
                continue;
            any = true;
            failed = !condition->IsSatisfied();
        }
        // Without the any test, an event with no conditions would count as active in every frame.
        if (any && !failed)
            return event;
    }
    return nullptr;
}
