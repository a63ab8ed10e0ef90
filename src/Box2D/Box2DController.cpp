#include "Box2D/Box2DController.h"

#include "Box2D/Box2DContactListener.h"
#include "Box2D/Box2DManager.h"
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
const float DegreesToRadians = Pi / 180.0f;
// The skin of every box and polygon made from data.
const float PolygonRadius = 0.01f;
// A raster larger than this many cells is refused: no island comes near it.
const int64_t MaxRasterCells = 16 * 1024 * 1024;
// A polygon must enclose at least this area to be given to the library.
const float MinPolygonArea = 1e-4f;

b2World* World()
{
    Box2DManager* manager = Box2DManager::Find();
    return manager ? manager->GetWorldForChanges() : nullptr;
}

bool IsFinite(float value)
{
    return std::isfinite(value);
}

bool IsFinite(const Vector2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

uintptr_t FixtureUserData(int fixtureId, bool disableCollisionResponse)
{
    return (static_cast<uintptr_t>(static_cast<uint32_t>(fixtureId)) & 0xFFFFu) |
           (disableCollisionResponse ? (static_cast<uintptr_t>(1) << 16) : 0);
}

// The body's first fixture whose user data carries the id (the low 16 bits, signed).
b2Fixture* FindFixture(b2Body* body, int fixtureId)
{
    for (b2Fixture* fixture = body ? body->GetFixtureList() : nullptr; fixture; fixture = fixture->GetNext())
    {
        if (static_cast<int16_t>(fixture->GetUserData().pointer & 0xFFFFu) == fixtureId)
            return fixture;
    }
    return nullptr;
}

// The box of a fixture as the world last computed it; a fixture of an inactive body has no
// proxy, so its box is computed from the body transform instead.
b2AABB LastFixtureBox(b2Fixture* fixture)
{
    if (fixture->GetBody()->IsEnabled())
    {
        b2AABB box = fixture->GetAABB(0);
        for (int32 i = 1; i < fixture->GetShape()->GetChildCount(); ++i)
            box.Combine(fixture->GetAABB(i));
        return box;
    }
    b2AABB box;
    fixture->GetShape()->ComputeAABB(&box, fixture->GetBody()->GetTransform(), 0);
    return box;
}

b2AABB CurrentFixtureBox(b2Fixture* fixture)
{
    const b2Shape* shape = fixture->GetShape();
    const b2Transform& xf = fixture->GetBody()->GetTransform();
    b2AABB box;
    shape->ComputeAABB(&box, xf, 0);
    for (int32 i = 1; i < shape->GetChildCount(); ++i)
    {
        b2AABB child;
        shape->ComputeAABB(&child, xf, i);
        box.Combine(child);
    }
    return box;
}

AABB ToAABB(const b2AABB& box)
{
    return AABB(Vector3(box.lowerBound.x, box.lowerBound.y, 0.0f), Vector3(box.upperBound.x, box.upperBound.y, 0.0f));
}

float SignedArea(const b2Vec2* vertices, int count)
{
    float area = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const b2Vec2& a = vertices[i];
        const b2Vec2& b = vertices[(i + 1) % count];
        area += a.x * b.y - b.x * a.y;
    }
    return 0.5f * area;
}

// The library welds vertices closer than this and needs three left over.
int CountDistinctVertices(const b2Vec2* vertices, int count)
{
    const float weld = 0.5f * b2_linearSlop;
    int distinct = 0;
    for (int i = 0; i < count; ++i)
    {
        bool unique = true;
        for (int j = 0; j < i && unique; ++j)
            unique = b2DistanceSquared(vertices[i], vertices[j]) >= weld * weld;
        distinct += unique ? 1 : 0;
    }
    return distinct;
}

// The checks below repeat the library's own computations on the same numbers in the same
// order, so that data the library would stop on (its assertions) is refused with a report
// before it gets there.

bool IsFinite(const b2Vec2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The polygon the library's Set makes of the vertices: welded, then wrapped as a convex hull
// from the rightmost point. False where Set would stop: fewer than three points left, a hull
// that does not close within the vertex limit, or an edge too short to give a normal.
bool BuildPolygonHull(const b2Vec2* vertices, int count, b2Vec2* hull, int& hullCount)
{
    hullCount = 0;
    if (count < 3 || count > b2_maxPolygonVertices)
        return false;
    b2Vec2 points[b2_maxPolygonVertices];
    int n = 0;
    for (int i = 0; i < count; ++i)
    {
        if (!IsFinite(vertices[i]))
            return false;
        bool unique = true;
        for (int j = 0; j < n && unique; ++j)
            unique = !(b2DistanceSquared(vertices[i], points[j]) < ((0.5f * b2_linearSlop) * (0.5f * b2_linearSlop)));
        if (unique)
            points[n++] = vertices[i];
    }
    if (n < 3)
        return false;

    int first = 0;
    float firstX = points[0].x;
    for (int i = 1; i < n; ++i)
    {
        const float x = points[i].x;
        if (x > firstX || (x == firstX && points[i].y < points[first].y))
        {
            first = i;
            firstX = x;
        }
    }

    int order[b2_maxPolygonVertices];
    int m = 0;
    int current = first;
    for (;;)
    {
        if (m >= b2_maxPolygonVertices)
            return false;
        order[m] = current;
        int next = 0;
        for (int j = 1; j < n; ++j)
        {
            if (next == current)
            {
                next = j;
                continue;
            }
            const b2Vec2 r = points[next] - points[order[m]];
            const b2Vec2 v = points[j] - points[order[m]];
            const float c = b2Cross(r, v);
            if (c < 0.0f)
                next = j;
            if (c == 0.0f && v.LengthSquared() > r.LengthSquared())
                next = j;
        }
        ++m;
        current = next;
        if (next == first)
            break;
    }
    if (m < 3)
        return false;

    for (int i = 0; i < m; ++i)
        hull[i] = points[order[i]];
    for (int i = 0; i < m; ++i)
    {
        const b2Vec2 edge = hull[i + 1 < m ? i + 1 : 0] - hull[i];
        if (!(edge.LengthSquared() > b2_epsilon * b2_epsilon))
            return false;
    }
    hullCount = m;
    return true;
}

// The mass data the library computes for a polygon of these vertices (about the first
// vertex, then moved to the origin). False where the library would stop (an area not above
// its epsilon) or where the result is not a finite number.
bool PolygonMassData(const b2Vec2* vertices, int count, float density, b2MassData& out)
{
    if (count < 3)
        return false;
    b2Vec2 center(0.0f, 0.0f);
    float area = 0.0f;
    float I = 0.0f;
    const b2Vec2 s = vertices[0];
    const float inv3 = 1.0f / 3.0f;
    for (int i = 0; i < count; ++i)
    {
        const b2Vec2 e1 = vertices[i] - s;
        const b2Vec2 e2 = i + 1 < count ? vertices[i + 1] - s : vertices[0] - s;
        const float D = b2Cross(e1, e2);
        const float triangleArea = 0.5f * D;
        area += triangleArea;
        center += triangleArea * inv3 * (e1 + e2);
        const float intx2 = e1.x * e1.x + e2.x * e1.x + e2.x * e2.x;
        const float inty2 = e1.y * e1.y + e2.y * e1.y + e2.y * e2.y;
        I += (0.25f * inv3 * D) * (intx2 + inty2);
    }
    if (!(area > b2_epsilon) || !std::isfinite(area))
        return false;
    out.mass = density * area;
    center *= 1.0f / area;
    out.center = center + s;
    out.I = density * I;
    out.I += out.mass * (b2Dot(out.center, out.center) - b2Dot(center, center));
    return std::isfinite(out.mass) && IsFinite(out.center) && std::isfinite(out.I);
}

// Whether the shape's own mass data is usable at the density: polygons as above, every
// shape with finite numbers.
bool ShapeMassIsSound(const b2Shape* shape, float density)
{
    b2MassData data;
    if (shape->GetType() == b2Shape::e_polygon)
    {
        const b2PolygonShape* polygon = static_cast<const b2PolygonShape*>(shape);
        return PolygonMassData(polygon->m_vertices, polygon->m_count, density, data);
    }
    shape->ComputeMass(&data, density);
    return std::isfinite(data.mass) && IsFinite(data.center) && std::isfinite(data.I);
}

// Whether the library's mass update of a dynamic body still finds finite numbers with one
// more fixture (the new one goes to the head of the body's list): each fixture's mass may be
// finite while their sum is not, and a mass or rotational inertia too small to invert gives
// infinite velocities at the first push.
bool BodyMassIsFinite(const b2Body* body, const b2Shape* extraShape, float extraDensity, bool fixedRotation)
{
    float mass = 0.0f;
    float I = 0.0f;
    b2Vec2 localCenter(0.0f, 0.0f);
    const auto add = [&](const b2Shape* shape, float density) {
        if (density == 0.0f)
            return;
        b2MassData data;
        shape->ComputeMass(&data, density);
        mass += data.mass;
        localCenter += data.mass * data.center;
        I += data.I;
    };
    if (extraShape)
        add(extraShape, extraDensity);
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        add(fixture->GetShape(), fixture->GetDensity());
    if (mass > 0.0f)
    {
        const float inverse = 1.0f / mass;
        if (!std::isfinite(inverse))
            return false;
        localCenter *= inverse;
    }
    if (!std::isfinite(mass) || !IsFinite(localCenter) || !std::isfinite(I))
        return false;
    if (I > 0.0f && !fixedRotation)
    {
        I -= mass * b2Dot(localCenter, localCenter);
        if (I > 0.0f && !std::isfinite(1.0f / I))
            return false;
    }
    return true;
}
} // namespace

Box2DController::Box2DController(ObjectContactListener* contactListener, SerializeObject* owner)
    : PhysicsController(contactListener, owner)
{
    m_bodyDef.type = b2_staticBody;
    m_bodyDef.allowSleep = true;
    m_bodyDef.awake = true;
    m_bodyDef.fixedRotation = false;
    m_bodyDef.bullet = false;
    m_bodyDef.enabled = true;
}

Box2DController::~Box2DController()
{
    if (m_body)
    {
        // The owner may be half destroyed: its listener hears nothing more.
        m_contactListener = nullptr;
        DestroyBody();
    }
    if (Box2DManager* manager = Box2DManager::Find())
    {
        if (manager->GetContactListener())
            manager->GetContactListener()->ForgetController(this);
    }
    for (RefCountedB2FixtureDef* definition : m_fixtureDefs)
        definition->RemoveReference();
    m_fixtureDefs.clear();
}

PhysicsController* Box2DController::Clone(ObjectContactListener* contactListener, SerializeObject* owner)
{
    Box2DController* clone = ENGINE_NEW Box2DController(contactListener, owner);
    if (!clone)
        return nullptr;
    clone->m_bodyDef = m_bodyDef;
    for (RefCountedB2FixtureDef* definition : m_fixtureDefs)
    {
        definition->AddReference();
        clone->m_fixtureDefs.push_back(definition);
    }
    clone->CopyBody(this);
    return clone;
}

void Box2DController::Activate()
{
    if (m_body)
        m_body->SetEnabled(true);
}

void Box2DController::Detach()
{
    DestroyBody();
    PhysicsController::Detach();
}

void Box2DController::AddToWorld()
{
    if (m_body)
        m_body->SetEnabled(true);
    for (b2Body* body : m_relativeBodies)
        body->SetEnabled(true);
}

void Box2DController::RemoveFromWorld()
{
    if (m_body)
        m_body->SetEnabled(false);
    for (b2Body* body : m_relativeBodies)
        body->SetEnabled(false);
}

AABB Box2DController::GetBoundingBox()
{
    if (!m_body)
        return AABB();
    b2Fixture* head = m_body->GetFixtureList();
    if (!head)
    {
        // No fixture: the box of the body's origin.
        const b2Vec2& p = m_body->GetPosition();
        return AABB(Vector3(p.x, p.y, 0.0f), Vector3(p.x, p.y, 0.0f));
    }
    b2AABB box = LastFixtureBox(head);
    for (b2Fixture* fixture = head->GetNext(); fixture; fixture = fixture->GetNext())
        box.Combine(CurrentFixtureBox(fixture));
    return ToAABB(box);
}

Vector3 Box2DController::GetPosition()
{
    if (!m_body)
        return Vector3(0.0f, 0.0f, 0.0f);
    const b2Vec2& p = m_body->GetPosition();
    return Vector3(p.x, p.y, 0.0f);
}

void Box2DController::SetPosition(const Vector3& position)
{
    if (!m_body)
        return;
    const b2Vec2 oldPosition = m_body->GetPosition();
    const b2Vec2 newPosition(position.x, position.y);
    m_body->SetTransform(newPosition, m_body->GetAngle());
    const b2Vec2 moved = newPosition - oldPosition;
    for (b2Body* body : m_relativeBodies)
        body->SetTransform(body->GetPosition() + moved, body->GetAngle());
}

Vector3 Box2DController::GetLinearVelocity()
{
    if (!m_body)
        return Vector3(0.0f, 0.0f, 0.0f);
    const b2Vec2& v = m_body->GetLinearVelocity();
    return Vector3(v.x, v.y, 0.0f);
}

void Box2DController::SetLinearVelocity(const Vector3& velocity)
{
    if (m_body)
        m_body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

Matrix44 Box2DController::GetRotation()
{
    Matrix44 rotation;
    rotation.SetRotation('z', GetAngle());
    return rotation;
}

float Box2DController::GetAngle()
{
    return m_body ? m_body->GetAngle() : 0.0f;
}

void Box2DController::SetAngle(float angle)
{
    if (!m_body)
        return;
    const b2Vec2 centre = m_body->GetPosition();
    const float change = angle - m_body->GetAngle();
    m_body->SetTransform(centre, angle);
    const b2Rot turn(change);
    for (b2Body* body : m_relativeBodies)
        body->SetTransform(centre + b2Mul(turn, body->GetPosition() - centre), body->GetAngle());
}

Matrix44 Box2DController::GetWorldMatrix()
{
    Matrix44 matrix;
    if (!m_body)
        return matrix;
    const b2Transform& xf = m_body->GetTransform();
    matrix.SetRotation('z', xf.q.GetAngle());
    matrix.m[12] = xf.p.x;
    matrix.m[13] = xf.p.y;
    matrix.m[14] = 0.0f;
    return matrix;
}

void Box2DController::SetTransform(const Matrix44&)
{
    ASSERT(false, L"SetTransform not implemented on Box2DController");
}

void Box2DController::ApplyAngularImpulse(float impulse)
{
    if (m_body && m_body->GetType() == b2_dynamicBody)
        m_body->ApplyAngularImpulse(impulse, true);
}

void Box2DController::ApplyLinearImpulse(const Vector3& impulse, const Vector3& point)
{
    if (m_body && m_body->GetType() == b2_dynamicBody)
        m_body->ApplyLinearImpulse(b2Vec2(impulse.x, impulse.y), b2Vec2(point.x, point.y), true);
}

void Box2DController::ApplyForce(const Vector3& force, const Vector3& point)
{
    if (m_body && m_body->GetType() == b2_dynamicBody)
        m_body->ApplyForce(b2Vec2(force.x, force.y), b2Vec2(point.x, point.y), true);
}

void Box2DController::ApplyTorque(float torque)
{
    if (m_body && m_body->GetType() == b2_dynamicBody)
        m_body->ApplyTorque(torque, true);
}

void Box2DController::SetBodyType(int type)
{
    if (!CHECK(type >= b2_staticBody && type <= b2_dynamicBody, L"Invalid body type: %d", type))
        return;
    if (!m_body)
        return;
    // A body whose fixtures add up to a mass out of range stays as it is rather than become dynamic.
    if (type == b2_dynamicBody && m_body->GetType() != b2_dynamicBody &&
        !CHECK(BodyMassIsFinite(m_body, nullptr, 0.0f, m_body->IsFixedRotation()),
               L"The fixtures give the body a mass or rotational inertia out of range; it does not become dynamic."))
        return;
    m_body->SetType(static_cast<b2BodyType>(type));
}

int Box2DController::GetBodyType()
{
    if (!m_body)
        return b2_staticBody;
    const int type = m_body->GetType();
    if (!CHECK(type >= b2_staticBody && type <= b2_dynamicBody, L"Invalid body type: %d", type))
        return b2_staticBody;
    return type;
}

void Box2DController::SetLinearDamping(float damping)
{
    if (m_body)
        m_body->SetLinearDamping(damping);
}

void Box2DController::SetAngularDamping(float damping)
{
    if (m_body)
        m_body->SetAngularDamping(damping);
}

void Box2DController::SetAngularVelocity(float velocity)
{
    if (m_body)
        m_body->SetAngularVelocity(velocity);
}

float Box2DController::GetAngularVelocity()
{
    return m_body ? m_body->GetAngularVelocity() : 0.0f;
}

float Box2DController::GetMass()
{
    return m_body ? m_body->GetMass() : 0.0f;
}

float Box2DController::GetInertia()
{
    // The library gives the inertia about the body origin.
    return m_body ? m_body->GetInertia() : 0.0f;
}

void Box2DController::DispatchPendingReports()
{
    Box2DManager* manager = Box2DManager::Find();
    if (manager && manager->GetContactListener())
        manager->GetContactListener()->DispatchReports();
}

void Box2DController::DestroyBody()
{
    if (!m_body)
        return;
    Box2DManager* manager = Box2DManager::Find();
    b2World* world = manager ? manager->GetWorld() : nullptr;
    if (!CHECK(world == nullptr || !world->IsLocked(), L"Bodies cannot be destroyed during a physics step"))
        return;
    if (world)
    {
        while (!m_relativeBodies.empty())
        {
            b2Body* body = m_relativeBodies.front();
            m_relativeBodies.erase(m_relativeBodies.begin());
            world->DestroyBody(body);
            DispatchPendingReports();
        }
        b2Body* body = m_body;
        world->DestroyBody(body);
        // A handler of the reports below must see this controller without a body.
        m_body = nullptr;
        DispatchPendingReports();
    }
    m_relativeBodies.clear();
    m_body = nullptr;
    m_joints.clear();
}

void Box2DController::SetCollisionCategory(int index)
{
    uint16_t bits = 0;
    uint16_t mask = 0;
    if (index >= 0 && index < 16)
    {
        bits = static_cast<uint16_t>(1u << index);
        if (Box2DManager* manager = Box2DManager::Find())
            mask = manager->GetCategoryMask(bits);
    }
    else
    {
        ASSERT(false, L"Collision category %i out of range", index);
    }
    if (!m_body)
        return;

    b2Filter filter;
    filter.categoryBits = bits;
    filter.maskBits = mask;
    filter.groupIndex = 0;
    // Setting the filter marks the fixture's contacts for filtering again.
    for (b2Fixture* fixture = m_body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        fixture->SetFilterData(filter);
}

void Box2DController::SetAllowRotation(bool allow)
{
    m_bodyDef.fixedRotation = !allow;
    if (!m_body)
        return;
    m_body->SetFixedRotation(!allow);
    m_body->ResetMassData();
}

bool Box2DController::GetAllowRotation()
{
    return m_body ? !m_body->IsFixedRotation() : !m_bodyDef.fixedRotation;
}

void Box2DController::CopyBody(Box2DController* source)
{
    if (!source || !CHECK(m_body == nullptr, L"Physics controller already has a body"))
        return;
    b2World* world = World();
    if (!CHECK(world != nullptr, L"The physics world does not exist"))
        return;

    m_body = world->CreateBody(&source->m_bodyDef);
    if (!m_body)
        return;
    for (RefCountedB2FixtureDef* definition : source->m_fixtureDefs)
        m_body->CreateFixture(definition);
    ASSERT(source->m_joints.empty(), L"Currently don't support recreating joints from another physics object");
    m_body->GetUserData().pointer = reinterpret_cast<uintptr_t>(static_cast<PhysicsController*>(this));
    SetAllowRotation(source->GetAllowRotation());
}

void Box2DController::CreateBody(const b2BodyDef& definition)
{
    if (!CHECK(m_body == nullptr, L"Physics controller already has a body"))
        return;
    b2World* world = World();
    if (!CHECK(world != nullptr, L"The physics world does not exist"))
        return;
    if (!CHECK(definition.position.IsValid() && std::isfinite(definition.angle) &&
                   definition.linearVelocity.IsValid() && std::isfinite(definition.angularVelocity) &&
                   definition.linearDamping >= 0.0f && definition.angularDamping >= 0.0f,
               L"Invalid body definition"))
        return;
    m_bodyDef = definition;
    m_body = world->CreateBody(&m_bodyDef);
    if (m_body)
        m_body->GetUserData().pointer = reinterpret_cast<uintptr_t>(static_cast<PhysicsController*>(this));
}

bool Box2DController::ParseBodyType(const std::string& name, b2BodyType& type)
{
    struct Name
    {
        const char* text;
        b2BodyType type;
    };
    static const Name names[] = {
        {"b2_dynamicBody", b2_dynamicBody},
        {"b2_kinematicBody", b2_kinematicBody},
        {"b2_staticBody", b2_staticBody},
    };
    for (const Name& candidate : names)
    {
        if (CaseInsensitiveEqual(name, candidate.text))
        {
            type = candidate.type;
            return true;
        }
    }
    return false;
}

bool Box2DController::FixPolygonWinding(b2Vec2* vertices, int count)
{
    if (count < 3)
        return false;
    bool swapped = false;
    for (int i = 0; i < count + 3; ++i)
    {
        b2Vec2& a = vertices[i % count];
        b2Vec2& b = vertices[(i + 1) % count];
        b2Vec2& c = vertices[(i + 2) % count];
        if (b2Cross(b - a, c - a) < 0.0f)
        {
            const b2Vec2 held = b;
            b = c;
            c = held;
            swapped = true;
        }
    }
    return swapped;
}

bool Box2DController::IsPolygonWindingValid(const b2Vec2* vertices, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const b2Vec2& a = vertices[i];
        const b2Vec2& b = vertices[(i + 1) % count];
        const b2Vec2& c = vertices[(i + 2) % count];
        if (b2Cross(b - a, c - a) < 0.0f)
            return false;
    }
    return true;
}

void Box2DController::Load(ScriptTableAccessor& table, const Vector2& position, float angle)
{
    b2World* world = World();
    if (!CHECK(world != nullptr, L"The physics world does not exist"))
        return;
    if (!CHECK(m_body == nullptr, L"Physics controller loaded twice"))
        return;
    if (!CHECK(IsFinite(position) && IsFinite(angle), L"Invalid body position (%f, %f) or angle %f", position.x,
               position.y, angle))
        return;

    m_bodyDef.position.Set(position.x, position.y);
    m_bodyDef.angle = angle;
    m_bodyDef.enabled = false;
    m_bodyDef.allowSleep = table.GetBool("allowSleep", true, false);
    const std::string typeName = table.GetString("objectType", std::string(), true);
    b2BodyType type = b2_staticBody;
    if (!ParseBodyType(typeName, type))
    {
        ASSERT(false, L"Incorrect type string %S in object physics table.", typeName);
        type = b2_staticBody;
    }
    m_bodyDef.type = type;

    m_body = world->CreateBody(&m_bodyDef);
    if (!m_body)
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

    SetAllowRotation(table.GetBool("allowRotation", true, false));

    if (table.IsNumber("massOverride"))
        ApplyMassOverride(table.GetFloat("massOverride", 0.0f, true));

    m_body->GetUserData().pointer = reinterpret_cast<uintptr_t>(static_cast<PhysicsController*>(this));
}

void Box2DController::ApplyMassOverride(float mass)
{
    // The library works with the inverse mass: it must be a number too.
    if (!CHECK(IsFinite(mass) && mass > 0.0f && IsFinite(1.0f / mass),
               L"Invalid mass override %f in object physics table.", mass))
        return;

    b2MassData data;
    data.mass = mass;
    data.center = m_body->GetLocalCenter();
    // About the origin, taken with the old mass: the library keeps the centre and derives the
    // inertia about it with the new mass.
    data.I = m_body->GetInertia();
    if (m_body->GetType() == b2_dynamicBody && !m_body->IsFixedRotation() && data.I > 0.0f)
    {
        const float central = data.I - mass * b2Dot(data.center, data.center);
        if (!CHECK(central > 0.0f && IsFinite(1.0f / central),
                   L"Mass override %f leaves the body without rotational inertia; ignored.", mass))
            return;
    }
    m_body->SetMassData(&data);
}

void Box2DController::LoadFixtures(ScriptTableAccessor& fixtures)
{
    lua_State* L = fixtures.GetState();
    ScriptSpace* space = fixtures.GetSpace();
    Box2DManager* manager = Box2DManager::Find();
    if (!L || !space || !manager)
        return;

    const int count = static_cast<int>(lua_objlen(L, fixtures.GetTableIndex()));
    for (int i = 1; i <= count; ++i)
    {
        if (!lua_checkstack(L, 4))
            return;
        lua_rawgeti(L, fixtures.GetTableIndex(), i);
        ScriptTableAccessor entry;
        if (!entry.InitFromStack(-1, *space))
        {
            lua_pop(L, 1);
            ASSERT(false, L"Error accessing fixture description");
            continue;
        }

        std::string shapeType = entry.GetString("shapeType", std::string(), true);
        const Vector2 localPosition = entry.GetVector2("localPosition", Vector2(0.0f, 0.0f), false);
        const int fixtureId = entry.GetInt("fixtureId", 0, false);
        const bool disableCollisionResponse = entry.GetBool("disableCollisionResponse", false, false);
        const bool collideWithPlatforms = entry.GetBool("collideWithRasterPlatforms", true, false);
        const bool collideWithBackground = entry.GetBool("collideWithRasterBackground", false, false);

        b2Shape* shape = MakeShape(entry, shapeType, localPosition, collideWithPlatforms, collideWithBackground);

        const float density = entry.GetFloat("density", 1.0f, false);
        const float friction = entry.GetFloat("friction", 0.0f, false);
        const float restitution = entry.GetFloat("restitution", 0.0f, false);
        const bool sensor = entry.GetBool("sensor", false, false);
        const std::string category = entry.GetString("collisionCategory", std::string(), false);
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

        if (!CHECK(ShapeMassIsSound(shape, density),
                   L"Fixture %d of shape type %S has no finite mass at density %f; no fixture is made.", i, shapeType,
                   density))
        {
            delete shape;
            continue;
        }
        if (m_body->GetType() == b2_dynamicBody &&
            !CHECK(BodyMassIsFinite(m_body, shape, density, m_body->IsFixedRotation()),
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
        definition->userData.pointer = FixtureUserData(fixtureId, disableCollisionResponse);
        definition->friction = friction;
        definition->restitution = restitution;
        definition->density = density;
        definition->isSensor = sensor;
        definition->filter.categoryBits = filter.categoryBits;
        definition->filter.maskBits = filter.maskBits;
        definition->filter.groupIndex = 0;
        m_fixtureDefs.push_back(definition);
        m_body->CreateFixture(definition);
    }
}

b2Shape* Box2DController::MakeShape(ScriptTableAccessor& entry, const std::string& shapeType,
                                    const Vector2& localPosition, bool collideWithPlatforms,
                                    bool collideWithBackground)
{
    const auto is = [&shapeType](const char* name) {
        return CaseInsensitiveEqual(shapeType, name);
    };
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
        if (!CHECK(PolygonMassData(box->m_vertices, box->m_count, 1.0f, unit),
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
        lua_State* L = vertexTable.GetState();
        const int listed = static_cast<int>(lua_objlen(L, vertexTable.GetTableIndex()));
        if (listed > b2_maxPolygonVertices)
        {
            ASSERT(false, L"Error reading vertex table. Too many vertices");
            return nullptr;
        }
        if (!CHECK(listed >= 3, L"Error reading polygon fixture. %d vertices, at least 3 are needed.", listed))
            return nullptr;

        b2Vec2 vertices[b2_maxPolygonVertices];
        for (int i = 0; i < listed; ++i)
        {
            lua_rawgeti(L, vertexTable.GetTableIndex(), i + 1);
            const Vector2 v =
                vertexTable.GetSpace()->GetVector2(lua_gettop(L), Vector2(0.0f, 0.0f), true) + localPosition;
            lua_pop(L, 1);
            vertices[i].Set(v.x, v.y);
        }
        for (int i = 0; i < listed; ++i)
        {
            if (!CHECK(vertices[i].IsValid(), L"Error reading polygon fixture. Vertex %d is not a number.", i + 1))
                return nullptr;
        }

        if (FixPolygonWinding(vertices, listed) && !IsPolygonWindingValid(vertices, listed))
            ASSERT(false, L"Fixing vertex winding didn't actually fix it.");
        // The library takes only convex polygons that enclose an area.
        if (!CHECK(IsPolygonWindingValid(vertices, listed),
                   L"Polygon fixture is not convex; no fixture is made."))
            return nullptr;
        // The polygon the library will make of these vertices (welded, as a hull) must keep
        // an area too.
        b2Vec2 hull[b2_maxPolygonVertices];
        int hullCount = 0;
        b2MassData unit;
        if (!CHECK(CountDistinctVertices(vertices, listed) >= 3 && SignedArea(vertices, listed) > MinPolygonArea &&
                       BuildPolygonHull(vertices, listed, hull, hullCount) &&
                       PolygonMassData(hull, hullCount, 1.0f, unit),
                   L"Polygon fixture encloses no area; no fixture is made."))
            return nullptr;

        b2PolygonShape* polygon = ENGINE_NEW b2PolygonShape();
        if (!polygon)
            return nullptr;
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
        if (!CHECK(static_cast<int64_t>(numCellsX) * numCellsY <= MaxRasterCells,
                   L"Raster of %d x %d cells is too large; no fixture is made.", numCellsX, numCellsY))
            return nullptr;

        b2RasterShape* raster = ENGINE_NEW b2RasterShape();
        if (!raster)
            return nullptr;
        raster->m_centre.Set(localPosition.x, localPosition.y);
        raster->m_cellSize = cellSize;
        if (numCellsX >= 1 && numCellsY >= 1)
        {
            raster->Set(b2Vec2(localPosition.x, localPosition.y), b2Vec2(hx, hy), cellSize, numCellsX, numCellsY);
            const int total = raster->GetNumCellsX() * raster->GetNumCellsY();
            for (int i = 0; i < total && i < static_cast<int>(cells.size()); ++i)
                raster->SetCell(i % numCellsX, i / numCellsX, cells[i] == '1' ? 1 : 0);
        }
        return raster;
    }

    ASSERT(false, L"Incorrect shape type string %S in object physics table.", shapeType);
    return nullptr;
}

void Box2DController::LoadJoints(ScriptTableAccessor& joints, const Vector2& position)
{
    lua_State* L = joints.GetState();
    ScriptSpace* space = joints.GetSpace();
    b2World* world = World();
    if (!L || !space || !world)
        return;

    const int count = static_cast<int>(lua_objlen(L, joints.GetTableIndex()));
    for (int i = 1; i <= count; ++i)
    {
        if (!lua_checkstack(L, 4))
            return;
        lua_rawgeti(L, joints.GetTableIndex(), i);
        ScriptTableAccessor entry;
        if (!entry.InitFromStack(-1, *space))
        {
            lua_pop(L, 1);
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
        if (!CHECK(IsFinite(bodyPosition) && IsFinite(relativeAngle),
                   L"Invalid relative body position or angle in joint description; no body is made."))
            continue;

        b2BodyDef definition;
        b2BodyType type = b2_staticBody;
        ParseBodyType(bodyType, type);
        definition.type = type;
        definition.position.Set(bodyPosition.x, bodyPosition.y);
        definition.angle = relativeAngle;
        b2Body* body = world->CreateBody(&definition);
        if (!body)
            continue;
        body->GetUserData().pointer = reinterpret_cast<uintptr_t>(static_cast<PhysicsController*>(this));
        m_relativeBodies.push_back(body);

        const bool revolute = CaseInsensitiveEqual(jointType, std::string("revolute"));
        if (!revolute)
            continue;
        if (!CHECK(IsFinite(anchor) && IsFinite(lowerAngle) && IsFinite(upperAngle) && lowerAngle <= upperAngle &&
                       IsFinite(maxMotorTorque) && IsFinite(motorSpeed),
                   L"Invalid revolute joint description (anchor, limits %f to %f, motor); no joint is made.",
                   lowerAngle, upperAngle))
            continue;

        b2RevoluteJointDef jointDef;
        jointDef.Initialize(body, m_body, b2Vec2(anchor.x, anchor.y));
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
        joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(static_cast<PhysicsController*>(this));
        m_joints.push_back(joint);
    }
}

Vector3 Box2DController::GetFixtureCenter(int fixtureId)
{
    b2Fixture* fixture = FindFixture(m_body, fixtureId);
    if (!fixture)
        return Vector3(0.0f, 0.0f, 0.0f);
    const b2Vec2 centre = LastFixtureBox(fixture).GetCenter();
    return Vector3(centre.x, centre.y, 0.0f);
}

AABB Box2DController::GetFixtureBounds(int fixtureId)
{
    b2Fixture* fixture = FindFixture(m_body, fixtureId);
    return fixture ? ToAABB(LastFixtureBox(fixture)) : AABB();
}
