#pragma once
// What a grenade does, copied into every grenade by what throws or fires it (the throwing
// weapon, an artillery piece): its fuse, whether it explodes, damages or sticks on impact,
// whether it turns with its motion, its colours and its explosion.
//
//   grenadeSetupInfo = { splashRadius = 6, timeToExplode = 2.5, explodeOnImpact = false,
//                        stickOnImpact = false, damageOnImpact = false, alignWithMovement = false,
//                        primaryColorName = "Green", secondaryColorName = "Black",
//                        explosionFile = "../Data/GameEffects/GrenadeExplosion.lua",
//                        damageDesc = { physicalDamage = 40 } }

#include "Game/DamageModelling/DamageDesc.h"

#include <cstdint>
#include <string>

class ScriptTableAccessor;

struct GrenadeSetupInfo
{
    GrenadeSetupInfo();

    float splashRadius = 0.0f;
    // The fuse, in seconds.
    float timeToExplode = 0.0f;
    bool explodeOnImpact = false;
    bool damageOnImpact = false;
    bool stickOnImpact = false;
    bool alignWithMovement = false;
    // EquipColour values.
    int32_t primaryColour;
    int32_t secondaryColour;
    std::wstring explosionFile;
    // Attack type Explosion unless the table says otherwise.
    DamageDesc damageDesc;

    // "splashRadius", "timeToExplode", "explodeOnImpact", "stickOnImpact", "damageOnImpact",
    // "alignWithMovement", "primaryColorName", "secondaryColorName", "explosionFile" (all
    // expected: a missing one is reported and keeps its default), then the optional
    // "damageDesc" table.
    void Load(ScriptTableAccessor& table);
};
