/*
 * Lets a projectile return to its shooter and heal it. Update runs the delay down and then clears
 * the projectile's owner body, and OnHitObject tells the owner from other creatures by id and
 * heals it once the delay is over.
 */
#include "Game/GameObject/Projectile/HealOwnerCollisionModifier.h"

#include "Core/Math/IntVector2.h"
#include "Core/Math/MathUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Lua/ScriptTableAccessor.h"

HealOwnerCollisionModifier::HealOwnerCollisionModifier(ScriptTableAccessor& table)
{
    m_delayToHeal = table.GetFloat("delayToHeal", 0.0f, true);
    m_amountToHeal = table.GetFloat("amountToHeal", 0.0f, true);
}

HealOwnerCollisionModifier::HealOwnerCollisionModifier(const HealOwnerCollisionModifier& other)
    : ProjectileCollisionModifier(other), m_delayToHeal(other.m_delayToHeal), m_amountToHeal(other.m_amountToHeal)
{
}

ProjectileCollisionModifier* HealOwnerCollisionModifier::Clone() const
{
    return ENGINE_NEW HealOwnerCollisionModifier(*this);
}

void HealOwnerCollisionModifier::Update(Projectile* projectile, float dt)
{
    // The owner body is cleared in the update after the delay has run out: 0.5 seconds at steps of
    // 0.25 takes two updates, and the third clears it.
    if (m_delayToHeal > 0.0f)
        m_delayToHeal -= dt;
    else if (projectile)
        projectile->SetOwnerBody(nullptr);
}

void HealOwnerCollisionModifier::OnHitObject(Projectile* projectile, Creature* creature, const Vector3& point,
                                             const Vector3& normal, bool* continueDefault, bool* stop)
{
    (void)point;
    (void)normal;
    // For other creatures both flags stay untouched, which leaves the hit to the caller.
    if (!projectile || !creature || creature->GetId() != projectile->GetOwnerId())
        return;
    if (continueDefault)
        *continueDefault = false;
    // A hit on the owner before the delay is over neither heals nor stops the projectile.
    const bool ready = m_delayToHeal <= 0.0f;
    if (stop)
        *stop = ready;
    if (!ready)
        return;
    // Health stops at the maximum: 90 of 100 plus 20 gives 100.
    creature->SetHealth(Clamp(creature->GetHealth() + m_amountToHeal, 0.0f, creature->GetMaxHealth()));
    if (GameEffectManager* effects = GameEffectManager::Find())
        effects->ShowValue(creature->GetPosition(), -m_amountToHeal, projectile->GetDamage(), creature->GetId(), false,
                           IntVector2(-1, -1));
}
