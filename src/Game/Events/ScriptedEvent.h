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
    // fails; a failing chunk of the data is not reported, a failing chunk of a save is
    // logged) and the event counts as run. A chunk read from a save runs in a space of its
    // own that has no file, system or loader libraries.
    void Run() override;
    // The same script; the copy has not run and is not run-once.
    Event* Clone() const override;
    // script (narrow), is-chunk, run-once, has-run (one byte each).
    void Serialize(OutputArchive& archive) override;
    // ReadSaved, the answer left out (the event stays as it was when refused).
    void Unserialize(InputArchive& archive) override;
    // Reads the record Serialize writes; the flags are taken as stored. False, logged,
    // with the event as it was, when the record is cut or cannot be taken: a script file
    // that is not one of the data set's scripts (SavedFilePath, SavedFileKind::Script), a
    // chunk of precompiled bytes, or an is-chunk flag the text does not have. A chunk read
    // from a save runs in a space of its own (ScriptSpace::RunSavedText).
    bool ReadSaved(InputArchive& archive);
    // Reads the same record for an event whose script is its owner's own, from the owner's
    // object file (a placeable used by the player): only whether it runs once and has run
    // are taken, and the script stays the one the event holds whatever the record names,
    // so nothing a save spells out is ever run. False, logged, with the event as it was,
    // when the record is cut short or its is-chunk flag does not match its text.
    bool ReadSavedState(InputArchive& archive);

    const std::string& GetScript() const { return m_script; }
    void SetScript(const char* script);
    bool IsChunk() const { return m_isChunk; }
    bool IsRunOnce() const { return m_runOnce; }
    void SetRunOnce(bool runOnce) { m_runOnce = runOnce; }
    bool HasRun() const { return m_hasRun; }
    // Whether the script came from a save (ReadSaved) or was asked for by saved text.
    bool IsFromSave() const { return m_fromSave; }
    // The script was asked for by saved text: a chunk runs as saved text (a file of the
    // data's scripts still runs as data).
    void MarkAsSavedText() { m_fromSave = true; }

private:
    // The four fields of a saved record.
    struct Record
    {
        std::string script;
        bool isChunk = false;
        bool runOnce = false;
        bool hasRun = false;
    };
    // False, logged, when the record is cut short or its is-chunk flag is not the one the
    // writer gives the text.
    static bool ReadRecord(InputArchive& archive, Record& record);

    std::string m_script;
    bool m_isChunk = true;
    bool m_runOnce = false;
    bool m_hasRun = false;
    bool m_fromSave = false;
};
