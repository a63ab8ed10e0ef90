/*
 * Adds a fuse to the sticking modifier: a grid hit arms it, and Update then counts the time down
 * and finally spawns the explosion and finishes the projectile. The countdown uses up
 * m_explodeTime itself, so a clone taken midway carries on with the time left.
 */
#include "Game/GameObject/Projectile/StickAndExplodeCollisionModifier.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Lua/ScriptTableAccessor.h"

StickAndExplodeCollisionModifier::StickAndExplodeCollisionModifier(ScriptTableAccessor& table)
    : StickToGridCollisionModifier(table)
{
    m_explodeTime = table.GetFloat("explodeTime", 1.0f, true);
}

StickAndExplodeCollisionModifier::StickAndExplodeCollisionModifier(const StickAndExplodeCollisionModifier& other)
    : StickToGridCollisionModifier(other), m_explodeTime(other.m_explodeTime), m_armed(other.m_armed)
{
}

ProjectileCollisionModifier* StickAndExplodeCollisionModifier::Clone() const
{
    return ENGINE_NEW StickAndExplodeCollisionModifier(*this);
}

void StickAndExplodeCollisionModifier::Update(Projectile* projectile, float dt)
{
    // Following comes first, so the explosion below uses the place the projectile was moved to
    // this frame.
    StickToGridCollisionModifier::Update(projectile, dt);
    if (!m_armed || !projectile)
        return;
    // The explosion waits for the update after the time runs out: 1.0 with dt 0.5 goes to 0.5,
    // then 0.0, and the third update explodes.
    if (m_explodeTime > 0.0f)
    {
        m_explodeTime -= dt;
        return;
    }
    m_armed = false;
    projectile->SpawnExplosion(projectile->GetPosition(), GetStuckNormal());
    projectile->Finish();
}

void StickAndExplodeCollisionModifier::OnHitBlockGrid(Projectile* projectile, BlockGridObject* grid,
                                                      const Vector3& point, const Vector3& normal,
                                                      bool* continueDefault, bool* stop)
{
    StickToGridCollisionModifier::OnHitBlockGrid(projectile, grid, point, normal, continueDefault, stop);
    m_armed = true;
}
