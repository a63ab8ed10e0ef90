/*
 * Deflects a projectile that hits the crest and tells the caller, through two optional outputs,
 * how to go on. The outputs get their undeflected values first, so every early return leaves them
 * set.
 */
#include "Game/AI/Creatures/Mechanics/ProjectileRicochet.h"

#include "Core/Math/MathUtils.h"
#include "Game/GameObject/Projectile/Projectile.h"

#include <cmath>

void ProjectileRicochet::Apply(GameObject* projectile, const Vector3& position, const Vector3& normal,
                               const Vector3& fixture, bool* continueDefault, bool* handled)
{
    if (continueDefault)
        *continueDefault = true;
    if (handled)
        *handled = false;
    Projectile* shot = dynamic_cast<Projectile*>(projectile);
    // The id arrives as a float, so it is rounded before the comparison.
    if (!shot || std::lround(fixture.x) != CrestFixtureId || shot->GetNumPassThroughs() >= 1)
        return;
    const Vector3 velocity = Deflect(shot->GetVelocity(), normal);
    shot->SetVelocity(velocity);
    shot->SetRotation(SafeAtan2(velocity.x, velocity.y));
    // Moves the shot off the surface so that it does not start its new path on the contact point.
    shot->SetPosition(position + normal * 0.1f);
    // The shooter's own body is no longer looked through.
    shot->SetOwnerBody(nullptr);
    if (continueDefault)
        *continueDefault = false;
    if (handled)
        *handled = velocity.LengthSquared() < 1.0f;
}

Vector3 ProjectileRicochet::Deflect(const Vector3& velocity, const Vector3& normal)
{
    // Velocity (3, -4) on normal (0, 1) has the projection (0, -4); taking away 1.75 times that
    // gives (3, 3).
    return velocity - ProjectOnto(velocity, normal) * 1.75f;
}
