/*
 * Reads the fields of Lua tables by name and walks their entries, working directly on the Lua
 * stack. An accessor holds the index of its table; a named read pushes the field, lets the
 * ScriptSpace convert it to the wanted type and pops it again. An iterator borrows the accessor's
 * state and index and keeps the current value, and in a pairs walk the key, on the same stack.
 * Sub-tables opened from either become accessors that own one slot. Because slots are released by
 * popping the top, nested accessors and iterators must end in the reverse order of their start.
 */
#include "Lua/ScriptTableAccessor.h"

#include "Core/Assert.h"
#include "Lua/LuaApi.h"

#include <cmath>

namespace
{
const wchar_t* const AlreadyInitialized = L"This table already has been initialized, you cannot use it in this context\n";

// Room for the slots one accessor step pushes (a sub-table, a field, a vector component).
const int StackReserve = 4;
// Room for one step of a walk: the key, the value, a copy of either and an accessor's step.
const int WalkStackReserve = 8;
} // namespace

ScriptTableAccessor::ScriptTableAccessor() : m_space(nullptr), m_state(nullptr), m_tableIndex(0), m_ownsStackSlot(false)
{
}

// Pops whatever is on top, not the slot at m_tableIndex, so anything pushed after the table must
// be gone by now.
ScriptTableAccessor::~ScriptTableAccessor()
{
    if (m_ownsStackSlot && m_state)
        lua_pop(m_state, 1);
}

void ScriptTableAccessor::InitFromGlobals(ScriptSpace& space)
{
    if (IsInitialized())
    {
        LogError(AlreadyInitialized);
        return;
    }
    lua_State* L = space.GetState();
    if (!L || !lua_istable(L, LUA_GLOBALSINDEX))
    {
        LogError(L"Could not access environment");
        return;
    }
    m_space = &space;
    m_state = L;
    m_tableIndex = LUA_GLOBALSINDEX;
    // The globals are reached through a pseudo-index and take up no stack slot, so the destructor
    // has nothing to pop.
    m_ownsStackSlot = false;
}

// Takes over the caller's slot: after a successful start the accessor pops it, and the caller must
// not. A value that is not a table gives false and stays on the stack as the caller's own.
bool ScriptTableAccessor::InitFromStack(int stackIndex, ScriptSpace& space)
{
    lua_State* L = space.GetState();
    if (!L || !lua_istable(L, stackIndex))
        return false;
    if (IsInitialized())
    {
        LogError(AlreadyInitialized);
        return true;
    }
    if (!lua_checkstack(L, StackReserve))
        return false;
    // A relative index would point elsewhere after the next push, so it is made absolute: -1 with
    // five slots in use becomes 5 + (-1) + 1 = 5. Pseudo-indices lie at or below LUA_REGISTRYINDEX
    // and are kept as they are.
    if (stackIndex < 0 && stackIndex > LUA_REGISTRYINDEX)
        stackIndex = lua_gettop(L) + stackIndex + 1;
    m_space = &space;
    m_state = L;
    m_tableIndex = stackIndex;
    m_ownsStackSlot = true;
    return true;
}

// Walks positions 1 to the length only; named fields are not visited. The callbacks must leave the
// stack as they found it, since the element is popped from the top afterwards.
void ScriptTableAccessor::ForEachTableEntry(const std::function<void(ScriptTableAccessor& entry)>& visit,
                                            const std::function<void()>& notTable)
{
    ScriptTableIterator element(*this, ScriptTableIterator::ListElements);
    while (element.Next())
    {
        // Declared inside the loop so that its destructor pops the element before Next() pushes
        // the following one.
        ScriptTableAccessor entry;
        if (!element.GetTable(entry))
        {
            notTable();
            continue;
        }
        visit(entry);
    }
}

size_t ScriptTableAccessor::GetLength() const
{
    if (!IsInitialized() || !m_state)
        return 0;
    return lua_objlen(m_state, m_tableIndex);
}

// The address serves to tell whether two accessors look at the same table. It means something only
// while the table is alive, as Lua may reuse the memory of a collected one.
const void* ScriptTableAccessor::GetTableIdentity() const
{
    if (!IsInitialized() || !m_state)
        return nullptr;
    return lua_topointer(m_state, m_tableIndex);
}

// Succeeds only when the whole list is numbers; an empty table is a success with an empty list. On
// failure out is empty, and firstBad tells the cases apart: 0 when there was no table to read,
// else the position of the first wrong element, counted from 1. {4, 2.5} gives 4 and 2, while {4,
// "5"} fails with firstBad 2.
bool ScriptTableAccessor::GetIntList(const char* key, Vector<int32_t>& out, int32_t& firstBad)
{
    out.clear();
    firstBad = 0;
    if (!IsInitialized() || !key || !lua_checkstack(m_state, StackReserve))
        return false;
    lua_getfield(m_state, m_tableIndex, key);
    if (!lua_istable(m_state, -1))
    {
        lua_pop(m_state, 1);
        return false;
    }
    // An absolute index, because each element pushed below would shift a relative one.
    const int list = lua_gettop(m_state);
    const int count = static_cast<int>(lua_objlen(m_state, list));
    out.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 1; i <= count; ++i)
    {
        lua_rawgeti(m_state, list, i);
        // Only real numbers: a numeric string is a malformed list.
        if (lua_type(m_state, -1) != LUA_TNUMBER)
        {
            // Both the element and the list are still on the stack here.
            lua_pop(m_state, 2);
            out.clear();
            firstBad = i;
            return false;
        }
        out.push_back(ScriptNumberToInt(lua_tonumber(m_state, -1)));
        lua_pop(m_state, 1);
    }
    lua_pop(m_state, 1);
    return true;
}

// The pushed field is either handed to subTable or popped by OpenTop, so the stack is balanced on
// failure too. On success subTable's slot lies above this table's, and subTable has to go first.
bool ScriptTableAccessor::GetTable(const char* key, ScriptTableAccessor& subTable)
{
    if (!IsInitialized() || !key || !lua_checkstack(m_state, StackReserve))
        return false;
    lua_getfield(m_state, m_tableIndex, key);
    return OpenTop(*m_space, m_state, subTable);
}

// Consumes the top slot in every outcome: it is popped, or it becomes the property of subTable.
// Callers therefore never pop after this call.
bool ScriptTableAccessor::OpenTop(ScriptSpace& space, lua_State* state, ScriptTableAccessor& subTable)
{
    if (!lua_istable(state, -1))
    {
        lua_pop(state, 1);
        return false;
    }
    if (subTable.IsInitialized())
    {
        LogError(AlreadyInitialized);
        // The refused table must not stay behind on the stack: the accessor already in
        // use pops only its own slot.
        lua_pop(state, 1);
        return true;
    }
    subTable.m_space = &space;
    subTable.m_state = state;
    subTable.m_tableIndex = lua_gettop(state);
    subTable.m_ownsStackSlot = true;
    return true;
}

// Returns the absolute index of the pushed slot, or 0 when there is no state and nothing was
// pushed. A null key still pushes nil, so a caller that gets a non-zero index pops exactly one
// slot and reads the field as missing.
int ScriptTableAccessor::PushField(const char* key)
{
    if (!IsInitialized() || !key)
    {
        if (!m_state)
            return 0;
        lua_pushnil(m_state);
    }
    else
    {
        lua_getfield(m_state, m_tableIndex, key);
    }
    return lua_gettop(m_state);
}

// The default is used here only when nothing could be pushed; for a nil field or a wrong type it
// is the read function, through the space, that falls back to it and reports.
template <typename T, typename Read>
T ScriptTableAccessor::ReadField(const char* key, const T& defaultValue, bool required, const wchar_t* noStateMessage, Read read)
{
    int index = PushField(key);
    if (!index)
    {
        ASSERT(!required, L"%s", noStateMessage);
        return defaultValue;
    }
    // Read before the pop, as the index is valid and the Lua value is held only while the slot
    // exists.
    T value = read(*m_space, index);
    lua_pop(m_state, 1);
    return value;
}

bool ScriptTableAccessor::GetBool(const char* key, bool defaultValue, bool required)
{
    return ReadField<bool>(key, defaultValue, required, L"Error getting bool",
        [&](ScriptSpace& space, int index) { return space.GetBool(index, defaultValue, required); });
}

float ScriptTableAccessor::GetFloat(const char* key, float defaultValue, bool required)
{
    return ReadField<float>(key, defaultValue, required, L"Error getting float",
        [&](ScriptSpace& space, int index) { return space.GetFloat(index, defaultValue, required); });
}

int ScriptTableAccessor::GetInt(const char* key, int defaultValue, bool required)
{
    return ReadField<int>(key, defaultValue, required, L"Error getting int",
        [&](ScriptSpace& space, int index) { return space.GetInt(index, defaultValue, required); });
}

std::string ScriptTableAccessor::GetString(const char* key, const std::string& defaultValue, bool required)
{
    return ReadField<std::string>(key, defaultValue, required, L"Error getting string",
        [&](ScriptSpace& space, int index) { return space.GetString(index, defaultValue, required); });
}

std::wstring ScriptTableAccessor::GetWString(const char* key, const std::wstring& defaultValue, bool required)
{
    return ReadField<std::wstring>(key, defaultValue, required, L"Error getting string",
        [&](ScriptSpace& space, int index) { return space.GetWString(index, defaultValue, required); });
}

IntVector2 ScriptTableAccessor::GetIntVector2(const char* key, const IntVector2& defaultValue, bool required)
{
    return ReadField<IntVector2>(key, defaultValue, required, L"Error getting IntVector2 at: 0",
        [&](ScriptSpace& space, int index) { return space.GetIntVector2(index, defaultValue, required); });
}

Vector2 ScriptTableAccessor::GetVector2(const char* key, const Vector2& defaultValue, bool required)
{
    return ReadField<Vector2>(key, defaultValue, required, L"Error getting Vector2 at: 0",
        [&](ScriptSpace& space, int index) { return space.GetVector2(index, defaultValue, required); });
}

Vector3 ScriptTableAccessor::GetVector3(const char* key, const Vector3& defaultValue, bool required)
{
    return ReadField<Vector3>(key, defaultValue, required, L"Error getting Vector3 at: 0",
        [&](ScriptSpace& space, int index) { return space.GetVector3(index, defaultValue, required); });
}

Vector4 ScriptTableAccessor::GetVector4(const char* key, const Vector4& defaultValue, bool required)
{
    return ReadField<Vector4>(key, defaultValue, required, L"Error getting Vector4 at: 0",
        [&](ScriptSpace& space, int index) { return space.GetVector4(index, defaultValue, required); });
}

void ScriptTableAccessor::GetMatrix33(const char* key, Matrix33& out, bool required)
{
    int index = PushField(key);
    if (!index)
    {
        out.SetIdentity();
        ASSERT(!required, L"Error getting Matrix44 at: %d", index);
        return;
    }
    m_space->GetMatrix33(index, out, required);
    lua_pop(m_state, 1);
}

Matrix44 ScriptTableAccessor::GetMatrix44(const char* key, bool required)
{
    int index = PushField(key);
    if (!index)
    {
        Matrix44 identity;
        identity.SetIdentity();
        ASSERT(!required, L"Error getting Matrix44 at: %d", index);
        return identity;
    }
    Matrix44 value = m_space->GetMatrix44(index, required);
    lua_pop(m_state, 1);
    return value;
}

bool ScriptTableAccessor::IsTable(const char* key)
{
    if (!PushField(key))
        return false;
    bool result = lua_istable(m_state, -1);
    lua_pop(m_state, 1);
    return result;
}

// Follows lua_isstring, which also accepts numbers: a field holding 12 is both a string and a
// number here.
bool ScriptTableAccessor::IsString(const char* key)
{
    if (!PushField(key))
        return false;
    bool result = lua_isstring(m_state, -1) != 0;
    lua_pop(m_state, 1);
    return result;
}

// Follows lua_isnumber, which also accepts strings that convert to a number, such as "12".
bool ScriptTableAccessor::IsNumber(const char* key)
{
    if (!PushField(key))
        return false;
    bool result = lua_isnumber(m_state, -1) != 0;
    lua_pop(m_state, 1);
    return result;
}

// Copies the table's index without owning its slot, so the accessor must outlive the iterator. The
// length is taken once: elements appended during the walk are not visited as list elements.
ScriptTableIterator::ScriptTableIterator(ScriptTableAccessor& table, Order order)
    : m_space(table.m_space), m_state(table.m_state), m_tableIndex(table.m_tableIndex), m_order(order), m_length(0),
      m_position(0), m_inPairs(order == AllPairs), m_finished(false), m_keyIndex(0), m_valueIndex(0),
      m_ownsValue(false)
{
    if (!table.IsInitialized() || !m_state || !m_space)
    {
        m_finished = true;
        return;
    }
    if (!m_inPairs)
        m_length = lua_objlen(m_state, m_tableIndex);
}

ScriptTableIterator::~ScriptTableIterator()
{
    EndStep();
    // A pairs walk left early still holds its key.
    if (m_keyIndex)
        lua_pop(m_state, 1);
}

// Ends the current step. The value is popped only if it was not handed to an accessor by GetTable;
// clearing the index makes the value readers return their defaults until the next step.
void ScriptTableIterator::EndStep()
{
    if (m_ownsValue)
        lua_pop(m_state, 1);
    m_ownsValue = false;
    m_valueIndex = 0;
}

// ListElementsFirst begins with the positions and switches to pairs once they run out; the switch
// is permanent. A stack that cannot grow ends the walk early, with the same false as a normal end.
bool ScriptTableIterator::Next()
{
    if (m_finished)
        return false;
    if (!m_inPairs)
    {
        if (NextListElement())
            return true;
        if (m_finished || m_order == ListElements)
        {
            m_finished = true;
            return false;
        }
        m_inPairs = true;
    }
    return NextPair();
}

// A nil inside the length still counts as a step, with nil as its value.
bool ScriptTableIterator::NextListElement()
{
    EndStep();
    if (m_position >= m_length)
        return false;
    if (!lua_checkstack(m_state, WalkStackReserve))
    {
        m_finished = true;
        return false;
    }
    // Only the element goes on the stack: its position is the key.
    ++m_position;
    lua_rawgeti(m_state, m_tableIndex, static_cast<int>(m_position));
    m_valueIndex = lua_gettop(m_state);
    m_ownsValue = true;
    return true;
}

// Each lua_next call takes the key off the stack and pushes the next key and its value, or nothing
// at the end. While a pairs walk is under way, new fields must not be added to the table, as
// lua_next does not allow for it.
bool ScriptTableIterator::NextPair()
{
    // lua_next goes on from the key left on top.
    EndStep();
    // A nil key asks lua_next for the first pair.
    if (!m_keyIndex)
        lua_pushnil(m_state);
    // The key is used up from here on, by lua_next or by the pop below, so the destructor must not
    // pop it again if the walk ends.
    m_keyIndex = 0;
    for (;;)
    {
        if (!lua_checkstack(m_state, WalkStackReserve))
        {
            lua_pop(m_state, 1);
            m_finished = true;
            return false;
        }
        if (lua_next(m_state, m_tableIndex) == 0)
        {
            m_finished = true;
            return false;
        }
        // After the list elements, their positions are passed over.
        if (m_order == ListElementsFirst && lua_type(m_state, -2) == LUA_TNUMBER)
        {
            const lua_Number key = lua_tonumber(m_state, -2);
            // With a length of 3 the keys 1, 2 and 3 are skipped, but 0, 2.5 and 4 are delivered.
            // The type test above keeps a string key such as "2" from passing for a position.
            if (key >= 1.0 && key <= static_cast<lua_Number>(m_length) && std::floor(key) == key)
            {
                // Drops the value alone; the key stays on top for the next lua_next.
                lua_pop(m_state, 1);
                continue;
            }
        }
        m_valueIndex = lua_gettop(m_state);
        m_keyIndex = m_valueIndex - 1;
        m_ownsValue = true;
        return true;
    }
}

// Pushes a copy for the caller to pop. Converting a number to a string changes the stack slot in
// place, and doing that to the original key would confuse lua_next. In the list part no key is on
// the stack, so the position is pushed instead.
int ScriptTableIterator::PushKey()
{
    if (!m_valueIndex || !lua_checkstack(m_state, 1))
        return 0;
    if (m_keyIndex)
        lua_pushvalue(m_state, m_keyIndex);
    else
        lua_pushnumber(m_state, static_cast<lua_Number>(m_position));
    return lua_gettop(m_state);
}

template <typename T, typename Read>
T ScriptTableIterator::ReadKey(const T& defaultValue, bool required, const wchar_t* noStepMessage, Read read)
{
    const int index = PushKey();
    if (!index)
    {
        ASSERT(!required, L"%s", noStepMessage);
        return defaultValue;
    }
    T value = read(*m_space, index);
    lua_pop(m_state, 1);
    return value;
}

// Reads the value in its own slot, without a copy, so there is nothing to pop; EndStep does that.
template <typename T, typename Read>
T ScriptTableIterator::ReadValue(const T& defaultValue, bool required, const wchar_t* noStepMessage, Read read)
{
    if (!m_valueIndex)
    {
        ASSERT(!required, L"%s", noStepMessage);
        return defaultValue;
    }
    return read(*m_space, m_valueIndex);
}

std::string ScriptTableIterator::GetKeyString(const std::string& defaultValue, bool required)
{
    return ReadKey<std::string>(defaultValue, required, L"Error getting string",
        [&](ScriptSpace& space, int index) { return space.GetString(index, defaultValue, required); });
}

std::wstring ScriptTableIterator::GetKeyWString(const std::wstring& defaultValue, bool required)
{
    return ReadKey<std::wstring>(defaultValue, required, L"Error getting string",
        [&](ScriptSpace& space, int index) { return space.GetWString(index, defaultValue, required); });
}

int ScriptTableIterator::GetKeyInt(int defaultValue, bool required)
{
    return ReadKey<int>(defaultValue, required, L"Error getting int",
        [&](ScriptSpace& space, int index) { return space.GetInt(index, defaultValue, required); });
}

bool ScriptTableIterator::IsTable() const
{
    return m_valueIndex && lua_istable(m_state, m_valueIndex);
}

// Gives the accessor either the element's own slot or a copy. The accessor must be gone before the
// next call of Next(), which works from the top of the stack.
bool ScriptTableIterator::GetTable(ScriptTableAccessor& table)
{
    if (!IsTable())
        return false;
    if (m_order == ListElements && m_ownsValue && m_valueIndex == lua_gettop(m_state))
    {
        // The element's own slot: the accessor pops it.
        m_ownsValue = false;
        return ScriptTableAccessor::OpenTop(*m_space, m_state, table);
    }
    if (!lua_checkstack(m_state, StackReserve))
        return false;
    // The iterator still needs its own value slot here, so the accessor gets a copy to pop.
    lua_pushvalue(m_state, m_valueIndex);
    return ScriptTableAccessor::OpenTop(*m_space, m_state, table);
}

float ScriptTableIterator::GetFloat(float defaultValue, bool required)
{
    return ReadValue<float>(defaultValue, required, L"Error getting float",
        [&](ScriptSpace& space, int index) { return space.GetFloat(index, defaultValue, required); });
}

int ScriptTableIterator::GetInt(int defaultValue, bool required)
{
    return ReadValue<int>(defaultValue, required, L"Error getting int",
        [&](ScriptSpace& space, int index) { return space.GetInt(index, defaultValue, required); });
}

std::string ScriptTableIterator::GetString(const std::string& defaultValue, bool required)
{
    return ReadValue<std::string>(defaultValue, required, L"Error getting string",
        [&](ScriptSpace& space, int index) { return space.GetString(index, defaultValue, required); });
}

std::wstring ScriptTableIterator::GetWString(const std::wstring& defaultValue, bool required)
{
    return ReadValue<std::wstring>(defaultValue, required, L"Error getting string",
        [&](ScriptSpace& space, int index) { return space.GetWString(index, defaultValue, required); });
}

Vector2 ScriptTableIterator::GetVector2(const Vector2& defaultValue, bool required)
{
    return ReadValue<Vector2>(defaultValue, required, L"Error getting Vector2 at: 0",
        [&](ScriptSpace& space, int index) { return space.GetVector2(index, defaultValue, required); });
}
