#include "ScriptTestFixture.h"

#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>

namespace
{
const char* const Settings = "name = 'Crate'\n"
                             "count = 2.5\n"
                             "odd = 3.5\n"
                             "text = '2.5'\n"
                             "number = 3\n"
                             "flag = true\n"
                             "position = {1, 2, 3}\n"
                             "colour = {0.5, 0.25, 1, 0.75}\n"
                             "cell = {2.5, -2.5}\n"
                             "physics = { density = 4, shape = { radius = 0.5, offset = {1, -1} } }\n"
                             "names = { a = 'x', b = 'y', c = 'z' }\n"
                             "points = { first = {1, 2}, second = {3, 4} }\n"
                             "list = { 'one', 'two', 'three' }\n";

const char* const AlreadyInitialized = "This table already has been initialized, you cannot use it in this context";
} // namespace

class ScriptTableAccessorTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        // Built after the script configuration exists.
        m_space = ENGINE_NEW ScriptSpace();
        ASSERT_NE(m_space, nullptr);
        ASSERT_EQ(m_space->RunString(Settings), 0);
        m_globals.InitFromGlobals(*m_space);
        ASSERT_TRUE(m_globals.IsInitialized());
    }

    void TearDown() override
    {
        delete m_space;
        ScriptTest::TearDown();
    }

    ScriptSpace* m_space = nullptr;
    // Reads the globals: owns no stack slot, so it may outlive the state.
    ScriptTableAccessor m_globals;
};

TEST_F(ScriptTableAccessorTest, TypedGettersConvertOrFallBackToTheDefault)
{
    lua_State* L = m_space->GetState();
    int top = lua_gettop(L);
    ScriptTableAccessor& t = m_globals;

    EXPECT_EQ(t.GetString("name", "", true), "Crate");
    EXPECT_EQ(t.GetWString("name", L"", true), L"Crate");
    EXPECT_EQ(t.GetString("number", "", true), "3");
    EXPECT_EQ(t.GetInt("count", 0, true), 2);
    EXPECT_EQ(t.GetInt("odd", 0, true), 4);
    EXPECT_EQ(t.GetInt("text", 0, true), 2);
    EXPECT_FLOAT_EQ(t.GetFloat("text", 0.0f, true), 2.5f);
    EXPECT_TRUE(t.GetBool("flag", false, true));

    Vector3 position = t.GetVector3("position", Vector3(), true);
    EXPECT_EQ(position.y, 2.0f);
    EXPECT_EQ(position.z, 3.0f);
    Vector4 colour = t.GetVector4("colour", Vector4(), true);
    EXPECT_EQ(colour.x, 0.5f);
    EXPECT_EQ(colour.w, 0.75f);
    EXPECT_EQ(t.GetIntVector2("cell", IntVector2(), true), IntVector2(2, -2));
    EXPECT_TRUE(ErrorLogMessages().empty());

    // Wrong types and missing keys: the default, reported only when required.
    EXPECT_FLOAT_EQ(t.GetFloat("flag", 7.0f, false), 7.0f);
    EXPECT_EQ(t.GetBool("count", true, false), true);
    EXPECT_EQ(t.GetString("missing", "fallback", false), "fallback");
    Vector2 v = t.GetVector2("name", Vector2(8, 9), false);
    EXPECT_EQ(v.x, 8.0f);
    EXPECT_TRUE(ErrorLogMessages().empty());

    EXPECT_FLOAT_EQ(t.GetFloat("flag", 7.0f, true), 7.0f);
    EXPECT_EQ(t.GetInt("missing", 5, true), 5);
    EXPECT_EQ(t.GetInt("missing", 5, true), 5);
    t.GetVector3("missing", Vector3(), true);
    EXPECT_EQ(ErrorLogCount("Error getting float"), 1);
    EXPECT_EQ(ErrorLogCount("Error getting int"), 2);
    EXPECT_EQ(ErrorLogCount("Error getting Vector3 at: " + std::to_string(top + 1)), 1);

    EXPECT_TRUE(t.IsTable("physics"));
    EXPECT_FALSE(t.IsTable("name"));
    EXPECT_TRUE(t.IsString("name"));
    EXPECT_TRUE(t.IsString("number"));
    EXPECT_FALSE(t.IsString("flag"));
    EXPECT_TRUE(t.IsNumber("text"));
    EXPECT_FALSE(t.IsNumber("name"));
    EXPECT_FALSE(t.IsNumber("missing"));
    EXPECT_FALSE(t.IsTable("missing"));

    EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(ScriptTableAccessorTest, NestedTablesReleasedInnermostFirstRestoreTheStack)
{
    lua_State* L = m_space->GetState();
    int top = lua_gettop(L);
    {
        ScriptTableAccessor physics;
        ASSERT_TRUE(m_globals.GetTable("physics", physics));
        EXPECT_EQ(physics.GetInt("density", 0, true), 4);
        {
            ScriptTableAccessor shape;
            ASSERT_TRUE(physics.GetTable("shape", shape));
            EXPECT_FLOAT_EQ(shape.GetFloat("radius", 0.0f, true), 0.5f);
            Vector2 offset = shape.GetVector2("offset", Vector2(), true);
            EXPECT_EQ(offset.x, 1.0f);
            EXPECT_EQ(offset.y, -1.0f);
            EXPECT_EQ(lua_gettop(L), top + 2);
        }
        // The outer table still reads after the inner one is gone.
        EXPECT_EQ(physics.GetInt("density", 0, true), 4);

        ScriptTableAccessor notATable;
        EXPECT_FALSE(physics.GetTable("density", notATable));
        EXPECT_FALSE(physics.GetTable("missing", notATable));
        EXPECT_FALSE(notATable.IsInitialized());
        EXPECT_EQ(lua_gettop(L), top + 1);
    }
    EXPECT_EQ(lua_gettop(L), top);
    EXPECT_TRUE(ErrorLogMessages().empty());
}

// Opening a table into an accessor already in use is refused: the caller keeps the old
// table, and the refused table does not stay behind on the stack.
TEST_F(ScriptTableAccessorTest, OpeningIntoAnAccessorInUseKeepsTheOldTable)
{
    lua_State* L = m_space->GetState();
    int top = lua_gettop(L);
    {
        ScriptTableAccessor sub;
        ASSERT_TRUE(m_globals.GetTable("physics", sub));
        EXPECT_TRUE(m_globals.GetTable("names", sub));
        EXPECT_EQ(ErrorLogCount(AlreadyInitialized), 1);
        EXPECT_EQ(sub.GetInt("density", 0, true), 4);
        EXPECT_EQ(lua_gettop(L), top + 1);
    }
    EXPECT_EQ(lua_gettop(L), top);

    m_globals.InitFromGlobals(*m_space);
    EXPECT_EQ(ErrorLogCount(AlreadyInitialized), 2);
    EXPECT_EQ(m_globals.GetString("name", "", true), "Crate");
}

TEST_F(ScriptTableAccessorTest, StackTablesAndUninitialisedAccessors)
{
    lua_State* L = m_space->GetState();
    int top = lua_gettop(L);

    lua_getfield(L, LUA_GLOBALSINDEX, "name");
    {
        ScriptTableAccessor notATable;
        EXPECT_FALSE(notATable.InitFromStack(-1, *m_space));
        EXPECT_FALSE(notATable.IsInitialized());
        // Reads through an accessor without a table give defaults; required ones report.
        EXPECT_EQ(notATable.GetInt("x", 3, false), 3);
        EXPECT_EQ(notATable.GetString("x", "d", true), "d");
        EXPECT_FALSE(notATable.IsTable("x"));
        ScriptTableAccessor inner;
        EXPECT_FALSE(notATable.GetTable("x", inner));
    }
    lua_pop(L, 1);
    EXPECT_EQ(ErrorLogCount("Error getting string"), 1);

    lua_getfield(L, LUA_GLOBALSINDEX, "physics");
    {
        // A relative index names the same slot after further pushes.
        ScriptTableAccessor physics;
        ASSERT_TRUE(physics.InitFromStack(-1, *m_space));
        EXPECT_EQ(physics.GetInt("density", 0, true), 4);
        ScriptTableAccessor shape;
        ASSERT_TRUE(physics.GetTable("shape", shape));
        EXPECT_FLOAT_EQ(shape.GetFloat("radius", 0, true), 0.5f);
        EXPECT_EQ(physics.GetInt("density", 0, true), 4);
    }
    // The stack table's accessor releases its slot.
    EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(ScriptTableAccessorTest, IterationVisitsEveryEntry)
{
    lua_State* L = m_space->GetState();
    int top = lua_gettop(L);
    std::vector<std::string> entries;
    {
        ScriptTableAccessor names;
        ASSERT_TRUE(m_globals.GetTable("names", names));
        lua_pushnil(L);
        while (names.Next())
            entries.push_back(names.GetKeyString() + "=" + names.GetValueString());
    }
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"a=x", "b=y", "c=z"}));

    std::vector<std::wstring> points;
    {
        ScriptTableAccessor table;
        ASSERT_TRUE(m_globals.GetTable("points", table));
        lua_pushnil(L);
        while (table.Next())
        {
            Vector2 p = table.GetValueVector2();
            points.push_back(table.GetKeyWString() + L":" + std::to_wstring(static_cast<int>(p.x + p.y)));
        }
    }
    std::sort(points.begin(), points.end());
    EXPECT_EQ(points, (std::vector<std::wstring>{L"first:3", L"second:7"}));
    EXPECT_EQ(lua_gettop(L), top);
    EXPECT_TRUE(ErrorLogMessages().empty());
}

// Numeric keys are read as text without breaking the walk (converting the key in place
// would make the next step raise outside any protected call and end the program).
TEST_F(ScriptTableAccessorTest, IterationOverNumericKeysCompletes)
{
    lua_State* L = m_space->GetState();
    int top = lua_gettop(L);
    std::vector<std::string> entries;
    {
        ScriptTableAccessor list;
        ASSERT_TRUE(m_globals.GetTable("list", list));
        lua_pushnil(L);
        while (list.Next())
            entries.push_back(list.GetKeyString() + "=" + list.GetValueString());
    }
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"1=one", "2=two", "3=three"}));
    EXPECT_EQ(lua_gettop(L), top);

    // A key that is neither text nor a number reports and reads as empty.
    ASSERT_EQ(m_space->RunString("odd = { [true] = 1 }"), 0);
    {
        ScriptTableAccessor odd;
        ASSERT_TRUE(m_globals.GetTable("odd", odd));
        lua_pushnil(L);
        int steps = 0;
        while (odd.Next())
        {
            EXPECT_EQ(odd.GetKeyString(), "");
            ++steps;
        }
        EXPECT_EQ(steps, 1);
    }
    EXPECT_EQ(ErrorLogCount("Error getting string"), 1);
    EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(ScriptTableAccessorTest, MatricesReadFromFields)
{
    ASSERT_EQ(m_space->RunString("transform = { rotationXYZ = {0, 0, 90}, position = {1, 2, 3} } "
                                "transform2 = { rotation = 90, position = {5, 6} }"),
              0);
    Matrix44 m = m_globals.GetMatrix44("transform", true);
    Vector3 p = Matrix44::TransformPoint(m, Vector3(1, 0, 0));
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 3.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
    Matrix33 m3;
    m_globals.GetMatrix33("transform2", m3, true);
    Vector3 q = Matrix33::Transform(m3, Vector3(1, 0, 1));
    EXPECT_NEAR(q.x, 5.0f, 1e-5f);
    EXPECT_NEAR(q.y, 7.0f, 1e-5f);
    EXPECT_TRUE(ErrorLogMessages().empty());

    m = m_globals.GetMatrix44("missing", false);
    EXPECT_EQ(m.m[0], 1.0f);
    EXPECT_EQ(m.m[12], 0.0f);
    EXPECT_EQ(lua_gettop(m_space->GetState()), 0);
    EXPECT_TRUE(ErrorLogMessages().empty());
}
