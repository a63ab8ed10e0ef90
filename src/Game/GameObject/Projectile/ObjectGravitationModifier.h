#pragma once
// Makes a projectile orbit an object (its owner, or the object named gravitateObjName) on
// an ellipse around the object's box, drawn back to the ellipse when off it, until the
// player can be fired at: then it leaves the orbit toward the player. Should the centre
// object go, the projectile rises straight up.
//
//   behaviourModifier = { objectType = "ObjectGravitationModifier", gravitateAroundOwner = true,
//                         ellipseExtension = 10, minSpeed = 30, maxSpeed = 30,
//                         distForNormalDir = 100, timeToAllowFireAtPlayer = 2,
//                         maxAngDegsToFireAtPlayer = 10 }

#include "Core/Math/Vector3.h"
#include "Game/GameObject/Projectile/ProjectileBehaviourModifier.h"
#include "Game/World/GameObjectId.h"

#include <string>

class ScriptTableAccessor;

class ObjectGravitationModifier : public ProjectileBehaviourModifier
{
public:
    // "gravitateAroundOwner" (false), "gravitateObjName" (expected when not around the
    // owner), "ellipseExtension" (10), "minSpeed" (30), "maxSpeed" (30), "distForNormalDir"
    // (100), "timeToAllowFireAtPlayer" (0), "maxAngDegsToFireAtPlayer" (0).
    explicit ObjectGravitationModifier(ScriptTableAccessor& table);
    // The settings; the centre object and the orbit start afresh.
    ObjectGravitationModifier(const ObjectGravitationModifier& other);
    ~ObjectGravitationModifier() override {}

    ProjectileBehaviourModifier* Clone() const override;
    // Finds the centre object and the ellipse around it.
    void SetProjectile(Projectile* projectile) override;
    void Update(float dt) override;

    bool IsOrbiting() const { return m_orbiting; }
    const Vector3& GetOffset() const { return m_offset; }

    // The point of the ellipse of half-axes a, b at the angle.
    static Vector3 EllipsePoint(float angle, float a, float b);

private:
    // The direction and velocity the orbit asks for now; false when there is no player.
    void ComputeMotion(const Vector3& centre, Vector3& direction, Vector3& velocity) const;

    bool m_gravitateAroundOwner = false;
    std::wstring m_gravitateObjName;
    float m_ellipseExtension = 10.0f;
    float m_minSpeed = 30.0f;
    float m_maxSpeed = 30.0f;
    float m_distForNormalDir = 100.0f;
    float m_timeToAllowFireAtPlayer = 0.0f;
    // The cosine of the widest angle at which the player is fired at.
    float m_cosFireAngle = 1.0f;

    ObjectReference m_centre;
    Vector3 m_offset;
    float m_a = 1.0f;
    float m_b = 1.0f;
    bool m_orbiting = true;
};
