/*
 * Owns one ScriptedEvent, from constructor to destructor, and runs it when a WorldPlayer sets off
 * the trigger.
 */
#include "Game/GameObject/PlayerScriptTriggerCallback.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/Events/ScriptedEvent.h"
#include "Game/GameObject/SerializeObject.h"
#include "Game/World/WorldPlayer.h"

PlayerScriptTriggerCallback::PlayerScriptTriggerCallback(const char* script)
{
    m_event = ENGINE_NEW ScriptedEvent(script);
}

PlayerScriptTriggerCallback::~PlayerScriptTriggerCallback()
{
    delete m_event;
}

// Builds a second event from the script text; sharing the pointer would make both destructors
// delete the same event.
TriggerCallback* PlayerScriptTriggerCallback::Clone() const
{
    if (!m_event)
        return nullptr;
    return ENGINE_NEW PlayerScriptTriggerCallback(m_event->GetScript().c_str());
}

void PlayerScriptTriggerCallback::OnTrigger(SerializeObject* other)
{
    if (m_event && dynamic_cast<WorldPlayer*>(other))
        m_event->Run();
}
