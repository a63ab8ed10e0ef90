#include "Lua/SavedTextLibraries.h"

#include "Lua/LuaApi.h"
#include "Lua/ScriptSpace.h"

#include <cmath>
#include <cstring>

namespace
{
// Registry fields: the stashed libraries, and the host functions saved text may call.
const char* const StashKey = "savedTextLibraries";
const char* const AllowedKey = "savedTextFunctions";

// The base functions saved text keeps: none of them reaches a file, the system, another
// environment or a metatable it did not make.
const char* const BaseNames[] = {"assert",  "error",  "ipairs",   "next",     "pairs",        "pcall",
                                 "select",  "tonumber", "tostring", "type",   "unpack",       "rawequal",
                                 "rawget",  "rawset", "setmetatable", "_VERSION", nullptr};
// The libraries saved text gets a copy of.
const char* const LibraryNames[] = {"string", "table", "math", "coroutine", nullptr};

// How a wrapped library function's work is bounded before it runs.
enum class Work
{
    Find,    // pattern from every start (or the first, anchored), or a plain search
    Match,   // pattern from every start (or the first, anchored)
    GMatch,  // pattern from every start: gmatch takes '^' as a character
    GSub,    // pattern from every start (or the first, anchored), and the copy
    Repeat,  // n copies of the text
    Format,  // the format and the texts it takes
    Copy,    // the text of the first argument
    Shift,   // a table's elements moved by one
    Sort,    // a table's elements sorted
    Concat   // a table's elements joined
};

struct BoundedName
{
    const char* library;
    const char* name;
    Work work;
};

const BoundedName BoundedNames[] = {
    {"string", "find", Work::Find},      {"string", "match", Work::Match},   {"string", "gmatch", Work::GMatch},
    {"string", "gfind", Work::GMatch},   {"string", "gsub", Work::GSub},     {"string", "rep", Work::Repeat},
    {"string", "format", Work::Format},  {"string", "upper", Work::Copy},    {"string", "lower", Work::Copy},
    {"string", "reverse", Work::Copy},   {"string", "sub", Work::Copy},      {"string", "byte", Work::Copy},
    {"table", "insert", Work::Shift},    {"table", "remove", Work::Shift},   {"table", "sort", Work::Sort},
    {"table", "concat", Work::Concat},   {"table", "maxn", Work::Shift},
};

// What a library function may not be in saved text at all: string.dump gives the bytes a
// loader refuses anyway.
bool IsLeftOut(const char* library, const char* name)
{
    return std::strcmp(library, "string") == 0 && std::strcmp(name, "dump") == 0;
}

// Bytes copied per budget instruction: one Lua instruction takes about as long as copying
// this many bytes.
const double BytesPerInstruction = 64.0;

size_t TextLength(lua_State* L, int index)
{
    size_t length = 0;
    if (lua_type(L, index) == LUA_TSTRING || lua_type(L, index) == LUA_TNUMBER)
        lua_tolstring(L, index, &length);
    return length;
}

double TableLength(lua_State* L, int index)
{
    return lua_type(L, index) == LUA_TTABLE ? static_cast<double>(lua_objlen(L, index)) : 0.0;
}

// The instructions a call's work is charged, from its arguments (the library itself
// reports arguments of the wrong kind).
double WorkOf(lua_State* L, Work work)
{
    switch (work)
    {
    case Work::Find:
    case Work::Match:
    case Work::GMatch:
    case Work::GSub:
    {
        const size_t subject = TextLength(L, 1);
        size_t patternLength = 0;
        const char* pattern = lua_type(L, 2) == LUA_TSTRING ? lua_tolstring(L, 2, &patternLength) : nullptr;
        if (!pattern)
            return 1.0 + subject / BytesPerInstruction;
        // A plain search compares the pattern at every start.
        if (work == Work::Find && lua_toboolean(L, 4))
            return 1.0 + static_cast<double>(subject) * static_cast<double>(patternLength + 1) / 8.0;
        double steps = SavedTextLibraries::PatternSteps(pattern, patternLength, subject, work != Work::GMatch);
        if (work == Work::GSub)
            steps += subject / BytesPerInstruction;
        return steps;
    }
    case Work::Repeat:
    {
        const double count = lua_isnumber(L, 2) ? lua_tonumber(L, 2) : 0.0;
        if (!(count > 0.0))
            return 1.0;
        return 1.0 + count + count * static_cast<double>(TextLength(L, 1)) / BytesPerInstruction;
    }
    case Work::Format:
    {
        double bytes = 0.0;
        const int top = lua_gettop(L);
        for (int i = 1; i <= top; ++i)
            bytes += static_cast<double>(TextLength(L, i));
        return 1.0 + bytes / BytesPerInstruction;
    }
    case Work::Copy:
        return 1.0 + static_cast<double>(TextLength(L, 1)) / BytesPerInstruction;
    case Work::Shift:
        return 1.0 + TableLength(L, 1);
    case Work::Sort:
    {
        const double n = TableLength(L, 1);
        return 1.0 + (n > 1.0 ? 2.0 * n * std::log2(n) : n);
    }
    case Work::Concat:
    {
        double n = TableLength(L, 1);
        // An explicit last index may lie past the table's length.
        if (lua_isnumber(L, 4))
        {
            const double first = lua_isnumber(L, 3) ? lua_tonumber(L, 3) : 1.0;
            const double span = lua_tonumber(L, 4) - first + 1.0;
            if (span > n)
                n = span;
        }
        return 1.0 + n;
    }
    }
    return 1.0;
}

// A wrapped library function (upvalue 1: the library's own, upvalue 2: its Work): the
// bound of its work is charged, then it runs with the same arguments.
int BoundedCall(lua_State* L)
{
    const Work work = static_cast<Work>(static_cast<int>(lua_tonumber(L, lua_upvalueindex(2))));
    ScriptSpace::ChargeSavedText(L, WorkOf(L, work));
    const int arguments = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, arguments, LUA_MULTRET);
    return lua_gettop(L);
}

// The wrapper's Work for the library's function, or -1 when it runs as it is.
int WorkNumber(const char* library, const char* name)
{
    for (const BoundedName& bounded : BoundedNames)
        if (std::strcmp(bounded.library, library) == 0 && std::strcmp(bounded.name, name) == 0)
            return static_cast<int>(bounded.work);
    return -1;
}

// Pushes a table holding the fields of the table at index (a shallow copy).
void PushCopy(lua_State* L, int index)
{
    if (index < 0 && index > LUA_REGISTRYINDEX)
        index = lua_gettop(L) + index + 1;
    lua_newtable(L);
    if (!lua_istable(L, index))
        return;
    lua_pushnil(L);
    while (lua_next(L, index) != 0)
    {
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, -4);
    }
}

// Whether the value may go into saved text's environment as it is: a host function (a
// Lua function would run in the environment it was made in), a number or a text.
bool IsPlainValue(lua_State* L, int index)
{
    const int type = lua_type(L, index);
    return lua_iscfunction(L, index) || type == LUA_TNUMBER || type == LUA_TSTRING;
}

// Pushes the stash table of the registry, made first when the state has none.
void PushStash(lua_State* L)
{
    lua_getfield(L, LUA_REGISTRYINDEX, StashKey);
    if (lua_istable(L, -1))
        return;
    lua_pop(L, 1);
    SavedTextLibraries::Stash(L);
    lua_getfield(L, LUA_REGISTRYINDEX, StashKey);
}
} // namespace

void SavedTextLibraries::Stash(lua_State* L)
{
    if (!L)
        return;
    lua_newtable(L);
    const int stash = lua_gettop(L);

    lua_newtable(L);
    for (const char* const* name = BaseNames; *name; ++name)
    {
        lua_getfield(L, LUA_GLOBALSINDEX, *name);
        if (IsPlainValue(L, -1))
            lua_setfield(L, -2, *name);
        else
            lua_pop(L, 1);
    }
    lua_setfield(L, stash, "base");

    for (const char* const* library = LibraryNames; *library; ++library)
    {
        lua_newtable(L);
        const int copy = lua_gettop(L);
        lua_getfield(L, LUA_GLOBALSINDEX, *library);
        const int original = lua_gettop(L);
        if (lua_istable(L, original))
        {
            lua_pushnil(L);
            while (lua_next(L, original) != 0)
            {
                // Only named fields (every library function has a name).
                if (lua_type(L, -2) != LUA_TSTRING)
                {
                    lua_pop(L, 1);
                    continue;
                }
                const char* name = lua_tostring(L, -2);
                if (IsLeftOut(*library, name) || !IsPlainValue(L, -1))
                {
                    lua_pop(L, 1);
                    continue;
                }
                const int work = WorkNumber(*library, name);
                if (work >= 0 && lua_iscfunction(L, -1))
                {
                    lua_pushnumber(L, work);
                    lua_pushcclosure(L, BoundedCall, 2);
                }
                lua_pushvalue(L, -2);
                lua_insert(L, -2);
                lua_rawset(L, copy);
            }
        }
        lua_pop(L, 1);
        lua_setfield(L, stash, *library);
    }
    lua_setfield(L, LUA_REGISTRYINDEX, StashKey);
}

void SavedTextLibraries::Allow(lua_State* L, const char* name, Function function)
{
    if (!L || !name || !function)
        return;
    lua_getfield(L, LUA_REGISTRYINDEX, AllowedKey);
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setfield(L, LUA_REGISTRYINDEX, AllowedKey);
    }
    lua_pushcfunction(L, function);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

bool SavedTextLibraries::IsAllowed(lua_State* L, const char* name)
{
    if (!L || !name)
        return false;
    lua_getfield(L, LUA_REGISTRYINDEX, AllowedKey);
    bool allowed = false;
    if (lua_istable(L, -1))
    {
        lua_getfield(L, -1, name);
        allowed = lua_iscfunction(L, -1) != 0;
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return allowed;
}

void SavedTextLibraries::PushEnvironment(lua_State* L)
{
    lua_newtable(L);
    const int environment = lua_gettop(L);
    PushStash(L);
    const int stash = lua_gettop(L);
    if (lua_istable(L, stash))
    {
        lua_getfield(L, stash, "base");
        if (lua_istable(L, -1))
        {
            lua_pushnil(L);
            while (lua_next(L, -2) != 0)
            {
                lua_pushvalue(L, -2);
                lua_insert(L, -2);
                lua_rawset(L, environment);
            }
        }
        lua_pop(L, 1);
        for (const char* const* library = LibraryNames; *library; ++library)
        {
            lua_getfield(L, stash, *library);
            PushCopy(L, -1);
            lua_setfield(L, environment, *library);
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);

    lua_getfield(L, LUA_REGISTRYINDEX, AllowedKey);
    if (lua_istable(L, -1))
    {
        lua_pushnil(L);
        while (lua_next(L, -2) != 0)
        {
            if (lua_type(L, -2) == LUA_TSTRING && lua_iscfunction(L, -1))
            {
                lua_pushvalue(L, -2);
                lua_insert(L, -2);
                lua_rawset(L, environment);
            }
            else
            {
                lua_pop(L, 1);
            }
        }
    }
    lua_pop(L, 1);

    lua_pushvalue(L, environment);
    lua_setfield(L, environment, "_G");
    // The environment's metatable cannot be read or replaced.
    lua_newtable(L);
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, environment);
}

void SavedTextLibraries::PushStringLibrary(lua_State* L, int environment)
{
    if (lua_istable(L, environment))
    {
        lua_pushstring(L, "string");
        lua_rawget(L, environment < 0 && environment > LUA_REGISTRYINDEX ? environment - 1 : environment);
        return;
    }
    lua_pushnil(L);
}

double SavedTextLibraries::PatternSteps(const char* p, size_t length, size_t subjectLength, bool anchorApplies)
{
    const double positions = static_cast<double>(subjectLength) + 1.0;
    // The bound stops growing once it is past any budget.
    const double ceiling = 1e30;
    size_t i = 0;
    double starts = positions;
    if (anchorApplies && length > 0 && p[0] == '^')
    {
        starts = 1.0;
        i = 1;
    }
    double factor = 1.0;
    while (i < length)
    {
        const char c = p[i];
        if (c == '(' || c == ')')
        {
            ++i;
            continue;
        }
        size_t classEnd = i + 1;
        if (c == '%')
        {
            const char next = i + 1 < length ? p[i + 1] : '\0';
            if (next == 'b')
            {
                // A balance scans to the end of the subject from where it starts.
                factor *= positions;
                i += 4;
                if (factor > ceiling)
                    factor = ceiling;
                continue;
            }
            if (next == 'f')
            {
                // A frontier looks at one character; skip its set.
                i += 2;
                if (i < length && p[i] == '[')
                {
                    ++i;
                    if (i < length && p[i] == '^')
                        ++i;
                    do
                    {
                        if (i < length && p[i] == '%')
                            ++i;
                        ++i;
                    } while (i < length && p[i] != ']');
                    ++i;
                }
                continue;
            }
            if (next >= '0' && next <= '9')
            {
                // A back reference compares a capture as long as the subject.
                factor *= positions;
                i += 2;
                if (factor > ceiling)
                    factor = ceiling;
                continue;
            }
            classEnd = i + 2;
        }
        else if (c == '[')
        {
            size_t j = i + 1;
            if (j < length && p[j] == '^')
                ++j;
            // The first character of a set is taken as itself, even a ']'.
            do
            {
                if (j < length && p[j] == '%')
                    ++j;
                ++j;
            } while (j < length && p[j] != ']');
            classEnd = j + 1;
        }
        if (classEnd < length && (p[classEnd] == '*' || p[classEnd] == '+' || p[classEnd] == '-'))
        {
            factor *= positions;
            i = classEnd + 1;
        }
        else if (classEnd < length && p[classEnd] == '?')
        {
            factor *= 2.0;
            i = classEnd + 1;
        }
        else
        {
            i = classEnd;
        }
        if (factor > ceiling)
            factor = ceiling;
    }
    return starts * factor * (static_cast<double>(length) + 1.0);
}
