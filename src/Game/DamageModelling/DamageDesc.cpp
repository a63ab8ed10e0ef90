/*
 * Turns attack data into damage numbers. The Load methods fill an attack or an armour from a
 * script table, with attack names mapped to enum values through one name table. CalculateDamage
 * then takes the multiplier for attack type and target kind from a fixed table, applies the armour
 * to each damage part and adds up what is left. Nothing here keeps state between calls, and bad
 * input is logged and answered with a fallback value.
 */
#include "Game/DamageModelling/DamageDesc.h"

#include "Core/Assert.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// Indexed by type; the count has a name of its own.
const char* const AttackTypeNames[MaxAttackTypes + 1] = {
    "None",   "Melee",  "Projectile", "HeavyProjectile", "Mining", "Grinder",
    "Explosion", "Impact", "Falling", "PoisonGas",       "Poison", "MaxAttackTypes",
};

// Rows: attack types 0..10; columns: creature, foreground block or placeable, background
// block, other object.
const float AttackMultipliers[MaxAttackTypes][4] = {
    {0.0f, 0.0f, 0.0f, 0.0f}, // None
    {1.0f, 0.5f, 0.5f, 1.0f}, // Melee
    {1.0f, 0.5f, 0.5f, 1.0f}, // Projectile
    {1.0f, 2.0f, 2.0f, 1.0f}, // HeavyProjectile
    {0.1f, 3.0f, 3.0f, 1.0f}, // Mining
    {0.1f, 2.0f, 2.0f, 1.0f}, // Grinder
    {1.0f, 2.0f, 2.0f, 1.0f}, // Explosion
    {1.0f, 1.0f, 2.0f, 1.0f}, // Impact
    {1.0f, 1.0f, 1.0f, 1.0f}, // Falling
    {1.0f, 0.0f, 0.0f, 1.0f}, // PoisonGas
    {1.0f, 0.0f, 0.0f, 1.0f}, // Poison
};

// Data text is bytes: each byte becomes one character.
std::wstring Widen(const std::string& text)
{
    std::wstring wide;
    wide.reserve(text.size());
    // The step through unsigned char keeps bytes above 127 positive: 0xE9 becomes character 233
    // rather than a sign-extended value.
    for (char c : text)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
}

// May go below zero: a part of 10 with mult 0.5 and reduction 8 gives -3, so CalculateDamage
// passes each result through DropNegative.
float Resist(float part, float mult, float reduction)
{
    return mult * part - reduction;
}

// Negative parts are dropped; a NaN is left as it is.
float DropNegative(float part)
{
    return part < 0.0f ? 0.0f : part;
}
} // namespace

const char* AttackTypeToName(int32_t type)
{
    // MaxAttackTypes itself is let through because the name table has one entry more than there
    // are attack types.
    if (type < 0 || type > MaxAttackTypes)
    {
        LogError(L"Invalid mode: %d", type);
        return "Projectile";
    }
    return AttackTypeNames[type];
}

AttackType AttackTypeFromName(const std::wstring& name)
{
    for (int32_t type = 0; type <= MaxAttackTypes; ++type)
    {
        const char* candidate = AttackTypeNames[type];
        // The length test comes first, since std::equal reads as many characters from the
        // candidate as the name has.
        if (name.size() == std::strlen(candidate) && std::equal(name.begin(), name.end(), candidate))
            return static_cast<AttackType>(type);
    }
    LogError(L"Type not found for: %s", name);
    return AttackType_Projectile;
}

void DamageDesc::Load(ScriptTableAccessor& table)
{
    // An absent or empty name keeps the current type, but an unknown one turns it into Projectile.
    const std::string type = table.GetString("attackType", std::string(), false);
    if (!type.empty())
        attackType = AttackTypeFromName(Widen(type));
    physicalDamage = table.GetFloat("physicalDamage", physicalDamage, false);
    elementalDamage = table.GetFloat("elementalDamage", elementalDamage, false);
    chemicalDamage = table.GetFloat("chemicalDamage", chemicalDamage, false);
    fallingDamage = table.GetFloat("fallingDamage", fallingDamage, false);
    knockbackMagnitude = table.GetFloat("knockbackMagnitude", knockbackMagnitude, false);
    // Unlike the floats, the effect and the dismantle flag have fixed defaults, so loading a table
    // without them resets earlier values.
    creatureEffect = CreatureEffectTypeFromName(table.GetWString("creatureEffect", L"NoEffect", false));
    dismantleOnDestroy = table.GetBool("dismantleOnDestroy", false, false);
}

void ArmourDesc::Load(ScriptTableAccessor& table)
{
    physicalMult = table.GetFloat("physicalMult", physicalMult, false);
    elementalMult = table.GetFloat("elementalMult", elementalMult, false);
    chemicalMult = table.GetFloat("chemicalMult", chemicalMult, false);
    fallingMult = table.GetFloat("fallingMult", fallingMult, false);
    physicalReduction = table.GetFloat("physicalReduction", physicalReduction, false);
    elementalReduction = table.GetFloat("elementalReduction", elementalReduction, false);
    chemicalReduction = table.GetFloat("chemicalReduction", chemicalReduction, false);
    fallingReduction = table.GetFloat("fallingReduction", fallingReduction, false);
}

float GetAttackMultiplier(int32_t attackType, int32_t targetKind)
{
    // The unsigned casts let one comparison catch both ends: -1 becomes 4294967295 and fails like
    // any index that is too large.
    if (static_cast<uint32_t>(attackType) >= static_cast<uint32_t>(MaxAttackTypes) ||
        static_cast<uint32_t>(targetKind) > 3u)
    {
        LogError(L"Invalid GetAttackMultiplier types");
        return 0.0f;
    }
    return AttackMultipliers[attackType][targetKind];
}

float CalculateDamage(const DamageDesc& damage, const ArmourDesc& armour, int32_t targetKind)
{
    const float m = GetAttackMultiplier(damage.attackType, targetKind);
    float p = m * damage.physicalDamage;
    float e = m * damage.elementalDamage;
    float c = m * damage.chemicalDamage;
    float f = m * damage.fallingDamage;
    // PoisonGas skips the armour entirely; Poison does not.
    if (damage.attackType != AttackType_PoisonGas)
    {
        p = Resist(p, armour.physicalMult, armour.physicalReduction);
        e = Resist(e, armour.elementalMult, armour.elementalReduction);
        c = Resist(c, armour.chemicalMult, armour.chemicalReduction);
        f = Resist(f, armour.fallingMult, armour.fallingReduction);
    }
    // Each part is floored at zero before the sum, so a large reduction cannot eat into the other
    // parts. Mining against a background block triples 10 physical to 30; mult 0.5 and reduction 4
    // leave 11.
    float total = DropNegative(e);
    total += DropNegative(p);
    total += DropNegative(c);
    total += DropNegative(f);
    return total;
}

DamageDesc ScaleDamageDesc(const DamageDesc& damage, float factor)
{
    // Copying first carries over the type, knockback, creature effect and dismantle flag unscaled.
    DamageDesc scaled = damage;
    scaled.physicalDamage *= factor;
    scaled.elementalDamage *= factor;
    scaled.chemicalDamage *= factor;
    scaled.fallingDamage *= factor;
    return scaled;
}
