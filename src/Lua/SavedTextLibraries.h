#pragma once
// What a chunk of saved text (Lua text that came from outside the data set, a save) may
// use: a few base functions, its own copies of the string, table, math and coroutine
// libraries, and the host functions registered for it by name. Nothing leads back to the
// state's globals.
//
//   SavedTextLibraries::Allow(L, "GiveItem", &ScriptGiveItem);
//   SavedTextLibraries::PushEnvironment(L);  // a fresh environment for one chunk
//
// The library functions whose work grows with their arguments (pattern matching, string
// building, table shifting and sorting) are wrapped: before the call, an upper bound of
// the work it can do is charged against the running chunk's instruction budget
// (ScriptSpace::ChargeSavedText), so that one call cannot hold the game far past the
// budget that counts the chunk's own instructions.

#include <cstddef>

struct lua_State;

class SavedTextLibraries
{
public:
    typedef int (*Function)(lua_State* state);

    // Keeps the state's standard libraries as they are now (bounded where needed) in its
    // registry, host functions and plain values only: a Lua function a script put in
    // their place is left out, since it would run with the state's globals. Later changes
    // to the globals do not reach what saved text sees. Done by PushEnvironment the first
    // time, so that a state that never runs saved text pays nothing for it.
    static void Stash(lua_State* state);
    // Puts the host function on the list of what saved text may call, under the name.
    static void Allow(lua_State* state, const char* name, Function function);
    // Whether the name is on the list.
    static bool IsAllowed(lua_State* state, const char* name);
    // Pushes a new table holding the allowed names: the base functions, copies of the
    // libraries, the allowed host functions, and _G naming the table itself.
    static void PushEnvironment(lua_State* state);
    // Pushes the copy of the string library held in the environment at index (nil when it
    // holds none), for the strings' method lookup while the chunk runs.
    static void PushStringLibrary(lua_State* state, int environment);

    // The upper bound of the steps Lua's matcher takes for the pattern over a subject of
    // the length, from every start position (or the first only, when anchored applies
    // and the pattern begins with '^'). Grows with the subject's length to the power of
    // the pattern's repeated items.
    static double PatternSteps(const char* pattern, size_t patternLength, size_t subjectLength, bool anchorApplies);
};
