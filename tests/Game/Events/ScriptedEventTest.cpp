// Scripted events: file or chunk by the exact ".lua" suffix, run-once, the saved record
// and what a clone keeps.

#include "GameFilesFixture.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/IO/GameFileSystem.h"
#include "Game/Events/ScriptedEvent.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/GlobalScriptSpace.h"
#include "Lua/LuaApi.h"
#include "Lua/ScriptTableAccessor.h"
#include "Platform/FileSystem.h"

#include <memory>
#include <string>

namespace
{
class ScriptedEventTest : public GameFilesTest
{
protected:
    void SetUp() override
    {
        GameFilesTest::SetUp();
        if (HasFatalFailure())
            return;
        GlobalScriptSpace::Create();
        // Every run adds one to "runs" in the shared state.
        WriteRootFile("Data/EventScripts/Count.lua", "runs = (runs or 0) + 1\n");
    }

    void TearDown() override
    {
        GlobalScriptSpace::Destroy();
        GameFilesTest::TearDown();
    }

    static int Runs()
    {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(*GlobalScriptSpace::GetInstance());
        return globals.GetInt("runs", 0, false);
    }

    static int StackTop() { return GlobalScriptSpace::GetInstance()->GetTop(); }
};

// Bump(): one more run, as the shared state's Bump does; a host function saved text may
// call.
int ScriptedEventTestBump(lua_State* L)
{
    lua_getfield(L, LUA_GLOBALSINDEX, "runs");
    const double runs = lua_tonumber(L, -1);
    lua_pop(L, 1);
    lua_pushnumber(L, runs + 1);
    lua_setfield(L, LUA_GLOBALSINDEX, "runs");
    return 0;
}
} // namespace

TEST_F(ScriptedEventTest, TheExactLuaSuffixMakesAFileAnythingElseAChunk)
{
    struct Case
    {
        const char* script;
        bool chunk;
        int runsAfter;      // what one Run leaves in "runs"
        bool fileError;     // "Error running file: %S" reported
    };
    const Case cases[] = {
        {"../Data/EventScripts/Count.lua", false, 1, false},
        // Upper case is not the suffix: the path runs as Lua text and fails quietly.
        {"../Data/EventScripts/Count.LUA", true, 0, false},
        {"runs = (runs or 0) + 5", true, 5, false},
        {"../Data/EventScripts/Missing.lua", false, 0, true},
        {"this is not lua", true, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.script);
        GlobalScriptSpace::GetInstance()->RunString("runs = 0");
        ClearErrorLog();
        const int top = StackTop();
        ScriptedEvent event(c.script);
        EXPECT_EQ(c.chunk, event.IsChunk());
        event.Run();
        EXPECT_EQ(c.runsAfter, Runs());
        EXPECT_TRUE(event.HasRun());
        EXPECT_EQ(top, StackTop()) << "a failed run leaves nothing on the shared stack";
        EXPECT_EQ(c.fileError, ErrorLogHas(std::string("Error running file: ") + c.script)) << ReadErrorLog();
    }
}

TEST_F(ScriptedEventTest, AnEmptyScriptDoesNothingAndDoesNotCountAsRun)
{
    ScriptedEvent empty("");
    ScriptedEvent null(nullptr);
    empty.Run();
    null.Run();
    EXPECT_FALSE(empty.HasRun());
    EXPECT_FALSE(null.HasRun());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(ScriptedEventTest, ARunOnceEventRunsOnceAndKeepsThatAcrossASaveButNotIntoAClone)
{
    ScriptedEvent event("../Data/EventScripts/Count.lua");
    event.SetRunOnce(true);
    event.Run();
    event.Run();
    EXPECT_EQ(1, Runs());

    MemoryOutputArchive out(64);
    event.Serialize(out);
    const std::string bytes(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
    // Narrow text (count, bytes), then is-chunk, run-once, has-run.
    std::string expected("\x1e\x00\x00\x00", 4);
    expected += "../Data/EventScripts/Count.lua";
    expected += std::string("\x00\x01\x01", 3);
    EXPECT_EQ(expected, bytes);

    ScriptedEvent loaded("x");
    MemoryInputArchive in(out.GetBuffer(), out.Size());
    loaded.Unserialize(in);
    EXPECT_EQ("../Data/EventScripts/Count.lua", loaded.GetScript());
    EXPECT_FALSE(loaded.IsChunk());
    EXPECT_TRUE(loaded.IsRunOnce());
    EXPECT_TRUE(loaded.HasRun());
    loaded.Run();
    EXPECT_EQ(1, Runs()) << "a loaded event that has run stays done";

    std::unique_ptr<Event> clone(event.Clone());
    ASSERT_NE(nullptr, clone);
    clone->Run();
    clone->Run();
    EXPECT_EQ(3, Runs()) << "a clone is neither run nor run-once";
}

TEST_F(ScriptedEventTest, ACutRecordLeavesTheEventAsItWas)
{
    ScriptedEvent source("runs = 1");
    MemoryOutputArchive out(64);
    source.Serialize(out);
    ScriptedEvent target("../Data/EventScripts/Count.lua");
    MemoryInputArchive in(out.GetBuffer(), out.Size() - 2);
    target.Unserialize(in);
    EXPECT_EQ("../Data/EventScripts/Count.lua", target.GetScript());
    EXPECT_FALSE(target.IsChunk());
    EXPECT_TRUE(ErrorLogHas("Scripted event record is cut short")) << ReadErrorLog();
}

TEST_F(ScriptedEventTest, ASavedScriptIsADataScriptOrTextThatRunsWithoutFilesOrTheSystem)
{
    const std::string marker = Root() + "/ran.txt";
    WriteRootFile("Data/Scripts/Start.lua", "runs = (runs or 0) + 1\n");
    WriteRootFile("Data/Objects/Thing.lua", "runs = (runs or 0) + 1\n");
    WriteRootFile("Evil.lua", "runs = (runs or 0) + 1\n");
    // Every record is written by the event's own writer, with the text as the game would.
    auto record = [](const std::string& script, bool runOnce) {
        ScriptedEvent event(script.c_str());
        event.SetRunOnce(runOnce);
        MemoryOutputArchive out(64);
        event.Serialize(out);
        return std::string(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
    };
    // Text and flag at odds: no writer makes it.
    std::string mismatched = record("runs = 1", false);
    mismatched[mismatched.size() - 3] = 0;
    struct Case
    {
        const char* what;
        std::string bytes;
        bool taken;
    };
    const Case cases[] = {
        {"a script of the data", record("../Data/Scripts/Start.lua", true), true},
        {"an event script of the data", record("../Data/EventScripts/Count.lua", false), true},
        // (What saved text sets stays in its own space: it counts through a host function
        // put on its list.)
        {"Lua text", record("Bump()", false), true},
        {"an absolute path", record(Root() + "/Evil.lua", false), false},
        {"a path beside the data", record("../Evil.lua", false), false},
        {"a path climbing out", record("../Data/Scripts/../../Evil.lua", false), false},
        {"an object file", record("../Data/Objects/Thing.lua", false), false},
        {"a script the data does not hold", record("../Data/Scripts/Gone.lua", false), false},
        {"precompiled bytes", record(std::string("\x1bLua\x51\x00", 6) + "junk", false), false},
        {"text and flag at odds", mismatched, false},
    };
    GlobalScriptSpace::GetInstance()->AllowInSavedText("Bump", &ScriptedEventTestBump);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GlobalScriptSpace::GetInstance()->RunString("runs = 0 function Bump() runs = runs + 1 end");
        ClearErrorLog();
        ScriptedEvent event("");
        MemoryInputArchive in(reinterpret_cast<const uint8_t*>(c.bytes.data()), static_cast<int32_t>(c.bytes.size()));
        EXPECT_EQ(c.taken, event.ReadSaved(in)) << ReadErrorLog();
        EXPECT_EQ(c.taken, event.IsFromSave());
        event.Run();
        EXPECT_EQ(c.taken ? 1 : 0, Runs()) << ReadErrorLog();
        EXPECT_EQ(c.taken, ErrorLogMessages().empty()) << ReadErrorLog();
    }

    // Saved text reaches what is on its list but no global of the shared state, no file,
    // system or loader library, and what it sets stays its own; so does a copy of it.
    const std::string hostile[] = {
        "io.open('" + marker + "', 'w'):write('ran')",
        "os.execute('touch " + marker + "')",
        "dofile('../Data/Scripts/Start.lua')",
        "require('Start')",
        "loadfile('../Data/Scripts/Start.lua')()",
        "getfenv(print).io.open('" + marker + "', 'w')",
        "package.loaded.io.open('" + marker + "', 'w')",
        "debug.getregistry()",
        "_G.io.open('" + marker + "', 'w')",
        "assert(loadstring(string.dump(function() runs = 9 end)))()",
        "assert(loadstring('\\27Lua'))()",
        "runs = 7",
        // The shared state's own functions are not there.
        "Shared()",
    };
    for (const std::string& text : hostile)
    {
        SCOPED_TRACE(text);
        GlobalScriptSpace::GetInstance()->RunString("runs = 0 function Shared() runs = runs + 1 end");
        const std::string bytes = record(text, false);
        ScriptedEvent event("");
        MemoryInputArchive in(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
        ASSERT_TRUE(event.ReadSaved(in));
        std::unique_ptr<Event> copy(event.Clone());
        ClearErrorLog();
        event.Run();
        copy->Run();
        EXPECT_FALSE(Platform::FileExists(NarrowToWide(marker)));
        EXPECT_EQ(0, Runs());
        if (text != "runs = 7")
        {
            EXPECT_EQ(2, ErrorLogCountStartingWith("A saved event's script failed: ")) << ReadErrorLog();
        }
    }
    // Text from the data itself still runs in the shared space.
    ScriptedEvent data("runs = 7");
    data.Run();
    EXPECT_EQ(7, Runs());
}
