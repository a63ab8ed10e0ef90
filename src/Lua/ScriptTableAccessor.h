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
// A file's globals in one step (the file runs in the space first):
//
//   ScriptSpace space;
//   ScriptTableAccessor globals;
//   if (!globals.InitFromFile(space, path))
//       return;
//
// The pairs of a table are walked with a ScriptTableIterator (below).

#include "Core/STL/STLTypes.h"
#include "Lua/ScriptSpace.h"

#include <functional>
#include <string>

class ScriptTableIterator;

class ScriptTableAccessor
{
public:
    ScriptTableAccessor();
    virtual ~ScriptTableAccessor();

    ScriptTableAccessor(const ScriptTableAccessor&) = delete;
    ScriptTableAccessor& operator=(const ScriptTableAccessor&) = delete;

    void InitFromGlobals(ScriptSpace& space);
    // Runs the file in the space (any of ScriptSpace::RunFile's path forms), then reads
    // the space's globals: also after a failed run, which the space has logged, so that
    // the required values report what is missing. False when the file did not run.
    template <typename Path>
    bool InitFromFile(ScriptSpace& space, const Path& path)
    {
        const bool ran = space.RunFile(path);
        InitFromGlobals(space);
        return ran;
    }
    // False when the value at stackIndex is not a table.
    bool InitFromStack(int stackIndex, ScriptSpace& space);
    // Opens the field key as subTable. False when the field is not a table.
    bool GetTable(const char* key, ScriptTableAccessor& subTable);
    // Walks this table as a list (elements 1..n in order): visit gets the accessor of each
    // element that is a table, notTable is called for each one that is not. Stops early
    // only when Lua's stack cannot grow.
    void ForEachTableEntry(const std::function<void(ScriptTableAccessor& entry)>& visit,
                           const std::function<void()>& notTable);

    // The length of the table's list part, as Lua's # operator gives it; 0 without a table.
    size_t GetLength() const;
    // What tells this Lua table apart from every other live table (two accessors of the
    // same table give the same value), for readers of data whose tables may hold
    // themselves; null without a table.
    const void* GetTableIdentity() const;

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

private:
    friend class ScriptTableIterator;

    // Takes the table on top of the stack as subTable's own slot. When the value is not a
    // table (false), or subTable already holds a table (true, reported), the value is
    // popped and subTable stays as it was.
    static bool OpenTop(ScriptSpace& space, lua_State* state, ScriptTableAccessor& subTable);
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

// A walk over the pairs of one table, written as a loop:
//
//   ScriptTableIterator entry(table);
//   while (entry.Next())
//   {
//       std::string name = entry.GetKeyString(std::string(), true);
//       ScriptTableAccessor value;
//       if (!entry.GetTable(value))
//           continue;
//       ...
//   }
//
// During a step the value sits on top of the stack, with the key below it in a walk over
// pairs. The walk pops what it holds at the next step, at the end and when it is
// destroyed, so the loop may be left at any point. Accessors opened in a step (GetTable)
// must go before the next step: declare them in the loop's body. Declared after the
// accessor of the table it walks, the walk goes first.
class ScriptTableIterator
{
public:
    enum Order
    {
        // Every pair, in Lua's order.
        AllPairs,
        // The list elements 1..n in order, n as Lua's # operator gives it when the walk
        // starts; the key of a step is its position, and a hole reads as nil.
        ListElements,
        // The list elements in order, then the other pairs in Lua's order.
        ListElementsFirst
    };

    explicit ScriptTableIterator(ScriptTableAccessor& table, Order order = AllPairs);
    ~ScriptTableIterator();

    ScriptTableIterator(const ScriptTableIterator&) = delete;
    ScriptTableIterator& operator=(const ScriptTableIterator&) = delete;

    // Moves to the next pair. False at the end, without a table, or when Lua's stack
    // cannot grow.
    bool Next();

    // The key of the step, through the typed getters of a stack slot. The key is read from
    // a copy: converting a numeric key to text in place would break the walk.
    std::string GetKeyString(const std::string& defaultValue, bool required);
    std::wstring GetKeyWString(const std::wstring& defaultValue, bool required);
    int GetKeyInt(int defaultValue, bool required);

    // The value of the step.
    bool IsTable() const;
    // Opens the value as table (false when it is not a table), as
    // ScriptTableAccessor::GetTable opens a field: a copy of the value on top of the
    // stack, except in a ListElements walk, where the accessor takes the element's own
    // slot and the step ends with the accessor.
    bool GetTable(ScriptTableAccessor& table);
    float GetFloat(float defaultValue, bool required);
    int GetInt(int defaultValue, bool required);
    std::string GetString(const std::string& defaultValue, bool required);
    std::wstring GetWString(const std::wstring& defaultValue, bool required);
    Vector2 GetVector2(const Vector2& defaultValue, bool required);

private:
    // Pops the value of the step unless an accessor took it; the key of a pairs walk stays.
    void EndStep();
    bool NextListElement();
    bool NextPair();
    // Pushes a copy of the key (the position in the list part) and returns its stack
    // position; 0 outside a step.
    int PushKey();
    // Reads the key or the value through read(space, index); the default, with
    // noStepMessage reported when required, outside a step.
    template <typename T, typename Read>
    T ReadKey(const T& defaultValue, bool required, const wchar_t* noStepMessage, Read read);
    template <typename T, typename Read>
    T ReadValue(const T& defaultValue, bool required, const wchar_t* noStepMessage, Read read);

    ScriptSpace* m_space;
    lua_State* m_state;
    int m_tableIndex;
    Order m_order;
    // The list elements to walk, and the position of the one visited last.
    size_t m_length;
    size_t m_position;
    // Past the list elements: walking the pairs.
    bool m_inPairs;
    bool m_finished;
    // Absolute stack positions of the step's key (pairs only) and value; 0 when none.
    int m_keyIndex;
    int m_valueIndex;
    // Whether the value's slot is the walk's to pop (not taken by an accessor).
    bool m_ownsValue;
};
