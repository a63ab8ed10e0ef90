/*
 * Abstract interface through which a game object drives its physics bodies. The only state held
 * here is two plain pointers, the listener and the owner: the constructor stores them, the getters
 * hand them out and Detach sets both to null. Moving, pushing and querying bodies is pure virtual
 * and left to a concrete controller, while Update and Detach have default bodies that an override
 * may extend.
 */
#pragma once
// The physical side of a game object: position, velocity, forces, body type, collision
// category, and its presence in the physics world. Contact reports of the controller's
// bodies are delivered to its contact listener.

#include "Core/Math/AABB.h"
#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector3.h"

class ObjectContactListener;
class PhysicsOwner;

class PhysicsController
{
public:
    PhysicsController(ObjectContactListener* contactListener, PhysicsOwner* owner)
        : m_contactListener(contactListener), m_owner(owner)
    {
    }
    virtual ~PhysicsController() {}

    // Copying is barred; a duplicate is made through Clone, which is given a listener and an owner
    // as arguments.
    PhysicsController(const PhysicsController&) = delete;
    PhysicsController& operator=(const PhysicsController&) = delete;

    virtual PhysicsController* Clone(ObjectContactListener* contactListener, PhysicsOwner* owner) = 0;
    virtual void Activate() = 0;
    // Ends the bodies and forgets the listener and the owner.
    virtual void Detach()
    {
        // From here on both getters return null, so code that reads them has to allow for it.
        m_contactListener = nullptr;
        m_owner = nullptr;
    }
    virtual void AddToWorld() = 0;
    virtual void RemoveFromWorld() = 0;
    virtual void Update() {}
    virtual AABB GetBoundingBox() = 0;
    virtual Vector3 GetPosition() = 0;
    virtual void SetPosition(const Vector3& position) = 0;
    virtual Vector3 GetLinearVelocity() = 0;
    virtual void SetLinearVelocity(const Vector3& velocity) = 0;
    virtual Matrix44 GetRotation() = 0;
    virtual float GetAngle() = 0;
    virtual void SetAngle(float angle) = 0;
    virtual Matrix44 GetWorldMatrix() = 0;
    virtual void SetTransform(const Matrix44& transform) = 0;
    virtual void ApplyAngularImpulse(float impulse) = 0;
    virtual void ApplyLinearImpulse(const Vector3& impulse, const Vector3& point) = 0;
    virtual void ApplyForce(const Vector3& force, const Vector3& point) = 0;
    virtual void ApplyTorque(float torque) = 0;
    virtual void SetBodyType(int type) = 0;
    virtual int GetBodyType() = 0;
    virtual void SetLinearDamping(float damping) = 0;
    virtual void SetAngularDamping(float damping) = 0;
    virtual void SetAngularVelocity(float velocity) = 0;
    virtual float GetAngularVelocity() = 0;
    virtual float GetMass() = 0;
    virtual float GetInertia() = 0;
    virtual void DestroyBody() = 0;
    virtual void SetCollisionCategory(int index) = 0;
    virtual void SetAllowRotation(bool allow) = 0;

    ObjectContactListener* GetContactListener() const { return m_contactListener; }
    PhysicsOwner* GetOwner() const { return m_owner; }

protected:
    // Neither pointer is deleted by this class; if a target dies first, Detach must already have
    // run or the pointer dangles.
    ObjectContactListener* m_contactListener;
    PhysicsOwner* m_owner;
};
