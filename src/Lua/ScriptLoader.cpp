#include "Lua/ScriptLoader.h"

#include "Core/Assert.h"
#include "Core/STL/STLTypes.h"
#include "Platform/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
const char* const RefusedFormat = "Precompiled chunk refused: %s";
// How much of a string chunk's first line names it in messages.
const size_t ShownNameLength = 40;

// The chunk's name as messages show it: a file name without its '@', a name given with
// '=' without it, else [string "..."] with the start of the text's first line (bytes
// that are not printable as '?').
std::string ChunkDisplayName(const char* chunkName)
{
    if (!chunkName)
        return "?";
    if (chunkName[0] == '@' || chunkName[0] == '=')
        return chunkName + 1;
    std::string out = "[string \"";
    size_t i = 0;
    for (; chunkName[i] && chunkName[i] != '\n' && chunkName[i] != '\r' && i < ShownNameLength; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(chunkName[i]);
        out.push_back(c < 32 || c >= 127 ? '?' : static_cast<char>(c));
    }
    if (chunkName[i])
        out += "...";
    out += "\"]";
    return out;
}

// Wraps the reader handed to lua_load: reads ahead until the first byte after an optional
// '#' line is known, keeps those bytes (the reader may reuse its buffer), decides, then
// hands them on before passing the reader's own pieces through.
struct CheckedStream
{
    lua_Reader reader;
    void* data;
    bool skipHashLine;
    bool decided;
    bool ended;
    bool refused;
    Vector<char> head;
};

bool HeadDecides(const Vector<char>& head)
{
    if (head.empty())
        return false;
    if (head[0] != '#')
        return true;
    const void* lineEnd = std::memchr(head.data(), '\n', head.size());
    return lineEnd && static_cast<const char*>(lineEnd) + 1 < head.data() + head.size();
}

const char* ReadChecked(lua_State* L, void* data, size_t* size)
{
    CheckedStream* stream = static_cast<CheckedStream*>(data);
    *size = 0;
    if (!stream->decided)
    {
        while (!stream->ended && !HeadDecides(stream->head))
        {
            size_t length = 0;
            const char* piece = stream->reader(L, stream->data, &length);
            if (!piece || length == 0)
                stream->ended = true;
            else
                stream->head.insert(stream->head.end(), piece, piece + length);
        }
        stream->decided = true;
        if (IsPrecompiledChunk(stream->head.data(), stream->head.size()))
        {
            // The parser sees an empty chunk; the caller replaces its result.
            stream->refused = true;
            stream->ended = true;
            return nullptr;
        }
        size_t start = 0;
        if (stream->skipHashLine && !stream->head.empty() && stream->head[0] == '#')
        {
            const void* lineEnd = std::memchr(stream->head.data(), '\n', stream->head.size());
            start = lineEnd ? static_cast<size_t>(static_cast<const char*>(lineEnd) - stream->head.data())
                            : stream->head.size();
        }
        if (start < stream->head.size())
        {
            *size = stream->head.size() - start;
            return stream->head.data() + start;
        }
    }
    if (stream->ended)
        return nullptr;
    const char* piece = stream->reader(L, stream->data, size);
    if (!piece || *size == 0)
    {
        stream->ended = true;
        *size = 0;
        return nullptr;
    }
    return piece;
}

struct BufferStream
{
    const char* bytes;
    size_t size;
};

const char* ReadBufferPiece(lua_State*, void* data, size_t* size)
{
    BufferStream* stream = static_cast<BufferStream*>(data);
    *size = stream->size;
    stream->size = 0;
    return *size ? stream->bytes : nullptr;
}

struct FileStream
{
    FILE* file;
    char buffer[LUAL_BUFFERSIZE];
};

const char* ReadFilePiece(lua_State*, void* data, size_t* size)
{
    FileStream* stream = static_cast<FileStream*>(data);
    *size = 0;
    if (std::feof(stream->file))
        return nullptr;
    *size = std::fread(stream->buffer, 1, sizeof(stream->buffer), stream->file);
    return *size ? stream->buffer : nullptr;
}

// The library's message for a file that cannot be opened or read; replaces the chunk
// name at nameIndex.
int FileError(lua_State* L, const char* what, int nameIndex)
{
    const char* reason = std::strerror(errno);
    const char* fileName = lua_tostring(L, nameIndex) + 1;
    lua_pushfstring(L, "cannot %s %s: %s", what, fileName, reason);
    lua_remove(L, nameIndex);
    return LUA_ERRFILE;
}

// A load's results as the base library gives them: the function, or nil and the message.
int LoadResults(lua_State* L, int status)
{
    if (status == 0)
        return 1;
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

// load(function [, chunkName]): the function's results are the chunk's pieces; slot 3
// keeps the last piece alive while the parser reads it.
const char* ReadFromFunction(lua_State* L, void*, size_t* size)
{
    luaL_checkstack(L, 2, "too many nested functions");
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    if (lua_isnil(L, -1))
    {
        *size = 0;
        return nullptr;
    }
    if (lua_isstring(L, -1))
    {
        lua_replace(L, 3);
        return lua_tolstring(L, 3, size);
    }
    luaL_error(L, "reader function must return a string");
    return nullptr;
}

int ScriptLoad(lua_State* L)
{
    const char* chunkName = luaL_optstring(L, 2, "=(load)");
    luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_settop(L, 3);
    return LoadResults(L, LoadScriptChunk(L, ReadFromFunction, nullptr, chunkName, false));
}

int ScriptLoadString(lua_State* L)
{
    size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    const char* chunkName = luaL_optstring(L, 2, text);
    return LoadResults(L, LoadScriptBuffer(L, text, length, chunkName));
}

int ScriptLoadFile(lua_State* L)
{
    const char* fileName = luaL_optstring(L, 1, nullptr);
    return LoadResults(L, LoadScriptFile(L, fileName));
}

bool Readable(const char* fileName)
{
    FILE* file = Platform::OpenFile(std::string(fileName), "r");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

// require's search of package.path (its environment is the package table): the first
// readable file among the path's templates with "?" replaced by the module's name, "."
// turned into "/"; when there is none, the list of files tried.
int SearchScriptPath(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    name = luaL_gsub(L, name, ".", "/");
    lua_getfield(L, LUA_ENVIRONINDEX, "path");
    const char* path = lua_tostring(L, -1);
    if (!path)
        return luaL_error(L, "'package.path' must be a string");
    lua_pushliteral(L, "");
    for (;;)
    {
        while (*path == ';')
            ++path;
        if (*path == '\0')
            return 1;
        const char* end = std::strchr(path, ';');
        if (!end)
            end = path + std::strlen(path);
        lua_pushlstring(L, path, static_cast<size_t>(end - path));
        path = end;
        const char* fileName = luaL_gsub(L, lua_tostring(L, -1), "?", name);
        lua_remove(L, -2);
        if (Readable(fileName))
        {
            if (LoadScriptFile(L, fileName) != 0)
                return luaL_error(L, "error loading module '%s' from file '%s':\n\t%s", lua_tostring(L, 1), fileName,
                                  lua_tostring(L, -1));
            return 1;
        }
        lua_pushfstring(L, "\n\tno file '%s'", fileName);
        lua_remove(L, -2);
        lua_concat(L, 2);
    }
}
} // namespace

bool IsPrecompiledChunk(const char* bytes, size_t size)
{
    if (!bytes)
        return false;
    size_t first = 0;
    if (size > 0 && bytes[0] == '#')
    {
        const void* lineEnd = std::memchr(bytes, '\n', size);
        if (!lineEnd)
            return false;
        first = static_cast<size_t>(static_cast<const char*>(lineEnd) - bytes) + 1;
    }
    return first < size && bytes[first] == LUA_SIGNATURE[0];
}

int LoadScriptChunk(lua_State* L, lua_Reader reader, void* data, const char* chunkName, bool skipHashLine)
{
    if (!L || !reader)
        return LUA_ERRMEM;
    CheckedStream stream = {reader, data, skipHashLine, false, false, false, Vector<char>()};
    int status = lua_load(L, ReadChecked, &stream, chunkName);
    if (!stream.refused)
        return status;
    lua_pop(L, 1);
    lua_pushfstring(L, RefusedFormat, ChunkDisplayName(chunkName).c_str());
    LogError(L"%S", lua_tostring(L, -1));
    return LUA_ERRSYNTAX;
}

int LoadScriptBuffer(lua_State* L, const char* bytes, size_t size, const char* chunkName)
{
    BufferStream stream = {bytes, bytes ? size : 0};
    return LoadScriptChunk(L, ReadBufferPiece, &stream, chunkName, false);
}

int LoadScriptFile(lua_State* L, const char* fileName)
{
    if (!L)
        return LUA_ERRMEM;
    const int nameIndex = lua_gettop(L) + 1;
    FileStream stream;
    if (!fileName)
    {
        lua_pushliteral(L, "=stdin");
        stream.file = stdin;
    }
    else
    {
        lua_pushfstring(L, "@%s", fileName);
        stream.file = Platform::OpenFile(std::string(fileName), "rb");
        if (!stream.file)
            return FileError(L, "open", nameIndex);
    }
    int status = LoadScriptChunk(L, ReadFilePiece, &stream, lua_tostring(L, nameIndex), true);
    const bool readFailed = std::ferror(stream.file) != 0;
    if (fileName)
        std::fclose(stream.file);
    if (readFailed)
    {
        lua_settop(L, nameIndex);
        return FileError(L, "read", nameIndex);
    }
    lua_remove(L, nameIndex);
    return status;
}

void InstallScriptLoaders(lua_State* L)
{
    if (!L)
        return;
    lua_pushcfunction(L, ScriptLoad);
    lua_setfield(L, LUA_GLOBALSINDEX, "load");
    lua_pushcfunction(L, ScriptLoadString);
    lua_setfield(L, LUA_GLOBALSINDEX, "loadstring");
    lua_pushcfunction(L, ScriptLoadFile);
    lua_setfield(L, LUA_GLOBALSINDEX, "loadfile");

    // The library's own searcher of package.path is the second loader.
    lua_getfield(L, LUA_GLOBALSINDEX, "package");
    if (lua_istable(L, -1))
    {
        lua_getfield(L, -1, "loaders");
        if (lua_istable(L, -1))
        {
            lua_pushcfunction(L, SearchScriptPath);
            lua_pushvalue(L, -3);
            lua_setfenv(L, -2);
            lua_rawseti(L, -2, 2);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}
