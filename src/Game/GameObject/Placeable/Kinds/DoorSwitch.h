#pragma once
// A switch on a block grid that opens and closes a door of the same grid: the first
// placeable of the grid whose object name is the switch's doorToControl. The door's lock
// does not stop a switch. A one-shot switch works once; that is not saved, so after a
// load it works once more.

#include "Game/GameObject/Placeable/PlaceableObject.h"

#include <string>

class DoorSwitch : public PlaceableObject
{
public:
    // Reads "doorToControl" and "oneShotUse" (both required) after the placeable's keys.
    explicit DoorSwitch(ScriptTableAccessor& table);
    DoorSwitch(const DoorSwitch& other);
    ~DoorSwitch() override {}

    GameObject* Clone() const override;
    // Intact switches only; a used one-shot switch does nothing.
    void StartInteraction(GameObject* interactor) override;

    // Toggles the controlled door; nothing off a grid or without such a door.
    void ActivateDoor();

    const std::wstring& GetDoorToControl() const { return m_doorToControl; }
    bool IsOneShotUse() const { return m_oneShotUse; }
    bool IsUsed() const { return m_used; }

private:
    DoorSwitch& operator=(const DoorSwitch&) = delete;

    std::wstring m_doorToControl;
    bool m_oneShotUse = false;
    bool m_used = false;
};
