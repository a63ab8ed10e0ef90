#include "Lua/ScriptTableAccessor.h"

#include "Core/Assert.h"

namespace
{
const wchar_t* const AlreadyInitialized = L"This table already has been initialized, you cannot use it in this context\n";

// Room for the slots one accessor step pushes (a sub-table, a field, a vector component).
const int StackReserve = 4;
} // namespace

ScriptTableAccessor::ScriptTableAccessor() : m_space(nullptr), m_state(nullptr), m_tableIndex(0), m_ownsStackSlot(false)
{
}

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
    m_ownsStackSlot = false;
}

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
    if (stackIndex < 0 && stackIndex > LUA_REGISTRYINDEX)
        stackIndex = lua_gettop(L) + stackIndex + 1;
    m_space = &space;
    m_state = L;
    m_tableIndex = stackIndex;
    m_ownsStackSlot = true;
    return true;
}

void ScriptTableAccessor::ForEachTableEntry(const std::function<void(ScriptTableAccessor& entry)>& visit,
                                            const std::function<void()>& notTable)
{
    if (!m_state || !m_space)
        return;
    const int count = static_cast<int>(lua_objlen(m_state, m_tableIndex));
    for (int i = 1; i <= count; ++i)
    {
        if (!lua_checkstack(m_state, 8))
            return;
        lua_rawgeti(m_state, m_tableIndex, i);
        ScriptTableAccessor entry;
        if (!entry.InitFromStack(-1, *m_space))
        {
            lua_pop(m_state, 1);
            notTable();
            continue;
        }
        visit(entry);
    }
}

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
    const int list = lua_gettop(m_state);
    const int count = static_cast<int>(lua_objlen(m_state, list));
    out.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 1; i <= count; ++i)
    {
        lua_rawgeti(m_state, list, i);
        // Only real numbers: a numeric string is a malformed list.
        if (lua_type(m_state, -1) != LUA_TNUMBER)
        {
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

bool ScriptTableAccessor::GetTable(const char* key, ScriptTableAccessor& subTable)
{
    if (!IsInitialized() || !key || !lua_checkstack(m_state, StackReserve))
        return false;
    lua_getfield(m_state, m_tableIndex, key);
    if (!lua_istable(m_state, -1))
    {
        lua_pop(m_state, 1);
        return false;
    }
    if (subTable.IsInitialized())
    {
        LogError(AlreadyInitialized);
        // The refused table must not stay behind on the stack: the accessor already in
        // use pops only its own slot.
        lua_pop(m_state, 1);
        return true;
    }
    subTable.m_space = m_space;
    subTable.m_state = m_state;
    subTable.m_tableIndex = lua_gettop(m_state);
    subTable.m_ownsStackSlot = true;
    return true;
}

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

template <typename T, typename Read>
T ScriptTableAccessor::ReadField(const char* key, const T& defaultValue, bool required, const wchar_t* noStateMessage, Read read)
{
    int index = PushField(key);
    if (!index)
    {
        ASSERT(!required, L"%s", noStateMessage);
        return defaultValue;
    }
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

bool ScriptTableAccessor::IsString(const char* key)
{
    if (!PushField(key))
        return false;
    bool result = lua_isstring(m_state, -1) != 0;
    lua_pop(m_state, 1);
    return result;
}

bool ScriptTableAccessor::IsNumber(const char* key)
{
    if (!PushField(key))
        return false;
    bool result = lua_isnumber(m_state, -1) != 0;
    lua_pop(m_state, 1);
    return result;
}

bool ScriptTableAccessor::Next()
{
    if (!m_state)
        return false;
    // On the first step the top is the nil key the caller pushed; afterwards it is the
    // previous value (never nil).
    if (!lua_isnil(m_state, -1))
        lua_pop(m_state, 1);
    if (!IsInitialized())
    {
        // Nothing to walk: consume the key so the stack is as before the loop.
        lua_pop(m_state, 1);
        return false;
    }
    return lua_next(m_state, m_tableIndex) != 0;
}

// The key is read from a copy: converting a numeric key in place would break the
// traversal (the next step would raise an invalid-key error outside any protected call).
std::string ScriptTableAccessor::GetKeyString()
{
    if (!m_space)
        return std::string();
    lua_pushvalue(m_state, -2);
    std::string key = m_space->GetString(lua_gettop(m_state), std::string(), true);
    lua_pop(m_state, 1);
    return key;
}

std::wstring ScriptTableAccessor::GetKeyWString()
{
    if (!m_space)
        return std::wstring();
    lua_pushvalue(m_state, -2);
    std::wstring key = m_space->GetWString(lua_gettop(m_state), std::wstring(), true);
    lua_pop(m_state, 1);
    return key;
}

std::string ScriptTableAccessor::GetValueString()
{
    if (!m_space)
        return std::string();
    return m_space->GetString(lua_gettop(m_state), std::string(), true);
}

std::wstring ScriptTableAccessor::GetValueWString()
{
    if (!m_space)
        return std::wstring();
    return m_space->GetWString(lua_gettop(m_state), std::wstring(), true);
}

Vector2 ScriptTableAccessor::GetValueVector2()
{
    if (!m_space)
        return Vector2(0.0f, 0.0f);
    return m_space->GetVector2(lua_gettop(m_state), Vector2(0.0f, 0.0f), true);
}
