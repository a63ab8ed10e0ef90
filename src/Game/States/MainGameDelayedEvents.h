#pragma once
// The scripts the main game state runs once their delay has passed (scripts and objects
// ask for them). The main game state owns the list; it is emptied when play is left.

#include "Core/STL/STLTypes.h"

#include <cstddef>

class ScriptedEvent;

class MainGameDelayedEvents
{
public:
    MainGameDelayedEvents() {}
    ~MainGameDelayedEvents() { Clear(); }

    // The script runs once its delay has passed, at the earliest in the next Run; as saved
    // text (ScriptedEvent::MarkAsSavedText) when fromSavedText.
    void Add(const char* script, float delay, bool fromSavedText = false);
    void Clear();
    size_t GetCount() const { return m_events.size(); }
    // Counts the frame off every event and runs those that are due. A script may add
    // events (they wait for the next Run, whatever their delay) or clear the list.
    void Run(float dt);

private:
    MainGameDelayedEvents(const MainGameDelayedEvents&) = delete;
    MainGameDelayedEvents& operator=(const MainGameDelayedEvents&) = delete;

    struct DelayedEvent
    {
        ScriptedEvent* event;
        float remaining;
    };

    Vector<DelayedEvent> m_events;
};
