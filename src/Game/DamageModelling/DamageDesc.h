#pragma once
// What an attack carries (DamageDesc), how a target resists (ArmourDesc), where a hit
// landed (HitInfo), and the one damage formula that turns an attack and an armour into the
// damage a target of a given kind loses.
//
// The attack multiplier table is fixed; the records are plain values, copied freely.

#include "Core/Math/Vector3.h"
#include "Game/World/CreatureEffectType.h"
#include "Game/World/GameObjectId.h"

#include <cstdint>
#include <string>

class ScriptTableAccessor;
class GameObject;

enum AttackType : int32_t
{
    AttackType_None = 0,
    AttackType_Melee = 1,
    AttackType_Projectile = 2,
    AttackType_HeavyProjectile = 3,
    AttackType_Mining = 4,
    AttackType_Grinder = 5,
    AttackType_Explosion = 6,
    AttackType_Impact = 7,
    AttackType_Falling = 8,
    AttackType_PoisonGas = 9,
    AttackType_Poison = 10,
    MaxAttackTypes = 11,
};

// "None" .. "Poison" and "MaxAttackTypes"; any other value logs "Invalid mode: %d" and
// gives "Projectile".
const char* AttackTypeToName(int32_t type);
// The value of a name, compared exactly ("MaxAttackTypes" included); any other text logs
// "Type not found for: %s" and gives AttackType_Projectile.
AttackType AttackTypeFromName(const std::wstring& name);

// The column of the attack multiplier table, chosen by the damaged party.
enum AttackTargetKind : int32_t
{
    AttackTarget_Creature = 0,
    // Placeables, and block cells whose foreground is an intact ordinary block.
    AttackTarget_Placeable = 1,
    // Every other block cell.
    AttackTarget_Block = 2,
    AttackTarget_Other = 3,
};

class DamageDesc
{
public:
    // Reads "attackType" (by name; absent keeps the current type), the five floats (the
    // current values as defaults), "creatureEffect" (by name, NoEffect when absent) and
    // "dismantleOnDestroy" (false unless a boolean true).
    void Load(ScriptTableAccessor& table);

    // The sum of the four damage parts.
    float GetTotalDamage() const { return physicalDamage + elementalDamage + chemicalDamage + fallingDamage; }

    int32_t attackType = AttackType_None;
    float physicalDamage = 0.0f;
    float elementalDamage = 0.0f;
    float chemicalDamage = 0.0f;
    float fallingDamage = 0.0f;
    float knockbackMagnitude = 0.0f;
    int32_t creatureEffect = NoEffect;
    bool dismantleOnDestroy = false;
};

class ArmourDesc
{
public:
    // Reads the eight keys with the current values as defaults.
    void Load(ScriptTableAccessor& table);

    float physicalMult = 1.0f;
    float elementalMult = 1.0f;
    float chemicalMult = 1.0f;
    float fallingMult = 1.0f;
    float physicalReduction = 0.0f;
    float elementalReduction = 0.0f;
    float chemicalReduction = 0.0f;
    float fallingReduction = 0.0f;
};

struct HitInfo
{
    Vector3 impactVelocity;
    Vector3 hitPosition;
    Vector3 hitNormal;
    bool showDamageEffect = true;
    int32_t hitFixtureId = 0;
    GameObjectId attackerId = InvalidGameObjectId;
    // An effect to show in place of the target's own; none by default.
    GameObject* effectOverride = nullptr;
};

// The multiplier of an attack type against a target kind; a pair outside the table reports
// "Invalid GetAttackMultiplier types" and gives 0.
float GetAttackMultiplier(int32_t attackType, int32_t targetKind);

// The damage the target loses: each part multiplied by the table's multiplier, then (unless
// the attack is PoisonGas) by the armour's multiplier less its reduction, negative parts
// dropped, summed as elemental + physical + chemical + falling.
float CalculateDamage(const DamageDesc& damage, const ArmourDesc& armour, int32_t targetKind);

// A copy whose four damage parts are multiplied by the factor.
DamageDesc ScaleDamageDesc(const DamageDesc& damage, float factor);

// How strongly an area attack reaches a point (an explosion's fall-off with distance).
class DamageFalloff
{
public:
    virtual ~DamageFalloff() {}
    // The factor the damage is scaled by at the world position; 0 or less spares it.
    virtual float GetWeight(const Vector3& position) const = 0;
};
