#pragma once
// An event that runs Lua in the global script space: either a script file (text ending
// exactly in ".lua") or a chunk of Lua source. It may be limited to one run; whether it
// has run is saved with its owner.
//
//   ScriptedEvent event("../Data/EventScripts/OpenGate.lua");
//   event.Run();                       // runs the file
//   ScriptedEvent chunk("SetFlag('gate', true)");
//   chunk.Run();                       // runs the text

#include "Game/Events/Event.h"

#include <string>

class ScriptTableAccessor;

class ScriptedEvent : public Event
{
public:
    // An empty or null script makes an event that does nothing.
    explicit ScriptedEvent(const char* script);
    // The same script and the same three flags (records that hold an event by value, such
    // as an area's descriptor, are copied member-wise).
    ScriptedEvent(const ScriptedEvent& other);
    ScriptedEvent& operator=(const ScriptedEvent& other);
    ~ScriptedEvent() override {}

    // Reads "script" (required) and "runOnce" (default false) from an event table; the
    // event has not run afterwards.
    void Load(ScriptTableAccessor& table);

    // Nothing for an empty script or a run-once event that has run. Otherwise the file or
    // the chunk runs in the global script space ("Error running file: %S" for a file that
    // fails; a failing chunk is not reported) and the event counts as run.
    void Run() override;
    // The same script; the copy has not run and is not run-once.
    Event* Clone() const override;
    // script (narrow), is-chunk, run-once, has-run (one byte each).
    void Serialize(OutputArchive& archive) override;
    // Reads the same record; the flags are taken as stored. A cut record leaves the event
    // as it was.
    void Unserialize(InputArchive& archive) override;

    const std::string& GetScript() const { return m_script; }
    void SetScript(const char* script);
    bool IsChunk() const { return m_isChunk; }
    bool IsRunOnce() const { return m_runOnce; }
    void SetRunOnce(bool runOnce) { m_runOnce = runOnce; }
    bool HasRun() const { return m_hasRun; }

private:
    std::string m_script;
    bool m_isChunk = true;
    bool m_runOnce = false;
    bool m_hasRun = false;
};
