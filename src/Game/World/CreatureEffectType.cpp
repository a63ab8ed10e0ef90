/*
 * Turns an effect name from data into its enum value by a linear search through a table of names.
 */
#include "Game/World/CreatureEffectType.h"

#include "Core/Assert.h"

namespace
{
struct CreatureEffectName
{
    const wchar_t* name;
    CreatureEffectType type;
};

// "MaxEffects" and "NoEffect" are matched too, so a successful lookup can still give a value that
// IsCreatureEffectKind rejects.
const CreatureEffectName CreatureEffectNames[] = {
    {L"LightPoisonEffect", LightPoisonEffect}, {L"DeadlyPoisonEffect", DeadlyPoisonEffect},
    {L"BurningEffect", BurningEffect},         {L"PickupEffect", PickupEffect},
    {L"PotionEffect", PotionEffect},           {L"MaxEffects", MaxEffects},
    {L"NoEffect", NoEffect},
};
} // namespace

CreatureEffectType CreatureEffectTypeFromName(const std::wstring& name)
{
    for (const CreatureEffectName& entry : CreatureEffectNames)
        if (name == entry.name)
            return entry.type;
    LogError(L"Type not found for: %s", name);
    return NoEffect;
}
