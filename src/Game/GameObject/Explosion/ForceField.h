#pragma once
// A body that pushes whatever physical object touches it with a force fixed in its own
// frame (relativeForce, turned with the body): a lift, a wind, a wall that shoves. An
// object touching with several fixtures is pushed once per touching pair.
//
//   objectType = "ForceField"
//   physics = { ... sensor fixtures ... }
//   relativeForce = {0, 2500}
//
// The touching objects are kept by id and checked against the world before each push: an
// object destroyed while listed is skipped and forgotten. Saved with its physical-object
// properties.

#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/World/GameObjectId.h"

class ForceField : public PhysicalObject
{
public:
    // The physical object's keys, then "relativeForce" (expected, zero).
    explicit ForceField(ScriptTableAccessor& table);
    ForceField(const ForceField& other);
    ~ForceField() override {}

    GameObject* Clone() const override;
    // The body leaves the physics world and the list empties.
    void Uninitialize() override;
    void Update(float dt) override;
    // Lists the other body's owner when it is a physical object.
    void OnContactBegin(const ContactReport& report) override;
    // Forgets one listing of the other body's owner.
    void OnContactEnd(const ContactReport& report) override;

    // The force in world axes now.
    Vector3 GetWorldForce() const;
    const Vector3& GetRelativeForce() const { return m_relativeForce; }
    const Vector<ObjectReference>& GetTouching() const { return m_touching; }

private:
    ForceField& operator=(const ForceField&) = delete;

    Vector3 m_relativeForce;
    Vector<ObjectReference> m_touching;
};
