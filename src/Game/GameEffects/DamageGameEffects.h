#pragma once
// The pair of effect files a damageable thing shows: one when it is hit, one when it is
// destroyed. Creatures, block types and placeables read it from their "damageGameEffects"
// sub-table.

#include <string>

class ScriptTableAccessor;
struct DamageEffectInfo;

class DamageGameEffects
{
public:
    // "hitEffect" and "destroyEffect", both optional (empty: no effect).
    void Load(ScriptTableAccessor& table);

    std::wstring hitEffect;
    std::wstring destroyEffect;
};

// The effect file that fits the hit: the override's answer when the info has one; else the
// destroy effect when the info says destroyed; else the hit effect for melee, projectile,
// mining, impact and falling attacks; else none (empty).
std::wstring ChooseDamageGameEffect(const DamageEffectInfo& info, const DamageGameEffects& effects);

// Spawns the chosen effect through the game-effect manager (which refuses effects out of
// view); nothing when the choice is empty.
void PlayDamageGameEffect(const DamageEffectInfo& info, const DamageGameEffects& effects);
