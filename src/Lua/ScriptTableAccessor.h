#pragma once
// Typed reading of one Lua table: the globals of a ScriptSpace, a sub-table reached by
// key, or a table on the stack (an argument of a host function).
//
// An accessor is built empty on the caller's stack frame and initialised once. Accessors
// of sub-tables and stack tables own the top stack slot and pop it when destroyed, so
// they must be destroyed in the reverse order of their initialisation (nested scopes):
//
//   ScriptTableAccessor globals;
//   globals.InitFromGlobals(space);
//   {
//       ScriptTableAccessor physics;
//       if (globals.GetTable("physics", physics))
//           density = physics.GetFloat("density", 1.0f, false);
//   }
//
// Every getter takes a default and a required flag: a missing key or a value of the
// wrong type gives the default, with a report only when the value is required.
//
// Iteration: push nil, then call Next() until it gives false; during a step the key is
// just below the top of the stack and the value on top. A loop left early must pop the
// key and the value itself.
//
//   lua_pushnil(space.GetState());
//   while (table.Next())
//       names.push_back(table.GetKeyString());

#include "Core/STL/STLTypes.h"
#include "Lua/ScriptSpace.h"

#include <functional>
#include <string>

class ScriptTableAccessor
{
public:
    ScriptTableAccessor();
    virtual ~ScriptTableAccessor();

    ScriptTableAccessor(const ScriptTableAccessor&) = delete;
    ScriptTableAccessor& operator=(const ScriptTableAccessor&) = delete;

    void InitFromGlobals(ScriptSpace& space);
    // False when the value at stackIndex is not a table.
    bool InitFromStack(int stackIndex, ScriptSpace& space);
    // Opens the field key as subTable. False when the field is not a table.
    bool GetTable(const char* key, ScriptTableAccessor& subTable);
    // Walks this table as a list (elements 1..n in order): visit gets the accessor of each
    // element that is a table, notTable is called for each one that is not. Stops early
    // only when Lua's stack cannot grow.
    void ForEachTableEntry(const std::function<void(ScriptTableAccessor& entry)>& visit,
                           const std::function<void()>& notTable);

    bool IsInitialized() const { return m_tableIndex != 0; }
    ScriptSpace* GetSpace() const { return m_space; }
    lua_State* GetState() const { return m_state; }
    int GetTableIndex() const { return m_tableIndex; }

    bool GetBool(const char* key, bool defaultValue, bool required);
    float GetFloat(const char* key, float defaultValue, bool required);
    int GetInt(const char* key, int defaultValue, bool required);
    std::string GetString(const char* key, const std::string& defaultValue, bool required);
    std::wstring GetWString(const char* key, const std::wstring& defaultValue, bool required);
    IntVector2 GetIntVector2(const char* key, const IntVector2& defaultValue, bool required);
    Vector2 GetVector2(const char* key, const Vector2& defaultValue, bool required);
    Vector3 GetVector3(const char* key, const Vector3& defaultValue, bool required);
    // Colours are Vector4 tables {r, g, b, a}.
    Vector4 GetVector4(const char* key, const Vector4& defaultValue, bool required);
    void GetMatrix33(const char* key, Matrix33& out, bool required);
    Matrix44 GetMatrix44(const char* key, bool required);

    // The list field key (elements 1..n in order) as integers, rounded half to even.
    // False, with out emptied, when the field is not a table or an element is not a
    // number; firstBad then holds the position (from 1) of that element, else 0.
    bool GetIntList(const char* key, Vector<int32_t>& out, int32_t& firstBad);

    bool IsTable(const char* key);
    // Strings and numbers.
    bool IsString(const char* key);
    // Numbers and numeric strings.
    bool IsNumber(const char* key);

    // Advances the iteration (see above). False at the end, when the key is consumed.
    bool Next();
    std::string GetKeyString();
    std::wstring GetKeyWString();
    std::string GetValueString();
    std::wstring GetValueWString();
    Vector2 GetValueVector2();

private:
    // Pushes the field key (nil while the accessor has no table) and returns its
    // absolute stack position.
    int PushField(const char* key);
    // Reads the field key through read(space, index) and pops it; the default, with
    // noStateMessage reported when required, while the accessor has no state.
    template <typename T, typename Read>
    T ReadField(const char* key, const T& defaultValue, bool required, const wchar_t* noStateMessage, Read read);

    ScriptSpace* m_space;
    lua_State* m_state;
    int m_tableIndex;
    bool m_ownsStackSlot;
};
