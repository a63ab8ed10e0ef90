// Runs fuzzed bytes as saved text (the Lua text a save holds: an area's startup chunk, a
// saved event) in the global script space of a world with every class of the game, the
// game's script functions registered as the game registers them. Saved text calls what is
// on its list with whatever arguments it makes; nothing it does may write a file, leave the
// state otherwise than it found it, or outlast its budget. Seeds (fuzz/seeds/SavedTextFuzz)
// call each of the game's script functions, with sound and hostile arguments, and the
// string library's costly calls.

#include "Core/Assert.h"
#include "Core/WideFormat.h"
#include "FuzzSupport.h"
#include "FuzzWorld.h"
#include "Game/ScriptFunctions/GameScriptFunctions.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Lua/GlobalScriptSpace.h"
#include "Lua/LuaApi.h"
#include "Platform/FileSystem.h"

#include <cstdint>
#include <string>

namespace
{
// Longer texts are skipped: the game's saved events are a line or two.
const size_t MaxSavedTextBytes = 4096;
// The world is made again after this many inputs, so that what the texts created does not
// pile up.
const int InputsPerWorld = 256;

GameWorld* g_savedTextWorld = nullptr;
int g_savedTextInputs = 0;

// The target keeps its world, and the global script space, from one input to the next: what
// an input made stays for the next ones, so nearly every input ends with more allocated than
// it freed. libFuzzer then runs each such input again and scans the whole heap for leaks,
// up to a thousand times in a run: with the heap of a world of the game's classes that was
// 85% of the target's time (17 inputs a second). What the inputs keep is found by the leak
// check at the end of the run all the same.
const char* const SavedTextFuzzOptions[] = {"-detect_leaks=0", nullptr};

bool SavedTextSetup()
{
    static bool done = false;
    static bool ready = false;
    if (done)
        return ready;
    done = true;
    if (!FuzzWorld::StartSaveSections())
        return false;
    GlobalScriptSpace* space = GlobalScriptSpace::GetInstance();
    if (!space)
        return false;
    RegisterGameScriptFunctions(*space);
    ready = true;
    return ready;
}

// The marker file the seeds' hostile texts try to write (in the run's scratch folder).
const std::string& SavedTextMarker()
{
    static const std::string marker = FuzzSupport::ScratchFolder() + "/marker.txt";
    return marker;
}
} // namespace

extern "C" const char* const* FuzzTargetOptions()
{
    return SavedTextFuzzOptions;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size > MaxSavedTextBytes || !SavedTextSetup())
        return 0;
    if (!g_savedTextWorld || ++g_savedTextInputs >= InputsPerWorld)
    {
        if (g_savedTextWorld)
        {
            ActiveWorld::ClearMain(g_savedTextWorld);
            FuzzWorld::EndWorld(g_savedTextWorld);
        }
        g_savedTextWorld = FuzzWorld::MakeWorld();
        g_savedTextInputs = 0;
        if (!g_savedTextWorld)
            return 0;
        ActiveWorld::SetMain(g_savedTextWorld);
    }
    GlobalScriptSpace* space = GlobalScriptSpace::GetInstance();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int top = space->GetTop();
    space->RunSavedText(text.c_str());
    space->SetTop(top);
    ASSERT_INVARIANT(!ScriptSpace::IsRunningSavedText(), L"Saved text is still running after its chunk");
    ASSERT_INVARIANT(!Platform::FileExists(NarrowToWide(SavedTextMarker())), L"Saved text wrote a file");
    // The strings' methods are the state's own library again.
    lua_State* L = space->GetState();
    lua_pushstring(L, "");
    lua_getmetatable(L, -1);
    lua_getfield(L, -1, "__index");
    lua_getfield(L, LUA_GLOBALSINDEX, "string");
    ASSERT_INVARIANT(lua_rawequal(L, -1, -2) != 0, L"Saved text left the strings' methods its own");
    lua_settop(L, top);
    return 0;
}
