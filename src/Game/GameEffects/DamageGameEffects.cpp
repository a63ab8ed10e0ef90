/*
 * Loads a thing's two effect files, chooses the one that suits a hit and hands it to the effect
 * manager.
 */
#include "Game/GameEffects/DamageGameEffects.h"

#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameEffects/DamageEffectInfo.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Lua/ScriptTableAccessor.h"

void DamageGameEffects::Load(ScriptTableAccessor& table)
{
    hitEffect = table.GetWString("hitEffect", std::wstring(), false);
    destroyEffect = table.GetWString("destroyEffect", std::wstring(), false);
}

std::wstring ChooseDamageGameEffect(const DamageEffectInfo& info, const DamageGameEffects& effects)
{
    // The override's answer is final: an empty name from it shows nothing rather than falling back
    // to the target's effects.
    if (info.effectOverride)
        return info.effectOverride->GetEffectFile(info.damage, info.destroyed);
    // Tested before the damage pointer, so a destroyed thing shows its effect even without an
    // attack.
    if (info.destroyed)
        return effects.destroyEffect;
    if (!info.damage)
        return std::wstring();
    switch (info.damage->attackType)
    {
    case AttackType_Melee:
    case AttackType_Projectile:
    case AttackType_Mining:
    case AttackType_Impact:
    case AttackType_Falling:
        return effects.hitEffect;
    default:
        return std::wstring();
    }
}

void PlayDamageGameEffect(const DamageEffectInfo& info, const DamageGameEffects& effects)
{
    const std::wstring file = ChooseDamageGameEffect(info, effects);
    if (file.empty())
        return;
    // There may be no manager, in which case the effect is skipped.
    if (GameEffectManager* manager = GameEffectManager::Find())
        manager->SpawnEffect(info, file);
}
