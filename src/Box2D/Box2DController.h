#pragma once
// The physics controller of one game object: one main body, optional extra bodies joined to
// it, and the fixture definitions it was built from. A prototype is built from the "physics"
// table of an object file (Load); every instance is a Clone that shares the fixture
// definitions and gets bodies of its own. The controller is the user data of its bodies and
// joints, which is how contact reports find the object's contact listener.
//
// Fixture user data: the low 16 bits are the fixture's id, the high 16 bits are 1 when the
// fixture's contacts are reported but never solved.

#include "Box2D/PhysicsController.h"
#include "Core/Math/Vector2.h"
#include "Core/STL/STLTypes.h"

#include <box2d/b2_body.h>

#include <string>

class b2Joint;
class b2Fixture;
class Box2DObjectDestructionListener;
class RefCountedB2FixtureDef;
class ScriptTableAccessor;

class Box2DController : public PhysicsController
{
public:
    // The raster cell kinds a box or polygon collides with by default.
    static constexpr uint8_t DefaultPolygonRasterMask = 0x19;

    Box2DController(ObjectContactListener* contactListener, PhysicsOwner* owner);
    // Releases the fixture definitions. A body still present is destroyed here (without
    // telling the contact listener, which may be going away with the owner).
    ~Box2DController() override;

    PhysicsController* Clone(ObjectContactListener* contactListener, PhysicsOwner* owner) override;
    void Activate() override;
    void Detach() override;
    void AddToWorld() override;
    void RemoveFromWorld() override;
    AABB GetBoundingBox() override;
    Vector3 GetPosition() override;
    void SetPosition(const Vector3& position) override;
    Vector3 GetLinearVelocity() override;
    void SetLinearVelocity(const Vector3& velocity) override;
    Matrix44 GetRotation() override;
    float GetAngle() override;
    void SetAngle(float angle) override;
    Matrix44 GetWorldMatrix() override;
    void SetTransform(const Matrix44& transform) override;
    void ApplyAngularImpulse(float impulse) override;
    void ApplyLinearImpulse(const Vector3& impulse, const Vector3& point) override;
    void ApplyForce(const Vector3& force, const Vector3& point) override;
    void ApplyTorque(float torque) override;
    void SetBodyType(int type) override;
    int GetBodyType() override;
    void SetLinearDamping(float damping) override;
    void SetAngularDamping(float damping) override;
    void SetAngularVelocity(float velocity) override;
    float GetAngularVelocity() override;
    float GetMass() override;
    float GetInertia() override;
    void DestroyBody() override;
    void SetCollisionCategory(int index) override;
    void SetAllowRotation(bool allow) override;

    // A body like the source's, with fixtures from the source's definitions (no joints).
    virtual void CopyBody(Box2DController* source);
    virtual void CreateBody(const b2BodyDef& definition);
    // Builds the body (inactive), its fixtures and joints from a physics table
    // (Box2DPhysicsTableLoader). Problems in the table are reported; a fixture the library
    // could not take is left out.
    virtual void Load(ScriptTableAccessor& table, const Vector2& position, float angle);
    virtual bool GetAllowRotation();

    // The box centre (z 0) of the newest fixture with the id, or the zero vector.
    Vector3 GetFixtureCenter(int fixtureId);
    // The box (z 0) of the newest fixture with the id, or the empty box.
    AABB GetFixtureBounds(int fixtureId);

    b2Body* GetBody() const { return m_body; }
    const Vector<b2Body*>& GetRelativeBodies() const { return m_relativeBodies; }
    const Vector<b2Joint*>& GetJoints() const { return m_joints; }
    const Vector<RefCountedB2FixtureDef*>& GetFixtureDefs() const { return m_fixtureDefs; }
    const b2BodyDef& GetBodyDef() const { return m_bodyDef; }

    PhysicsController* GetIgnoredController() const { return m_ignoredController; }
    void SetIgnoredController(PhysicsController* controller) { m_ignoredController = controller; }
    Box2DObjectDestructionListener* GetDestructionListener() const { return m_destructionListener; }
    void SetDestructionListener(Box2DObjectDestructionListener* listener) { m_destructionListener = listener; }

    // Parses "b2_dynamicBody", "b2_kinematicBody" or "b2_staticBody" (any case); false for
    // anything else.
    static bool ParseBodyType(const std::string& name, b2BodyType& type);
    // Puts the vertices in counter-clockwise order in one pass; true when it swapped any
    // (Box2DShapeChecks).
    static bool FixPolygonWinding(b2Vec2* vertices, int count);
    // Every consecutive triple turns left or runs straight (Box2DShapeChecks).
    static bool IsPolygonWindingValid(const b2Vec2* vertices, int count);

private:
    // Loading fills in the body, its definition, the fixture definitions and the joints.
    friend class Box2DPhysicsTableLoader;

    // Delivers the reports raised by destroying a body.
    static void DispatchPendingReports();

    PhysicsController* m_ignoredController = nullptr;
    b2Body* m_body = nullptr;
    Vector<b2Body*> m_relativeBodies;
    Vector<b2Joint*> m_joints;
    Box2DObjectDestructionListener* m_destructionListener = nullptr;
    b2BodyDef m_bodyDef;
    Vector<RefCountedB2FixtureDef*> m_fixtureDefs;
};
