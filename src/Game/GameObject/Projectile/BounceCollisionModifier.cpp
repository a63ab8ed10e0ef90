/*
 * Gives a projectile a new velocity when it hits a grid. OnHitBlockGrid answers the two flags,
 * takes the new velocity from the static Bounce, and then moves the projectile off the surface.
 */
#include "Game/GameObject/Projectile/BounceCollisionModifier.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Lua/ScriptTableAccessor.h"

BounceCollisionModifier::BounceCollisionModifier(ScriptTableAccessor& table)
{
    m_applyDamageToBlocks = table.GetBool("applyDamageToBlocks", false, true);
    m_restitution = table.GetFloat("restitution", 1.0f, true);
    m_friction = table.GetFloat("friction", 0.0f, true);
}

BounceCollisionModifier::BounceCollisionModifier(const BounceCollisionModifier& other)
    : ProjectileCollisionModifier(other), m_applyDamageToBlocks(other.m_applyDamageToBlocks),
      m_restitution(other.m_restitution), m_friction(other.m_friction)
{
}

ProjectileCollisionModifier* BounceCollisionModifier::Clone() const
{
    return ENGINE_NEW BounceCollisionModifier(*this);
}

// Splits both velocities into parts along n and along the surface. With velocity (3, -4), n (0,
// 1), restitution 0.5, friction 0.1 and a grid at rest, the result is (2.7, 2); a grid rising at 1
// makes it (2.7, 3).
Vector3 BounceCollisionModifier::Bounce(const Vector3& velocity, const Vector3& gridVelocity, const Vector3& n,
                                        float restitution, float friction)
{
    const Vector3 vNormal = ProjectOnto(velocity, n);
    const Vector3 vTangent = velocity - vNormal;
    const Vector3 gNormal = ProjectOnto(gridVelocity, n);
    const Vector3 gTangent = gridVelocity - gNormal;
    // Friction 0 keeps the projectile's own speed along the surface, and friction 1 takes over the
    // grid's.
    const Vector3 tangent = Lerp(gTangent, vTangent, 1.0f - friction);
    const Vector3 normalPart = gNormal - vNormal * restitution;
    return normalPart + tangent;
}

void BounceCollisionModifier::OnHitBlockGrid(Projectile* projectile, BlockGridObject* grid, const Vector3& point,
                                             const Vector3& normal, bool* continueDefault, bool* stop)
{
    // The flags are set before the projectile is tested, so the caller gets its answer even
    // without one.
    if (continueDefault)
        *continueDefault = m_applyDamageToBlocks;
    if (stop)
        *stop = false;
    if (!projectile)
        return;
    const Vector3 gridVelocity = grid ? grid->GetVelocity() : Vector3();
    projectile->SetVelocity(Bounce(projectile->GetVelocity(), gridVelocity, normal, m_restitution, m_friction));
    // Starts the next step slightly outside the surface instead of right on it.
    projectile->SetPosition(point + normal * 0.1f);
}
