#include "Lua/ScriptSpace.h"

#include "Core/Assert.h"
#include "Core/IO/GameFile.h"
#include "Core/IO/GameFileSystem.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/LuaApi.h"
#include "Lua/SavedTextLibraries.h"
#include "Lua/ScriptLoader.h"
#include "Lua/ScriptTableAccessor.h"
#include "Core/WideFormat.h"
#include "Platform/FileSystem.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace
{
const uint32_t LuaHintA = 512;
const uint32_t LuaHintB = 0xF0000000u;

// Text converted for file names handed to the file loaders (bytes, including the zero).
const size_t FileNameBufferSize = 256;
// Wide text handed to and read from scripts.
const size_t WideTextBufferSize = 8192;

const char* ErrorText(lua_State* L, int index)
{
    // An error value that is not text shows as "(null)".
    return lua_isstring(L, index) ? lua_tostring(L, index) : nullptr;
}

// Wide text as the narrow form handed to Lua: one byte per character (characters beyond
// one byte become "?"), at most bufferSize - 1 of them.
std::string NarrowText(const wchar_t* text, size_t bufferSize)
{
    std::string out;
    if (!text)
        return out;
    for (const wchar_t* p = text; *p && out.size() + 1 < bufferSize; ++p)
        out.push_back(static_cast<uint32_t>(*p) < 256u ? static_cast<char>(static_cast<unsigned char>(*p)) : '?');
    return out;
}

int TruncateToInt(double value)
{
    if (!(value == value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

int ScriptPanic(lua_State* L)
{
    LogError(L"Unprotected error in Lua: %S", ErrorText(L, -1));
    return 0;
}

// math.random and math.randomseed over the program's one generator (results 0..32767),
// so that a seed reproduces a run whatever draws the scripts make.
int ScriptRandom(lua_State* L)
{
    const double randMax = static_cast<double>(RandomMax);
    // The modulo keeps r below 1.
    double r = static_cast<double>(RandomNext() % RandomMax) / randMax;
    switch (lua_gettop(L))
    {
    case 0:
        lua_pushnumber(L, r);
        break;
    case 1:
    {
        int upper = ScriptNumberToInt(luaL_checknumber(L, 1));
        luaL_argcheck(L, 1 <= upper, 1, "interval is empty");
        lua_pushnumber(L, std::floor(r * upper) + 1);
        break;
    }
    case 2:
    {
        int lower = ScriptNumberToInt(luaL_checknumber(L, 1));
        int upper = ScriptNumberToInt(luaL_checknumber(L, 2));
        luaL_argcheck(L, lower <= upper, 2, "interval is empty");
        lua_pushnumber(L, std::floor(r * (static_cast<double>(upper) - lower + 1)) + lower);
        break;
    }
    default:
        return luaL_error(L, "wrong number of arguments");
    }
    return 1;
}

int ScriptRandomSeed(lua_State* L)
{
    RandomSeed(static_cast<uint32_t>(ScriptNumberToInt(luaL_checknumber(L, 1))));
    return 0;
}

int VivEzeza(lua_State* L)
{
    ScriptSpace space(L);
    std::wstring discarded = space.GetWString(1, std::wstring(), true);
    (void)discarded;
    return 0;
}

int GeLoadFromResource(lua_State* L)
{
    ScriptSpace space(L);
    std::string name = space.GetString(1, std::string(), true);
    if (name.empty())
    {
        lua_pushstring(L, "Module name is empty");
        return 1;
    }
    for (char& c : name)
    {
        if (c == '.')
            c = '/';
    }

    if (!lua_istable(L, LUA_GLOBALSINDEX))
    {
        LogError(L"Could not access environment");
        lua_pushstring(L, "Could not access package table");
        return 1;
    }
    lua_getfield(L, LUA_GLOBALSINDEX, "package");
    bool hasPackage = lua_istable(L, -1);
    lua_pop(L, 1);
    if (!hasPackage)
    {
        lua_pushstring(L, "Could not access package table");
        return 1;
    }

    GameFileSystem* files = GameFileSystem::GetActive();
    GlobalScriptConfig* config = GlobalScriptConfig::GetInstance();
    if (!config)
    {
        lua_pushstring(L, ("Module: " + name + " not found").c_str());
        return 1;
    }
    for (const std::string& folder : config->GetScriptFolders())
    {
        std::string candidate = folder + name + ".lua";
        if (files && files->Contains(candidate.c_str()) && space.LoadFileFromPack(candidate.c_str()))
            return 1;
    }
    std::string notFound = "Module: " + name + " not found";
    lua_pushstring(L, notFound.c_str());
    return 1;
}

int DoFileOverride(lua_State* L)
{
    ScriptSpace space(L);
    std::wstring fileName = space.GetWString(1, std::wstring(), true);
    if (fileName.empty())
    {
        LogError(L"Could not get file name for DoFileOverride");
        return 0;
    }
    // The name came from the script's bytes one character per byte: narrow it the same way.
    std::string path = NarrowText(fileName.c_str(), FileNameBufferSize);
    space.RunFile(path.c_str());
    // Whatever the file returns, dofile gives nothing back.
    return 0;
}

// A chunk of saved text, with whatever it calls or starts (its functions, text it compiles,
// coroutines), runs at most this many Lua instructions: a loop that never ends, in a save
// made by hand, must not stall the game. The game's saved events run a handful of calls.
const int64_t SavedTextInstructionBudget = 10000000;
// The instructions run between two looks at the budget.
const int SavedTextHookPeriod = 1000;
// Whether a chunk of saved text is running, and what it may still run (the engine runs on
// one thread).
bool g_savedTextRunning = false;
int64_t g_savedTextBudget = 0;
// The memory a chunk of saved text may take beyond what its space held when it started
// (one string.rep call runs as one instruction, whatever the length it asks for), and what
// it has taken so far. A grown block past the budget fails as Lua's own memory error.
const int64_t SavedTextMemoryBudget = int64_t(64) * 1024 * 1024;
int64_t g_savedTextBytes = 0;
// The bytes of memory a chunk of saved text is given per instruction of its budget when it
// takes them: about what one instruction's time copies.
const int64_t SavedTextBytesPerInstruction = 64;
// The largest block a chunk past its budget may still take.
const int64_t SavedTextSmallBlock = 4096;

// The count hook of a running chunk of saved text. Once the budget is spent it looks at
// every instruction, so that an error caught by the chunk (pcall, a coroutine) raises again
// at the catcher's next instruction, up to the chunk itself.
void SavedTextBudgetHook(lua_State* L, lua_Debug*)
{
    if (!g_savedTextRunning)
    {
        // A coroutine the chunk started, resumed after the chunk ended.
        lua_sethook(L, nullptr, 0, 0);
        return;
    }
    g_savedTextBudget -= SavedTextHookPeriod;
    if (g_savedTextBudget > 0)
        return;
    lua_sethook(L, &SavedTextBudgetHook, LUA_MASKCOUNT, 1);
    luaL_error(L, "saved text ran for more than %d instructions", static_cast<int>(SavedTextInstructionBudget));
}

// loadstring inside a saved-text environment (upvalue 1: the environment): source text
// only, and the chunk runs in the same environment. nil and the message on failure.
int SavedTextLoadString(lua_State* L)
{
    size_t size = 0;
    const char* text = lua_tolstring(L, 1, &size);
    if (!text)
    {
        lua_pushnil(L);
        lua_pushstring(L, "loadstring expects a string");
        return 2;
    }
    const char* name = lua_isstring(L, 2) ? lua_tostring(L, 2) : "=saved text";
    if (LoadScriptBuffer(L, text, size, name) != 0)
    {
        lua_pushnil(L);
        lua_insert(L, -2);
        return 2;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_setfenv(L, -2);
    return 1;
}
} // namespace

void* LuaAllocate(void* userData, void* block, size_t oldSize, size_t newSize)
{
    (void)userData;
    MemoryManager& memory = GetMemoryManager();
    if (newSize == 0)
    {
        if (block)
        {
            memory.Free(block);
            if (g_savedTextRunning)
                g_savedTextBytes -= static_cast<int64_t>(oldSize);
        }
        return nullptr;
    }
    if (block && oldSize >= newSize)
        return block;
    if (newSize > 0xFFFFFFFFu)
        return nullptr;
    const int64_t growth = static_cast<int64_t>(newSize) - (block ? static_cast<int64_t>(oldSize) : 0);
    if (g_savedTextRunning && g_savedTextBytes + growth > SavedTextMemoryBudget)
        return nullptr;
    // Making a block costs the time of filling it: one instruction joining two long texts
    // must not copy megabytes over and over within the instruction budget. Past the budget
    // a large block is refused (a small one, such as the budget's own message, is not), and
    // the budget's hook stops the chunk at its next look.
    if (g_savedTextRunning)
    {
        g_savedTextBudget -= growth / SavedTextBytesPerInstruction;
        if (g_savedTextBudget <= 0 && growth > SavedTextSmallBlock)
            return nullptr;
    }
    void* grown = memory.Alloc(static_cast<uint32_t>(newSize), LuaHintA, LuaHintB);
    if (!grown)
        return nullptr;
    if (g_savedTextRunning)
        g_savedTextBytes += growth;
    if (block)
    {
        std::memcpy(grown, block, oldSize);
        memory.Free(block);
    }
    return grown;
}

int ScriptNumberToInt(double value)
{
    // Rounded half to even, then clamped as any number (NaN stays NaN and gives 0).
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return TruncateToInt(whole);
}

namespace
{
// Counted on the engine's one thread only.
uint64_t g_statesOpened = 0;
} // namespace

uint64_t ScriptSpace::GetStatesOpened()
{
    return g_statesOpened;
}

ScriptSpace::ScriptSpace() : m_state(nullptr), m_owns(true)
{
    m_state = lua_newstate(LuaAllocate, nullptr);
    if (!m_state)
    {
        LogError(L"Could not create a Lua state");
        return;
    }
    ++g_statesOpened;
    lua_atpanic(m_state, ScriptPanic);

    lua_pushcfunction(m_state, VivEzeza);
    lua_setfield(m_state, LUA_GLOBALSINDEX, "VivEzeza");

    luaL_openlibs(m_state);
    InstallScriptLoaders(m_state);
    lua_getfield(m_state, LUA_GLOBALSINDEX, "math");
    if (lua_istable(m_state, -1))
    {
        lua_pushcfunction(m_state, ScriptRandom);
        lua_setfield(m_state, -2, "random");
        lua_pushcfunction(m_state, ScriptRandomSeed);
        lua_setfield(m_state, -2, "randomseed");
    }
    lua_pop(m_state, 1);

    InitPackage();
}

ScriptSpace::ScriptSpace(lua_State* state) : m_state(state), m_owns(false)
{
}

ScriptSpace::~ScriptSpace()
{
    if (m_owns && m_state)
        lua_close(m_state);
    m_state = nullptr;
}

void ScriptSpace::InitPackage()
{
    if (!m_state)
        return;
    std::string chunk = "package.path = \"";
    GlobalScriptConfig* config = GlobalScriptConfig::GetInstance();
    if (config)
    {
        for (const std::string& folder : config->GetScriptFolders())
        {
            chunk += folder;
            chunk += "?.lua;";
        }
    }
    chunk += "\"";
    if (RunString(chunk.c_str()) != 0)
    {
        LogError(L"Error running: %S\n%S", chunk, ErrorText(m_state, -1));
        lua_pop(m_state, 1);
    }

    lua_pushcfunction(m_state, GeLoadFromResource);
    lua_setfield(m_state, LUA_GLOBALSINDEX, "GeLoadFromResource");
    const char* insertLoader = "table.insert(package.loaders, 2, GeLoadFromResource)";
    if (RunString(insertLoader) != 0)
    {
        LogError(L"Error running: %S\n%S", insertLoader, ErrorText(m_state, -1));
        lua_pop(m_state, 1);
    }

    lua_pushcfunction(m_state, DoFileOverride);
    lua_setfield(m_state, LUA_GLOBALSINDEX, "dofile");
}

bool ScriptSpace::RunFile(const char* path)
{
    if (!m_state || !path)
        return false;
    m_sourceName = path;
    GameFileSystem* files = GameFileSystem::GetActive();
    if (files && files->GetFileMode() == 1 && files->Contains(path))
        return RunFileFromPack(path);

    std::string osPath = Platform::ToOsPath(std::string(path));
    int status = LoadScriptFile(m_state, osPath.c_str());
    if (status == 0)
        status = lua_pcall(m_state, 0, 0, 0);
    if (status != 0)
    {
        LogError(L"Error running: %S\n%S", path, ErrorText(m_state, -1));
        lua_pop(m_state, 1);
        return false;
    }
    return true;
}

bool ScriptSpace::RunFile(const wchar_t* path)
{
    if (!path)
        return false;
    // The loaders take the narrow form (UTF-8, what the disk layer makes of the same wide
    // path) in a file-name buffer; cut short, it could name another file.
    const std::string narrow = WideToUtf8(path);
    if (narrow.size() >= FileNameBufferSize)
    {
        LogError(L"Path is too long to open: %s", std::wstring(path));
        return false;
    }
    return RunFile(narrow.c_str());
}

bool ScriptSpace::RunFileFromPack(const char* path)
{
    if (!m_state || !path)
        return false;
    m_sourceName = path;
    if (!LoadFileFromPack(path))
    {
        LogError(L"Error loading file: %S", path);
        return false;
    }
    if (lua_pcall(m_state, 0, 0, 0) != 0)
    {
        LogError(L"Error running: %S\n%S", path, ErrorText(m_state, -1));
        lua_pop(m_state, 1);
        return false;
    }
    return true;
}

bool ScriptSpace::LoadFileFromPack(const char* path)
{
    if (!m_state || !path)
        return false;
    GameFile file;
    file.Open(path);
    if (!file.IsOpen())
        return false;
    int32_t size = file.GetSize();
    if (size <= 0)
    {
        file.Close();
        return false;
    }
    char* buffer = static_cast<char*>(Allocate(static_cast<uint32_t>(size) + 1u));
    if (!buffer)
    {
        file.Close();
        return false;
    }
    int32_t read = file.Read(buffer, 1, size);
    if (read < 0)
        read = 0;
    // Bytes that could not be read never reach the compiler.
    buffer[read < size ? read : size] = '\0';
    file.Close();

    bool loaded = true;
    if (LoadScriptBuffer(m_state, buffer, std::strlen(buffer), buffer) != 0)
    {
        LogError(L"Error loading: %S\n%S", path, ErrorText(m_state, -1));
        lua_pop(m_state, 1);
        loaded = false;
    }
    FreeMemory(buffer);
    return loaded;
}

void ScriptSpace::CollectGarbage()
{
    if (m_state)
        lua_gc(m_state, LUA_GCCOLLECT, 0);
}

int ScriptSpace::RunString(const char* text)
{
    if (!m_state)
        return LUA_ERRMEM;
    int status = text ? LoadScriptBuffer(m_state, text, std::strlen(text), text) : LoadScriptBuffer(m_state, "", 0, "?");
    if (status == 0)
        status = lua_pcall(m_state, 0, 0, 0);
    return status;
}

int ScriptSpace::RunSavedText(const char* text)
{
    if (!m_state)
        return LUA_ERRMEM;
    if (!text)
        text = "";
    const int status = LoadScriptBuffer(m_state, text, std::strlen(text), "=saved text");
    if (status != 0)
        return status;
    const int chunk = lua_gettop(m_state);
    // The environment: a table of its own holding only what saved text may use; its
    // loadstring compiles into the same environment.
    SavedTextLibraries::PushEnvironment(m_state);
    lua_pushvalue(m_state, -1);
    lua_pushcclosure(m_state, SavedTextLoadString, 1);
    lua_setfield(m_state, -2, "loadstring");
    const int environment = lua_gettop(m_state);
    lua_pushvalue(m_state, environment);
    lua_setfenv(m_state, chunk);

    // A string's methods are looked up in the chunk's copy of the string library while it
    // runs (the strings' metatable is the state's one), then in the state's again.
    lua_pushstring(m_state, "");
    const bool hasStringMetatable = lua_getmetatable(m_state, -1) != 0;
    if (hasStringMetatable)
        lua_remove(m_state, -2);
    else
    {
        lua_pop(m_state, 1);
        lua_pushnil(m_state);
    }
    const int stringMetatable = lua_gettop(m_state);
    if (hasStringMetatable)
    {
        lua_getfield(m_state, stringMetatable, "__index");
        SavedTextLibraries::PushStringLibrary(m_state, environment);
        lua_setfield(m_state, stringMetatable, "__index");
    }
    else
    {
        lua_pushnil(m_state);
    }
    const int previousStringIndex = lua_gettop(m_state);

    // Within the instruction budget; a chunk run by a host function the saved text called
    // shares its caller's.
    const bool outermost = !g_savedTextRunning;
    const lua_Hook previousHook = lua_gethook(m_state);
    const int previousMask = lua_gethookmask(m_state);
    const int previousCount = lua_gethookcount(m_state);
    if (outermost)
    {
        g_savedTextRunning = true;
        g_savedTextBudget = SavedTextInstructionBudget;
        g_savedTextBytes = 0;
    }
    lua_sethook(m_state, &SavedTextBudgetHook, LUA_MASKCOUNT, SavedTextHookPeriod);
    lua_pushvalue(m_state, chunk);
    const int result = lua_pcall(m_state, 0, 0, 0);
    lua_sethook(m_state, previousHook, previousMask, previousCount);
    if (outermost)
        g_savedTextRunning = false;

    if (hasStringMetatable)
    {
        lua_pushvalue(m_state, previousStringIndex);
        lua_setfield(m_state, stringMetatable, "__index");
    }
    // The chunk, its environment and what was kept for the strings go; the message of a
    // failure stays on top.
    for (int slot = chunk; slot <= previousStringIndex; ++slot)
        lua_remove(m_state, chunk);
    return result;
}

bool ScriptSpace::IsRunningSavedText()
{
    return g_savedTextRunning;
}

void ScriptSpace::ChargeSavedText(lua_State* L, double instructions)
{
    if (!g_savedTextRunning || !L)
        return;
    if (instructions < static_cast<double>(g_savedTextBudget))
    {
        g_savedTextBudget -= static_cast<int64_t>(instructions);
        return;
    }
    // Spent: the error raises again at every instruction of a catcher, as the hook's.
    g_savedTextBudget = 0;
    lua_sethook(L, &SavedTextBudgetHook, LUA_MASKCOUNT, 1);
    luaL_error(L, "saved text ran for more than %d instructions", static_cast<int>(SavedTextInstructionBudget));
}

void ScriptSpace::AllowInSavedText(const char* name, ScriptFunction function)
{
    SavedTextLibraries::Allow(m_state, name, function);
}

int ScriptSpace::GetTop() const
{
    return m_state ? lua_gettop(m_state) : 0;
}

void ScriptSpace::SetTop(int top)
{
    if (m_state)
        lua_settop(m_state, top);
}

int ScriptSpace::AbsoluteIndex(int index) const
{
    if (index < 0 && index > LUA_REGISTRYINDEX)
        return lua_gettop(m_state) + index + 1;
    return index;
}

bool ScriptSpace::HasSlot(int index) const
{
    if (!m_state)
        return false;
    // A position counted from the top that reaches below the call's first argument names
    // no slot of this frame: Lua does not check it, so it would read the caller's stack.
    if (index < 0 && index > LUA_REGISTRYINDEX)
        return -index <= lua_gettop(m_state);
    return true;
}

bool ScriptSpace::GetBool(int index, bool defaultValue, bool required)
{
    if (HasSlot(index) && lua_isboolean(m_state, index))
        return lua_toboolean(m_state, index) != 0;
    ASSERT(!required, L"Error getting bool");
    return defaultValue;
}

float ScriptSpace::GetFloat(int index, float defaultValue, bool required)
{
    if (HasSlot(index) && lua_isnumber(m_state, index))
        return static_cast<float>(lua_tonumber(m_state, index));
    ASSERT(!required, L"Error getting float");
    return defaultValue;
}

int ScriptSpace::GetInt(int index, int defaultValue, bool required)
{
    if (HasSlot(index) && lua_isnumber(m_state, index))
        return ScriptNumberToInt(lua_tonumber(m_state, index));
    ASSERT(!required, L"Error getting int");
    return defaultValue;
}

std::string ScriptSpace::GetString(int index, const std::string& defaultValue, bool required)
{
    if (HasSlot(index) && lua_isstring(m_state, index))
    {
        size_t length = 0;
        const char* text = lua_tolstring(m_state, index, &length);
        return std::string(text, length);
    }
    ASSERT(!required, L"Error getting string");
    return defaultValue;
}

std::wstring ScriptSpace::GetWString(int index, const std::wstring& defaultValue, bool required)
{
    if (HasSlot(index) && lua_isstring(m_state, index))
    {
        size_t length = 0;
        const char* text = lua_tolstring(m_state, index, &length);
        if (length > WideTextBufferSize)
            length = WideTextBufferSize;
        std::wstring out;
        out.reserve(length);
        // Each byte becomes the character of the same code; a zero byte ends the text.
        for (size_t i = 0; i < length && text[i]; ++i)
            out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(text[i])));
        return out;
    }
    ASSERT(!required, L"Error getting string");
    return defaultValue;
}

bool ScriptSpace::ReadComponents(int index, bool required, const wchar_t* typeName, double* out, int count)
{
    if (!m_state)
        return false;
    ASSERT(index >= 0, L"This function only supports positive stack indices");
    const bool present = HasSlot(index);
    index = AbsoluteIndex(index);
    if (!present || !lua_istable(m_state, index))
    {
        ASSERT(!required, L"Error getting %s at: %d", typeName, index);
        return false;
    }
    for (int i = 0; i < count; ++i)
    {
        lua_rawgeti(m_state, index, i + 1);
        out[i] = lua_isnumber(m_state, -1) ? lua_tonumber(m_state, -1) : 0.0;
        lua_pop(m_state, 1);
    }
    return true;
}

IntVector2 ScriptSpace::GetIntVector2(int index, const IntVector2& defaultValue, bool required)
{
    double c[2];
    if (!ReadComponents(index, required, L"IntVector2", c, 2))
        return defaultValue;
    return IntVector2(TruncateToInt(c[0]), TruncateToInt(c[1]));
}

Vector2 ScriptSpace::GetVector2(int index, const Vector2& defaultValue, bool required)
{
    double c[2];
    if (!ReadComponents(index, required, L"Vector2", c, 2))
        return defaultValue;
    return Vector2(static_cast<float>(c[0]), static_cast<float>(c[1]));
}

Vector3 ScriptSpace::GetVector3(int index, const Vector3& defaultValue, bool required)
{
    double c[3];
    if (!ReadComponents(index, required, L"Vector3", c, 3))
        return defaultValue;
    return Vector3(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]));
}

Vector4 ScriptSpace::GetVector4(int index, const Vector4& defaultValue, bool required)
{
    double c[4];
    if (!ReadComponents(index, required, L"Vector4", c, 4))
        return defaultValue;
    return Vector4(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), static_cast<float>(c[3]));
}

Matrix44 ScriptSpace::GetMatrix44(int index, bool required)
{
    Matrix44 result;
    result.SetIdentity();
    if (!m_state)
        return result;
    const bool present = HasSlot(index);
    index = AbsoluteIndex(index);
    if (!present || !lua_istable(m_state, index))
    {
        ASSERT(!required, L"Error getting Matrix44 at: %d", index);
        return result;
    }
    // The accessor releases its own copy of the table.
    lua_pushvalue(m_state, index);
    ScriptTableAccessor table;
    table.InitFromStack(lua_gettop(m_state), *this);
    Vector3 rotation = table.GetVector3("rotationXYZ", Vector3(0.0f, 0.0f, 0.0f), true);
    Vector3 position = table.GetVector3("position", Vector3(0.0f, 0.0f, 0.0f), true);
    Vector3 scale = table.GetVector3("scale", Vector3(1.0f, 1.0f, 1.0f), false);

    const float degrees = Pi / 180.0f;
    result.SetDiagonal(scale.x, scale.y, scale.z, 1.0f);
    Matrix44 rotate;
    rotate.SetRotation('x', rotation.x * degrees);
    Matrix44::Multiply(result, rotate);
    rotate.SetRotation('y', rotation.y * degrees);
    Matrix44::Multiply(result, rotate);
    rotate.SetRotation('z', rotation.z * degrees);
    Matrix44::Multiply(result, rotate);
    result.m[12] = position.x;
    result.m[13] = position.y;
    result.m[14] = position.z;
    return result;
}

void ScriptSpace::GetMatrix33(int index, Matrix33& out, bool required)
{
    out.SetIdentity();
    if (!m_state)
        return;
    const bool present = HasSlot(index);
    index = AbsoluteIndex(index);
    if (!present || !lua_istable(m_state, index))
    {
        ASSERT(!required, L"Error getting Matrix44 at: %d", index);
        return;
    }
    lua_pushvalue(m_state, index);
    ScriptTableAccessor table;
    table.InitFromStack(lua_gettop(m_state), *this);
    float rotation = table.GetFloat("rotation", 0.0f, true);
    Vector2 position = table.GetVector2("position", Vector2(0.0f, 0.0f), true);
    Vector2 scale = table.GetVector2("scale", Vector2(1.0f, 1.0f), false);

    out.SetScale(scale.x, scale.y, 1.0f);
    Matrix33 rotate;
    rotate.SetRotation(rotation * (Pi / 180.0f));
    Matrix33::Multiply(out, rotate);
    out.SetRow(2, Vector3(position.x, position.y, 1.0f));
}

void ScriptSpace::PushVector3(const Vector3& value)
{
    if (!m_state)
        return;
    lua_createtable(m_state, 3, 0);
    lua_pushnumber(m_state, value.x);
    lua_rawseti(m_state, -2, 1);
    lua_pushnumber(m_state, value.y);
    lua_rawseti(m_state, -2, 2);
    lua_pushnumber(m_state, value.z);
    lua_rawseti(m_state, -2, 3);
}

void ScriptSpace::PushIntVector2(const IntVector2& value)
{
    if (!m_state)
        return;
    lua_createtable(m_state, 2, 0);
    lua_pushnumber(m_state, value.x);
    lua_rawseti(m_state, -2, 1);
    lua_pushnumber(m_state, value.y);
    lua_rawseti(m_state, -2, 2);
}

void ScriptSpace::PushWString(const std::wstring& text)
{
    if (!m_state)
        return;
    std::string narrow = NarrowText(text.c_str(), WideTextBufferSize);
    lua_pushlstring(m_state, narrow.data(), narrow.size());
}

void ScriptSpace::ExportEnum(const char* name, EnumNameFunction nameOf, int first, int last)
{
    if (!m_state || !name)
        return;
    lua_newtable(m_state);
    if (nameOf)
    {
        for (int i = first; i < last; ++i)
        {
            const char* valueName = nameOf(i);
            if (!valueName)
                continue;
            lua_pushnumber(m_state, i);
            lua_setfield(m_state, -2, valueName);
        }
    }
    lua_setfield(m_state, LUA_GLOBALSINDEX, name);
}

void ScriptSpace::RegisterFunction(const char* name, ScriptFunction function)
{
    if (!m_state || !name || !function)
        return;
    lua_pushcfunction(m_state, function);
    lua_setfield(m_state, LUA_GLOBALSINDEX, name);
}
