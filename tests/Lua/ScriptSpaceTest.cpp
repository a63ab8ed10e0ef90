/*
 * Exercises the Lua scripting layer through its C++ interface: the allocator, number rounding,
 * typed stack getters and pushers, file and module loading, random numbers, state ownership, and
 * restricted saved text. Tests mostly build a ScriptSpace, run a Lua chunk in it, then read the
 * result back through globals or stack slots. Failures are seen in two places, as a status with a
 * message left on the Lua stack, or as entries in the error log, and many tests check that the
 * other place stayed empty. Stack balance matters throughout: values pushed by a helper or left by
 * a failed run must be popped before the next depth check. The pack, the file mode, the script
 * configuration and the random generator are shared beyond a single space, so their set-up order
 * matters.
 */
#include "ScriptTestFixture.h"

#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/GlobalScriptSpace.h"
#include "Lua/LuaApi.h"
#include "Lua/ScriptSpace.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace
{
// Runs a chunk that must succeed.
void RunChunk(ScriptSpace& space, const char* text)
{
    // A nonzero status means one error value was left on the stack. It is popped after being
    // reported, so a failing chunk does not shift the slots that later checks rely on.
    int status = space.RunString(text);
    if (status != 0)
    {
        ADD_FAILURE() << "Lua error: " << lua_tostring(space.GetState(), -1);
        lua_pop(space.GetState(), 1);
    }
}

// Evaluates an expression and leaves its value on top of the stack.
void PushValue(ScriptSpace& space, const char* expression)
{
    // The expression becomes an assignment to the global __value, because a chunk run this way
    // hands back only a status. Exactly one value is pushed even when the chunk fails (the old
    // __value, or nil), so the caller must pop one slot.
    std::string chunk = std::string("__value = ") + expression;
    RunChunk(space, chunk.c_str());
    lua_getfield(space.GetState(), LUA_GLOBALSINDEX, "__value");
}

// Host functions for saved text: adds its argument to the global "seen", and keeps its
// argument as the global "kept".
int SavedTextNote(lua_State* L)
{
    // LUA_GLOBALSINDEX names the state's global table, not the environment of the Lua code that
    // made the call. A chunk running in its own environment therefore still changes the state's
    // "seen" when it calls this function.
    lua_getfield(L, LUA_GLOBALSINDEX, "seen");
    // lua_tonumber gives 0 for nil or for text that is not a number, so an unset "seen" counts
    // from zero.
    const double seen = lua_tonumber(L, -1);
    lua_pop(L, 1);
    lua_pushnumber(L, seen + lua_tonumber(L, 1));
    lua_setfield(L, LUA_GLOBALSINDEX, "seen");
    return 0;
}

int SavedTextKeep(lua_State* L)
{
    // Forces exactly one slot: extra arguments are dropped and a missing one becomes nil.
    // lua_setfield pops the top value, so without this it would store the last argument instead of
    // the first.
    lua_settop(L, 1);
    lua_setfield(L, LUA_GLOBALSINDEX, "kept");
    return 0;
}

std::string GlobalString(ScriptSpace& space, const char* name)
{
    lua_getfield(space.GetState(), LUA_GLOBALSINDEX, name);
    // lua_isstring also accepts numbers, so a global holding 4 reads as "4", while nil, booleans
    // and tables give "<not text>". The text is copied into a std::string before the pop, since
    // Lua may free it once it is off the stack.
    std::string value = lua_isstring(space.GetState(), -1) ? lua_tostring(space.GetState(), -1) : "<not text>";
    lua_pop(space.GetState(), 1);
    return value;
}
} // namespace

TEST(LuaAllocateTest, FreesKeepsShrunkBlocksAndCopiesOnGrowth)
{
    // The arguments follow Lua's allocator contract: user data, block, old size, new size. A null
    // block with a nonzero new size asks for a fresh allocation.
    char* block = static_cast<char*>(LuaAllocate(nullptr, nullptr, 0, 16));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "0123456789abcdef", 16);

    // A block never shrinks in place: the same pointer comes back.
    EXPECT_EQ(LuaAllocate(nullptr, block, 16, 8), block);
    // The old size is still given as 16 after the request for 8, which matches the block's real
    // extent because shrinking left it alone.
    EXPECT_EQ(LuaAllocate(nullptr, block, 16, 16), block);

    // From here only the grown pointer may be used or freed, because growth takes over the old
    // block. All 16 original bytes must survive, including the 8 beyond the earlier shrink
    // request.
    char* grown = static_cast<char*>(LuaAllocate(nullptr, block, 16, 64));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(std::memcmp(grown, "0123456789abcdef", 16), 0);

    // A new size of zero means free, and the answer is null. With a null block as well there is
    // nothing to free and the answer is the same.
    EXPECT_EQ(LuaAllocate(nullptr, grown, 64, 0), nullptr);
    EXPECT_EQ(LuaAllocate(nullptr, nullptr, 0, 0), nullptr);
}

TEST(ScriptNumberToIntTest, RoundsHalvesToEvenAndClamps)
{
    struct Case
    {
        double value;
        int expected;
    };
    // Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. Values outside int clamp to
    // its limits and NaN gives 0. 2147483646.5 is in range and halfway, so it goes to the even
    // 2147483646 rather than to INT_MAX.
    const Case cases[] = {{2.5, 2},   {3.5, 4},      {-2.5, -2},     {-3.5, -4},          {2.4999, 2},
                          {2.5001, 3}, {-0.5, 0},     {0.5, 0},       {1.5, 2},            {7.0, 7},
                          {1e12, INT_MAX}, {-1e12, INT_MIN}, {NAN, 0}, {2147483646.5, 2147483646}};
    for (const Case& c : cases)
        EXPECT_EQ(ScriptNumberToInt(c.value), c.expected) << c.value;
}

TEST_F(ScriptTest, ScalarGettersConvertAcceptedTypesAndOtherwiseGiveTheDefault)
{
    ScriptSpace space;
    lua_State* L = space.GetState();
    ASSERT_NE(L, nullptr);
    // The depth is compared again at the end, to show that each getter leaves the stack as it
    // found it, whether it converts or falls back.
    int top = lua_gettop(L);

    PushValue(space, "2.5");
    // 2.5 rounds half to even, giving 2. The same slot is then read as float, string and bool, so
    // an earlier read must not spoil it for the later ones.
    EXPECT_EQ(space.GetInt(-1, 9, true), 2);
    EXPECT_FLOAT_EQ(space.GetFloat(-1, 9.0f, true), 2.5f);
    EXPECT_EQ(space.GetString(-1, "d", true), "2.5");
    EXPECT_EQ(space.GetBool(-1, true, false), true);
    lua_pop(L, 1);

    PushValue(space, "'-2.5'");
    // Text that holds a number converts like the number itself: '-2.5' is read as -2.5 and then
    // rounded to -2.
    EXPECT_EQ(space.GetInt(-1, 9, true), -2);
    EXPECT_FLOAT_EQ(space.GetFloat(-1, 9.0f, true), -2.5f);
    lua_pop(L, 1);

    PushValue(space, "3");
    EXPECT_EQ(space.GetString(-1, "d", true), "3");
    EXPECT_EQ(space.GetWString(-1, L"d", true), L"3");
    lua_pop(L, 1);

    PushValue(space, "false");
    // The default is true, so a result of false can only come from the value on the stack.
    EXPECT_EQ(space.GetBool(-1, true, true), false);
    // A boolean is not accepted as a number, so the default comes back. The last argument is
    // false, which keeps this miss out of the error log checked at the end.
    EXPECT_FLOAT_EQ(space.GetFloat(-1, 4.0f, false), 4.0f);
    EXPECT_EQ(space.GetInt(-1, 4, false), 4);
    lua_pop(L, 1);

    PushValue(space, "'abc'");
    EXPECT_EQ(space.GetInt(-1, 4, false), 4);
    EXPECT_EQ(space.GetWString(-1, L"d", true), L"abc");
    lua_pop(L, 1);

    // Bytes become the characters of the same codes.
    PushValue(space, "'\\233t\\233'");
    // Lua's \233 is a decimal escape for byte 0xE9, which becomes the character U+00E9.
    EXPECT_EQ(space.GetWString(-1, L"d", true), std::wstring(L"\u00e9t\u00e9"));
    lua_pop(L, 1);

    EXPECT_EQ(lua_gettop(L), top);
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(ScriptTest, RequiredGettersReportOncePerFailedRead)
{
    ScriptSpace space;
    lua_State* L = space.GetState();
    // A table is accepted by none of the scalar getters, so each call below returns its default
    // and, being required, logs once.
    PushValue(space, "{}");
    EXPECT_EQ(space.GetBool(-1, true, true), true);
    EXPECT_FLOAT_EQ(space.GetFloat(-1, 1.5f, true), 1.5f);
    EXPECT_EQ(space.GetInt(-1, 7, true), 7);
    EXPECT_EQ(space.GetString(-1, "d", true), "d");
    EXPECT_EQ(space.GetWString(-1, L"d", true), L"d");
    lua_pop(L, 1);

    EXPECT_EQ(ErrorLogCount("Error getting bool"), 1);
    EXPECT_EQ(ErrorLogCount("Error getting float"), 1);
    EXPECT_EQ(ErrorLogCount("Error getting int"), 1);
    // Two, because GetString and GetWString report with the same words.
    EXPECT_EQ(ErrorLogCount("Error getting string"), 2);
}

TEST_F(ScriptTest, VectorGettersReadEntriesOneToNWithMissingComponentsZero)
{
    ScriptSpace space;
    lua_State* L = space.GetState();
    int top = lua_gettop(L);

    PushValue(space, "{1}");
    // The vector getters want a positive index, so the slot is taken from the stack depth rather
    // than written as -1.
    int index = lua_gettop(L);
    Vector3 v3 = space.GetVector3(index, Vector3(7, 7, 7), true);
    // The default is all sevens, yet the missing y and z are 0: the default replaces the whole
    // vector when the value is not a table and never fills in single components.
    EXPECT_EQ(v3.x, 1.0f);
    EXPECT_EQ(v3.y, 0.0f);
    EXPECT_EQ(v3.z, 0.0f);
    lua_pop(L, 1);

    // The text '2' converts to 2, while true is not a number and reads as 0 without being logged,
    // even though the read is required.
    PushValue(space, "{'2', true, 3, 4.5}");
    Vector4 v4 = space.GetVector4(lua_gettop(L), Vector4(9, 9, 9, 9), true);
    EXPECT_EQ(v4.x, 2.0f);
    EXPECT_EQ(v4.y, 0.0f); // not the default's component
    EXPECT_EQ(v4.z, 3.0f);
    EXPECT_EQ(v4.w, 4.5f);
    // The same four-entry table serves as a Vector2: the first two entries are read and the rest
    // ignored.
    Vector2 v2 = space.GetVector2(lua_gettop(L), Vector2(9, 9), true);
    EXPECT_EQ(v2.x, 2.0f);
    EXPECT_EQ(v2.y, 0.0f);
    lua_pop(L, 1);

    // Integer vectors truncate toward zero, unlike GetInt.
    PushValue(space, "{2.5, -2.5}");
    IntVector2 iv = space.GetIntVector2(lua_gettop(L), IntVector2(9, 9), true);
    EXPECT_EQ(iv, IntVector2(2, -2));
    lua_pop(L, 1);

    // These values tell the two roundings apart. Both turn 2.5 into 2, but for 2.7 truncation
    // gives 2 where rounding to nearest would give 3.
    PushValue(space, "{2.7, -2.7}");
    EXPECT_EQ(space.GetIntVector2(lua_gettop(L), IntVector2(9, 9), true), IntVector2(2, -2));
    lua_pop(L, 1);

    EXPECT_EQ(lua_gettop(L), top);
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(ScriptTest, VectorGetterOfANonTableGivesTheDefaultAndReportsOnlyWhenRequired)
{
    ScriptSpace space;
    lua_State* L = space.GetState();
    PushValue(space, "5");
    int index = lua_gettop(L);

    Vector3 v = space.GetVector3(index, Vector3(4, 5, 6), false);
    EXPECT_EQ(v.x, 4.0f);
    EXPECT_EQ(v.z, 6.0f);
    EXPECT_TRUE(ErrorLogMessages().empty());

    // The results are ignored here; the calls are made for their log entries. Each message names
    // the vector type and ends with the stack index that was passed.
    space.GetVector3(index, Vector3(4, 5, 6), true);
    space.GetVector2(index, Vector2(), true);
    space.GetVector4(index, Vector4(), true);
    space.GetIntVector2(index, IntVector2(), true);
    std::string at = std::to_string(index);
    EXPECT_TRUE(ErrorLogHas("Error getting Vector3 at: " + at));
    EXPECT_TRUE(ErrorLogHas("Error getting Vector2 at: " + at));
    EXPECT_TRUE(ErrorLogHas("Error getting Vector4 at: " + at));
    EXPECT_TRUE(ErrorLogHas("Error getting IntVector2 at: " + at));
    lua_pop(L, 1);
}

// A negative index is reported, and the table is still read from the right slot (the
// component reads push values, which would shift a relative index).
TEST_F(ScriptTest, VectorGetterWithNegativeIndexReportsAndStillReadsTheTable)
{
    ScriptSpace space;
    lua_State* L = space.GetState();
    int top = lua_gettop(L);
    PushValue(space, "{1, 2, 3}");
    Vector3 v = space.GetVector3(-1, Vector3(), true);
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_EQ(v.z, 3.0f);
    // One report for the call as a whole, although three components are read.
    EXPECT_EQ(ErrorLogCount("This function only supports positive stack indices"), 1);
    lua_pop(L, 1);
    EXPECT_EQ(lua_gettop(L), top);
}

// Worked through for the first table: (1, 0, 0) scales to (2, 0, 0), turns 90 degrees about z to
// (0, 2, 0), and moves by (1, 2, 3) to (1, 4, 3). Angles are in degrees.
TEST_F(ScriptTest, Matrix44FromTableScalesRotatesAndTranslates)
{
    ScriptSpace space;
    lua_State* L = space.GetState();
    PushValue(space, "{ rotationXYZ = {0, 0, 90}, position = {1, 2, 3}, scale = {2, 2, 2} }");
    Matrix44 m = space.GetMatrix44(lua_gettop(L), true);
    Vector3 p = Matrix44::TransformPoint(m, Vector3(1, 0, 0));
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 4.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
    lua_pop(L, 1);

    // The z rotation acts first, then y: (1, 0, 0) -> (0, 1, 0) -> (0, 1, 0) about y -> about x 90: (0, 0, 1).
    PushValue(space, "{ rotationXYZ = {90, 0, 90}, position = {0, 0, 0} }");
    // This table has no scale. The result keeps unit length and the log stays empty, so scale is
    // optional and defaults to one, unlike rotation and position.
    m = space.GetMatrix44(lua_gettop(L), true);
    p = Matrix44::TransformPoint(m, Vector3(1, 0, 0));
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.y, 0.0f, 1e-5f);
    EXPECT_NEAR(p.z, 1.0f, 1e-5f);
    lua_pop(L, 1);
    EXPECT_TRUE(ErrorLogMessages().empty());

    // Missing required parts report and read as zero; a non-table gives the identity.
    int top = lua_gettop(L);
    PushValue(space, "{ scale = {1, 1, 1} }");
    space.GetMatrix44(lua_gettop(L), true);
    // Rotation and position are both missing, and both are reported at the same index, two above
    // the table's own slot at top + 1. That index follows from how many values the getter holds on
    // the stack while reading, so changing its pushes changes the message.
    EXPECT_EQ(ErrorLogCount("Error getting Vector3 at: " + std::to_string(top + 3)), 2);
    lua_pop(L, 1);
    PushValue(space, "7");
    m = space.GetMatrix44(lua_gettop(L), true);
    // Elements 0 and 12 are one on the diagonal and one off it, enough to tell the identity from a
    // zero matrix.
    EXPECT_EQ(m.m[0], 1.0f);
    EXPECT_EQ(m.m[12], 0.0f);
    EXPECT_TRUE(ErrorLogHas("Error getting Matrix44 at: " + std::to_string(top + 1)));
    lua_pop(L, 1);
    EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(ScriptTest, Matrix33FromTableScalesRotatesAndTranslates)
{
    ScriptSpace space;
    lua_State* L = space.GetState();
    int top = lua_gettop(L);
    PushValue(space, "{ rotation = 90, position = {5, 6}, scale = {2, 3} }");
    Matrix33 m;
    space.GetMatrix33(lua_gettop(L), m, true);
    // (1, 0) rotates to (0, 1), scales to (0, 3), moves to (5, 9).
    Vector3 p = Matrix33::Transform(m, Vector3(1, 0, 1));
    // The uneven scale fixes the order. Scaling before rotating would take (1, 0) to (2, 0), then
    // (0, 2), and end at (5, 8) instead of (5, 9). The third component of the point is 1 so that
    // the translation applies.
    EXPECT_NEAR(p.x, 5.0f, 1e-5f);
    EXPECT_NEAR(p.y, 9.0f, 1e-5f);
    EXPECT_NEAR(p.z, 1.0f, 1e-5f);
    lua_pop(L, 1);
    EXPECT_TRUE(ErrorLogMessages().empty());

    PushValue(space, "'x'");
    space.GetMatrix33(lua_gettop(L), m, true);
    // The matrix still held the transform from the first table, so these values show that a failed
    // read overwrites the output with the identity instead of leaving it alone.
    EXPECT_EQ(m.m[0], 1.0f);
    EXPECT_EQ(m.m[6], 0.0f);
    EXPECT_TRUE(ErrorLogHas("Error getting Matrix44 at: " + std::to_string(top + 1)));
    lua_pop(L, 1);
    EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(ScriptTest, PushedValuesReadBack)
{
    ScriptSpace space;
    lua_State* L = space.GetState();
    // Each push must produce one value in the form that the matching getter reads, so the pairs
    // are checked as round trips without looking at the table's layout.
    space.PushVector3(Vector3(1.5f, -2, 3));
    Vector3 v = space.GetVector3(lua_gettop(L), Vector3(), true);
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, -2.0f);
    EXPECT_EQ(v.z, 3.0f);
    lua_pop(L, 1);
    space.PushIntVector2(IntVector2(-4, 5));
    EXPECT_EQ(space.GetIntVector2(lua_gettop(L), IntVector2(), true), IntVector2(-4, 5));
    lua_pop(L, 1);
    space.PushWString(L"Hello \u00e9");
    EXPECT_EQ(space.GetWString(lua_gettop(L), L"", true), L"Hello \u00e9");
    lua_pop(L, 1);
    // Zero is the depth of a newly made space, so this also shows that the constructor leaves
    // nothing on the stack.
    EXPECT_EQ(lua_gettop(L), 0);
}

namespace
{
const char* JustifyName(int value)
{
    static const char* const names[] = {"Invalid", "Left", "Center", "Right", "Top", "Bottom"};
    // The range check runs before the array is indexed, so a value outside 0 to 5 gives "Unknown"
    // rather than reading past the table.
    return (value >= 0 && value < 6) ? names[value] : "Unknown";
}
} // namespace

TEST_F(ScriptTest, ExportEnumPublishesValuesFromFirstBelowLast)
{
    ScriptSpace space;
    // The first bound is included and the last is not: 1 to 5 publishes Left, Center, Right and
    // Top as 1 to 4. Bottom is 5 and stays out, hence the count of 4 and the nil below.
    space.ExportEnum("TextJustify", JustifyName, 1, 5);
    RunChunk(space, "count = 0 for k, v in pairs(TextJustify) do count = count + 1 end "
               "result = TextJustify.Left .. ',' .. TextJustify.Top .. ',' .. tostring(TextJustify.Bottom)");
    EXPECT_EQ(GlobalString(space, "count"), "4");
    EXPECT_EQ(GlobalString(space, "result"), "1,4,nil");
}

TEST_F(ScriptTest, RunStringReturnsTheStatusAndLeavesTheMessage)
{
    ScriptSpace space;
    lua_State* L = space.GetState();
    EXPECT_EQ(space.RunString("x = 1 + 1"), 0);
    EXPECT_EQ(lua_gettop(L), 0);
    // A failed run leaves exactly one value, the error, and the caller has to pop it. Without the
    // pops the depth checks that follow would see 2.
    EXPECT_EQ(space.RunString("x = = 1"), LUA_ERRSYNTAX);
    ASSERT_EQ(lua_gettop(L), 1);
    lua_pop(L, 1);
    EXPECT_EQ(space.RunString("error('boom')"), LUA_ERRRUN);
    ASSERT_EQ(lua_gettop(L), 1);
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("boom"), std::string::npos);
    lua_pop(L, 1);
    // Null text counts as success and runs nothing.
    EXPECT_EQ(space.RunString(nullptr), 0);
    // RunString reports only through its status and the stack; writing to the error log is left to
    // callers, in contrast to RunFile.
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(ScriptTest, EveryStateHasTheStandardLibrariesAndTheHostGlobals)
{
    ScriptSpace space;
    // Seven tables and then four functions, in the order of the expected text. Slot 2 of
    // package.loaders is the one that require asks right after package.preload, so the host's
    // loader gets the name before the C library loaders. select('#', ...) counts return values,
    // here none.
    RunChunk(space, "kinds = type(string) .. type(table) .. type(io) .. type(os) .. type(math) .. type(debug) .. "
               "type(package) .. type(print) .. type(VivEzeza) .. type(GeLoadFromResource) .. type(dofile) "
               "loader = (package.loaders[2] == GeLoadFromResource) "
               "n = select('#', VivEzeza('text'))");
    EXPECT_EQ(GlobalString(space, "kinds"), "tabletabletabletabletabletabletablefunctionfunctionfunctionfunction");
    lua_getfield(space.GetState(), LUA_GLOBALSINDEX, "loader");
    EXPECT_TRUE(lua_toboolean(space.GetState(), -1));
    lua_pop(space.GetState(), 1);
    EXPECT_EQ(GlobalString(space, "n"), "0");
    RunChunk(space, "path = package.path");
    EXPECT_EQ(GlobalString(space, "path"), "../Data/Scripts/?.lua;../Data/UI/?.lua;");
    EXPECT_TRUE(ErrorLogMessages().empty());

    // A wrong argument type is logged but raises no Lua error, so the chunk itself still succeeds.
    RunChunk(space, "VivEzeza({})");
    EXPECT_EQ(ErrorLogCount("Error getting string"), 1);
}

TEST_F(ScriptTest, PackagePathIsEmptyWithoutFolders)
{
    // The recreated configuration has no script folders. It is put in place before the space is
    // built, so the path is empty instead of holding the two usual entries.
    GlobalScriptConfig::Destroy();
    GlobalScriptConfig::Create();
    ScriptSpace space;
    RunChunk(space, "path = package.path");
    EXPECT_EQ(GlobalString(space, "path"), "");
}

TEST_F(ScriptTest, RunFileRunsADiskFileAndLogsFailures)
{
    WriteData("../Data/Scripts/Good.lua", "value = 41 + 1\n");
    WriteData("../Data/Scripts/Broken.lua", "value = = 3\n");
    // Raises a table rather than text, to cover an error value that has no message.
    WriteData("../Data/Scripts/Throws.lua", "error({})\n");

    ScriptSpace space;
    lua_State* L = space.GetState();
    EXPECT_TRUE(space.RunFile("../Data/Scripts/Good.lua"));
    EXPECT_EQ(GlobalString(space, "value"), "42");
    // The wide overload takes the same path with backslashes and reaches the same file.
    EXPECT_TRUE(space.RunFile(L"..\\Data\\Scripts\\Good.lua"));
    EXPECT_TRUE(ErrorLogMessages().empty());

    EXPECT_FALSE(space.RunFile("../Data/Scripts/Missing.lua"));
    EXPECT_FALSE(space.RunFile("../Data/Scripts/Broken.lua"));
    EXPECT_FALSE(space.RunFile("../Data/Scripts/Throws.lua"));
    // RunFile clears its own error value after logging it, so three failures leave the stack
    // empty.
    EXPECT_EQ(lua_gettop(L), 0);

    std::vector<std::string> messages = ErrorLogMessages();
    ASSERT_EQ(messages.size(), 3u);
    // rfind with position 0 can match only at the very start, so this is a "starts with" test. The
    // rest of the message is system text and is left unchecked.
    EXPECT_EQ(messages[0].rfind("Error running: ../Data/Scripts/Missing.lua\ncannot open", 0), 0u) << messages[0];
    EXPECT_EQ(messages[1].rfind("Error running: ../Data/Scripts/Broken.lua\n", 0), 0u) << messages[1];
    EXPECT_NE(messages[1].find("Broken.lua:1:"), std::string::npos) << messages[1];
    // The thrown table cannot be turned into text, so the log shows "(null)" in place of a
    // message.
    EXPECT_EQ(messages[2], "Error running: ../Data/Scripts/Throws.lua\n(null)");
    // The state stays usable.
    EXPECT_EQ(GlobalString(space, "value"), "42");
}

TEST_F(ScriptTest, RunFilePrefersThePackAndReportsItsFailures)
{
    WriteData("../Data/Scripts/Both.lua", "where = 'disk'\n");
    WritePack({{"../Data/Scripts/Both.lua", "where = 'pack'"},
               {"../Data/Scripts/Broken.lua", "where = = 1"},
               {"../Data/Scripts/Empty.lua", ""}});
    ScriptSpace space;
    // The pack lookup ignores both case and slash direction, so this spelling finds the entry
    // written as Both.lua.
    EXPECT_TRUE(space.RunFile("..\\DATA\\Scripts\\both.LUA"));
    EXPECT_EQ(GlobalString(space, "where"), "pack");
    EXPECT_TRUE(ErrorLogMessages().empty());

    EXPECT_FALSE(space.RunFile("../Data/Scripts/Broken.lua"));
    EXPECT_FALSE(space.RunFile("../Data/Scripts/Empty.lua"));
    std::vector<std::string> messages = ErrorLogMessages();
    // Two failures but three entries: the broken file logs its compile error and then the failed
    // load, while the empty one logs only the failed load.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].rfind("Error loading: ../Data/Scripts/Broken.lua\n", 0), 0u) << messages[0];
    EXPECT_EQ(messages[1], "Error loading file: ../Data/Scripts/Broken.lua");
    EXPECT_EQ(messages[2], "Error loading file: ../Data/Scripts/Empty.lua");

    // Disk mode ignores the pack.
    ClearErrorLog();
    // The mode belongs to the shared file system, not to the space, so a space that already exists
    // follows it at its next RunFile.
    GameFileSystem::GetInstance()->SetFileMode(GameFileSystem::DiskOnly);
    EXPECT_TRUE(space.RunFile("../Data/Scripts/Both.lua"));
    EXPECT_EQ(GlobalString(space, "where"), "disk");
}

TEST_F(ScriptTest, RequireSearchesThePackFolderByFolderBeforeTheDisk)
{
    // ui.common is ui/common.lua under each script folder, in order; the pack wins over
    // the disk even when the disk copy lies in an earlier folder.
    WriteData("../Data/Scripts/ui/common.lua", "return 'disk scripts'");
    // For ui.common the pack has no copy under Scripts but has one under UI, so the search ends at
    // 'pack ui' before the disk copy is looked at.
    WritePack({{"../Data/UI/ui/common.lua", "return 'pack ui'"},
               {"../Data/Scripts/ui/broken.lua", "return = 1"},
               {"../Data/UI/ui/broken.lua", "return 'second folder'"}});
    ScriptSpace space;
    RunChunk(space, "a = require('ui.common')");
    EXPECT_EQ(GlobalString(space, "a"), "pack ui");
    // A chunk that fails to compile is logged and the next folder is tried.
    RunChunk(space, "b = require('ui.broken')");
    EXPECT_EQ(GlobalString(space, "b"), "second folder");
    // One entry only: moving on to the next folder after the failed compile is not reported as a
    // second failure.
    EXPECT_EQ(ErrorLogMessages().size(), 1u);
    EXPECT_EQ(ErrorLogMessages()[0].rfind("Error loading: ../Data/Scripts/ui/broken.lua\n", 0), 0u);
}

TEST_F(ScriptTest, RequireFallsBackToTheDiskAndNamesMissingModules)
{
    // The file counts its own runs. The second require is answered from package.loaded, so the
    // count stays at 1.
    WriteData("../Data/UI/widgets/button.lua", "loaded = (loaded or 0) + 1 return 'disk ui'");
    ScriptSpace space;
    RunChunk(space, "a = require('widgets.button') b = require('widgets.button')");
    EXPECT_EQ(GlobalString(space, "a"), "disk ui");
    EXPECT_EQ(GlobalString(space, "loaded"), "1");

    // The dot in the module name becomes a slash both in the "not found" text and in the paths
    // that were tried.
    EXPECT_NE(space.RunString("require('no.such')"), 0);
    std::string message = lua_tostring(space.GetState(), -1);
    lua_pop(space.GetState(), 1);
    EXPECT_NE(message.find("Module: no/such not found"), std::string::npos) << message;
    EXPECT_NE(message.find("../Data/UI/no/such.lua"), std::string::npos) << message;

    // Called directly, the loader returns its complaint as text instead of raising it. That is how
    // require expects a loader to say that it has no module to offer.
    RunChunk(space, "e = GeLoadFromResource('')");
    EXPECT_EQ(GlobalString(space, "e"), "Module name is empty");
    // Clears the package global for the rest of this space's life, so checks that need module
    // lookup belong above this line.
    RunChunk(space, "package = nil e = GeLoadFromResource('x')");
    EXPECT_EQ(GlobalString(space, "e"), "Could not access package table");
}

TEST_F(ScriptTest, DofileRunsThroughTheHostAndReturnsNothing)
{
    WriteData("../Data/Scripts/Part.lua", "partRan = true return 1, 2, 3");
    WriteData("../Data/Scripts/Bad.lua", "error('bad part')");
    ScriptSpace space;
    // Lua's own dofile would pass on 1, 2, 3; the host's version returns no values. The file still
    // runs against the caller's globals, as partRan shows.
    RunChunk(space, "n = select('#', dofile('../Data/Scripts/Part.lua')) ran = tostring(partRan)");
    EXPECT_EQ(GlobalString(space, "n"), "0");
    EXPECT_EQ(GlobalString(space, "ran"), "true");
    EXPECT_TRUE(ErrorLogMessages().empty());

    // A failing file is only logged; the caller goes on.
    RunChunk(space, "dofile('../Data/Scripts/Bad.lua') after = 'yes'");
    EXPECT_EQ(GlobalString(space, "after"), "yes");
    ASSERT_EQ(ErrorLogMessages().size(), 1u);
    EXPECT_EQ(ErrorLogMessages()[0].rfind("Error running: ../Data/Scripts/Bad.lua\n", 0), 0u);

    ClearErrorLog();
    // A missing name gives two log entries, one from the string getter and one from dofile itself,
    // and raises no Lua error.
    RunChunk(space, "dofile()");
    EXPECT_TRUE(ErrorLogHas("Error getting string"));
    EXPECT_TRUE(ErrorLogHas("Could not get file name for DoFileOverride"));
    EXPECT_EQ(lua_gettop(space.GetState()), 0);
}

// The name's bytes reach the disk unchanged, whatever they encode.
TEST_F(ScriptTest, DofileKeepsTheBytesOfANonAsciiFileName)
{
    // C3 A9 is the UTF-8 form of the accented e, and the Lua text below writes the same bytes as
    // decimal 195 and 169. The dot after \xA9 ends the hex escape; a hex digit there would be
    // taken into it.
    WriteData("../Data/Scripts/Caf\xC3\xA9.lua", "accented = 'yes'");
    ScriptSpace space;
    RunChunk(space, "dofile('../Data/Scripts/Caf\\195\\169.lua')");
    EXPECT_EQ(GlobalString(space, "accented"), "yes");
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(ScriptTest, DofileFindsPackedFiles)
{
    WritePack({{"../Data/Scripts/Packed.lua", "fromPack = 'yes'"}});
    ScriptSpace space;
    RunChunk(space, "dofile('../Data/Scripts/Packed.lua')");
    EXPECT_EQ(GlobalString(space, "fromPack"), "yes");
}

TEST_F(ScriptTest, MathRandomUsesTheProgramGeneratorSoASeedReproducesARun)
{
    ScriptSpace first;
    ScriptSpace second;
    // Covers the three call forms: a range, an upper bound alone, and no argument. Both spaces run
    // it in full, one after the other, so the second must restart the sequence with its own seed
    // to match.
    const char* draws = "math.randomseed(1234) t = {} for i = 1, 20 do t[#t + 1] = math.random(1, 100) end "
                        "t[#t + 1] = math.random(6) t[#t + 1] = math.random() r = table.concat(t, ',')";
    RunChunk(first, draws);
    RunChunk(second, draws);
    std::string run = GlobalString(first, "r");
    EXPECT_EQ(run, GlobalString(second, "r"));

    // The draws come from the shared generator: C++ and Lua see one sequence.
    RandomSeed(99);
    // This draw advances the shared generator, so it is seeded again below before Lua draws;
    // otherwise Lua would get the second number of the sequence.
    int expected = RandomNext();
    RandomSeed(99);
    RunChunk(first, "x = math.random()");
    lua_getfield(first.GetState(), LUA_GLOBALSINDEX, "x");
    double x = lua_tonumber(first.GetState(), -1);
    lua_pop(first.GetState(), 1);
    // The raw draw is reduced to a fraction from 0 up to but not including 1.
    EXPECT_DOUBLE_EQ(x, static_cast<double>(expected % RandomMax) / RandomMax);

    RunChunk(first, "math.randomseed(5) a = math.random(1000)");
    RandomSeed(5);
    int draw = RandomNext();
    // The fraction is scaled, floored and shifted by one, giving 1 to 1000. A fraction of 0.25,
    // for example, gives floor(250) + 1 = 251.
    EXPECT_EQ(GlobalString(first, "a"), std::to_string(static_cast<int>(std::floor(static_cast<double>(draw % RandomMax) / RandomMax * 1000)) + 1));

    // An upper bound below the lower one is an error in Lua, and the message it leaves is popped.
    EXPECT_NE(first.RunString("math.random(5, 1)"), 0);
    lua_pop(first.GetState(), 1);
}

TEST_F(ScriptTest, ABorrowedSpaceNeverClosesItsState)
{
    ScriptSpace owner;
    EXPECT_TRUE(owner.OwnsState());
    {
        // Built on an existing state, the space only borrows it. The inner scope makes its
        // destructor run before the owner is used again, so the owner must outlive the borrower.
        ScriptSpace borrowed(owner.GetState());
        EXPECT_FALSE(borrowed.OwnsState());
        EXPECT_EQ(borrowed.RunString("kept = 'still here'"), 0);
    }
    EXPECT_EQ(GlobalString(owner, "kept"), "still here");
}

TEST_F(ScriptTest, GlobalScriptSpaceIsAnOwningSingleton)
{
    // Create must come before GetInstance is used, and the pointer obtained below must not be used
    // after Destroy.
    GlobalScriptSpace::Create();
    GlobalScriptSpace* global = GlobalScriptSpace::GetInstance();
    ASSERT_NE(global, nullptr);
    EXPECT_TRUE(global->OwnsState());
    EXPECT_EQ(global->RunString("shared = 1"), 0);
    RunChunk(*global, "path = package.path");
    EXPECT_EQ(GlobalString(*global, "path"), "../Data/Scripts/?.lua;../Data/UI/?.lua;");
    GlobalScriptSpace::Destroy();
    EXPECT_TRUE(ErrorLogMessages().empty());
}

// An error raised outside any protected call ends the program; the panic handler leaves
// the reason in the error log first.
TEST_F(ScriptTest, PanicIsLoggedBeforeTheProgramEnds)
{
    // The child must share this test's application-data folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The block runs in a child process, so the exit ends the child and not the test run. The
    // expected exit code separates an orderly exit from a crash or an abort.
    EXPECT_EXIT(
        {
            ScriptSpace space;
            lua_pushstring(space.GetState(), "kaboom");
            lua_error(space.GetState());
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "");
    // Memory changed by the child is not seen here, so the message has to reach this process
    // through the log on disk.
    EXPECT_TRUE(ErrorLogHas("Unprotected error in Lua: kaboom"));
}

TEST_F(ScriptTest, SavedTextSeesOnlyWhatIsAllowedToItAndKeepsWhatItSets)
{
    ScriptSpace space;
    // If any refused line managed to load this module, it would set moduleRan, which is checked
    // after the loop.
    WriteRootFile("Data/Scripts/Module.lua", "moduleRan = 'yes'\n");
    // A library function a script replaced with one of its own is not carried over.
    RunChunk(space, "seen = 0\nfunction Shared(n) seen = seen + 100 end\n"
                    "string.lower = function(s) seen = seen + 1000 return s end");
    // Note is a global and on saved text's list; Keep is a global only.
    space.RegisterFunction("Note", &SavedTextNote);
    space.AllowInSavedText("Note", &SavedTextNote);
    // Keep is registered for ordinary scripts but not allowed in saved text, so the Keep(1) line
    // below must fail and leave "kept" unset.
    space.RegisterFunction("Keep", &SavedTextKeep);
    // Each line fails inside its environment (status not 0); nothing reaches the globals.
    const char* const refused[] = {
        "io.write('x')",
        "os.time()",
        "package.loaded.io.write('x')",
        "debug.getinfo(1)",
        "loadfile('../Data/Scripts/Module.lua')()",
        "dofile('../Data/Scripts/Module.lua')",
        "require('Module')",
        "load(function() return nil end)",
        "getfenv(Note).io.write('x')",
        "setfenv(1, {})",
        "module('Escape')",
        "_G.io.write('x')",
        "rawget(_G, 'os').time()",
        "setmetatable(_G, nil)",
        "assert(loadstring(string.dump(function() Note(100) end)))()",
        "assert(loadstring('\\27Lua\\81'))()",
        "xpcall(Note, Note)",
        "newproxy(true)",
        // The shared globals are not there: neither the state's Lua functions, nor a host
        // function left off the list, nor a way to them through a metatable.
        "Shared(1)",
        "Keep(1)",
        "print('x')",
        "getmetatable('').__index.dump(Note)",
        "gcinfo()",
        "collectgarbage()",
        "string.lower('A')",
        "('A'):lower()",
    };
    for (const char* text : refused)
    {
        // A refused chunk leaves its error on the stack. Restoring the depth each time keeps the
        // entries independent of one another.
        const int top = space.GetTop();
        EXPECT_NE(0, space.RunSavedText(text)) << text;
        space.SetTop(top);
    }
    EXPECT_EQ("<not text>", GlobalString(space, "moduleRan"));
    PushValue(space, "seen");
    // The amounts tell a leak's source: a dumped call to Note would add 100, as would Shared, and
    // the replaced string.lower would add 1000. Zero means none of them ran.
    EXPECT_EQ(0, lua_tonumber(space.GetState(), -1));
    lua_pop(space.GetState(), 1);
    PushValue(space, "type(kept)");
    EXPECT_EQ("nil", std::string(lua_tostring(space.GetState(), -1)));
    lua_pop(space.GetState(), 1);

    // The allowed function is there; source text it compiles runs in the same
    // environment; its libraries are its own copies; what it sets stays there.
    EXPECT_EQ(0, space.RunSavedText("Note(2)\nassert(loadstring('Note(3) mine = 1'))()\nseen = 99\nio = 1\n"
                                    "string.upper = nil\ntable.insert = nil\nmath.pi = 3\n"
                                    "assert(('ab'):rep(2) == 'abab' and ('x=1'):match('(%w)=(%d)') == 'x')"));
    PushValue(space, "seen");
    // Note(2) and the compiled Note(3) reach the state's "seen" through the host function and make
    // 5. The chunk's own seen = 99 went to its private environment.
    EXPECT_EQ(5, lua_tonumber(space.GetState(), -1));
    lua_pop(space.GetState(), 1);
    EXPECT_EQ("<not text>", GlobalString(space, "mine"));
    PushValue(space, "type(io) .. type(string.upper) .. type(table.insert) .. tostring(math.pi > 3.14)");
    // The chunk set io to 1, removed two library functions and changed math.pi. The state's own
    // tables must show none of this.
    EXPECT_EQ("tablefunctionfunctiontrue", std::string(lua_tostring(space.GetState(), -1)));
    lua_pop(space.GetState(), 1);
    // Each chunk starts afresh, and the strings' methods are the state's own again.
    EXPECT_EQ(0, space.RunSavedText("assert(string.upper('a') == 'A' and math.pi > 3.14)"));
    // Method calls on strings go through a metatable shared by the whole state, so it has to be
    // put back after each run. Finding dump there again shows that the full string library is
    // back.
    PushValue(space, "('a'):upper() .. tostring(('a').dump ~= nil)");
    EXPECT_EQ("Atrue", std::string(lua_tostring(space.GetState(), -1)));
    lua_pop(space.GetState(), 1);
    EXPECT_FALSE(ScriptSpace::IsRunningSavedText());
}

TEST_F(ScriptTest, SavedTextThatRunsOnIsStoppedAndTheSpaceStaysUsable)
{
    ScriptSpace space;
    // Allowed but not registered, so only saved text can call Keep in this space.
    space.AllowInSavedText("Keep", &SavedTextKeep);
    // Adds 1 to n, so the result is n(n + 1) / 2, a figure that can be checked exactly below.
    const char* const count = "local function Count(n) local s = 0 for i = 1, n do s = s + i end return s end\n";
    // Loops that never end, however the chunk reaches them: directly, through its own
    // functions, in text it compiles, in coroutines, and behind catching calls.
    const std::string endless[] = {
        "while true do end",
        "repeat until false",
        "for i = 1, 1e300 do end",
        "local function f() return f() end f()",
        "local function Spin() while true do end end Spin()",
        "assert(loadstring('while true do end'))()",
        "coroutine.wrap(function() while true do end end)()",
        "while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
        "local function Spin() while true do end end while true do pcall(Spin) end",
        "while true do pcall(string.rep, 'x', 1e9) end",
    };
    for (const std::string& text : endless)
    {
        const int top = space.GetTop();
        // Several entries wrap the endless work in pcall or a coroutine. The stop must get past
        // those too, or the outer loop would catch it and go on.
        EXPECT_NE(0, space.RunSavedText(text.c_str())) << text;
        const std::string message = lua_isstring(space.GetState(), -1) ? lua_tostring(space.GetState(), -1) : "";
        // The wording matters as well as the status, since it shows that the chunk ended on the
        // instruction budget and not on some other error. The text has to stay in step with the
        // limit.
        EXPECT_NE(std::string::npos, message.find("saved text ran for more than 10000000 instructions"))
            << text << ": " << message;
        space.SetTop(top);
    }

    // The budget is the chunk's, not the state's: work within it runs, each chunk afresh,
    // and a coroutine the chunk handed out runs unbounded once resumed by the state's own
    // text.
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(0, space.RunSavedText((std::string(count) + "total = Count(200000)").c_str()));
    // The coroutine yields at once, so the long count has not begun when the saved text ends. Keep
    // then stores the coroutine in the state's global "kept".
    EXPECT_EQ(0, space.RunSavedText((std::string(count) +
                                     "local co = coroutine.create(function() coroutine.yield() return Count(3000000) end) "
                                     "coroutine.resume(co) Keep(co)")
                                        .c_str()));
    RunChunk(space, "resumed, total = coroutine.resume(kept)");
    PushValue(space, "total");
    // 3000000 * 3000001 / 2 = 4500001500000, which a double holds exactly, so an exact comparison
    // works.
    EXPECT_EQ(4500001500000.0, lua_tonumber(space.GetState(), -1));
    lua_pop(space.GetState(), 1);
}

TEST_F(ScriptTest, SavedTextLibraryCallsAreChargedByTheWorkTheirArgumentsAsk)
{
    ScriptSpace space;
    // One call each, or a few: each would hold the game for seconds or longer, through
    // the library or a string's method, caught by the chunk or not.
    const char* const costly[] = {
        "string.rep('a', 4000):find(string.rep('a-', 12) .. 'b')",
        "local s = ('a'):rep(4000) s:find(('a-'):rep(12) .. 'b')",
        "local s = ('a'):rep(4000) pcall(s.match, s, ('a*'):rep(12) .. 'b') s:match(('a*'):rep(12) .. 'b')",
        "for _ in ('a'):rep(3000):gmatch(('a?'):rep(40) .. 'b') do end",
        "('a'):rep(3000):gsub('(a*)(a*)(a*)(a*)b', '')",
        "('('):rep(5000):find(('%b()'):rep(4))",
        "local s = ('') s:rep(2^40)",
        "local t = {} for i = 1, 10000 do t[i] = i end for i = 1, 5000 do table.insert(t, 1, i) end",
    };
    // These chunks run few instructions of their own; the work is inside library calls. The last
    // one makes 5000 inserts at the front of a table of 10000 or more entries, about 62.5 million
    // moves. The repeated empty string yields no bytes at all, so its charge has to come from the
    // count asked for.
    for (const char* text : costly)
    {
        const int top = space.GetTop();
        EXPECT_NE(0, space.RunSavedText(text)) << text;
        const std::string message = lua_isstring(space.GetState(), -1) ? lua_tostring(space.GetState(), -1) : "";
        EXPECT_NE(std::string::npos, message.find("saved text ran for more than 10000000 instructions"))
            << text << ": " << message;
        space.SetTop(top);
    }
    // Joining long texts over and over is one instruction a time, but each copies them:
    // the copying is charged too.
    {
        const int top = space.GetTop();
        // The text is 2^24 bytes, 16 MiB, and each join copies it whole, so a million joins would
        // copy about 16 million MiB. Only the status is checked here, not the reason.
        EXPECT_NE(0, space.RunSavedText("local s = ('x'):rep(2^24) for i = 1, 1e6 do local t = s .. i end"));
        space.SetTop(top);
    }
    // What saved events do runs as before.
    EXPECT_EQ(0, space.RunSavedText("local k, v = ('gate=open'):match('^(%w+)=(%w+)$') assert(k == 'gate')\n"
                                    "assert(('a,b,c'):gsub(',', ';') == 'a;b;c')\n"
                                    "local t = {3, 1, 2} table.sort(t) assert(table.concat(t, ' ') == '1 2 3')\n"
                                    "assert(string.format('%s-%d', 'x', 4) == 'x-4')"));
}

TEST_F(ScriptTest, SavedTextThatAsksForTooMuchMemoryFailsAndTheSpaceStaysUsable)
{
    ScriptSpace space;
    // One instruction each, or a few: lengths far past what a saved event needs, caught by
    // the chunk itself or not.
    const char* const greedy[] = {
        "local s = ('x'):rep(2^30)",
        "local s = ('x'):rep(2^20):rep(1024)",
        "local t = {} for i = 1, 64 do t[i] = ('y'):rep(2^20) .. i end",
        "local ok = pcall(string.rep, 'x', 2^30) local s = ('z'):rep(2^29)",
    };
    // The sizes are 2^30 bytes at once, the same 2^30 reached in two steps, 64 separate texts of 1
    // MiB held together, and 2^29 asked for after pcall caught a first refusal.
    for (const char* text : greedy)
    {
        const int top = space.GetTop();
        EXPECT_NE(0, space.RunSavedText(text)) << text;
        // The stack is cut back before collecting, since a value still on it would count as in
        // use.
        space.SetTop(top);
        // What a chunk took is given back, and the next chunk starts with the whole budget.
        lua_gc(space.GetState(), LUA_GCCOLLECT, 0);
        // LUA_GCCOUNT is in KiB, so the bound is 16 MiB.
        EXPECT_LT(lua_gc(space.GetState(), LUA_GCCOUNT, 0), 16 * 1024) << text;
        // A 1 MiB text must still succeed right after a refused chunk, which it could not if the
        // earlier use were still counted against the budget.
        EXPECT_EQ(0, space.RunSavedText("assert(#(('x'):rep(2^20)) == 2^20)")) << text;
    }
}
