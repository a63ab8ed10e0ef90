/*
 * Turns a use of the switch into a change of a door's state. StartInteraction decides whether the
 * use counts, and ActivateDoor looks the door up by name each time, so no pointer to the door is
 * kept between uses.
 */
#include "Game/GameObject/Placeable/Kinds/DoorSwitch.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Placeable/Kinds/DoorObject.h"
#include "Lua/ScriptTableAccessor.h"

DoorSwitch::DoorSwitch(ScriptTableAccessor& table) : PlaceableObject(table)
{
    m_doorToControl = table.GetWString("doorToControl", std::wstring(), true);
    m_oneShotUse = table.GetBool("oneShotUse", false, true);
}

DoorSwitch::DoorSwitch(const DoorSwitch& other)
    : PlaceableObject(other), m_doorToControl(other.m_doorToControl), m_oneShotUse(other.m_oneShotUse),
      m_used(other.m_used)
{
}

GameObject* DoorSwitch::Clone() const
{
    return ENGINE_NEW DoorSwitch(*this);
}

void DoorSwitch::StartInteraction(GameObject*)
{
    if (GetHealthState() != Intact)
        return;
    if (m_oneShotUse)
    {
        if (m_used)
            return;
        ActivateDoor();
        // The one use is spent even when ActivateDoor finds no door.
        m_used = true;
        return;
    }
    ActivateDoor();
}

void DoorSwitch::ActivateDoor()
{
    BlockGridObject* grid = GetGrid();
    if (!grid)
        return;
    // Any state other than Closed, even an unknown one, becomes Closed.
    if (DoorObject* door = grid->FindPlaceableAs<DoorObject>(m_doorToControl))
        door->SetDoorState(door->GetCurrentState() == DoorObject::Closed ? DoorObject::Open : DoorObject::Closed);
}
