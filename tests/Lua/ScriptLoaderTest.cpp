// Every way a script state compiles a chunk takes source text only: a precompiled chunk
// (which Lua 5.1 runs unchecked, and which can crash it when damaged) is refused with one
// logged message, on the host's runners, the pack, dofile, require and the base loaders.

#include "ScriptTestFixture.h"

#include "Lua/ScriptLoader.h"
#include "Lua/ScriptSpace.h"

#include <cstring>
#include <functional>

namespace
{
// Start of the message logged for each refusal; CountRefusals matches on it.
const char* const RefusedPrefix = "Precompiled chunk refused: ";

// The bytes of a working precompiled chunk that sets the global "ran".
std::string PrecompiledChunk()
{
    // Lets Lua compile and dump a function, then copies the result out before the state that owns
    // the bytes is destroyed.
    ScriptSpace space;
    lua_State* L = space.GetState();
    EXPECT_EQ(space.RunString("dumped = string.dump(function() ran = true end)"), 0);
    lua_getfield(L, LUA_GLOBALSINDEX, "dumped");
    size_t length = 0;
    const char* bytes = lua_tolstring(L, -1, &length);
    // The length is passed because dumped code contains zero bytes. If the global isn't a string
    // the result is empty, which the caller asserts against.
    std::string chunk = bytes ? std::string(bytes, length) : std::string();
    lua_pop(L, 1);
    return chunk;
}

// An unset global reads as nil and so gives false. The pushed value is popped again, leaving the
// stack as it was.
bool GlobalIsTrue(ScriptSpace& space, const char* name)
{
    lua_getfield(space.GetState(), LUA_GLOBALSINDEX, name);
    bool value = lua_toboolean(space.GetState(), -1) != 0;
    lua_pop(space.GetState(), 1);
    return value;
}

// Hands over the bytes with their length, so zero bytes reach Lua intact, which a chunk run as a C
// string could not do.
void SetGlobalBytes(ScriptSpace& space, const char* name, const std::string& bytes)
{
    lua_pushlstring(space.GetState(), bytes.data(), bytes.size());
    lua_setfield(space.GetState(), LUA_GLOBALSINDEX, name);
}

// Counts only messages that begin with the prefix. A runner's "Error running: ..." report that
// repeats the refusal on its second line is not counted, so a refused file still gives 1.
int CountRefusals(const std::vector<std::string>& messages)
{
    int count = 0;
    for (const std::string& message : messages)
        count += message.rfind(RefusedPrefix, 0) == 0 ? 1 : 0;
    return count;
}
} // namespace

class ScriptLoaderTest : public ScriptTest
{
protected:
    // Runs the chunk's bytes one way; true when the chunk ran.
    typedef std::function<bool(ScriptLoaderTest&, ScriptSpace&, const std::string&)> Path;

    // One way of getting bytes into a script state, with what the shared test should expect of it.
    struct PathCase
    {
        const char* name;
        // Files leave out a first line starting with '#'; text given as a string keeps
        // it, and Lua's parser refuses it.
        bool skipsHashLine;
        Path run;
    };

    // Each entry puts the bytes where its loader will find them, loads them, and judges success by
    // the global "ran". That global stays set once a chunk has run, so every run needs a new
    // ScriptSpace. The test is passed in because a static method has no object for the lambdas to
    // capture.
    static std::vector<PathCase> Paths()
    {
        // A failed RunString leaves its error message on the stack, so it is popped here. The
        // lambdas below capture this helper by value, since they are called after Paths has
        // returned.
        auto runLua = [](ScriptSpace& space, const char* code) {
            if (space.RunString(code) != 0)
                lua_pop(space.GetState(), 1);
        };
        return {
            {"host file runner", true,
             [](ScriptLoaderTest& t, ScriptSpace& space, const std::string& bytes) {
                 t.WriteData("../Data/Scripts/DiskChunk.lua", bytes);
                 return space.RunFile("../Data/Scripts/DiskChunk.lua") && GlobalIsTrue(space, "ran");
             }},
            {"host string runner", false,
             [](ScriptLoaderTest&, ScriptSpace& space, const std::string& bytes) {
                 // c_str() ends the text at the first zero byte, so a dumped chunk arrives cut
                 // short. Its first byte still arrives, and that is enough for it to be refused.
                 if (space.RunString(bytes.c_str()) != 0)
                     lua_pop(space.GetState(), 1);
                 return GlobalIsTrue(space, "ran");
             }},
            {"pack loader", false,
             [](ScriptLoaderTest& t, ScriptSpace& space, const std::string& bytes) {
                 t.WritePack({{"../Data/Scripts/PackChunk.lua", bytes}});
                 // The same RunFile call as for a file on disk, but packed bytes keep their '#'
                 // line, so this entry has false where the disk one has true.
                 return space.RunFile("../Data/Scripts/PackChunk.lua") && GlobalIsTrue(space, "ran");
             }},
            {"host dofile", true,
             [runLua](ScriptLoaderTest& t, ScriptSpace& space, const std::string& bytes) {
                 t.WriteData("../Data/Scripts/DoChunk.lua", bytes);
                 runLua(space, "dofile('../Data/Scripts/DoChunk.lua')");
                 return GlobalIsTrue(space, "ran");
             }},
            {"require from the pack", false,
             [runLua](ScriptLoaderTest& t, ScriptSpace& space, const std::string& bytes) {
                 t.WritePack({{"../Data/Scripts/packmodule.lua", bytes}});
                 runLua(space, "require('packmodule')");
                 return GlobalIsTrue(space, "ran");
             }},
            {"require over package.path", true,
             [runLua](ScriptLoaderTest& t, ScriptSpace& space, const std::string& bytes) {
                 t.WriteData("../Data/Scripts/diskmodule.lua", bytes);
                 runLua(space, "require('diskmodule')");
                 return GlobalIsTrue(space, "ran");
             }},
            {"loadstring", false,
             [runLua](ScriptLoaderTest&, ScriptSpace& space, const std::string& bytes) {
                 SetGlobalBytes(space, "chunk", bytes);
                 // loadstring returns nil on a refusal instead of raising an error, so f is tested
                 // before the call and "ran" simply stays unset.
                 runLua(space, "local f = loadstring(chunk) if f then f() end");
                 return GlobalIsTrue(space, "ran");
             }},
            {"load, one byte a call", false,
             [runLua](ScriptLoaderTest&, ScriptSpace& space, const std::string& bytes) {
                 SetGlobalBytes(space, "chunk", bytes);
                 // The reader returns nothing once i passes the end, which tells load the chunk is
                 // complete. Single bytes make the check work across calls: in "#!line\n\x1bLua"
                 // the signature only starts with the eighth piece.
                 runLua(space, "local i = 0 "
                               "local f = load(function() i = i + 1 "
                               "  if i <= #chunk then return chunk:sub(i, i) end end) "
                               "if f then f() end");
                 return GlobalIsTrue(space, "ran");
             }},
            {"loadfile", true,
             [runLua](ScriptLoaderTest& t, ScriptSpace& space, const std::string& bytes) {
                 t.WriteData("../Data/Scripts/LoadChunk.lua", bytes);
                 runLua(space, "local f = loadfile('../Data/Scripts/LoadChunk.lua') if f then f() end");
                 return GlobalIsTrue(space, "ran");
             }},
        };
    }
};

TEST_F(ScriptLoaderTest, EveryPathRefusesPrecompiledChunksAndTakesSource)
{
    const std::string dumped = PrecompiledChunk();
    ASSERT_FALSE(dumped.empty());
    // Makes sure the sample really is binary, or the refusals below would prove nothing.
    ASSERT_EQ(dumped[0], '\x1b');
    struct Chunk
    {
        const char* name;
        std::string bytes;
    };
    // The damaged sample is built with an explicit length of 12, because its zero bytes would
    // otherwise end the literal early. Samples behind a '#' line must be refused on every path,
    // including those that don't skip such a line.
    const Chunk refused[] = {
        {"working precompiled chunk", dumped},
        {"after a '#' line", "#!/usr/bin/lua\n" + dumped},
        {"damaged precompiled chunk", std::string("\x1bLua\x51\x00\x01\x04\x08\x04\x08\x00", 12) + "xx"},
        {"bare signature", "\x1bLua"},
        {"signature after a '#' line", "#!line\n\x1bLua"},
    };
    for (const PathCase& path : Paths())
    {
        SCOPED_TRACE(path.name);
        for (const Chunk& chunk : refused)
        {
            SCOPED_TRACE(chunk.name);
            ClearErrorLog();
            // A new state for each sample, so that "ran" can't be left over from an earlier one.
            ScriptSpace space;
            EXPECT_FALSE(path.run(*this, space, chunk.bytes));
            std::vector<std::string> messages = ErrorLogMessages();
            // Exactly one: a refusal must be neither silent nor logged again by an outer layer.
            EXPECT_EQ(CountRefusals(messages), 1) << ReadErrorLog();
            // The state goes on working.
            EXPECT_EQ(space.RunString("after = true"), 0);
            EXPECT_TRUE(GlobalIsTrue(space, "after"));
        }

        ClearErrorLog();
        ScriptSpace plain;
        EXPECT_TRUE(path.run(*this, plain, "ran = true\n"));
        EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

        // A '#' first line is left out of files; elsewhere it is Lua's syntax error, never
        // taken for a precompiled chunk.
        ScriptSpace hashed;
        // Paths that skip the line run the rest and return true; the others fail to compile and
        // return false. Neither may log a refusal.
        EXPECT_EQ(path.run(*this, hashed, "#!/usr/bin/lua\nran = true\n"), path.skipsHashLine);
        EXPECT_EQ(CountRefusals(ErrorLogMessages()), 0) << ReadErrorLog();
    }
}

TEST_F(ScriptLoaderTest, RefusalsNameTheChunk)
{
    WriteData("../Data/Scripts/Compiled.lua", "\x1bLua");
    ScriptSpace space;
    lua_State* L = space.GetState();
    EXPECT_FALSE(space.RunFile("../Data/Scripts/Compiled.lua"));
    std::vector<std::string> messages = ErrorLogMessages();
    // The loader logs the refusal first, then the runner logs its own report with the same text
    // inside.
    ASSERT_EQ(messages.size(), 2u) << ReadErrorLog();
    EXPECT_EQ(messages[0], "Precompiled chunk refused: ../Data/Scripts/Compiled.lua");
    EXPECT_EQ(messages[1], "Error running: ../Data/Scripts/Compiled.lua\n"
                           "Precompiled chunk refused: ../Data/Scripts/Compiled.lua");

    // Text chunks are named by their first line, with unprintable bytes shown as '?'.
    ClearErrorLog();
    EXPECT_EQ(space.RunString("\x1bLua\nmore"), LUA_ERRSYNTAX);
    EXPECT_STREQ(lua_tostring(L, -1), "Precompiled chunk refused: [string \"?Lua...\"]");
    lua_pop(L, 1);
    EXPECT_EQ(ErrorLogCount("Precompiled chunk refused: [string \"?Lua...\"]"), 1);

    // The base loaders give nil and the message, as for any other load error.
    ClearErrorLog();
    // C++ passes \27 through to Lua, which reads it as decimal 27, the byte \x1b. The '=' tells
    // Lua to show the rest of the chunk name as it stands, without [string "..."] around it.
    ASSERT_EQ(space.RunString("f, message = loadstring('\\27Lua', '=compiled')"), 0);
    lua_getfield(L, LUA_GLOBALSINDEX, "f");
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_getfield(L, LUA_GLOBALSINDEX, "message");
    EXPECT_STREQ(lua_tostring(L, -1), "Precompiled chunk refused: compiled");
    lua_pop(L, 2);
    // Also shows that the earlier failed calls left nothing behind on the stack.
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(ScriptLoaderTest, FileLoadingKeepsTheLibraryMessagesAndLineNumbers)
{
    // The '#' line is left out but still counted.
    WriteData("../Data/Scripts/Lines.lua", "#!/usr/bin/lua\n\nerror('third line')\n");
    ScriptSpace space;
    lua_State* L = space.GetState();
    ASSERT_EQ(LoadScriptFile(L, "../Data/Scripts/Lines.lua"), 0);
    EXPECT_NE(lua_pcall(L, 0, 0, 0), 0);
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("Lines.lua:3: third line"), std::string::npos)
        << lua_tostring(L, -1);
    lua_pop(L, 1);

    EXPECT_EQ(LoadScriptFile(L, "../Data/Scripts/Missing.lua"), LUA_ERRFILE);
    EXPECT_STREQ(lua_tostring(L, -1), "cannot open ../Data/Scripts/Missing.lua: No such file or directory");
    lua_pop(L, 1);
    // A directory can be opened but not read, so it takes a different error branch from a missing
    // file, with the same return code.
    EXPECT_EQ(LoadScriptFile(L, "../Data/Scripts"), LUA_ERRFILE);
    EXPECT_STREQ(lua_tostring(L, -1), "cannot read ../Data/Scripts: Is a directory");
    lua_pop(L, 1);

    // require names the files it tried and the file that failed to compile.
    WriteData("../Data/Scripts/broken.lua", "x = = 1");
    EXPECT_NE(space.RunString("require('broken')"), 0);
    // Copied into a std::string before the pop, after which Lua may free its own text.
    std::string message = lua_tostring(L, -1);
    lua_pop(L, 1);
    EXPECT_NE(message.find("error loading module 'broken' from file '../Data/Scripts/broken.lua':"), std::string::npos)
        << message;
    // The dot in the module name becomes a directory separator, and both the Scripts and the UI
    // directories are tried.
    EXPECT_NE(space.RunString("require('no.such')"), 0);
    message = lua_tostring(L, -1);
    lua_pop(L, 1);
    EXPECT_NE(message.find("no file '../Data/Scripts/no/such.lua'"), std::string::npos) << message;
    EXPECT_NE(message.find("no file '../Data/UI/no/such.lua'"), std::string::npos) << message;
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST(IsPrecompiledChunkTest, LooksAtTheFirstByteAfterAnOptionalHashLine)
{
    struct Case
    {
        std::string bytes;
        bool precompiled;
    };
    // Only one '#' line is skipped, so "#!a\n#\n\x1b" is not precompiled, while "#\n\x1b" is. In
    // "#\x1b" the byte belongs to the '#' line itself, and after a space or a bare newline it is
    // no longer first.
    const Case cases[] = {
        {"\x1bLua", true},      {"#\n\x1b", true},          {"#!a b c\n\x1bLuaQ", true}, {"", false},
        {"x = 1", false},       {"#\x1b", false},           {"#!line", false},           {"#!line\n", false},
        {"\n\x1bLua", false},   {" \x1bLua", false},         {"#!a\n#\n\x1b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPrecompiledChunk(c.bytes.data(), c.bytes.size()), c.precompiled) << c.bytes;
    // A null pointer gives false even with a length that isn't zero.
    EXPECT_FALSE(IsPrecompiledChunk(nullptr, 4));
}
