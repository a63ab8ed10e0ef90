/*
 * Runs small Lua chunks and checks what C++ reads back through ScriptTableAccessor and
 * ScriptTableIterator. The fixture opens one script state per test, fills its globals from a
 * settings chunk and wraps them in an accessor; the tests open sub-tables from it, walk them and
 * compare values, error log entries and stack height. An opened sub-table holds a slot on the
 * shared Lua stack until its accessor is destroyed, so scopes must close innermost first. That is
 * why many tests record lua_gettop at the start and compare it again once the inner blocks have
 * ended.
 */
#include "ScriptTestFixture.h"

#include "Core/Memory/MemoryManager.h"
#include "Lua/LuaApi.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The Lua chunk that SetUp runs, so each name here becomes a global. Values sit on edges that the
// tests depend on: 2.5 and 3.5 separate rounding to even from rounding up, '2.5' is text that
// holds a number, and holes has a nil between two elements. Changing an entry shifts expected
// results in several tests.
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
                             "list = { 'one', 'two', 'three' }\n"
                             "halves = { a = 2.5, b = 3.5, c = '-0.5' }\n"
                             "holes = { 'first', nil, 'third' }\n"
                             "mixed = { 'a', 'b', x = 'c', [10] = 'd', [1.5] = 'e' }\n"
                             "nested = { outer = { inner = { 5, 6 } } }\n"
                             "grid = { {1, 2}, {3, 4}, extra = {5, 6} }\n"
                             "empty = {}\n";

// Passed to ErrorLogCount to find the refusal in the log, so it has to match the wording the
// accessor reports.
const char* const AlreadyInitialized = "This table already has been initialized, you cannot use it in this context";
} // namespace

// Gives each test its own script state with the settings loaded, so a test may overwrite a global,
// as the numeric key test does with odd, without affecting the others.
class ScriptTableAccessorTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        // Built after the script configuration exists.
        m_space = ENGINE_NEW ScriptSpace();
        ASSERT_NE(m_space, nullptr);
        // RunString returns 0 on success. A failed assertion here ends SetUp, and GoogleTest then
        // skips the test body, so the tests can use m_space without checking it.
        ASSERT_EQ(m_space->RunString(Settings), 0);
        m_globals.InitFromGlobals(*m_space);
        ASSERT_TRUE(m_globals.IsInitialized());
    }

    void TearDown() override
    {
        // The reverse of SetUp: the state goes first, while the script configuration it was built
        // under still exists, and the base class then destroys that configuration. Deleting is
        // harmless if SetUp stopped before the allocation, as the pointer is then null.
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
    // Conversion to int rounds to the nearest integer and takes the even one at a half: 2.5 gives
    // 2 and 3.5 gives 4. Plain truncation would give 3 for odd, and rounding halves up would give
    // 3 for count.
    EXPECT_EQ(t.GetInt("count", 0, true), 2);
    EXPECT_EQ(t.GetInt("odd", 0, true), 4);
    // Text that holds a number follows the same path as a number: '2.5' becomes 2.5, which then
    // rounds to 2.
    EXPECT_EQ(t.GetInt("text", 0, true), 2);
    EXPECT_FLOAT_EQ(t.GetFloat("text", 0.0f, true), 2.5f);
    EXPECT_TRUE(t.GetBool("flag", false, true));

    Vector3 position = t.GetVector3("position", Vector3(), true);
    EXPECT_EQ(position.y, 2.0f);
    EXPECT_EQ(position.z, 3.0f);
    Vector4 colour = t.GetVector4("colour", Vector4(), true);
    EXPECT_EQ(colour.x, 0.5f);
    EXPECT_EQ(colour.w, 0.75f);
    // Each component rounds by itself with the same rule as GetInt, so 2.5 becomes 2 and -2.5
    // becomes -2.
    EXPECT_EQ(t.GetIntVector2("cell", IntVector2(), true), IntVector2(2, -2));
    EXPECT_TRUE(ErrorLogMessages().empty());

    // Wrong types and missing keys: the default, reported only when required.
    EXPECT_FLOAT_EQ(t.GetFloat("flag", 7.0f, false), 7.0f);
    EXPECT_EQ(t.GetBool("count", true, false), true);
    EXPECT_EQ(t.GetString("missing", "fallback", false), "fallback");
    // A value that is no table gives the whole default vector, not one with components set to
    // zero.
    Vector2 v = t.GetVector2("name", Vector2(8, 9), false);
    EXPECT_EQ(v.x, 8.0f);
    EXPECT_TRUE(ErrorLogMessages().empty());

    EXPECT_FLOAT_EQ(t.GetFloat("flag", 7.0f, true), 7.0f);
    EXPECT_EQ(t.GetInt("missing", 5, true), 5);
    EXPECT_EQ(t.GetInt("missing", 5, true), 5);
    t.GetVector3("missing", Vector3(), true);
    // The log was empty up to here, so these counts belong to the four required reads just above:
    // one float, two ints and one vector. Repeating the read of the same missing key reports
    // again.
    EXPECT_EQ(ErrorLogCount("Error getting float"), 1);
    EXPECT_EQ(ErrorLogCount("Error getting int"), 2);
    // The vector report names a stack position. The globals accessor holds no slot, so the value
    // fetched for the key lies directly above the starting height, at top + 1.
    EXPECT_EQ(ErrorLogCount("Error getting Vector3 at: " + std::to_string(top + 1)), 1);

    EXPECT_TRUE(t.IsTable("physics"));
    EXPECT_FALSE(t.IsTable("name"));
    EXPECT_TRUE(t.IsString("name"));
    // The type checks follow Lua's own conversions: a number counts as a string, and text that
    // reads as a number counts as a number. A boolean converts to neither.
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
        // Declared in its own block because the destructor gives the slot back; the height checks
        // after the block depend on it having run.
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
            // One slot for each open table: physics at top + 1 and shape at top + 2. The vector
            // read before this opened offset for a moment and has already dropped it.
            EXPECT_EQ(lua_gettop(L), top + 2);
        }
        // The outer table still reads after the inner one is gone.
        EXPECT_EQ(physics.GetInt("density", 0, true), 4);

        // A failed GetTable leaves the accessor uninitialised and takes no slot, so the same
        // object can be tried again with another key. Neither a wrong type nor a missing key
        // writes to the log, as the check at the end of the test shows.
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
        // The call returns true although the new table is refused, so the result does not tell
        // which table is open. The log entry does, and so does density reading 4 below, a field
        // that names lacks.
        EXPECT_TRUE(m_globals.GetTable("names", sub));
        EXPECT_EQ(ErrorLogCount(AlreadyInitialized), 1);
        EXPECT_EQ(sub.GetInt("density", 0, true), 4);
        EXPECT_EQ(lua_gettop(L), top + 1);
    }
    EXPECT_EQ(lua_gettop(L), top);

    // The guard covers the globals as well. The count is 2 because the log still holds the entry
    // from the refused sub-table.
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
        // A failed InitFromStack does not take over the slot: the text pushed above remains the
        // caller's, which is why lua_pop follows after the block.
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
    // One report in total: GetString was the sole required read, while GetInt, IsTable and
    // GetTable stayed silent.
    EXPECT_EQ(ErrorLogCount("Error getting string"), 1);

    lua_getfield(L, LUA_GLOBALSINDEX, "physics");
    {
        // A relative index names the same slot after further pushes.
        ScriptTableAccessor physics;
        // On success the slot passes to the accessor, so no lua_pop follows this block. Popping
        // here as well would remove a slot that the destructor already released.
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
        // Declared after the table it walks, so it is destroyed first and its key and value leave
        // the stack before the table below them does. Swapping the two declarations is not
        // possible without breaking that order.
        ScriptTableIterator entry(names);
        // Next must succeed before the first read: it moves to an entry, and the getters then read
        // that entry's key and value.
        while (entry.Next())
            entries.push_back(entry.GetKeyString("", true) + "=" + entry.GetString("", true));
    }
    // Lua gives no fixed order for walking pairs, so the entries are sorted before the comparison.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"a=x", "b=y", "c=z"}));

    std::vector<std::wstring> points;
    {
        ScriptTableAccessor table;
        ASSERT_TRUE(m_globals.GetTable("points", table));
        ScriptTableIterator entry(table);
        while (entry.Next())
        {
            Vector2 p = entry.GetVector2(Vector2(0.0f, 0.0f), true);
            // The sum of the components stands for the vector: {1, 2} gives 3 and {3, 4} gives 7.
            // GetVector2 reads the elements of the entry's own table between two steps, so this
            // also shows that the walk goes on correctly after such a read.
            points.push_back(entry.GetKeyWString(L"", true) + L":" + std::to_wstring(static_cast<int>(p.x + p.y)));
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
        ScriptTableIterator entry(list);
        while (entry.Next())
            entries.push_back(entry.GetKeyString("", true) + "=" + entry.GetString("", true));
    }
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"1=one", "2=two", "3=three"}));
    EXPECT_EQ(lua_gettop(L), top);

    // A key that is neither text nor a number reports and reads as empty.
    ASSERT_EQ(m_space->RunString("odd = { [true] = 1 }"), 0);
    {
        ScriptTableAccessor odd;
        ASSERT_TRUE(m_globals.GetTable("odd", odd));
        ScriptTableIterator entry(odd);
        int steps = 0;
        while (entry.Next())
        {
            EXPECT_EQ(entry.GetKeyString("", true), "");
            // Counted to show that the unreadable key neither ends the walk nor repeats the step.
            ++steps;
        }
        EXPECT_EQ(steps, 1);
    }
    EXPECT_EQ(ErrorLogCount("Error getting string"), 1);
    EXPECT_EQ(lua_gettop(L), top);
}

// Values read through the step's typed getters: integers round half to even, text that
// holds a number is a number, and a value of another type gives the default.
TEST_F(ScriptTableAccessorTest, IterationReadsValuesThroughTheTypedGetters)
{
    std::vector<std::string> read;
    {
        ScriptTableAccessor halves;
        ASSERT_TRUE(m_globals.GetTable("halves", halves));
        ScriptTableIterator entry(halves);
        while (entry.Next())
        {
            read.push_back(entry.GetKeyString("", true) + "=" + std::to_string(entry.GetInt(99, true)) + "/" +
                           std::to_string(entry.GetFloat(0.0f, true)));
        }
    }
    std::sort(read.begin(), read.end());
    // Worked through: 2.5 rounds to 2, 3.5 to 4, and the text '-0.5' to 0, the even neighbour. The
    // floats keep their fractions, and std::to_string prints six decimals.
    EXPECT_EQ(read, (std::vector<std::string>{"a=2/2.500000", "b=4/3.500000", "c=0/-0.500000"}));
    EXPECT_TRUE(ErrorLogMessages().empty());

    const int top = lua_gettop(m_space->GetState());
    {
        ScriptTableAccessor names;
        ASSERT_TRUE(m_globals.GetTable("names", names));
        ScriptTableIterator entry(names);
        // Which entry comes first is open, but it does not matter: each key and value in names is
        // a single letter, so none converts to an int.
        ASSERT_TRUE(entry.Next());
        EXPECT_EQ(entry.GetInt(7, false), 7);
        EXPECT_EQ(entry.GetKeyInt(8, false), 8);
        EXPECT_FALSE(entry.IsTable());
        EXPECT_TRUE(ErrorLogMessages().empty());
        EXPECT_EQ(entry.GetInt(7, true), 7);
        EXPECT_EQ(entry.GetVector2(Vector2(1.0f, 2.0f), true).y, 2.0f);
    }
    // The table, the key, then the value.
    EXPECT_EQ(ErrorLogCount("Error getting int"), 1);
    // The names table is at top + 1, the key at top + 2 and the value at top + 3, so the report
    // points at the value itself.
    EXPECT_EQ(ErrorLogCount("Error getting Vector2 at: " + std::to_string(top + 3)), 1);
    EXPECT_EQ(ErrorLogMessages().size(), 2u) << ReadErrorLog();
}

// A list walk: the elements 1..n in order, each keyed by its position; a hole reads as
// nil. Walking the list first and then the rest visits every pair once.
TEST_F(ScriptTableAccessorTest, ListWalksVisitTheElementsInOrder)
{
    lua_State* L = m_space->GetState();
    const int top = lua_gettop(L);
    // One walk: the table to open, the order to use and the steps expected. Steps from index
    // ordered onwards have no fixed order, so that part of inOrder has to be written in sorted
    // order.
    struct Case
    {
        const char* table;
        ScriptTableIterator::Order order;
        std::vector<std::string> inOrder;   // the steps, as "key=value"
        size_t ordered;                     // how many of them come first in this order
    };
    // In the mixed row that walks the list first, the last three steps are in text order, not
    // numeric order: "1.5=e" stands before "10=d" because '.' sorts before '0'. A row with ordered
    // set to 0 is compared wholly as a sorted set.
    const Case cases[] = {
        {"list", ScriptTableIterator::ListElements, {"1=one", "2=two", "3=three"}, 3},
        {"holes", ScriptTableIterator::ListElements, {"1=first", "2=-", "3=third"}, 3},
        {"mixed", ScriptTableIterator::ListElements, {"1=a", "2=b"}, 2},
        {"mixed", ScriptTableIterator::ListElementsFirst, {"1=a", "2=b", "1.5=e", "10=d", "x=c"}, 2},
        {"names", ScriptTableIterator::ListElementsFirst, {"a=x", "b=y", "c=z"}, 0},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> steps;
        std::vector<int> positions;
        {
            ScriptTableAccessor table;
            ASSERT_TRUE(m_globals.GetTable(c.table, table)) << c.table;
            ScriptTableIterator entry(table, c.order);
            while (entry.Next())
            {
                // The default "-" makes a hole visible: the nil at position 2 of holes becomes
                // "2=-". The read is not required, so the nil is not reported.
                steps.push_back(entry.GetKeyString("", true) + "=" + entry.GetString("-", false));
                // Keys that are no number give 0 here. Just the first ordered positions are
                // compared, so what the remaining keys convert to has no effect.
                positions.push_back(entry.GetKeyInt(0, false));
            }
        }
        // Must be an assertion that stops the test: the loop below indexes both vectors up to
        // ordered, which a walk that ended early would not fill.
        ASSERT_EQ(steps.size(), c.inOrder.size()) << c.table;
        for (size_t i = 0; i < c.ordered; ++i)
        {
            EXPECT_EQ(steps[i], c.inOrder[i]) << c.table;
            EXPECT_EQ(positions[i], static_cast<int>(i + 1)) << c.table;
        }
        // Sorts just the part without a fixed order, leaving the list elements where the walk put
        // them. Sorting the whole vector would hide a list visited out of order.
        std::sort(steps.begin() + static_cast<long>(c.ordered), steps.end());
        EXPECT_EQ(steps, c.inOrder) << c.table;
        EXPECT_EQ(lua_gettop(L), top) << c.table;
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    ScriptTableAccessor list;
    ASSERT_TRUE(m_globals.GetTable("list", list));
    // The length counts the list part: names has three entries but none at a position 1..n, so it
    // gives 0, as does an accessor without a table.
    EXPECT_EQ(list.GetLength(), 3u);
    ScriptTableAccessor names;
    ASSERT_TRUE(m_globals.GetTable("names", names));
    EXPECT_EQ(names.GetLength(), 0u);
    EXPECT_EQ(ScriptTableAccessor().GetLength(), 0u);
}

// Tables opened from a step read like any sub-table, walks nest, and a loop left early,
// from any depth, leaves the stack as it found it.
TEST_F(ScriptTableAccessorTest, NestedWalksAndLoopsLeftEarlyRestoreTheStack)
{
    lua_State* L = m_space->GetState();
    const int top = lua_gettop(L);
    std::vector<int> inner;
    {
        ScriptTableAccessor nested;
        ASSERT_TRUE(m_globals.GetTable("nested", nested));
        ScriptTableIterator outer(nested);
        while (outer.Next())
        {
            EXPECT_EQ(outer.GetKeyString("", true), "outer");
            ScriptTableAccessor value;
            // The opened table lives for one pass of the loop. Its accessor and the inner walk are
            // destroyed at the end of the body, so the key and value are back on top of the stack
            // when the outer Next runs.
            ASSERT_TRUE(outer.GetTable(value));
            ScriptTableAccessor innerTable;
            ASSERT_TRUE(value.GetTable("inner", innerTable));
            ScriptTableIterator element(innerTable, ScriptTableIterator::ListElements);
            while (element.Next())
                inner.push_back(element.GetInt(0, true));
        }
    }
    EXPECT_EQ(inner, (std::vector<int>{5, 6}));
    EXPECT_EQ(lua_gettop(L), top);

    for (ScriptTableIterator::Order order :
         {ScriptTableIterator::AllPairs, ScriptTableIterator::ListElements, ScriptTableIterator::ListElementsFirst})
    {
        ScriptTableAccessor grid;
        ASSERT_TRUE(m_globals.GetTable("grid", grid));
        // Left from inside an inner walk, with a table open, and in the middle of a step.
        for (int leave = 0; leave < 3; ++leave)
        {
            {
                ScriptTableIterator entry(grid, order);
                while (entry.Next())
                {
                    if (leave == 2)
                        break;
                    ScriptTableAccessor value;
                    ASSERT_TRUE(entry.GetTable(value));
                    if (leave == 1)
                        break;
                    ScriptTableIterator component(value, ScriptTableIterator::ListElements);
                    if (component.Next())
                        break;
                }
            }
            // Measured after the iterator's block has closed, so its destructor has run. The one
            // slot left is the grid table, which stays open across the three passes.
            EXPECT_EQ(lua_gettop(L), top + 1) << order << " " << leave;
        }
    }
    EXPECT_EQ(lua_gettop(L), top);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// An empty table, a value that is not a table and an accessor without a table walk
// nothing and leave nothing behind.
TEST_F(ScriptTableAccessorTest, WalksOverNothing)
{
    lua_State* L = m_space->GetState();
    const int top = lua_gettop(L);
    for (ScriptTableIterator::Order order :
         {ScriptTableIterator::AllPairs, ScriptTableIterator::ListElements, ScriptTableIterator::ListElementsFirst})
    {
        ScriptTableAccessor empty;
        ASSERT_TRUE(m_globals.GetTable("empty", empty));
        ScriptTableIterator emptyWalk(empty, order);
        EXPECT_FALSE(emptyWalk.Next()) << order;
        // Asking again after the end still gives false, so a finished walk does not start over.
        EXPECT_FALSE(emptyWalk.Next()) << order;

        ScriptTableAccessor notATable;
        EXPECT_FALSE(m_globals.GetTable("name", notATable));
        ScriptTableIterator none(notATable, order);
        EXPECT_FALSE(none.Next()) << order;
        // With no current entry the getters fall back to their defaults, and GetTable fails
        // without taking a slot.
        EXPECT_EQ(none.GetString("default", false), "default");
        EXPECT_EQ(none.GetKeyInt(3, false), 3);
        ScriptTableAccessor value;
        EXPECT_FALSE(none.GetTable(value));
    }
    EXPECT_EQ(lua_gettop(L), top);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // The values of a list of text are no tables: nothing opens, nothing stays.
    {
        ScriptTableAccessor list;
        ASSERT_TRUE(m_globals.GetTable("list", list));
        ScriptTableIterator entry(list, ScriptTableIterator::ListElements);
        int steps = 0;
        while (entry.Next())
        {
            ScriptTableAccessor value;
            EXPECT_FALSE(entry.GetTable(value));
            EXPECT_FALSE(value.IsInitialized());
            // The failed GetTable leaves the entry's value in place, so it can still be read as
            // text afterwards.
            EXPECT_EQ(entry.GetString("", true).empty(), false);
            ++steps;
        }
        EXPECT_EQ(steps, 3);
    }
    EXPECT_EQ(lua_gettop(L), top);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// A list walk hands each element's own slot to the accessor it opens, a walk over pairs
// a copy above the value: the positions the getters' reports name stay those of the
// loaders that walked the stack by hand.
TEST_F(ScriptTableAccessorTest, OpenedStepsSitWhereTheReportsExpectThem)
{
    ASSERT_EQ(m_space->RunString("shapes = { {}, {} }"), 0);
    lua_State* L = m_space->GetState();
    const int top = lua_gettop(L);
    {
        ScriptTableAccessor shapes;
        ASSERT_TRUE(m_globals.GetTable("shapes", shapes));
        {
            ScriptTableIterator entry(shapes, ScriptTableIterator::ListElements);
            ASSERT_TRUE(entry.Next());
            ScriptTableAccessor shape;
            ASSERT_TRUE(entry.GetTable(shape));
            // With shapes at top + 1, the element itself is at top + 2, as a pure list walk puts
            // no key below it.
            EXPECT_EQ(shape.GetTableIndex(), top + 2);
        }
        {
            ScriptTableIterator entry(shapes, ScriptTableIterator::ListElementsFirst);
            ASSERT_TRUE(entry.Next());
            ScriptTableAccessor shape;
            ASSERT_TRUE(entry.GetTable(shape));
            // One slot higher than in the pure list walk and one lower than in the walk over pairs
            // below.
            EXPECT_EQ(shape.GetTableIndex(), top + 3);
        }
        {
            ScriptTableIterator entry(shapes);
            ASSERT_TRUE(entry.Next());
            ScriptTableAccessor shape;
            ASSERT_TRUE(entry.GetTable(shape));
            // From the bottom: shapes at top + 1, the key at top + 2, the value at top + 3 and the
            // opened copy at top + 4. The missing position field is then fetched to top + 5, the
            // number expected in the report.
            EXPECT_EQ(shape.GetTableIndex(), top + 4);
            shape.GetVector3("position", Vector3(), true);
        }
        // The walks and the opened shapes have released their slots; shapes is still open.
        EXPECT_EQ(lua_gettop(L), top + 1);
    }
    EXPECT_EQ(ErrorLogCount("Error getting Vector3 at: " + std::to_string(top + 5)), 1);
    EXPECT_EQ(lua_gettop(L), top);
}

// The list walk with a visitor: tables in order, a call for each element of another type.
TEST_F(ScriptTableAccessorTest, ForEachTableEntryVisitsTheTablesOfAList)
{
    ASSERT_EQ(m_space->RunString("entries = { { n = 1 }, 'text', { n = 3 }, 4 }"), 0);
    lua_State* L = m_space->GetState();
    const int top = lua_gettop(L);
    std::vector<int> visited;
    int others = 0;
    {
        ScriptTableAccessor entries;
        ASSERT_TRUE(m_globals.GetTable("entries", entries));
        // The first callback gets an accessor already open on the element, here for n = 1 and n =
        // 3. The second takes no arguments, so it can count 'text' and 4 but not tell them apart.
        entries.ForEachTableEntry([&](ScriptTableAccessor& entry) { visited.push_back(entry.GetInt("n", 0, true)); },
                                  [&]() { ++others; });
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 3}));
    EXPECT_EQ(others, 2);
    EXPECT_EQ(lua_gettop(L), top);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Running a file and taking its globals in one step; the globals are read even when the
// file fails, so that the required values report what is missing.
TEST_F(ScriptTableAccessorTest, InitFromFileRunsTheFileAndTakesItsGlobals)
{
    WriteData("../Data/Scripts/Crate.lua", "speed = 2.5\nname = 'Crate'\n");
    WriteData("../Data/Scripts/Broken.lua", "speed = = 3\n");
    // The assignment runs before the error, so speed is 4 although the run fails. In Broken.lua
    // the syntax error stops the chunk from compiling, so nothing in it runs and speed stays
    // unset.
    WriteData("../Data/Scripts/Throws.lua", "speed = 4\nerror('late')\n");
    struct Case
    {
        std::string path;
        bool ran;
        float speed;           // what the globals hold afterwards (0: nothing)
        const char* message;   // the start of the one message logged, or null
    };
    const Case cases[] = {
        {"../Data/Scripts/Crate.lua", true, 2.5f, nullptr},
        {"../Data/Scripts/Missing.lua", false, 0.0f, "Error running: ../Data/Scripts/Missing.lua\ncannot open"},
        {"../Data/Scripts/Broken.lua", false, 0.0f, "Error running: ../Data/Scripts/Broken.lua\n"},
        {"../Data/Scripts/Throws.lua", false, 4.0f, "Error running: ../Data/Scripts/Throws.lua\n"},
    };
    for (const Case& c : cases)
    {
        // Clears the previous case's messages, so the checks below see just this file's. The new
        // space likewise keeps a speed set by one file from showing up in the next case.
        ClearErrorLog();
        ScriptSpace space;
        ScriptTableAccessor globals;
        EXPECT_EQ(globals.InitFromFile(space, c.path), c.ran) << c.path;
        EXPECT_TRUE(globals.IsInitialized()) << c.path;
        // Read as not required, because a report for the missing speed would add a second message
        // and break the count below.
        EXPECT_FLOAT_EQ(globals.GetFloat("speed", 0.0f, false), c.speed) << c.path;
        std::vector<std::string> messages = ErrorLogMessages();
        if (!c.message)
        {
            EXPECT_TRUE(messages.empty()) << c.path << ": " << ReadErrorLog();
            continue;
        }
        ASSERT_EQ(messages.size(), 1u) << c.path << ": " << ReadErrorLog();
        // rfind with position 0 can match at the start alone, so this is a prefix test. The rest
        // of the message is Lua's own text and is left open.
        EXPECT_EQ(messages[0].rfind(c.message, 0), 0u) << messages[0];
        // Reached by the failing cases: the error value that Lua leaves after a failed run must be
        // gone from the stack.
        EXPECT_EQ(space.GetTop(), 0) << c.path;
    }

    // The wide and narrow path forms of the space's runner.
    ClearErrorLog();
    ScriptSpace space;
    ScriptTableAccessor globals;
    EXPECT_TRUE(globals.InitFromFile(space, L"..\\Data\\Scripts\\Crate.lua"));
    EXPECT_EQ(globals.GetString("name", "", true), "Crate");
    // A second space, so that speed can come just from the file run in it and not from the load
    // above.
    ScriptSpace other;
    ScriptTableAccessor otherGlobals;
    EXPECT_TRUE(otherGlobals.InitFromFile(other, std::wstring(L"../Data/Scripts/Crate.lua")));
    EXPECT_FLOAT_EQ(otherGlobals.GetFloat("speed", 0.0f, true), 2.5f);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(ScriptTableAccessorTest, MatricesReadFromFields)
{
    ASSERT_EQ(m_space->RunString("transform = { rotationXYZ = {0, 0, 90}, position = {1, 2, 3} } "
                                "transform2 = { rotation = 90, position = {5, 6} }"),
              0);
    Matrix44 m = m_globals.GetMatrix44("transform", true);
    // The angles are in degrees. A quarter turn about z takes (1, 0, 0) to (0, 1, 0), and adding
    // the position (1, 2, 3) gives (1, 3, 3). The tolerance covers the rounding in the sine and
    // cosine.
    Vector3 p = Matrix44::TransformPoint(m, Vector3(1, 0, 0));
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 3.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
    Matrix33 m3;
    m_globals.GetMatrix33("transform2", m3, true);
    // The third component 1 makes the translation count: the turn takes (1, 0) to (0, 1), and
    // adding (5, 6) gives (5, 7).
    Vector3 q = Matrix33::Transform(m3, Vector3(1, 0, 1));
    EXPECT_NEAR(q.x, 5.0f, 1e-5f);
    EXPECT_NEAR(q.y, 7.0f, 1e-5f);
    EXPECT_TRUE(ErrorLogMessages().empty());

    m = m_globals.GetMatrix44("missing", false);
    // A missing matrix that is not required reads with 1 at index 0 and 0 at index 12, as an
    // identity matrix has there, and not as zeros throughout.
    EXPECT_EQ(m.m[0], 1.0f);
    EXPECT_EQ(m.m[12], 0.0f);
    EXPECT_EQ(lua_gettop(m_space->GetState()), 0);
    EXPECT_TRUE(ErrorLogMessages().empty());
}
