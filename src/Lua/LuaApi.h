#pragma once
// Lua's C API. The Lua layer speaks it; outside the layer only host functions do (the
// functions scripts call, which read their arguments and push their results on the
// state's stack). Every other reader of script data goes through ScriptSpace and
// ScriptTableAccessor, so that including this header marks the few files that reach Lua
// directly.

#include <lua.hpp>
