// Builds object physics tables from fuzzed bytes and runs each through the physics
// controller the way a game object does: load, add to the world, clone, a few frames under
// a falling force beside a static floor and a static raster, a ray cast and a box query,
// then the controllers are deleted. The bytes never reach Lua as source text: a small
// structured generator turns them into a table (body type, fixtures of every shape type,
// joints), every value drawn from a palette of ordinary numbers, zero, negatives, tiny and
// huge numbers, infinities, NaN and values of the wrong type.
//
// Set PHYSICS_TABLE_FUZZ_PRINT=1 to have each input's table printed to stderr as Lua text
// (for turning a finding into a test case), and PHYSICS_TABLE_FUZZ_STRICT=1 to stop on a body
// whose position or velocity is no longer a finite number.

#include "Box2D/Box2DController.h"
#include "Box2D/Box2DManager.h"
#include "Box2D/ContactReport.h"
#include "Core/IO/GameFileSystem.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/Singleton/SingletonManager.h"
#include "FuzzSupport.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/LuaApi.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_world_callbacks.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A Lua value as the generator builds it: nil, a boolean, a number, a string or a table
// with an array part and named fields.
struct Value
{
    enum Kind
    {
        Nil,
        Bool,
        Number,
        String,
        Table
    };

    // A default Value is nil, and WrongType relies on that when it returns Value().
    Kind kind = Nil;
    bool boolean = false;
    double number = 0.0;
    std::string text;
    // Unlike fields, items may hold nil: the entry keeps its index and Push leaves a hole there,
    // so { nil, 2 } still has its 2 at index 2.
    std::vector<Value> items;
    std::vector<std::pair<std::string, Value>> fields;

    static Value MakeBool(bool b)
    {
        Value v;
        v.kind = Bool;
        v.boolean = b;
        return v;
    }
    static Value MakeNumber(double n)
    {
        Value v;
        v.kind = Number;
        v.number = n;
        return v;
    }
    static Value MakeString(const std::string& s)
    {
        Value v;
        v.kind = String;
        v.text = s;
        return v;
    }
    static Value MakeTable()
    {
        Value v;
        v.kind = Table;
        return v;
    }
    // Drops a nil value, so the key is absent, as it would be after assigning nil to it in Lua.
    // Keys are not checked for duplicates; if one were set twice, Push would store both in order
    // and the later would win.
    void Set(const char* key, Value value)
    {
        if (value.kind != Nil)
            fields.emplace_back(key, std::move(value));
    }
};

const double Inf = std::numeric_limits<double>::infinity();

// ---- The generator --------------------------------------------------------------------

class Generator
{
public:
    // The provider keeps a pointer to the bytes and does not copy them, so the generator must not
    // outlive the input.
    Generator(const uint8_t* data, size_t size) : m_in(data, size) {}

    // The order of the draws decides which bytes feed which value, so adding, removing or moving a
    // draw makes saved inputs build different tables. An exhausted input still gives a table,
    // because each draw then returns the lowest value of its range: no bytes at all give {
    // objectType = "b2_dynamicBody" }.
    Value PhysicsTable()
    {
        Value table = Value::MakeTable();
        // The seven names and the wrong type make eight picks. The dynamic body is listed twice to
        // get two of them, since it is the only type FallingForce pushes.
        table.Set("objectType", Choice({"b2_dynamicBody", "b2_dynamicBody", "b2_staticBody", "b2_kinematicBody",
                                        "B2_DYNAMICBODY", "dynamic", ""}));
        if (Maybe())
            table.Set("allowSleep", Boolean());
        if (Maybe())
            table.Set("allowRotation", Boolean());
        if (Maybe())
            table.Set("massOverride", Number(Scale::Mass));

        // Mode 0 leaves the key out, 7 gives it a wrong type, and 1 to 6 give a list of up to four
        // entries, which may also be empty. About one entry in sixteen is itself of a wrong type.
        const int fixtureMode = m_in.ConsumeIntegralInRange<int>(0, 7);
        if (fixtureMode == 7)
            table.Set("fixtures", WrongType());
        else if (fixtureMode > 0)
        {
            Value fixtures = Value::MakeTable();
            const int count = m_in.ConsumeIntegralInRange<int>(0, 4);
            for (int i = 0; i < count; ++i)
                fixtures.items.push_back(m_in.ConsumeIntegralInRange<int>(0, 15) == 0 ? WrongType() : Fixture());
            table.Set("fixtures", std::move(fixtures));
        }

        // Modes 0 to 3 leave joints out, so about half the inputs have none; CheckFinite passes
        // over inputs whose joints were loaded.
        const int jointMode = m_in.ConsumeIntegralInRange<int>(0, 7);
        if (jointMode == 7)
            table.Set("joints", WrongType());
        else if (jointMode >= 4)
        {
            Value joints = Value::MakeTable();
            const int count = m_in.ConsumeIntegralInRange<int>(0, 3);
            for (int i = 0; i < count; ++i)
                joints.items.push_back(m_in.ConsumeIntegralInRange<int>(0, 15) == 0 ? WrongType() : Joint());
            table.Set("joints", std::move(joints));
        }
        return table;
    }

    // The position and angle the owner hands to Load.
    float Coordinate()
    {
        // Finite, moderate values only, so a body that leaves the finite numbers was not placed
        // there by its owner. The eight entries match the draw from 0 to 7.
        static const float values[] = {0.0f, 1.0f, -2.0f, 3.5f, 10.0f, -0.25f, 100.0f, 0.0f};
        return values[m_in.ConsumeIntegralInRange<int>(0, 7)];
    }

private:
    enum class Scale
    {
        Length,   // extents, radii, positions
        Unit,     // friction, restitution
        Density,
        Mass,
        Angle,    // degrees or radians
        Torque,
    };

    bool Maybe() { return m_in.ConsumeBool(); }

    // One pick in eight is a wrong type, three are false and four are true.
    Value Boolean()
    {
        switch (m_in.ConsumeIntegralInRange<int>(0, 7))
        {
        case 0:
            return WrongType();
        case 1:
        case 2:
        case 3:
            return Value::MakeBool(false);
        default:
            return Value::MakeBool(true);
        }
    }

    Value Choice(std::initializer_list<const char*> names)
    {
        // The upper bound is inclusive and one past the last name; that extra pick stands for the
        // wrong type. With four names the draw is 0 to 4, and 4 gives WrongType.
        const int pick = m_in.ConsumeIntegralInRange<int>(0, static_cast<int>(names.size()));
        if (pick == static_cast<int>(names.size()))
            return WrongType();
        return Value::MakeString(names.begin()[pick]);
    }

    // A value of a type no key of the table expects: a string, a table, a boolean or nil.
    Value WrongType()
    {
        switch (m_in.ConsumeIntegralInRange<int>(0, 5))
        {
        case 0:
            return Value::MakeString("abc");
        case 1:
            // Lua's own number conversion accepts this string but not "abc", so the two can take
            // different paths through a number getter.
            return Value::MakeString("2");
        case 2:
            return Value::MakeTable();
        case 3:
        {
            Value t = Value::MakeTable();
            t.items.push_back(Value::MakeNumber(1.0));
            return t;
        }
        case 4:
            return Value::MakeBool(true);
        default:
            // Nil makes Set leave the key out; pushed into an items list it becomes a hole
            // instead.
            return Value();
        }
    }

    // Each palette must keep eight entries, because one index from 0 to 7 is drawn before the
    // scale is looked at. Drawing first also means that every scale uses up the same amount of
    // input.
    double Ordinary(Scale scale)
    {
        static const double lengths[] = {0.5, 1.0, 2.0, 0.25, 1.5, 3.0, 0.1, 4.0};
        static const double units[] = {0.0, 0.2, 0.5, 1.0, 0.3, 0.8, 0.05, 1.0};
        static const double masses[] = {1.0, 10.0, 2.0, 0.5, 100.0, 5.0, 0.1, 50.0};
        static const double angles[] = {0.0, 45.0, 90.0, -30.0, 180.0, 10.0, -90.0, 360.0};
        static const double torques[] = {0.0, 5.0, 100.0, 1.0, 2.0, 1000.0, 0.5, 10.0};
        const int i = m_in.ConsumeIntegralInRange<int>(0, 7);
        switch (scale)
        {
        case Scale::Unit:
            return units[i];
        case Scale::Density:
        case Scale::Mass:
            return masses[i];
        case Scale::Angle:
            return angles[i];
        case Scale::Torque:
            return torques[i];
        case Scale::Length:
        default:
            return lengths[i];
        }
    }

    // A number from the palette; now and then a value of another type.
    Value Number(Scale scale)
    {
        // Twenty picks, of which 0 to 7 give an ordinary value, so about two numbers in five are
        // plain and a table has a fair chance of loading far enough to reach the simulation.
        const int pick = m_in.ConsumeIntegralInRange<int>(0, 19);
        switch (pick)
        {
        case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7:
            return Value::MakeNumber(Ordinary(scale));
        case 8:
            return Value::MakeNumber(0.0);
        case 9:
            // A palette entry of 0.0 comes out as negative zero here.
            return Value::MakeNumber(-Ordinary(scale));
        case 10:
            return Value::MakeNumber(Maybe() ? 1e-8 : -1e-8);
        case 11:
            return Value::MakeNumber(Maybe() ? 1e30 : -1e30);
        case 12:
            return Value::MakeNumber(Inf);
        case 13:
            return Value::MakeNumber(-Inf);
        case 14:
            return Value::MakeNumber(std::nan(""));
        case 15:
        {
            // The last entry lies just below the largest float, about 3.4e38, so it survives the
            // conversion to float but overflows once it is doubled.
            static const double large[] = {100.0, 1e3, 1e4, 1e5, 1e6, 1e7, -1e4, 3e38};
            return Value::MakeNumber(large[m_in.ConsumeIntegralInRange<int>(0, 7)]);
        }
        case 16:
        {
            // Any float at all.
            const uint32_t bits = m_in.ConsumeIntegral<uint32_t>();
            float f;
            // Copying the bytes reinterprets them without breaking the aliasing rules: 0x3F800000
            // becomes 1.0 and 0x7F800000 becomes infinity. Subnormals and NaNs can come out too.
            std::memcpy(&f, &bits, sizeof f);
            return Value::MakeNumber(f);
        }
        case 17:
            // A small integer multiple of a small step.
            return Value::MakeNumber(m_in.ConsumeIntegralInRange<int>(-64, 64) * 0.125);
        case 18:
            // A numeric string, which number getters take as a number.
            return Value::MakeString(Maybe() ? "0.5" : "1e30");
        default:
            return WrongType();
        }
    }

    // For counts and ids. Half the picks are 0 to 9; the rest are negative, huge, fractional, not
    // finite or of a wrong type, so that the conversion to an integer is tried at its edges.
    Value Integer()
    {
        switch (m_in.ConsumeIntegralInRange<int>(0, 11))
        {
        case 0: case 1: case 2: case 3: case 4: case 5:
            return Value::MakeNumber(m_in.ConsumeIntegralInRange<int>(0, 9));
        case 6:
            return Value::MakeNumber(-m_in.ConsumeIntegralInRange<int>(1, 5));
        case 7:
        {
            // Two large counts together exceed the controller's raster limit, so a raster that
            // loads stays near a million cells at most (its mass is summed cell by cell).
            static const double odd[] = {2147483647.0, 16777217.0, 65536.0, 1e30, 2.5, -2147483648.0, 1000.0,
                                         100000.0};
            // The values include both ends of int32_t, a fraction, a number far outside the
            // integer range, and 16777217, which a float cannot hold exactly.
            return Value::MakeNumber(odd[m_in.ConsumeIntegralInRange<int>(0, 7)]);
        }
        case 8:
            return Value::MakeNumber(std::nan(""));
        case 9:
            return Value::MakeNumber(Maybe() ? Inf : -Inf);
        case 10:
            return Value::MakeNumber(m_in.ConsumeIntegral<int32_t>());
        default:
            return WrongType();
        }
    }

    // Six picks in eight give two components. Each component comes from Number, so it can itself
    // be of a wrong type, or nil, which leaves a hole in the pair.
    Value Vector(Scale scale)
    {
        switch (m_in.ConsumeIntegralInRange<int>(0, 7))
        {
        case 0:
            return WrongType();
        case 1:
        {
            // One component only: the other reads as 0.
            Value v = Value::MakeTable();
            v.items.push_back(Number(scale));
            return v;
        }
        default:
        {
            Value v = Value::MakeTable();
            // Separate statements keep the two draws in a fixed order, x before y.
            v.items.push_back(Number(scale));
            v.items.push_back(Number(scale));
            return v;
        }
        }
    }

    // Takes finished numbers and draws nothing; Vertices uses it where both coordinates must be
    // numbers, though they may be infinite or NaN.
    Value Point(double x, double y)
    {
        Value v = Value::MakeTable();
        v.items.push_back(Value::MakeNumber(x));
        v.items.push_back(Value::MakeNumber(y));
        return v;
    }

    // 0 to 10 vertices: loose points, or a regular polygon in either winding.
    Value Vertices()
    {
        Value list = Value::MakeTable();
        const int count = m_in.ConsumeIntegralInRange<int>(0, 10);
        // Mode 0 gives loose points, 1 a counter-clockwise polygon, 2 a clockwise one, and 3 the
        // counter-clockwise one with two vertices swapped. The directions hold for a positive
        // radius and a squash above 0.
        const int mode = m_in.ConsumeIntegralInRange<int>(0, 3);
        if (mode == 0)
        {
            for (int i = 0; i < count; ++i)
                list.items.push_back(m_in.ConsumeIntegralInRange<int>(0, 7) == 0 ? Vector(Scale::Length)
                                                                                   : Point(Grid(), Grid()));
            return list;
        }
        const Value radius = Number(Scale::Length);
        // A radius drawn as another type falls back to 1. An infinite or NaN radius is kept and
        // carries over into the points.
        const double r = radius.kind == Value::Number ? radius.number : 1.0;
        const double start = m_in.ConsumeIntegralInRange<int>(0, 7) * 0.25;
        // Half the polygons keep their full height. The others are flattened to at most 0.02 of
        // it, which gives slivers, and at 0 all the points lie on one line.
        const double squash = m_in.ConsumeBool() ? 1.0 : 0.001 * m_in.ConsumeIntegralInRange<int>(0, 20);
        for (int i = 0; i < count; ++i)
        {
            // Mode 2 walks the same angles backwards: with four vertices k runs 3, 2, 1, 0.
            const int k = mode == 2 ? count - 1 - i : i;
            // The product is a double before the division, so nothing is cut to an integer. With
            // four vertices, start 0 and radius 1 the points are (1, 0), (0, 1), (-1, 0) and (0,
            // -1), apart from rounding. A count of 0 never gets here.
            const double a = start + 6.283185307179586 * k / count;
            list.items.push_back(Point(r * std::cos(a), squash * r * std::sin(a)));
        }
        // With five or more vertices the swap makes the outline cross itself; with three or four
        // it only reverses the winding. The test on count keeps the swap off an empty list.
        if (mode == 3 && count > 1)
            std::swap(list.items[0], list.items[count / 2]);
        return list;
    }

    // Steps of 0.5 from -4 to 4. The coarse grid lets loose points coincide or fall on one line,
    // which finer values would rarely do.
    double Grid() { return m_in.ConsumeIntegralInRange<int>(-8, 8) * 0.5; }

    Value Cells()
    {
        // The length is drawn without regard to numCellsX and numCellsY, so the string can be
        // shorter or longer than the raster it describes.
        const size_t length = m_in.ConsumeIntegralInRange<size_t>(0, 80);
        std::string cells;
        for (size_t i = 0; i < length; ++i)
        {
            const int pick = m_in.ConsumeIntegralInRange<int>(0, 4);
            // Three picks in five are filled cells; 'x' is a character that is neither of the two
            // cell marks.
            cells += pick == 0 ? '0' : (pick == 4 ? 'x' : '1');
        }
        return Value::MakeString(cells);
    }

    Value Fixture()
    {
        Value f = Value::MakeTable();
        const Value shapeType =
            Choice({"box", "polygon", "circle", "raster", "BOX", "Circle", "hexagon", ""});
        // Keeps the drawn name so that the keys below can fit the shape. A wrong type that is not
        // a string leaves it empty, and such a fixture gets the shared keys only, unless every key
        // is asked for.
        const std::string shape = shapeType.kind == Value::String ? shapeType.text : std::string();
        f.Set("shapeType", shapeType);
        if (Maybe())
            f.Set("localPosition", Vector(Scale::Length));
        if (Maybe())
            f.Set("fixtureId", Integer());
        if (Maybe())
            f.Set("disableCollisionResponse", Boolean());
        if (Maybe())
            f.Set("collideWithRasterPlatforms", Boolean());
        if (Maybe())
            f.Set("collideWithRasterBackground", Boolean());

        // Mostly the keys of the fixture's own shape type, sometimes every key.
        const bool all = m_in.ConsumeIntegralInRange<int>(0, 7) == 0;
        // The other spelling gets the full set of keys as well, so if the controller accepts it,
        // the fixture is complete enough to be built.
        const bool box = all || shape == "box" || shape == "BOX";
        const bool raster = all || shape == "raster";
        // Boxes and rasters share the half extents; one test for both sets them once even when
        // every key is wanted.
        if (box || raster)
        {
            f.Set("halfExtentX", Number(Scale::Length));
            f.Set("halfExtentY", Number(Scale::Length));
        }
        if (box && Maybe())
            f.Set("rotation", Number(Scale::Angle));
        if (all || shape == "polygon")
        {
            if (m_in.ConsumeIntegralInRange<int>(0, 7) == 0)
                f.Set("vertices", WrongType());
            else
                f.Set("vertices", Vertices());
        }
        if (all || shape == "circle" || shape == "Circle")
            f.Set("radius", Number(Scale::Length));
        if (raster)
        {
            f.Set("cellSize", Number(Scale::Length));
            f.Set("numCellsX", Integer());
            f.Set("numCellsY", Integer());
            if (Maybe())
                f.Set("cells", m_in.ConsumeIntegralInRange<int>(0, 7) == 0 ? WrongType() : Cells());
        }

        if (Maybe())
            f.Set("density", Number(Scale::Density));
        if (Maybe())
            f.Set("friction", Number(Scale::Unit));
        if (Maybe())
            f.Set("restitution", Number(Scale::Unit));
        if (Maybe())
            f.Set("sensor", Boolean());
        if (Maybe())
            f.Set("collisionCategory", Choice({"Player", "world", "Pickup", "Trigger", "Dead", "Ghost", "Spirit", ""}));
        return f;
    }

    // The first five keys are always drawn, so they are missing only when a draw gives nil; the
    // limit and motor keys are each left to a coin toss.
    Value Joint()
    {
        Value j = Value::MakeTable();
        j.Set("relativeBodyType", Choice({"b2_dynamicBody", "b2_staticBody", "b2_kinematicBody", "odd"}));
        j.Set("relativeBodyPosition", Vector(Scale::Length));
        j.Set("relativeBodyAngle", Number(Scale::Angle));
        j.Set("jointType", Choice({"revolute", "Revolute", "weld", ""}));
        j.Set("anchorPoint", Vector(Scale::Length));
        if (Maybe())
            j.Set("lowerAngle", Number(Scale::Angle));
        if (Maybe())
            j.Set("upperAngle", Number(Scale::Angle));
        if (Maybe())
            j.Set("enableLimit", Boolean());
        if (Maybe())
            j.Set("maxMotorTorque", Number(Scale::Torque));
        if (Maybe())
            j.Set("motorSpeed", Number(Scale::Angle));
        if (Maybe())
            j.Set("enableMotor", Boolean());
        return j;
    }

    FuzzedDataProvider m_in;
};

// ---- Lua ------------------------------------------------------------------------------

bool Push(lua_State* L, const Value& value)
{
    // On success Push leaves exactly one new value on the stack. Each level keeps its table there
    // while its children are pushed, so room is asked for again at every depth. On failure
    // half-built tables stay behind, and the caller throws the whole state away.
    if (!lua_checkstack(L, 4))
        return false;
    switch (value.kind)
    {
    case Value::Nil:
        lua_pushnil(L);
        return true;
    case Value::Bool:
        lua_pushboolean(L, value.boolean ? 1 : 0);
        return true;
    case Value::Number:
        lua_pushnumber(L, value.number);
        return true;
    case Value::String:
        lua_pushlstring(L, value.text.data(), value.text.size());
        return true;
    case Value::Table:
        // The sizes only reserve room; a nil item leaves its slot unused.
        lua_createtable(L, static_cast<int>(value.items.size()), static_cast<int>(value.fields.size()));
        for (size_t i = 0; i < value.items.size(); ++i)
        {
            if (!Push(L, value.items[i]))
                return false;
            // Lua arrays start at 1, so item 0 goes to index 1. The call pops the value, and the
            // table, at -2 while the value lies above it, is on top again.
            lua_rawseti(L, -2, static_cast<int>(i + 1));
        }
        for (const auto& field : value.fields)
        {
            if (!Push(L, field.second))
                return false;
            lua_setfield(L, -2, field.first.c_str());
        }
        return true;
    }
    // Reached only if kind holds something outside the enum.
    return false;
}

// The value as Lua text, for a person turning a finding into a test.
std::string ToLua(const Value& value)
{
    char number[64];
    switch (value.kind)
    {
    case Value::Nil:
        return "nil";
    case Value::Bool:
        return value.boolean ? "true" : "false";
    case Value::Number:
        // NaN and the infinities have no literal in Lua, so they are written as expressions that
        // produce them.
        if (std::isnan(value.number))
            return "(0/0)";
        if (std::isinf(value.number))
            return value.number > 0 ? "math.huge" : "-math.huge";
        // Nine significant digits are enough to read any float back unchanged.
        std::snprintf(number, sizeof number, "%.9g", value.number);
        return number;
    case Value::String:
        // Nothing is escaped. The generator's strings hold only letters, digits, underscores and
        // points; one with a quote or a line break would spoil the printed text.
        return "\"" + value.text + "\"";
    case Value::Table:
    {
        std::string text = "{ ";
        // Nil items are printed too, so later items keep their index. The trailing comma is valid
        // Lua, and field names are written bare, so they must be identifiers.
        for (const Value& item : value.items)
            text += ToLua(item) + ", ";
        for (const auto& field : value.fields)
            text += field.first + " = " + ToLua(field.second) + ", ";
        return text + "}";
    }
    }
    return "nil";
}

// ---- The world around the controller --------------------------------------------------

// Two added categories beside the built-in ones, so that fixtures meet added bits too.
const char* const FilterText =
    "categories =\n"
    "{\n"
    "  Player = { \"World\", \"Character\", \"Pickup\", \"Ghost\" },\n"
    "  Character = { \"World\", \"Player\", \"Character\" },\n"
    "  World = { \"World\", \"Player\", \"Character\", \"Pickup\", \"Dead\", \"Ghost\" },\n"
    "  Pickup = { \"World\", \"Player\" },\n"
    "  Dead = { \"World\" },\n"
    "  Trigger = { \"Player\", \"Character\" },\n"
    "  Ghost = { \"World\", \"Player\", \"Spirit\" },\n"
    "  Spirit = { \"Ghost\" },\n"
    "}\n"
    "defaultCategory = \"World\"\n";

// A floor box and a raster ledge: static ground that falling bodies land on.
const char* const GroundText =
    "ground = { objectType = \"b2_staticBody\", fixtures = {"
    " { shapeType = \"box\", halfExtentX = 20, halfExtentY = 1, localPosition = { 0, -6 } },"
    " { shapeType = \"raster\", cellSize = 1, halfExtentX = 3, halfExtentY = 1, numCellsX = 6, numCellsY = 2,"
    "   localPosition = { 4, -4 }, cells = \"111111101101\" } } }";

struct CountingListener : public ObjectContactListener
{
    void OnContactBegin(const ContactReport&) override { ++count; }
    void OnContactEnd(const ContactReport&) override { ++count; }
    void OnContactPreSolve(const ContactReport&) override { ++count; }
    void OnContactPostSolve(const ContactReport&) override { ++count; }
    int count = 0;
};

// In Box2D's ray cast, -1 passes over a fixture and the fraction shortens the ray to this hit,
// after which only nearer fixtures are reported. The count therefore depends on the order of the
// reports and is not the number of fixtures along the ray.
struct RayCounter : public b2RayCastCallback
{
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override
    {
        ++hits;
        return fixture->IsSensor() ? -1.0f : fraction;
    }
    int hits = 0;
};

struct QueryCounter : public b2QueryCallback
{
    bool ReportFixture(b2Fixture*) override
    {
        ++hits;
        // True keeps the query going; false would end it at the first fixture.
        return true;
    }
    int hits = 0;
};

struct Setup
{
    std::string filtersPath;
    bool print = false;
};

// Made on the first input and kept for the whole run, unlike the script space and the physics
// manager, which are made anew for each input.
Setup* g_setup = nullptr;
bool g_strict = false;
// Set for each input once its prototype is loaded, and read by CheckFinite; it has to be set
// before the first Probe.
bool g_inputHasJoints = false;

Setup* GetSetup()
{
    if (g_setup)
        return g_setup;
    SingletonManager::Create();
    GlobalScriptConfig::Create();
    GameFileSystem::Create();
    g_setup = ENGINE_NEW Setup();
    if (!g_setup)
        return nullptr;
    g_setup->filtersPath = FuzzSupport::WriteScratchFile("CollisionFilters.lua",
                                                         reinterpret_cast<const uint8_t*>(FilterText),
                                                         std::strlen(FilterText));
    const char* print = std::getenv("PHYSICS_TABLE_FUZZ_PRINT");
    // Unset, empty, or starting with '0' means off; any other text turns it on. The strict switch
    // below follows the same rule.
    g_setup->print = print && *print && *print != '0';
    const char* strict = std::getenv("PHYSICS_TABLE_FUZZ_STRICT");
    g_strict = strict && *strict && *strict != '0';
    return g_setup;
}

// Gives a controller that the caller owns and must delete. If the global cannot be had as a table,
// the controller comes back without Load having run, so a non-null result does not promise a body,
// and the helpers below test GetBody first.
Box2DController* LoadController(ScriptSpace& space, const char* global, CountingListener* listener,
                                const Vector2& position, float angle)
{
    Box2DController* controller = ENGINE_NEW Box2DController(listener, nullptr);
    if (!controller)
        return nullptr;
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    ScriptTableAccessor table;
    if (globals.GetTable(global, table))
        controller->Load(table, position, angle);
    return controller;
}

void FallingForce(Box2DController* controller)
{
    if (!controller || controller->GetBodyType() != b2_dynamicBody || !controller->GetBody())
        return;
    // A mass near the largest float gives no finite weight; such a body is left alone.
    const float weight = -10.0f * controller->GetMass();
    // For example, a mass of 3e38 is a valid float, but ten times that is not, and the weight
    // becomes minus infinity.
    if (!std::isfinite(weight))
        return;
    const b2Vec2 centre = controller->GetBody()->GetWorldCenter();
    controller->ApplyForce(Vector3(0.0f, weight, 0.0f), Vector3(centre.x, centre.y, 0.0f));
}

// With PHYSICS_TABLE_FUZZ_STRICT set, a body that left the finite numbers stops the run: not a
// library assertion, but a table worth a look. Joints far from their bodies are known to do
// it (and bodies that touch such a body catch it), so inputs with joints are passed over.
void CheckFinite(Box2DController* controller)
{
    if (!g_strict || g_inputHasJoints || !controller || !controller->GetBody())
        return;
    const auto finite = [](b2Body* body) {
        const b2Vec2& p = body->GetPosition();
        const b2Vec2& v = body->GetLinearVelocity();
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(body->GetAngle()) && std::isfinite(v.x) &&
               std::isfinite(v.y) && std::isfinite(body->GetAngularVelocity());
    };
    bool ok = finite(controller->GetBody());
    // The bodies created for joints are tested along with the main one.
    for (b2Body* body : controller->GetRelativeBodies())
        ok = ok && finite(body);
    if (!ok)
    {
        std::fprintf(stderr, "A body left the finite numbers.\n");
        // An abort makes libFuzzer report the input and keep it as a crash.
        std::abort();
    }
}

// The results are thrown away; the getters are called so that a crash or failed assertion inside
// them shows up. Null is accepted, as the clone or prototype may not exist.
void Probe(Box2DController* controller)
{
    CheckFinite(controller);
    if (!controller)
        return;
    controller->GetBoundingBox();
    // The indices do not depend on how many fixtures were loaded: a table may give none or one, so
    // these calls also cover an index past the end.
    controller->GetFixtureCenter(0);
    controller->GetFixtureBounds(1);
    controller->GetInertia();
    controller->GetWorldMatrix();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size > 4096)
        return 0;
    Setup* setup = GetSetup();
    if (!setup)
        return 0;

    Generator generator(data, size);
    const Value table = generator.PhysicsTable();
    // The placement is drawn after the table, from whatever input is left; once that has run out,
    // the position is (0, 0) and the angle 0.
    const Vector2 position(generator.Coordinate(), generator.Coordinate());
    const float angle = generator.Coordinate() * 0.1f;
    if (setup->print)
        std::fprintf(stderr, "physics = %s -- at (%g, %g), angle %g\n", ToLua(table).c_str(), position.x, position.y,
                     angle);

    // A state of its own for every input, as every object file gets one: nothing is left
    // over between inputs.
    ScriptSpace* owned = ENGINE_NEW ScriptSpace();
    if (!owned)
        return 0;
    ScriptSpace& space = *owned;
    lua_State* L = space.GetState();
    if (!Push(L, table))
    {
        // Nothing but the script space exists yet, so it is all there is to free, along with
        // whatever Push left on its stack.
        delete owned;
        return 0;
    }
    // Takes the table off the stack and makes it reachable by the name LoadController is given
    // below.
    lua_setglobal(L, "physics");
    // If the ground text fails, the stack is emptied and the run goes on; the ground controller
    // then finds no table to load.
    if (space.RunString(GroundText) != 0)
        lua_settop(L, 0);

    // The manager is created and destroyed within each input, so no body, contact or filter
    // carries over. The filters go in before any controller is loaded, since fixtures name
    // categories from that file.
    Box2DManager::Create();
    Box2DManager* manager = Box2DManager::GetInstance();
    manager->Init();
    manager->LoadCollisionFilters(setup->filtersPath.c_str());

    // Shared by pointer among all three controllers, so it has to outlive them; they are deleted
    // before this function returns.
    CountingListener listener;
    Box2DController* ground = LoadController(space, "ground", &listener, Vector2(0.0f, 0.0f), 0.0f);
    if (ground)
        ground->AddToWorld();

    Box2DController* prototype = LoadController(space, "physics", &listener, position, angle);
    Box2DController* clone = nullptr;
    // Asks the loaded controller, not the generated table: joint entries that the controller did
    // not take leave the strict check on.
    g_inputHasJoints = prototype && !prototype->GetJoints().empty();
    if (prototype)
    {
        prototype->AddToWorld();
        // Cloned while the prototype is already in the world, so copying from a live controller is
        // covered too.
        clone = static_cast<Box2DController*>(prototype->Clone(&listener, nullptr));
        if (clone)
        {
            // Moved up and sideways, so the clone does not start exactly on top of the prototype.
            clone->SetPosition(Vector3(position.x + 0.5f, position.y + 2.0f, 0.0f));
            clone->AddToWorld();
        }
    }

    // Frames of 1/60 (two steps) and one of 0.1 (ten steps).
    for (int frame = 0; frame < 4; ++frame)
    {
        // The force is given again before each update. The long frame is the third, so an ordinary
        // one still follows it.
        FallingForce(prototype);
        FallingForce(clone);
        manager->Update(frame == 2 ? 0.1f : 1.0f / 60.0f);
    }

    RayCounter ray;
    manager->RayCast(Vector2(-30.0f, 8.0f), Vector2(30.0f, -8.0f), &ray, 17, true);
    // Runs straight down through the prototype's starting point, from 20 above it to 20 below.
    manager->RayCast(Vector2(position.x, position.y + 20.0f), Vector2(position.x, position.y - 20.0f), &ray, 31,
                     false);
    QueryCounter query;
    // The box takes in the ledge and the middle of the floor, whose top is at y = -6 + 1 = -5.
    manager->QueryAABB(Vector2(-10.0f, -10.0f), Vector2(10.0f, 10.0f), &query);
    Probe(prototype);
    Probe(clone);

    // Game code turns bodies dynamic at times (a loosened block, a dead creature).
    if (prototype)
    {
        // A static or kinematic prototype becomes dynamic here, so FallingForce, which skips other
        // body types, can now push it for one more frame.
        prototype->SetBodyType(b2_dynamicBody);
        FallingForce(prototype);
        manager->Update(1.0f / 60.0f);
        Probe(prototype);
    }

    // The controllers are deleted while the manager still exists, then the manager is shut down
    // and destroyed, and the script space their tables came from goes last.
    delete clone;
    delete prototype;
    delete ground;

    manager->Shutdown();
    Box2DManager::Destroy();

    delete owned;
    return 0;
}
