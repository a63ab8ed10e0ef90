/*
 * Keeps a record of the current user and runs a script at the start and at the end of a use. Both
 * calls change the record first, so it is already up to date while the script runs. The record
 * lives on the heap, or in a member when the allocation gives null, so the other methods use it
 * without a null check.
 */
#include "Game/GameObject/InteractiveObject.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Events/ScriptedEvent.h"
#include "Game/GameObject/GameObject.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
ObjectReference* NewReference(const ObjectReference& value)
{
    return ENGINE_NEW ObjectReference(value.id, value.object);
}
} // namespace

InteractiveObject::InteractiveObject() : m_interactor(NewReference(ObjectReference()))
{
    if (!m_interactor)
        m_interactor = &m_fallbackInteractor;
}

InteractiveObject::InteractiveObject(ScriptTableAccessor& table) : InteractiveObject()
{
    m_interactScript = table.GetString("interactEvent", std::string(), false);
    m_stopInteractScript = table.GetString("stopInteractEvent", std::string(), false);
}

// The fallback gets the same values, so the copy keeps the interactor even when NewReference gives
// null.
InteractiveObject::InteractiveObject(const InteractiveObject& other)
    : m_interactor(NewReference(*other.m_interactor)), m_fallbackInteractor(*other.m_interactor),
      m_interactScript(other.m_interactScript), m_stopInteractScript(other.m_stopInteractScript)
{
    if (!m_interactor)
        m_interactor = &m_fallbackInteractor;
}

InteractiveObject::~InteractiveObject()
{
    // The fallback is a member of this object and must not be passed to delete.
    if (m_interactor != &m_fallbackInteractor)
        delete m_interactor;
    m_interactor = nullptr;
}

void InteractiveObject::StartInteraction(GameObject* interactor)
{
    m_interactor->object = interactor;
    if (interactor)
        m_interactor->id = interactor->GetId();
    RunInteractionScript(m_interactScript);
}

void InteractiveObject::StopInteraction()
{
    *m_interactor = ObjectReference();
    RunInteractionScript(m_stopInteractScript);
}

void InteractiveObject::RunInteractionScript(const std::string& script)
{
    if (script.empty())
        return;
    ScriptedEvent event(script.c_str());
    event.Run();
}
