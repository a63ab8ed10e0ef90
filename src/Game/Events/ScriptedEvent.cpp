/*
 * Holds a Lua script with its run state, runs it, and reads and writes it as a saved record.
 * SetScript derives m_isChunk from the ending of the text, and the record readers refuse a stored
 * flag that disagrees with it. m_fromSave decides how Run treats a chunk; it has to follow the
 * text through copies and clones. ReadSaved takes the script from the record, while ReadSavedState
 * takes only the run flags.
 */
#include "Game/Events/ScriptedEvent.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/World/SavedFilePath.h"
#include "Lua/GlobalScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
// The match is exact, case included: "Gate.lua" is a file, "Gate.LUA" a chunk. The size is tested
// first because the subtraction would wrap for a shorter text.
bool EndsWithLua(const std::string& text)
{
    static const char suffix[] = ".lua";
    const size_t length = sizeof(suffix) - 1;
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}
} // namespace

ScriptedEvent::ScriptedEvent(const char* script)
{
    SetScript(script);
}

ScriptedEvent::ScriptedEvent(const ScriptedEvent& other)
    : Event(), m_script(other.m_script), m_isChunk(other.m_isChunk), m_runOnce(other.m_runOnce),
      m_hasRun(other.m_hasRun), m_fromSave(other.m_fromSave)
{
}

ScriptedEvent& ScriptedEvent::operator=(const ScriptedEvent& other)
{
    m_script = other.m_script;
    m_isChunk = other.m_isChunk;
    m_runOnce = other.m_runOnce;
    m_hasRun = other.m_hasRun;
    m_fromSave = other.m_fromSave;
    return *this;
}

// Clears the saved-text mark, so whoever needs it must set it after this call. Null becomes an
// empty text, which counts as a chunk.
void ScriptedEvent::SetScript(const char* script)
{
    m_script = script ? script : "";
    m_isChunk = !EndsWithLua(m_script);
    m_fromSave = false;
}

void ScriptedEvent::Load(ScriptTableAccessor& table)
{
    std::string script = table.GetString("script", std::string(), true);
    SetScript(script.c_str());
    m_runOnce = table.GetBool("runOnce", false, false);
    m_hasRun = false;
}

void ScriptedEvent::Run()
{
    // An empty script leaves here before m_hasRun is set, so it is not counted as run.
    if (m_script.empty() || (m_runOnce && m_hasRun))
        return;

    GlobalScriptSpace* space = GlobalScriptSpace::Find();
    if (space && space->GetState())
    {
        // A failing chunk leaves its message on the stack; the shared state must not
        // grow by one slot per failed run.
        const int top = space->GetTop();
        // The mark matters for chunks only: a script file goes to RunFile whether or not it came
        // from a save.
        if (m_isChunk && m_fromSave)
        {
            // The message is read from the top of the stack here, before SetTop below drops it.
            if (space->RunSavedText(m_script.c_str()) != 0)
                LogError(L"A saved event's script failed: %S", space->GetString(-1, std::string(), false));
        }
        else if (m_isChunk)
        {
            space->RunString(m_script.c_str());
        }
        else
        {
            bool ran = space->RunFile(m_script.c_str());
            ASSERT(ran, L"Error running file: %S", m_script.c_str());
        }
        space->SetTop(top);
    }
    else
    {
        LogError(L"No global script space to run: %S", m_script.c_str());
    }
    // Set even when the script failed or no script space was found, so a run-once event gets no
    // second try.
    m_hasRun = true;
}

Event* ScriptedEvent::Clone() const
{
    // The constructor goes through SetScript, which clears m_fromSave, so the mark has to be
    // copied afterwards.
    ScriptedEvent* copy = ENGINE_NEW ScriptedEvent(m_script.c_str());
    // A copy of saved text is saved text still.
    if (copy)
        copy->m_fromSave = m_fromSave;
    return copy;
}

void ScriptedEvent::Serialize(OutputArchive& archive)
{
    // ReadRecord reads these four fields in the same order. m_fromSave is not written, as
    // ReadSaved sets it itself.
    archive.WriteString(m_script.c_str());
    archive.WriteInt8(m_isChunk ? 1 : 0);
    archive.WriteInt8(m_runOnce ? 1 : 0);
    archive.WriteInt8(m_hasRun ? 1 : 0);
}

void ScriptedEvent::Unserialize(InputArchive& archive)
{
    ReadSaved(archive);
}

// Reads all the fields before testing the archive's status once. In a matching record isChunk is
// the opposite of EndsWithLua: "Gate.lua" is stored with 0, any other text, even an empty one,
// with 1.
bool ScriptedEvent::ReadRecord(InputArchive& archive, Record& record)
{
    archive.ReadString(record.script);
    record.isChunk = archive.ReadInt8() != 0;
    record.runOnce = archive.ReadInt8() != 0;
    record.hasRun = archive.ReadInt8() != 0;
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"Scripted event record is cut short");
        return false;
    }
    // The writer's flag always follows the text: one that does not is no record of ours.
    if (record.isChunk == EndsWithLua(record.script))
    {
        LogError(L"Scripted event record does not match its script: %S", record.script);
        return false;
    }
    return true;
}

bool ScriptedEvent::ReadSaved(InputArchive& archive)
{
    // Read into a local, with the members assigned after the last check, so a refused record
    // changes nothing in the event.
    Record record;
    if (!ReadRecord(archive, record))
        return false;
    const std::string& script = record.script;
    const bool isChunk = record.isChunk;
    // Lua text never holds the escape byte that opens a precompiled chunk.
    if (isChunk && script.find('\x1b') != std::string::npos)
    {
        LogError(L"Scripted event record holds a precompiled chunk");
        return false;
    }
    std::wstring reason;
    if (!isChunk && !script.empty() && !SavedFilePath::Accepts(script, SavedFileKind::Script, reason))
    {
        LogError(L"Refused the script '%S' of a saved event: %s.", script, reason);
        return false;
    }
    // Assigned directly, since SetScript would clear the mark set below; ReadRecord has already
    // matched isChunk to the text.
    m_script = script;
    m_isChunk = isChunk;
    m_runOnce = record.runOnce;
    m_hasRun = record.hasRun;
    m_fromSave = true;
    return true;
}

bool ScriptedEvent::ReadSavedState(InputArchive& archive)
{
    Record record;
    if (!ReadRecord(archive, record))
        return false;
    // A save of an older data set may name the script its object file had then: the
    // object file's own is the one that runs.
    if (record.script != m_script)
        LogError(L"A saved event names the script '%S' where its object file has '%S': the object file's is kept",
                 record.script, m_script);
    // A differing script name is logged but does not fail the read: the run flags are still taken.
    m_runOnce = record.runOnce;
    m_hasRun = record.hasRun;
    return true;
}
