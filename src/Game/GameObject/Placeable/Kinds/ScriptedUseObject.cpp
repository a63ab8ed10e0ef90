/*
 * Ties one script event to a placeable's use and to its saved record. The constructor loads the
 * event and the prompt from the object's table, StartInteraction runs the event, and the property
 * methods handle the event's own property and pass the others to the base.
 */
#include "Game/GameObject/Placeable/Kinds/ScriptedUseObject.h"

#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"

ScriptedUseObject::ScriptedUseObject(ScriptTableAccessor& table) : PlaceableObject(table), m_event(nullptr)
{
    m_event.Load(table);
    m_interactMessage = table.GetWString("interactMessage", L"Press 'E' to use", false);
}

ScriptedUseObject::ScriptedUseObject(const ScriptedUseObject& other)
    : PlaceableObject(other), m_event(other.m_event), m_interactMessage(other.m_interactMessage)
{
}

GameObject* ScriptedUseObject::Clone() const
{
    return ENGINE_NEW ScriptedUseObject(*this);
}

void ScriptedUseObject::RegisterProperties()
{
    // Registered ahead of the base's properties.
    AddProperty(SerialProperty::ScriptedInteractEvent);
    PlaceableObject::RegisterProperties();
}

void ScriptedUseObject::SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property)
{
    if (property == SerialProperty::ScriptedInteractEvent)
        m_event.Serialize(archive);
    else
        PlaceableObject::SerializeProperty(saveKind, archive, property);
}

void ScriptedUseObject::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    if (property == SerialProperty::ScriptedInteractEvent)
    {
        // The script is the object file's; the save gives only whether it has run.
        if (!m_event.ReadSavedState(archive))
            RefuseRecord();
    }
    else
        PlaceableObject::UnserializeProperty(archive, property);
}

void ScriptedUseObject::StartInteraction(GameObject*)
{
    // Whether a run-once event may run again is left to the event; only the health state is
    // checked here.
    if (GetHealthState() == Intact)
        m_event.Run();
}
