#pragma once
// A placeable whose use runs a Lua event script in the global script space (a lever that
// opens the way, a plaque that starts a conversation). A run-once script runs on the first
// use only; whether it has run is saved with the object, so a load does not let it run
// again. The prompt comes from data. A broken object does nothing.

#include "Game/Events/ScriptedEvent.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"

#include <string>

class ScriptedUseObject : public PlaceableObject
{
public:
    // The placeable's keys, then "script" (required) and "runOnce" (the event's keys, read
    // from the object's own table) and "interactMessage" (optional, "Press 'E' to use").
    explicit ScriptedUseObject(ScriptTableAccessor& table);
    // The same script and run flags.
    ScriptedUseObject(const ScriptedUseObject& other);
    ~ScriptedUseObject() override {}

    GameObject* Clone() const override;
    // ScriptedInteractEvent: whether the event runs once and has run
    // (ScriptedEvent::ReadSavedState: the script stays the object file's); other
    // properties go to the placeable.
    void UnserializeProperty(InputArchive& archive, SerialProperty property) override;
    void SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property) override;
    // ScriptedInteractEvent, then the placeable's properties.
    void RegisterProperties() override;

    // Runs the event while intact; the interaction scripts of the base are not run.
    void StartInteraction(GameObject* interactor) override;
    std::wstring GetInteractionText() const override { return m_interactMessage; }

    const ScriptedEvent& GetEvent() const { return m_event; }
    ScriptedEvent& GetEvent() { return m_event; }

private:
    ScriptedUseObject& operator=(const ScriptedUseObject&) = delete;

    ScriptedEvent m_event;
    std::wstring m_interactMessage;
};
