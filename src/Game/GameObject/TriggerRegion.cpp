/*
 * Fills a region's enter and exit callback lists from its object file or by cloning another
 * region's, and plays one list through for each contact report. The lists own their callbacks from
 * the moment of adding until the destructor deletes them, so a pointer handed in must come from
 * new and must not be added twice.
 */
#include "Game/GameObject/TriggerRegion.h"

#include "Box2D/ContactReport.h"
#include "Box2D/PhysicsController.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/PlayerScriptTriggerCallback.h"
#include "Lua/ScriptTableAccessor.h"

TriggerRegion::TriggerRegion(ScriptTableAccessor& table) : PhysicalObject(table)
{
    std::string enter = table.GetString("onPlayerEnterScript", std::string(), false);
    if (!enter.empty())
        AddEnterCallback(ENGINE_NEW PlayerScriptTriggerCallback(enter.c_str()));
    std::string exit = table.GetString("onPlayerExitScript", std::string(), false);
    if (!exit.empty())
        AddExitCallback(ENGINE_NEW PlayerScriptTriggerCallback(exit.c_str()));
}

TriggerRegion::TriggerRegion(const TriggerRegion& other) : PhysicalObject(other)
{
    // A clone that cannot be made comes back null and is dropped by the add method, so the copy
    // may hold fewer callbacks than its source.
    for (TriggerCallback* callback : other.m_enterCallbacks)
        AddEnterCallback(callback ? callback->Clone() : nullptr);
    for (TriggerCallback* callback : other.m_exitCallbacks)
        AddExitCallback(callback ? callback->Clone() : nullptr);
}

TriggerRegion::~TriggerRegion()
{
    for (TriggerCallback* callback : m_enterCallbacks)
        delete callback;
    for (TriggerCallback* callback : m_exitCallbacks)
        delete callback;
    m_enterCallbacks.clear();
    m_exitCallbacks.clear();
}

GameObject* TriggerRegion::Clone() const
{
    return ENGINE_NEW TriggerRegion(*this);
}

void TriggerRegion::AddEnterCallback(TriggerCallback* callback)
{
    if (callback)
        m_enterCallbacks.push_back(callback);
}

void TriggerRegion::AddExitCallback(TriggerCallback* callback)
{
    if (callback)
        m_exitCallbacks.push_back(callback);
}

void TriggerRegion::RunCallbacks(const Vector<TriggerCallback*>& callbacks, const ContactReport& report)
{
    // Looked up once for the whole list, so each callback of one report is handed the same object,
    // or the same null.
    SerializeObject* other = SerializeObject::OwnerOf(report.otherController);
    // A script may add to the list it runs from: walk by index.
    for (size_t i = 0; i < callbacks.size(); ++i)
        if (callbacks[i])
            callbacks[i]->OnTrigger(other);
}

void TriggerRegion::OnContactBegin(const ContactReport& report)
{
    RunCallbacks(m_enterCallbacks, report);
}

void TriggerRegion::OnContactEnd(const ContactReport& report)
{
    RunCallbacks(m_exitCallbacks, report);
}
