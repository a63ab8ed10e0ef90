#include "Game/States/MainGameDelayedEvents.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/Events/ScriptedEvent.h"

#include <cstddef>

void MainGameDelayedEvents::Add(const char* script, float delay, bool fromSavedText)
{
    ScriptedEvent* event = ENGINE_NEW ScriptedEvent(script);
    if (!event)
        return;
    if (fromSavedText)
        event->MarkAsSavedText();
    m_events.push_back(DelayedEvent{event, delay});
}

void MainGameDelayedEvents::Clear()
{
    // Emptied before the events are deleted, so that nothing walks a half-deleted list.
    Vector<DelayedEvent> events;
    events.swap(m_events);
    for (DelayedEvent& entry : events)
        delete entry.event;
}

void MainGameDelayedEvents::Run(float dt)
{
    // By index: a script may add events (they wait for the next update, whatever their
    // delay) and must never see its own entry moved under it.
    const size_t due = m_events.size();
    size_t end = due;
    size_t i = 0;
    while (i < end)
    {
        m_events[i].remaining -= dt;
        if (m_events[i].remaining > 0.0f)
        {
            ++i;
            continue;
        }
        ScriptedEvent* event = m_events[i].event;
        // Taken out before it runs: the script may clear or add events.
        m_events[i] = m_events[end - 1];
        m_events.erase(m_events.begin() + static_cast<std::ptrdiff_t>(end - 1));
        --end;
        if (event)
            event->Run();
        delete event;
        // A script that cleared the list leaves nothing of this walk to examine.
        if (end > m_events.size())
            end = m_events.size();
    }
}
