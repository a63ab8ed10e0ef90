/*
 * Solves the launch angles of a shot under constant gravity and follows its path with short ray
 * casts to find what it would meet. CalculateAim ties the steps together: it solves for two
 * angles, turns the flatter one into a direction, traces that direction and returns a far aim
 * point along it. The turret overload only finds the body to ignore and forwards to the first one.
 * Apart from a ray counter shared by all aimers, no state outlives a call.
 */
#include "Game/AI/Firing/BallisticAimer.h"

#include "Box2D/Box2DManager.h"
#include "Core/Math/Vector2.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/PhysicalObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// Grows by one for each ray TraceTrajectory casts, across all aimers, and is not reset here.
uint64_t g_traceRays = 0;
} // namespace

uint64_t BallisticAimer::GetTraceRayCount()
{
    return g_traceRays;
}

// Angles describe the slope of the line in world axes, so facing left an upward shot has a
// negative angle. For a target 10 left and 10 up without gravity, dx = 10 and dy = -10 give -45
// degrees, which AngleToDirection turns into (-0.71, 0.71).
bool BallisticAimer::SolveLaunchAngles(const Vector3& origin, const Vector3& target, float speed, float gravity,
                                       bool facingRight, float& highAngle, float& lowAngle)
{
    highAngle = 0.0f;
    lowAngle = 0.0f;
    // d points from the target to the shooter.
    const float dx = origin.x - target.x;
    const float dy = origin.y - target.y;
    const float facing = facingRight ? 1.0f : -1.0f;
    if (dx * facing > 0.0f)
        return false; // behind the shooter
    // Straight above or below: no angle from the facing direction reaches it, and the
    // formula below would divide by zero.
    if (std::fabs(dx) < MinHorizontalDistance)
        return false;

    if (gravity == 0.0f)
    {
        // A straight line; without speed it never gets there.
        if (!(speed > 0.0f))
            return false;
        const float angle = std::atan(dy / dx);
        if (!std::isfinite(angle))
            return false;
        highAngle = angle;
        lowAngle = angle;
        return true;
    }

    const float v2 = speed * speed;
    // Example: speed 20, gravity -10 and a target 20 to the right at the same height give v2 =
    // 400, a discriminant of 120000 and a root of about 346. The divisor below is 200, so the
    // angles are atan(3.73) = 75 degrees and atan(0.27) = 15 degrees.
    const float discriminant = v2 * v2 - gravity * (gravity * dx * dx + 2.0f * dy * v2);
    if (!(discriminant >= 0.0f))
        return false; // out of range (or not a number)
    const float root = std::sqrt(discriminant);
    const float high = std::atan((v2 + root) / (gravity * dx));
    const float low = std::atan((v2 - root) / (gravity * dx));
    if (!std::isfinite(high) || !std::isfinite(low))
        return false;
    highAngle = high;
    lowAngle = low;
    return true;
}

// Facing left negates both components, not just x, because the solver's angle is a slope: the same
// line is followed in the opposite direction.
Vector3 BallisticAimer::AngleToDirection(float angle, bool facingRight)
{
    const float x = std::cos(angle);
    const float y = std::sin(angle);
    return facingRight ? Vector3(x, y, 0.0f) : Vector3(-x, -y, 0.0f);
}

float BallisticAimer::DistanceSquared(const Vector3& a, const Vector3& b)
{
    return (a - b).LengthSquared();
}

bool BallisticAimer::CalculateAim(const Vector3& origin, const Vector3& target, float speed, float gravity,
                                  bool facingRight, PhysicsController* ignored, float clearanceRadius,
                                  Vector3& aimPoint, GameObject*& hitObject, Vector3& hitPoint,
                                  Vector3& hitNormal) const
{
    // Set before solving so that a failed solve leaves defined values. The hit point and normal
    // are written only when the trace hits something.
    aimPoint = target;
    hitObject = nullptr;
    float high = 0.0f;
    float low = 0.0f;
    if (!SolveLaunchAngles(origin, target, speed, gravity, facingRight, high, low))
        return false;
    // The flatter arc (the high one on a tie).
    const float angle = std::fabs(low) < std::fabs(high) ? low : high;
    const Vector3 direction = AngleToDirection(angle, facingRight);
    // The trace's outcome does not change the return value: true means only that an angle exists,
    // so the caller has to compare hitObject with its target.
    hitObject = TraceTrajectory(direction, ignored, speed, gravity, origin, clearanceRadius, hitPoint, hitNormal);
    aimPoint = origin + direction * 1000.0f;
    return true;
}

bool BallisticAimer::CalculateAim(bool facingRight, const Vector3& target, GameObject* ignoredObject, float speed,
                                  float gravity, const Vector3& origin, float clearanceRadius, Vector3& aimPoint,
                                  GameObject*& hitObject, Vector3& hitPoint, Vector3& hitNormal) const
{
    // A null or non-physical object leaves the cast null, and the trace then ignores no body.
    PhysicalObject* physical = dynamic_cast<PhysicalObject*>(ignoredObject);
    PhysicsController* ignored = physical ? physical->GetController() : nullptr;
    return CalculateAim(origin, target, speed, gravity, facingRight, ignored, clearanceRadius, aimPoint, hitObject,
                        hitPoint, hitNormal);
}

GameObject* BallisticAimer::TraceTrajectory(const Vector3& direction, PhysicsController* ignored, float speed,
                                            float gravity, const Vector3& origin, float clearanceRadius,
                                            Vector3& hitPoint, Vector3& hitNormal)
{
    // Without a physics world the result is null, the same as for a path that meets nothing.
    Box2DManager* physics = Box2DManager::Find();
    if (!physics)
        return nullptr;
    const Vector2 o(origin.x, origin.y);
    const float r2 = clearanceRadius * clearanceRadius;
    Vector2 position = o;
    Vector2 velocity(direction.x * speed, direction.y * speed);
    for (int step = 0; step < TraceSteps; ++step)
    {
        const Vector2 previous = position;
        // Velocity changes before position, so the path is stepped, not exact: at gravity -10 the
        // ten steps drop it 5.5 units below the straight line, where the exact curve drops 5.
        velocity.y += gravity * StepTime;
        position = position + velocity * StepTime;
        if ((position - o).LengthSquared() <= r2)
            continue; // nothing is tested near the shooter
        Vector2 start = previous;
        if ((previous - o).LengthSquared() <= r2)
        {
            // The path leaves the clearance circle in this step: start where it crosses it,
            // measured from the foot of the origin on the step's line (the crossing lies
            // between that foot and the step's end).
            const Vector2 segment = position - previous;
            const float lengthSquared = segment.LengthSquared();
            // t may be negative, as the foot can lie behind the step's start. With the origin at
            // (0, 0), radius 1 and a step from (0.5, 0) to (3, 0), t is -0.2, the foot is (0, 0)
            // and the ray starts at (1, 0).
            const float t = lengthSquared > 0.0f ? Vector2::Dot(o - previous, segment) / lengthSquared : 0.0f;
            const Vector2 closest = previous + segment * t;
            Vector2 out = position - closest;
            out.Normalise();
            // The lower bound of 0 keeps a rounding error from putting a negative number under the
            // root.
            const float along = std::sqrt(std::max(0.0f, r2 - (closest - o).LengthSquared()));
            start = closest + out * along;
        }
        ClosestObjectRayCastCallback callback(ignored, 0);
        ++g_traceRays;
        physics->RayCast(start, position, &callback, TraceRasterMask, false);
        if (callback.hitFixture)
        {
            // Filled even when the fixture carries no object and the function returns null.
            hitPoint = Vector3(callback.hitPoint.x, callback.hitPoint.y, 0.0f);
            hitNormal = Vector3(callback.hitNormal.x, callback.hitNormal.y, 0.0f);
            return PhysicalObject::GetObjectOfFixture(callback.hitFixture);
        }
    }
    return nullptr;
}
