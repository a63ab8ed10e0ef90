/*
 * Carries a game object's physics calls to a Box2D body, with relative bodies that follow its
 * moves and turns. The main body comes from CreateBody, from the table loader, or from CopyBody
 * when Clone builds an instance from another controller's definitions. While there is no body,
 * movement and force calls do nothing and getters answer with a default. Destroying a body ends
 * its contacts, and DestroyBody has the contact listener deliver those reports at once, so game
 * handlers can run inside that call. Clones share the fixture definitions by reference count.
 */
#include "Box2D/Box2DController.h"

#include "Box2D/Box2DContactListener.h"
#include "Box2D/Box2DManager.h"
#include "Box2D/Box2DPhysicsTableLoader.h"
#include "Box2D/Box2DShapeChecks.h"
#include "Box2D/RefCountedB2FixtureDef.h"
#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/String/StringUtilities.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <cmath>

namespace
{
// The body's first fixture whose user data carries the id (the low 16 bits, signed).
b2Fixture* FindFixture(b2Body* body, int fixtureId)
{
    for (b2Fixture* fixture = body ? body->GetFixtureList() : nullptr; fixture; fixture = fixture->GetNext())
    {
        // The cast restores the sign and drops the flag above it: 0x1FFFF gives 0xFFFF, which is
        // id -1. The library puts new fixtures at the head of the list, so the newest match is
        // found first.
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
        // This box is the one stored by the broad phase. After a step it covers the path from the
        // old transform to the new one, so it can be larger than the shape.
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
    // Computed from the shape and transform alone, so it needs no proxy. The children are combined
    // because a chain shape has one child for each edge.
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

// A static body never sleeps and is never woken.
void WakeMovedBody(b2Body* body)
{
    if (body && body->GetType() != b2_staticBody)
        body->SetAwake(true);
}

AABB ToAABB(const b2AABB& box)
{
    return AABB(Vector3(box.lowerBound.x, box.lowerBound.y, 0.0f), Vector3(box.upperBound.x, box.upperBound.y, 0.0f));
}
} // namespace

Box2DController::Box2DController(ObjectContactListener* contactListener, PhysicsOwner* owner)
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
    // Comes after DestroyBody, which queues reports naming this controller. When this destructor
    // runs inside a handler, the outer dispatch still keeps those reports, and they must not point
    // here any longer.
    if (Box2DManager* manager = Box2DManager::Find())
    {
        if (manager->GetContactListener())
            manager->GetContactListener()->ForgetController(this);
    }
    for (RefCountedB2FixtureDef* definition : m_fixtureDefs)
        definition->RemoveReference();
    m_fixtureDefs.clear();
}

PhysicsController* Box2DController::Clone(ObjectContactListener* contactListener, PhysicsOwner* owner)
{
    Box2DController* clone = ENGINE_NEW Box2DController(contactListener, owner);
    if (!clone)
        return nullptr;
    // The definitions are copied and referenced before CopyBody makes the body. If that fails, the
    // clone is still returned, without a body; null means that the allocation itself failed. The
    // ignored controller and the destruction listener are not carried over.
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
    // The body goes first, so its last contact reports are delivered before the base class
    // detaches.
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
    // A disabled body keeps its fixtures and state but leaves the broad phase, which destroys its
    // contacts. The end reports this raises wait in the queue for the next dispatch.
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
    // Copied by value, since GetPosition returns a reference that SetTransform changes, which
    // would make the offset zero. Moving from (2, 3) to (5, 3) gives (3, 0), so a relative body at
    // (4, 4) goes to (7, 4).
    const b2Vec2 oldPosition = m_body->GetPosition();
    const b2Vec2 newPosition(position.x, position.y);
    m_body->SetTransform(newPosition, m_body->GetAngle());
    const b2Vec2 moved = newPosition - oldPosition;
    for (b2Body* body : m_relativeBodies)
        body->SetTransform(body->GetPosition() + moved, body->GetAngle());
    // The step updates no contact between two bodies that are both asleep or static: a
    // sleeping body put into a trigger region would sit there unsensed, and one taken out of
    // it would stay sensed. A moved body wakes, with the bodies that go with it.
    WakeMovedBody(m_body);
    for (b2Body* body : m_relativeBodies)
        WakeMovedBody(body);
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
    // Turning to the angle it has is nothing: setting the transform again would recompute
    // every fixture's box and make the next step look for new contacts.
    if (m_body->GetAngle() == angle)
        return;
    const b2Vec2 centre = m_body->GetPosition();
    // Must be read before SetTransform, after which the difference would be zero. Relative bodies
    // circle the main body's origin and keep their own angles: with the centre at (1, 1) and a
    // quarter turn, one at (3, 1) goes to (1, 3).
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
    // The angle is recovered from the sine and cosine, so full turns that GetAngle still counts
    // are lost here; the matrix is the same either way.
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
    // The last argument wakes the body; the library drops an impulse given to a sleeping one.
    if (m_body && m_body->GetType() == b2_dynamicBody)
        m_body->ApplyAngularImpulse(impulse, true);
}

void Box2DController::ApplyLinearImpulse(const Vector3& impulse, const Vector3& point)
{
    // The point is in world coordinates. Away from the centre of mass it also adds spin: an
    // impulse of (0, 10) one unit to the right gives an angular impulse of 10.
    if (m_body && m_body->GetType() == b2_dynamicBody)
        m_body->ApplyLinearImpulse(b2Vec2(impulse.x, impulse.y), b2Vec2(point.x, point.y), true);
}

void Box2DController::ApplyForce(const Vector3& force, const Vector3& point)
{
    // Unlike an impulse, a force leaves the velocity alone until the next step integrates it.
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
        !CHECK(Box2DShapeChecks::BodyMassIsFinite(m_body, nullptr, 0.0f, m_body->IsFixedRotation()),
               L"The fixtures give the body a mass or rotational inertia out of range; it does not become dynamic."))
        return;
    // A change of type makes the library recompute the mass and destroy the body's contacts, so
    // end reports may be queued here.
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
    // The library cannot remove bodies while it is stepping. A refused call leaves the body and
    // the lists as they were.
    if (!CHECK(world == nullptr || !world->IsLocked(), L"Bodies cannot be destroyed during a physics step"))
        return;
    if (world)
    {
        while (!m_relativeBodies.empty())
        {
            b2Body* body = m_relativeBodies.front();
            // Taken off the list before it is destroyed, so a handler run by the dispatch finds no
            // dead body in GetRelativeBodies.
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
    // The library destroys a joint together with either of its bodies, so these pointers are only
    // dropped, not destroyed again.
    m_joints.clear();
}

void Box2DController::SetCollisionCategory(int index)
{
    uint16_t bits = 0;
    uint16_t mask = 0;
    if (index >= 0 && index < 16)
    {
        // Index 3 gives the bit 0x0008. Without a manager the mask stays 0, and with group 0 the
        // fixtures then collide with nothing.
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
    // Group 0 leaves the decision to the categories and masks, replacing any group the fixture
    // had. Only the main body's live fixtures change; the shared definitions do not, so a later
    // clone starts from the old filter.
    filter.groupIndex = 0;
    // Setting the filter marks the fixture's contacts for filtering again.
    for (b2Fixture* fixture = m_body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        fixture->SetFilterData(filter);
}

void Box2DController::SetAllowRotation(bool allow)
{
    // Recorded even without a body, so that GetAllowRotation can answer from the definition.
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
    b2World* world = Box2DManager::FindWorldForChanges();
    if (!CHECK(world != nullptr, L"The physics world does not exist"))
        return;

    // The body starts where the source's definition puts it, not where the source's body is now.
    m_body = world->CreateBody(&source->m_bodyDef);
    if (!m_body)
        return;
    for (RefCountedB2FixtureDef* definition : source->m_fixtureDefs)
        m_body->CreateFixture(definition);
    ASSERT(source->m_joints.empty(), L"Currently don't support recreating joints from another physics object");
    // Stored as the base class pointer, the type the contact listener reads back. It also replaces
    // any pointer that came with the source's definition.
    m_body->GetUserData().pointer = reinterpret_cast<uintptr_t>(static_cast<PhysicsController*>(this));
    // The source's live body may have been changed since its definition was written, so its
    // present setting wins.
    SetAllowRotation(source->GetAllowRotation());
}

void Box2DController::CreateBody(const b2BodyDef& definition)
{
    if (!CHECK(m_body == nullptr, L"Physics controller already has a body"))
        return;
    b2World* world = Box2DManager::FindWorldForChanges();
    if (!CHECK(world != nullptr, L"The physics world does not exist"))
        return;
    // A NaN damping fails the comparison with zero and is refused as well. The stored definition
    // is replaced only after these checks, so a refused call leaves the old one.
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
    // When no name matches, type keeps the value the caller gave it.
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
    return Box2DShapeChecks::FixPolygonWinding(vertices, count);
}

bool Box2DController::IsPolygonWindingValid(const b2Vec2* vertices, int count)
{
    return Box2DShapeChecks::IsPolygonWindingValid(vertices, count);
}

void Box2DController::Load(ScriptTableAccessor& table, const Vector2& position, float angle)
{
    Box2DPhysicsTableLoader(*this).Load(table, position, angle);
}

Vector3 Box2DController::GetFixtureCenter(int fixtureId)
{
    b2Fixture* fixture = FindFixture(m_body, fixtureId);
    if (!fixture)
        return Vector3(0.0f, 0.0f, 0.0f);
    // This is the middle of the box, not the centre of mass: a box from (1, 2) to (3, 6) gives (2,
    // 4). A fixture centred on the world origin gives the same answer as an unknown id.
    const b2Vec2 centre = LastFixtureBox(fixture).GetCenter();
    return Vector3(centre.x, centre.y, 0.0f);
}

AABB Box2DController::GetFixtureBounds(int fixtureId)
{
    b2Fixture* fixture = FindFixture(m_body, fixtureId);
    return fixture ? ToAABB(LastFixtureBox(fixture)) : AABB();
}
