/*
 * Packs a hit and its attack into the record from which a damage effect is chosen and placed.
 */
#include "Game/GameEffects/DamageEffectInfo.h"

#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/GameObject.h"

#include <cmath>

DamageEffectInfo DamageEffectInfo::AtHit(const HitInfo& hit, const DamageDesc& damage, bool destroyed)
{
    DamageEffectInfo effect;
    effect.position = hit.hitPosition;
    effect.rotation =
        (hit.hitNormal.x == 0.0f && hit.hitNormal.y == 0.0f) ? 0.0f : std::atan2(hit.hitNormal.y, hit.hitNormal.x);
    effect.destroyed = destroyed;
    // Only the address is kept, so the damage must outlive the returned info.
    effect.damage = &damage;
    // Null when the override is of another type; the target's own effects then apply.
    effect.effectOverride = dynamic_cast<const DamageGameEffectQueryCallback*>(hit.effectOverride);
    return effect;
}
