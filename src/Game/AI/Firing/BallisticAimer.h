#pragma once
// Aims a projectile that falls under gravity: the launch angles that carry it from an origin
// to a target at a given speed, and what its flight path would meet first. It keeps no state
// of its own; the owner passes speed, gravity and positions to every call:
//
//   Vector3 aim; GameObject* hit; Vector3 hitPoint, hitNormal;
//   if (aimer.CalculateAim(origin, target, speed, gravity, facingRight, ownController, 1.0f,
//                          aim, hit, hitPoint, hitNormal) && hit == target)
//       Fire(Normalise(aim - origin));
//
// Gravity is the signed vertical acceleration (negative when it pulls down).

#include "Core/Math/Vector3.h"

#include <cstdint>

class Frustum;
class GameObject;
class PhysicsController;
class RenderQueue;

class BallisticAimer
{
public:
    // The flight path is followed for this many steps of StepTime (one second of flight).
    static constexpr int TraceSteps = 10;
    static constexpr float StepTime = 0.1f;
    // Horizontal distances below this have no launch angle.
    static constexpr float MinHorizontalDistance = 1e-6f;
    // The raster cells a flight path stops at.
    static constexpr unsigned char TraceRasterMask = 17;

    BallisticAimer() {}
    virtual ~BallisticAimer() {}

    // Shows nothing; an owner that draws forwards to it.
    virtual void Render(const Frustum& frustum, RenderQueue* queue)
    {
        (void)frustum;
        (void)queue;
    }

    // The two launch angles (radians from the facing direction, positive upward) that carry
    // a shot of speed v from origin to target under gravity g. False, with both angles 0,
    // when the target lies behind the facing direction, is out of reach, sits straight above
    // or below the origin, or the result is not a number. Without gravity both angles are
    // the straight line to the target.
    static bool SolveLaunchAngles(const Vector3& origin, const Vector3& target, float speed, float gravity,
                                  bool facingRight, float& highAngle, float& lowAngle);

    // The flatter launch angle's direction: aimPoint = origin + direction x 1000, and the
    // first object (hitObject, null for none), point and normal its path meets. False, with
    // aimPoint = target and hitObject null, when there is no launch angle.
    bool CalculateAim(const Vector3& origin, const Vector3& target, float speed, float gravity, bool facingRight,
                      PhysicsController* ignored, float clearanceRadius, Vector3& aimPoint, GameObject*& hitObject,
                      Vector3& hitPoint, Vector3& hitNormal) const;
    // The same for a turret: the arguments in the order a turret holds them, ignoring the
    // bodies of ignoredObject (a physical object, or null for none).
    bool CalculateAim(bool facingRight, const Vector3& target, GameObject* ignoredObject, float speed, float gravity,
                      const Vector3& origin, float clearanceRadius, Vector3& aimPoint, GameObject*& hitObject,
                      Vector3& hitPoint, Vector3& hitNormal) const;

    // Follows a shot launched along direction at speed v for at most TraceSteps ray casts,
    // casting nothing inside clearanceRadius of the origin. Returns the first object hit (null
    // when nothing is hit, or the hit body carries no object) with its point and normal.
    static GameObject* TraceTrajectory(const Vector3& direction, PhysicsController* ignored, float speed,
                                       float gravity, const Vector3& origin, float clearanceRadius,
                                       Vector3& hitPoint, Vector3& hitNormal);

    // The ray casts the traces made so far (for measurement).
    static uint64_t GetTraceRayCount();

    // (1, 0) turned by angle, mirrored when not facing right.
    static Vector3 AngleToDirection(float angle, bool facingRight);
    static float DistanceSquared(const Vector3& a, const Vector3& b);
};
