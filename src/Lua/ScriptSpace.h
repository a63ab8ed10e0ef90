#pragma once
// One Lua state with the standard libraries (whose loaders compile only source text), the
// module loader that looks into the pack first, the host's "dofile" and "VivEzeza", and
// typed reading of the state's stack.
//
// Loaders create a ScriptSpace for each file they read and let it go when done:
//
//   ScriptSpace space;
//   ScriptTableAccessor globals;
//   float speed = 1.0f;
//   if (globals.InitFromFile(space, "../Data/Scripts/Settings.lua"))
//       speed = globals.GetFloat("speed", 1.0f, true);
//
// A host function called from Lua wraps the state it is handed in a borrowed space,
// which never closes it:  ScriptSpace space(L);
//
// The state stays opaque here: Lua's C API is for the Lua layer and the host functions
// (see Lua/LuaApi.h).
//
// Script failures never stop the program: they are logged and the call gives false.

#include "Core/Math/IntVector2.h"
#include "Core/Math/Matrix33.h"
#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct lua_State;

// The allocation function of every state: blocks come from the memory manager (hints 512,
// 0xF0000000) and are never shrunk in place.
void* LuaAllocate(void* userData, void* block, size_t oldSize, size_t newSize);

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4);
// values beyond the int range are clamped and NaN gives 0. Every integer read from
// script data goes through this, never through lua_tointeger, which truncates here.
int ScriptNumberToInt(double value);

class ScriptSpace
{
public:
    // Gives the name of one enumeration value, for ExportEnum.
    typedef const char* (*EnumNameFunction)(int value);
    // A host function: reads its arguments from the state's stack and returns the number
    // of results it pushed.
    typedef int (*ScriptFunction)(lua_State* state);

    // A new state this space owns and closes.
    ScriptSpace();
    // A borrowed space over the state handed to a host function; never closes it.
    explicit ScriptSpace(lua_State* state);
    virtual ~ScriptSpace();

    ScriptSpace(const ScriptSpace&) = delete;
    ScriptSpace& operator=(const ScriptSpace&) = delete;

    lua_State* GetState() const { return m_state; }
    bool OwnsState() const { return m_owns; }

    // How many Lua states owning spaces have opened since the program started (borrowed
    // spaces do not count), for the measurements of the loaders that open one per file.
    static uint64_t GetStatesOpened();

    // Runs a file from the pack when the pack holds it, else from the disk. Errors are
    // logged ("Error running: ...") and give false.
    bool RunFile(const char* path);
    // A path whose narrow form does not fit the loaders' 256-byte file-name buffer is
    // refused ("Path is too long to open: ...") rather than cut short to another name.
    bool RunFile(const wchar_t* path);
    bool RunFile(const std::string& path) { return RunFile(path.c_str()); }
    bool RunFile(const std::wstring& path) { return RunFile(path.c_str()); }
    bool RunFileFromPack(const char* path);
    // The last file this space ran (empty before any): reports about values read from the
    // space's tables name it.
    const std::string& GetSourceName() const { return m_sourceName; }
    // Compiles a file read through the pack-aware file classes and leaves the chunk on
    // the stack (true). A missing or empty file gives false without a message.
    bool LoadFileFromPack(const char* path);
    // Compiles and runs the text. Returns the Lua status (0 on success); on an error the
    // message is left on the stack and nothing is logged.
    int RunString(const char* text);
    // Compiles and runs Lua text that came from outside the data set (a save) in an
    // environment built for it: a few base functions (no loader, file, system, debug or
    // environment access), its own copies of the string, table, math and coroutine
    // libraries, the host functions put on its list (AllowInSavedText) and its own
    // loadstring, which compiles source text only, into the same environment. Nothing
    // leads back to the state's globals, and what it sets stays in its environment; a
    // string's methods are the copy's while it runs. Precompiled bytes are refused as
    // everywhere. The chunk, with what it calls, compiles or starts, runs at most ten
    // million Lua instructions, library calls charged by the work their arguments can
    // make them do; one that would run longer fails ("saved text ran for more than ...
    // instructions"). The status and the message as RunString.
    int RunSavedText(const char* text);
    // Whether a chunk of saved text is running (what a host function does for it, and
    // what it asks to run later, stays saved text).
    static bool IsRunningSavedText();
    // Charges a running chunk of saved text for work done outside its own instructions (a
    // library call); past its budget it fails as a chunk that ran too long, raising a Lua
    // error in the state. Nothing when no saved text runs.
    static void ChargeSavedText(lua_State* state, double instructions);
    // Puts the host function on the list of what saved text run in this state may call,
    // under the name (it is not made a global by this).
    void AllowInSavedText(const char* name, ScriptFunction function);

    // The number of slots on the state's stack (0 without a state), and cutting the stack
    // back to such a number, for a caller that must leave a shared state as it found it.
    int GetTop() const;
    // A full collection of the state's garbage (what scripts run in a shared state left
    // behind, when a game ends). Nothing without a state.
    void CollectGarbage();
    void SetTop(int top);

    // Typed reading of one stack slot: the value when it has an accepted type, else the
    // default (with a report when required).
    bool GetBool(int index, bool defaultValue, bool required);
    float GetFloat(int index, float defaultValue, bool required);
    int GetInt(int index, int defaultValue, bool required);
    std::string GetString(int index, const std::string& defaultValue, bool required);
    std::wstring GetWString(int index, const std::wstring& defaultValue, bool required);
    // Tables {x, y[, z[, w]]}: a component that is not a number is 0.
    IntVector2 GetIntVector2(int index, const IntVector2& defaultValue, bool required);
    Vector2 GetVector2(int index, const Vector2& defaultValue, bool required);
    Vector3 GetVector3(int index, const Vector3& defaultValue, bool required);
    Vector4 GetVector4(int index, const Vector4& defaultValue, bool required);
    // Tables {rotationXYZ = {...}, position = {...}, scale = {...}} (degrees), or the identity.
    Matrix44 GetMatrix44(int index, bool required);
    // Tables {rotation = degrees, position = {x, y}, scale = {x, y}}, or the identity.
    void GetMatrix33(int index, Matrix33& out, bool required);

    void PushVector3(const Vector3& value);
    void PushIntVector2(const IntVector2& value);
    void PushWString(const std::wstring& text);
    // Stores a table holding nameOf(i) = i for first <= i < last as the global name.
    void ExportEnum(const char* name, EnumNameFunction nameOf, int first, int last);
    // Makes the host function callable from the scripts as the global name.
    void RegisterFunction(const char* name, ScriptFunction function);

    // Sets package.path from the script folders, inserts the pack loader and replaces
    // dofile. Part of building every owning space.
    void InitPackage();

private:
    // A relative (negative) stack index as an absolute one; pseudo-indices stay.
    int AbsoluteIndex(int index) const;
    // False for a position counted from the top that lies below the first slot (an
    // argument the caller did not pass); such a position reads as missing.
    bool HasSlot(int index) const;
    // Reads count numbered components of the table at index (a component that is not a
    // number is 0). False, with a report naming typeName when required, when the value
    // is not a table.
    bool ReadComponents(int index, bool required, const wchar_t* typeName, double* out, int count);

    lua_State* m_state;
    bool m_owns;
    std::string m_sourceName;
};
