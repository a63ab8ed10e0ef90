/*
 * Builds a controller's body, fixtures and joints from a script table. Load creates the body, then
 * LoadFixtures and LoadJoints walk their lists, and the allowed rotation and mass override are
 * applied to the finished body. MakeShape turns one fixture entry into a shape. Values are checked
 * before they reach the physics library, and an entry that fails is reported and skipped while the
 * rest of its list still loads. The results are kept in the controller, which must not have a body
 * yet.
 */
#include "Box2D/Box2DPhysicsTableLoader.h"

#include "Box2D/Box2DController.h"
#include "Box2D/Box2DManager.h"
#include "Box2D/Box2DShapeChecks.h"
#include "Box2D/RefCountedB2FixtureDef.h"
#include "Box2D/b2RasterShape.h"
#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/String/StringUtilities.h"
#include "Lua/ScriptTableAccessor.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include <cmath>

namespace
{
// Used for a box's rotation and a joint's limits, which the data gives in degrees. The body angles
// are passed to the library unconverted, as radians.
const float DegreesToRadians = Pi / 180.0f;
// The skin of every box and polygon made from data.
const float PolygonRadius = 0.01f;
// A raster larger than this many cells is refused: no island comes near it.
const int64_t MaxRasterCells = 16 * 1024 * 1024;
// A polygon must enclose at least this area to be given to the library.
const float MinPolygonArea = 1e-4f;

// False for NaN and for both infinities.
bool IsFinite(float value)
{
    return std::isfinite(value);
}

bool IsFinite(const Vector2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Packs the id into bits 0 to 15 and the flag into bit 16: id 5 with the response disabled gives
// 0x10005. Higher bits of the id are dropped, so -1 is stored as 0xFFFF and 65541 as 5.
uintptr_t FixtureUserData(int fixtureId, bool disableCollisionResponse)
{
    return (static_cast<uintptr_t>(static_cast<uint32_t>(fixtureId)) & 0xFFFFu) |
           (disableCollisionResponse ? (static_cast<uintptr_t>(1) << 16) : 0);
}
} // namespace

// The cast to PhysicsController* comes before the conversion to an integer, because a base can sit
// at a different address from the whole object. Box2DDestructionListener reads the number back as
// exactly that type, so the two must change together.
uintptr_t Box2DPhysicsTableLoader::ControllerUserData() const
{
    return reinterpret_cast<uintptr_t>(static_cast<PhysicsController*>(&m_controller));
}

void Box2DPhysicsTableLoader::Load(ScriptTableAccessor& table, const Vector2& position, float angle)
{
    // Null also while the world is inside a step or the memory manager has no current allocator,
    // so loading from within a step is refused as well.
    b2World* world = Box2DManager::FindWorldForChanges();
    if (!CHECK(world != nullptr, L"The physics world does not exist"))
        return;
    if (!CHECK(m_controller.m_body == nullptr, L"Physics controller loaded twice"))
        return;
    if (!CHECK(IsFinite(position) && IsFinite(angle), L"Invalid body position (%f, %f) or angle %f", position.x,
               position.y, angle))
        return;

    m_controller.m_bodyDef.position.Set(position.x, position.y);
    m_controller.m_bodyDef.angle = angle;
    // The library gives a disabled body's fixtures no broad-phase proxies, so a half-loaded body
    // cannot touch anything. It stays disabled when Load returns.
    m_controller.m_bodyDef.enabled = false;
    m_controller.m_bodyDef.allowSleep = table.GetBool("allowSleep", true, false);
    const std::string typeName = table.GetString("objectType", std::string(), true);
    b2BodyType type = b2_staticBody;
    // An unknown type name is reported but does not stop the load: the body becomes static.
    if (!Box2DController::ParseBodyType(typeName, type))
    {
        ASSERT(false, L"Incorrect type string %S in object physics table.", typeName);
        type = b2_staticBody;
    }
    m_controller.m_bodyDef.type = type;

    m_controller.m_body = world->CreateBody(&m_controller.m_bodyDef);
    if (!m_controller.m_body)
        return;

    {
        ScriptTableAccessor fixtures;
        if (table.GetTable("fixtures", fixtures))
            LoadFixtures(fixtures);
    }
    {
        ScriptTableAccessor joints;
        if (table.GetTable("joints", joints))
            LoadJoints(joints, position);
    }

    // Comes before the mass override, which checks the rotational inertia only if the body may
    // rotate.
    m_controller.SetAllowRotation(table.GetBool("allowRotation", true, false));

    // Has to follow the fixtures, because the library recomputes a body's mass when a fixture with
    // density is added and would overwrite the override. Without a number here the mass stays the
    // one that comes from the fixtures.
    if (table.IsNumber("massOverride"))
        ApplyMassOverride(table.GetFloat("massOverride", 0.0f, true));

    m_controller.m_body->GetUserData().pointer = ControllerUserData();
}

// Replaces the mass but keeps the centre of mass and the inertia about the body origin. On a value
// that cannot be used it reports and leaves the body as it was.
void Box2DPhysicsTableLoader::ApplyMassOverride(float mass)
{
    // The library works with the inverse mass: it must be a number too.
    if (!CHECK(IsFinite(mass) && mass > 0.0f && IsFinite(1.0f / mass),
               L"Invalid mass override %f in object physics table.", mass))
        return;

    b2MassData data;
    data.mass = mass;
    data.center = m_controller.m_body->GetLocalCenter();
    // About the origin, taken with the old mass: the library keeps the centre and derives the
    // inertia about it with the new mass.
    data.I = m_controller.m_body->GetInertia();
    // Other bodies are not checked, as the library derives no inertia for them from this data.
    if (m_controller.m_body->GetType() == b2_dynamicBody && !m_controller.m_body->IsFixedRotation() && data.I > 0.0f)
    {
        // The same subtraction the library makes, tried out first because it goes on to invert the
        // result. With a centre at (1, 0), an old mass of 2 and 0.5 about the centre, the inertia
        // about the origin is 2.5. An override of 1 leaves 1.5 and is accepted; an override of 3
        // would leave -0.5 and is refused.
        const float central = data.I - mass * b2Dot(data.center, data.center);
        if (!CHECK(central > 0.0f && IsFinite(1.0f / central),
                   L"Mass override %f leaves the body without rotational inertia; ignored.", mass))
            return;
    }
    m_controller.m_body->SetMassData(&data);
}

// Adds one fixture to the body for each usable entry. The mass checks look at the body as it
// stands, so the entries are taken strictly in list order and each must be attached before the
// next is judged.
void Box2DPhysicsTableLoader::LoadFixtures(ScriptTableAccessor& fixtures)
{
    ScriptSpace* space = fixtures.GetSpace();
    Box2DManager* manager = Box2DManager::Find();
    if (!space || !manager)
        return;

    ScriptTableIterator element(fixtures, ScriptTableIterator::ListElements);
    // Counts from 1 like the script list and advances past skipped entries too, so the number in a
    // report is the entry's place in the data.
    for (int i = 1; element.Next(); ++i)
    {
        ScriptTableAccessor entry;
        if (!element.GetTable(entry))
        {
            ASSERT(false, L"Error accessing fixture description");
            continue;
        }

        std::string shapeType = entry.GetString("shapeType", std::string(), true);
        const Vector2 localPosition = entry.GetVector2("localPosition", Vector2(0.0f, 0.0f), false);
        const int fixtureId = entry.GetInt("fixtureId", 0, false);
        const bool disableCollisionResponse = entry.GetBool("disableCollisionResponse", false, false);
        const bool collideWithPlatforms = entry.GetBool("collideWithRasterPlatforms", true, false);
        const bool collideWithBackground = entry.GetBool("collideWithRasterBackground", false, false);

        // The shape belongs to this loop until a definition takes it, so each way out before that
        // has to delete it. A null shape is acted on only after the remaining fields have been
        // read.
        b2Shape* shape = MakeShape(entry, shapeType, localPosition, collideWithPlatforms, collideWithBackground);

        const float density = entry.GetFloat("density", 1.0f, false);
        const float friction = entry.GetFloat("friction", 0.0f, false);
        const float restitution = entry.GetFloat("restitution", 0.0f, false);
        const bool sensor = entry.GetBool("sensor", false, false);
        const std::string category = entry.GetString("collisionCategory", std::string(), false);
        // An entry without a category gets the default filter instead of a lookup by an empty
        // name.
        const b2Filter filter =
            category.empty() ? manager->GetDefaultCollisionFilter() : manager->GetCollisionFilter(category);

        if (!shape)
            continue;
        // Contacts mix two fixtures' friction as the root of their product, and the squares
        // must stay numbers for that; restitution is held to the same range.
        if (!CHECK(IsFinite(density) && density >= 0.0f && IsFinite(friction) && friction >= 0.0f &&
                       IsFinite(friction * friction) && IsFinite(restitution) && restitution >= 0.0f &&
                       IsFinite(restitution * restitution),
                   L"Invalid density %f, friction %f or restitution %f in fixture description; no fixture is made.",
                   density, friction, restitution))
        {
            delete shape;
            continue;
        }

        // Finite sizes and a finite density can still multiply to something out of range: a circle
        // of radius 1e20 already overflows a float when the radius is squared.
        if (!CHECK(Box2DShapeChecks::ShapeMassIsSound(shape, density),
                   L"Fixture %d of shape type %S has no finite mass at density %f; no fixture is made.", i, shapeType,
                   density))
        {
            delete shape;
            continue;
        }
        // A fixture that is sound alone can still push the body's total out of range. Only dynamic
        // bodies are tested, since the library gives static and kinematic ones no mass.
        if (m_controller.m_body->GetType() == b2_dynamicBody &&
            !CHECK(Box2DShapeChecks::BodyMassIsFinite(m_controller.m_body, shape, density,
                                                      m_controller.m_body->IsFixedRotation()),
                   L"Fixture %d of shape type %S leaves the body with a mass or rotational inertia out of range; no "
                   L"fixture is made.", i, shapeType))
        {
            delete shape;
            continue;
        }

        RefCountedB2FixtureDef* definition = ENGINE_NEW RefCountedB2FixtureDef();
        if (!definition)
        {
            delete shape;
            continue;
        }
        definition->shape = shape;
        // Holds the id and the response flag, not a pointer; the controller is reached through the
        // body.
        definition->userData.pointer = FixtureUserData(fixtureId, disableCollisionResponse);
        definition->friction = friction;
        definition->restitution = restitution;
        definition->density = density;
        definition->isSensor = sensor;
        definition->filter.categoryBits = filter.categoryBits;
        definition->filter.maskBits = filter.maskBits;
        // Only the category and mask are taken from the filter; a group it may carry is not used.
        definition->filter.groupIndex = 0;
        // The controller keeps the definition after the load. The library clones the shape for the
        // fixture, so the one in the definition remains a separate object.
        m_controller.m_fixtureDefs.push_back(definition);
        m_controller.m_body->CreateFixture(definition);
    }
}

// Returns a new shape that the caller must delete or hand on, or null when the entry is refused or
// memory runs out. The type name is matched without regard to case, and localPosition is built
// into the shape, relative to the body origin.
b2Shape* Box2DPhysicsTableLoader::MakeShape(ScriptTableAccessor& entry, const std::string& shapeType,
                                    const Vector2& localPosition, bool collideWithPlatforms,
                                    bool collideWithBackground)
{
    const auto is = [&shapeType](const char* name) {
        return CaseInsensitiveEqual(shapeType, name);
    };
    // Platforms switch bit 0x08 and the background bits 0x02 and 0x04, while 0x01 and 0x10 are set
    // in every case. The defaults give 0x19, both options together 0x1F, and the background alone
    // 0x17. The box and polygon branches store the mask in their shapes.
    uint8_t rasterMask = collideWithPlatforms ? 0x19 : 0x11;
    if (collideWithBackground)
        rasterMask |= 0x06;

    if (!CHECK(IsFinite(localPosition), L"Invalid local position in fixture description"))
        return nullptr;

    if (is("box"))
    {
        const float hx = entry.GetFloat("halfExtentX", 0.0f, true);
        const float hy = entry.GetFloat("halfExtentY", 0.0f, true);
        const float rotation = entry.GetFloat("rotation", 0.0f, false);
        // The full area, four times the product of the half extents, must exceed the minimum: 0.01
        // by 0.01 gives 4e-4 and passes, 0.004 by 0.004 gives 6.4e-5 and is refused. The
        // comparisons also fail for NaN.
        if (!CHECK(IsFinite(hx) && IsFinite(hy) && hx > 0.0f && hy > 0.0f && 4.0f * hx * hy > MinPolygonArea &&
                       IsFinite(rotation),
                   L"Invalid box half extents (%f, %f) in object physics table; no fixture is made.", hx, hy))
            return nullptr;
        b2PolygonShape* box = ENGINE_NEW b2PolygonShape();
        if (!box)
            return nullptr;
        box->SetAsBox(hx, hy, b2Vec2(localPosition.x, localPosition.y), rotation * DegreesToRadians);
        box->m_radius = PolygonRadius;
        box->m_rasterMask = rasterMask;
        // Far from the body origin the corners can round onto each other.
        b2MassData unit;
        // Near 1,000,000 neighbouring floats are 0.0625 apart, so a box there with halfExtentX
        // 0.02 has its left and right corners on the same x, although its extents passed the area
        // test above.
        if (!CHECK(Box2DShapeChecks::PolygonMassData(box->m_vertices, box->m_count, 1.0f, unit),
                   L"Box fixture of half extents (%f, %f) at (%f, %f) encloses no area; no fixture is made.", hx, hy,
                   localPosition.x, localPosition.y))
        {
            delete box;
            return nullptr;
        }
        return box;
    }

    if (is("polygon"))
    {
        ScriptTableAccessor vertexTable;
        if (!entry.GetTable("vertices", vertexTable))
        {
            ASSERT(false, L"Error reading polygon fixture. No vertices table present.");
            return nullptr;
        }
        const int listed = static_cast<int>(vertexTable.GetLength());
        // This limit must be tested before the vertices are read, because they go into an array of
        // fixed size.
        if (listed > b2_maxPolygonVertices)
        {
            ASSERT(false, L"Error reading vertex table. Too many vertices");
            return nullptr;
        }
        if (!CHECK(listed >= 3, L"Error reading polygon fixture. %d vertices, at least 3 are needed.", listed))
            return nullptr;

        b2Vec2 vertices[b2_maxPolygonVertices];
        {
            ScriptTableIterator vertex(vertexTable, ScriptTableIterator::ListElements);
            // Runs to the listed length, not to the end of the iterator, so that no slot is left
            // unset. If the iterator ends early, the remaining vertices land on localPosition.
            for (int i = 0; i < listed; ++i)
            {
                const Vector2 read =
                    vertex.Next() ? vertex.GetVector2(Vector2(0.0f, 0.0f), true) : Vector2(0.0f, 0.0f);
                const Vector2 v = read + localPosition;
                vertices[i].Set(v.x, v.y);
            }
        }
        for (int i = 0; i < listed; ++i)
        {
            // Done after localPosition was added, so a sum that overflowed is caught as well. The
            // reported number counts from 1.
            if (!CHECK(vertices[i].IsValid(), L"Error reading polygon fixture. Vertex %d is not a number.", i + 1))
                return nullptr;
        }

        // The order of the vertices has to be settled before the tests below, since both the
        // convexity test and the signed area depend on it.
        if (Box2DShapeChecks::FixPolygonWinding(vertices, listed) &&
            !Box2DShapeChecks::IsPolygonWindingValid(vertices, listed))
            ASSERT(false, L"Fixing vertex winding didn't actually fix it.");
        // The library takes only convex polygons that enclose an area.
        if (!CHECK(Box2DShapeChecks::IsPolygonWindingValid(vertices, listed),
                   L"Polygon fixture is not convex; no fixture is made."))
            return nullptr;
        // The polygon the library will make of these vertices (welded, as a hull) must keep
        // an area too.
        b2Vec2 hull[b2_maxPolygonVertices];
        int hullCount = 0;
        b2MassData unit;
        // The tests run from left to right and stop at the first failure, so hull and hullCount
        // are read only after BuildPolygonHull has succeeded. The area limit also stops tiny but
        // proper shapes: the triangle (0, 0), (0.01, 0), (0, 0.01) encloses 5e-5 and is refused.
        if (!CHECK(Box2DShapeChecks::CountDistinctVertices(vertices, listed) >= 3 &&
                       Box2DShapeChecks::SignedArea(vertices, listed) > MinPolygonArea &&
                       Box2DShapeChecks::BuildPolygonHull(vertices, listed, hull, hullCount) &&
                       Box2DShapeChecks::PolygonMassData(hull, hullCount, 1.0f, unit),
                   L"Polygon fixture encloses no area; no fixture is made."))
            return nullptr;

        b2PolygonShape* polygon = ENGINE_NEW b2PolygonShape();
        if (!polygon)
            return nullptr;
        // Takes the checked vertices rather than the trial hull; the library welds them and builds
        // its own hull.
        polygon->Set(vertices, listed);
        polygon->m_radius = PolygonRadius;
        polygon->m_rasterMask = rasterMask;
        return polygon;
    }

    if (is("circle"))
    {
        const float radius = entry.GetFloat("radius", 0.0f, true);
        if (!CHECK(IsFinite(radius) && radius > 0.0f, L"Invalid circle radius %f in object physics table; no fixture is made.",
                   radius))
            return nullptr;
        b2CircleShape* circle = ENGINE_NEW b2CircleShape();
        if (!circle)
            return nullptr;
        circle->m_radius = radius;
        circle->m_p.Set(localPosition.x, localPosition.y);
        return circle;
    }

    if (is("raster"))
    {
        const float cellSize = entry.GetFloat("cellSize", 0.0f, true);
        const float hx = entry.GetFloat("halfExtentX", 0.0f, true);
        const float hy = entry.GetFloat("halfExtentY", 0.0f, true);
        const int numCellsX = entry.GetInt("numCellsX", 0, false);
        const int numCellsY = entry.GetInt("numCellsY", 0, false);
        const std::string cells = entry.GetString("cells", std::string(), false);
        if (!CHECK(IsFinite(cellSize) && cellSize > 0.0f,
                   L"Invalid raster cell size %f in object physics table; no fixture is made.", cellSize))
            return nullptr;
        // The product is taken in 64 bits because two int counts can overflow: 100000 by 100000 is
        // 1e10 and is refused, while 4096 by 4096 is exactly the limit and passes.
        if (!CHECK(static_cast<int64_t>(numCellsX) * numCellsY <= MaxRasterCells,
                   L"Raster of %d x %d cells is too large; no fixture is made.", numCellsX, numCellsY))
            return nullptr;

        b2RasterShape* raster = ENGINE_NEW b2RasterShape();
        if (!raster)
            return nullptr;
        // Set before the grid, so that a raster whose cell counts are missing or below 1 still has
        // its place and cell size. Such a raster is returned without any cells being filled here.
        raster->m_centre.Set(localPosition.x, localPosition.y);
        raster->m_cellSize = cellSize;
        if (numCellsX >= 1 && numCellsY >= 1)
        {
            raster->Set(b2Vec2(localPosition.x, localPosition.y), b2Vec2(hx, hy), cellSize, numCellsX, numCellsY);
            const int total = raster->GetNumCellsX() * raster->GetNumCellsY();
            // The string lists the cells row by row: with 4 cells in a row, character 6 goes to
            // column 2 of row 1. The loop stops at the end of the string or of the grid, whichever
            // comes first, and any character but '1' clears its cell.
            for (int i = 0; i < total && i < static_cast<int>(cells.size()); ++i)
                raster->SetCell(i % numCellsX, i / numCellsX, cells[i] == '1' ? 1 : 0);
        }
        return raster;
    }

    ASSERT(false, L"Incorrect shape type string %S in object physics table.", shapeType);
    return nullptr;
}

// Makes one extra body for each usable entry, placed relative to the controller's body, and joins
// the two if the entry asks for a revolute joint. The extra body gets no fixtures here.
void Box2DPhysicsTableLoader::LoadJoints(ScriptTableAccessor& joints, const Vector2& position)
{
    ScriptSpace* space = joints.GetSpace();
    b2World* world = Box2DManager::FindWorldForChanges();
    if (!space || !world)
        return;

    ScriptTableIterator element(joints, ScriptTableIterator::ListElements);
    while (element.Next())
    {
        ScriptTableAccessor entry;
        if (!element.GetTable(entry))
        {
            ASSERT(false, L"Error accessing joint description");
            continue;
        }

        const std::string bodyType = entry.GetString("relativeBodyType", std::string(), true);
        const Vector2 relativePosition = entry.GetVector2("relativeBodyPosition", Vector2(0.0f, 0.0f), true);
        const float relativeAngle = entry.GetFloat("relativeBodyAngle", 0.0f, true);
        const std::string jointType = entry.GetString("jointType", std::string(), true);
        const Vector2 anchor = entry.GetVector2("anchorPoint", Vector2(0.0f, 0.0f), true);
        const float lowerAngle = entry.GetFloat("lowerAngle", 0.0f, false) * DegreesToRadians;
        const float upperAngle = entry.GetFloat("upperAngle", 0.0f, false) * DegreesToRadians;
        const bool enableLimit = entry.GetBool("enableLimit", false, false);
        const float maxMotorTorque = entry.GetFloat("maxMotorTorque", 0.0f, false);
        const float motorSpeed = entry.GetFloat("motorSpeed", 0.0f, false);
        const bool enableMotor = entry.GetBool("enableMotor", false, false);

        const Vector2 bodyPosition = position + relativePosition;
        // The sum is tested, so two finite positions that overflow together are refused too.
        if (!CHECK(IsFinite(bodyPosition) && IsFinite(relativeAngle),
                   L"Invalid relative body position or angle in joint description; no body is made."))
            continue;

        b2BodyDef definition;
        b2BodyType type = b2_staticBody;
        Box2DController::ParseBodyType(bodyType, type);
        definition.type = type;
        definition.position.Set(bodyPosition.x, bodyPosition.y);
        definition.angle = relativeAngle;
        b2Body* body = world->CreateBody(&definition);
        if (!body)
            continue;
        body->GetUserData().pointer = ControllerUserData();
        // Recorded before the joint is looked at, so the controller knows the body even when no
        // joint follows.
        m_controller.m_relativeBodies.push_back(body);

        const bool revolute = CaseInsensitiveEqual(jointType, std::string("revolute"));
        // With any other joint type the extra body stays, unconnected and without a report.
        if (!revolute)
            continue;
        // The order of the limits is checked even when enableLimit is false. Limits missing from
        // the data are both 0 and pass.
        if (!CHECK(IsFinite(anchor) && IsFinite(lowerAngle) && IsFinite(upperAngle) && lowerAngle <= upperAngle &&
                       IsFinite(maxMotorTorque) && IsFinite(motorSpeed),
                   L"Invalid revolute joint description (anchor, limits %f to %f, motor); no joint is made.",
                   lowerAngle, upperAngle))
            continue;

        b2RevoluteJointDef jointDef;
        // Works out the local anchors and the reference angle from where both bodies are now, so
        // they must already be in place. The extra body comes first, so the limits and motor speed
        // describe the controller's body turning relative to it, with 0 as the starting pose.
        jointDef.Initialize(body, m_controller.m_body, b2Vec2(anchor.x, anchor.y));
        jointDef.collideConnected = false;
        jointDef.lowerAngle = lowerAngle;
        jointDef.upperAngle = upperAngle;
        jointDef.enableLimit = enableLimit;
        jointDef.maxMotorTorque = maxMotorTorque;
        jointDef.motorSpeed = motorSpeed;
        jointDef.enableMotor = enableMotor;
        b2Joint* joint = world->CreateJoint(&jointDef);
        if (!joint)
            continue;
        // Lets Box2DDestructionListener find the controller when the world destroys the joint
        // along with a body.
        joint->GetUserData().pointer = ControllerUserData();
        m_controller.m_joints.push_back(joint);
    }
}
