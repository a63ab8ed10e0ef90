/*
 * Fills a grenade's settings from a script table. Each plain value is read with the field's
 * current value as the fallback, so a missing key leaves that field as it was.
 */
#include "Game/GameObject/Projectile/GrenadeSetupInfo.h"

#include "Game/Items/EquipColours.h"
#include "Lua/ScriptTableAccessor.h"

GrenadeSetupInfo::GrenadeSetupInfo() : primaryColour(EquipColourWhite), secondaryColour(EquipColourWhite)
{
    damageDesc.attackType = AttackType_Explosion;
}

void GrenadeSetupInfo::Load(ScriptTableAccessor& table)
{
    splashRadius = table.GetFloat("splashRadius", splashRadius, true);
    timeToExplode = table.GetFloat("timeToExplode", timeToExplode, true);
    explodeOnImpact = table.GetBool("explodeOnImpact", explodeOnImpact, true);
    stickOnImpact = table.GetBool("stickOnImpact", stickOnImpact, true);
    damageOnImpact = table.GetBool("damageOnImpact", damageOnImpact, true);
    alignWithMovement = table.GetBool("alignWithMovement", alignWithMovement, true);
    // Colours are named in the table but stored as numbers, so the current one is turned into its
    // name to serve as fallback and mapped back.
    primaryColour = EquipColourFromName(table.GetString("primaryColorName", EquipColourName(primaryColour), true));
    secondaryColour = EquipColourFromName(table.GetString("secondaryColorName", EquipColourName(secondaryColour), true));
    explosionFile = table.GetWString("explosionFile", explosionFile, true);
    ScriptTableAccessor damage;
    // Without this table the attack type set by the constructor stays.
    if (table.GetTable("damageDesc", damage))
        damageDesc.Load(damage);
}
