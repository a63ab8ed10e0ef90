/*
 * Checks that a table's objectType string picks which creator in a BlueprintMap builds the object.
 * Tests register creators under names, then Build runs a chunk in a new script space, reads its
 * globals as one table and passes that to CreateFromBlueprint. The result is a raw pointer that
 * the test deletes, or null when the name isn't registered or the creator returns null.
 */
#include "ScriptTestFixture.h"

#include "Lua/BlueprintMap.h"

namespace
{
class Shape
{
public:
    // Virtual because the tests delete circles and boxes through a Shape pointer.
    virtual ~Shape() {}
    virtual const char* Kind() const = 0;
};

class Circle : public Shape
{
public:
    explicit Circle(ScriptTableAccessor& table) : radius(table.GetFloat("radius", 1.0f, false)) {}
    const char* Kind() const override { return "circle"; }
    float radius;
};

class Box : public Shape
{
public:
    explicit Box(ScriptTableAccessor& table) : width(table.GetFloat("width", 1.0f, false)) {}
    const char* Kind() const override { return "box"; }
    float width;
};

Shape* CreateNothing(ScriptTableAccessor&)
{
    return nullptr;
}
} // namespace

class BlueprintMapTest : public ScriptTest
{
protected:
    // Builds the object described by the globals of a chunk.
    Shape* Build(const BlueprintMap<Shape>& map, const char* chunk)
    {
        ScriptSpace space;
        EXPECT_EQ(space.RunString(chunk), 0);
        // Declared after space, so it is destroyed before the state it reads from. The built shape
        // outlives both, which works because the constructors copy their numbers out of the table.
        ScriptTableAccessor table;
        table.InitFromGlobals(space);
        return CreateFromBlueprint(map, table);
    }
};

TEST_F(BlueprintMapTest, BuildsTheClassTheTableNames)
{
    BlueprintMap<Shape> shapes;
    RegisterBlueprint(shapes, "Circle", &CreateBlueprint<Shape, Circle>);
    RegisterBlueprint(shapes, "Box", &CreateBlueprint<Shape, Box>);

    Shape* shape = Build(shapes, "objectType = 'Circle' radius = 2.5");
    ASSERT_NE(shape, nullptr);
    Circle* circle = dynamic_cast<Circle*>(shape);
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->radius, 2.5f);
    delete shape;

    // A table inside a table is built the same way.
    ScriptSpace space;
    ASSERT_EQ(space.RunString("child = { objectType = 'Box', width = 3 }"), 0);
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    {
        // The inner scope ends the child accessor before the stack check below.
        ScriptTableAccessor child;
        ASSERT_TRUE(globals.GetTable("child", child));
        shape = CreateFromBlueprint(shapes, child);
    }
    ASSERT_NE(shape, nullptr);
    EXPECT_STREQ(shape->Kind(), "box");
    delete shape;
    EXPECT_EQ(space.GetTop(), 0);
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(BlueprintMapTest, UnknownOrMissingNamesGiveNull)
{
    BlueprintMap<Shape> shapes;
    RegisterBlueprint(shapes, "Circle", &CreateBlueprint<Shape, Circle>);

    // Names differ by case: different classes.
    EXPECT_EQ(Build(shapes, "objectType = 'circle'"), nullptr);
    EXPECT_TRUE(ErrorLogHas("Blueprint for type: circle not found"));

    ClearErrorLog();
    EXPECT_EQ(Build(shapes, "radius = 2"), nullptr);
    std::vector<std::string> messages = ErrorLogMessages();
    // A missing objectType gives two messages: the failed string read, then a lookup with an empty
    // name, hence the two spaces after "type:".
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Error getting string");
    EXPECT_EQ(messages[1], "Blueprint for type:  not found");

    // A creator that cannot allocate yields null without a further message.
    ClearErrorLog();
    RegisterBlueprint(shapes, "Nothing", &CreateNothing);
    EXPECT_EQ(Build(shapes, "objectType = 'Nothing'"), nullptr);
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(BlueprintMapTest, ASecondRegistrationReplacesTheFirst)
{
    BlueprintMap<Shape> shapes;
    RegisterBlueprint(shapes, "Thing", &CreateBlueprint<Shape, Circle>);
    RegisterBlueprint(shapes, "Thing", &CreateBlueprint<Shape, Box>);
    EXPECT_EQ(shapes.size(), 1u);
    // The chunk gives no width, yet the log must stay empty: a missing optional field is not an
    // error.
    Shape* shape = Build(shapes, "objectType = 'Thing'");
    ASSERT_NE(shape, nullptr);
    EXPECT_STREQ(shape->Kind(), "box");
    delete shape;
    EXPECT_TRUE(ErrorLogMessages().empty());
}
