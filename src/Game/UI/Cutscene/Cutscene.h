#pragma once
// One still-image cutscene read from its file: a timed list of events that set the image,
// set the subtitle or fade the image, and a script that runs once the last event is over.
//
//   name = "Intro"
//   events = { { eventType = CutsceneEvent.SetImage, eventString = "...", duration = 0 },
//              { eventType = CutsceneEvent.FadeIn, eventString = "", duration = 2 } }
//   finishedCutsceneEvent = "../Data/Cutscenes/ReturnToPlay.lua"
//
// An event's duration is how long it holds: 0 goes on at once, -1 holds until skipped.

#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <memory>
#include <string>

class CutscenePage;
class ScriptedEvent;

enum CutsceneEventType : int32_t
{
    CutsceneEvent_SetImage = 1,
    CutsceneEvent_SetText = 2,
    CutsceneEvent_FadeIn = 3,
    CutsceneEvent_FadeOut = 4,
};

// The name of the event type for the data's "CutsceneEvent" table; "Invalid event type: %d"
// and an empty name for any other value.
const char* GetCutsceneEventName(int value);

struct CutsceneEventRecord
{
    int32_t eventType = -1;
    std::wstring eventString;
    float duration = 0.0f;
};

class Cutscene
{
public:
    explicit Cutscene(CutscenePage* page);
    ~Cutscene();

    // Runs the file in a script space of its own and reads its events; false when it did
    // not run (what it defined is still read).
    bool Load(const std::wstring& path);

    // Applies events from the index on until one holds (see the file's durations).
    void StartEvents(int32_t index);
    void Update(float dt);
    // Ends the current event at once.
    void Skip();

    bool IsFinished() const { return m_index >= static_cast<int32_t>(m_events.size()); }
    bool HasEvents() const { return !m_events.empty(); }
    int32_t GetEventIndex() const { return m_index; }
    float GetTimer() const { return m_timer; }
    const std::wstring& GetName() const { return m_name; }
    const Vector<CutsceneEventRecord>& GetEvents() const { return m_events; }

private:
    Cutscene(const Cutscene&) = delete;
    Cutscene& operator=(const Cutscene&) = delete;

    // The next event, or the finishing script past the last.
    void Advance();
    void Finish();

    float m_timer = 0.0f;
    int32_t m_index = 0;
    Vector<CutsceneEventRecord> m_events;
    CutscenePage* m_page;
    std::unique_ptr<ScriptedEvent> m_finishedEvent;
    std::wstring m_name;
};
