#pragma once
// Every chunk a script state compiles reaches lua_load through LoadScriptChunk: the host's
// runners, the pack loader, and the loaders scripts reach (load, loadstring, loadfile and
// require's search of package.path, which InstallScriptLoaders puts in place of the
// library's own). Only source text is compiled: Lua 5.1 does not check precompiled chunks,
// and a damaged one can crash the interpreter.

#include "Lua/LuaApi.h"

#include <cstddef>

// Whether the bytes, after an optional first line starting with '#', begin with the escape
// byte that marks a precompiled chunk.
bool IsPrecompiledChunk(const char* bytes, size_t size);

// lua_load over the reader. A precompiled chunk is refused: the message "Precompiled chunk
// refused: " and the chunk's name is logged and left on the stack, and the status is
// LUA_ERRSYNTAX. With skipHashLine, a first line starting with '#' is left out as the
// library's file loader does (its line break stays, so line numbers hold).
int LoadScriptChunk(lua_State* L, lua_Reader reader, void* data, const char* chunkName, bool skipHashLine);
// As luaL_loadbuffer, through LoadScriptChunk.
int LoadScriptBuffer(lua_State* L, const char* bytes, size_t size, const char* chunkName);
// As luaL_loadfile (a null name reads the standard input), through LoadScriptChunk; the
// file is opened through the platform's path conversion.
int LoadScriptFile(lua_State* L, const char* fileName);

// Replaces the base library's load, loadstring and loadfile and the package library's
// search of package.path with forms built on LoadScriptChunk. Called once on a new state,
// after the standard libraries are open and before anything is inserted into
// package.loaders.
void InstallScriptLoaders(lua_State* L);
