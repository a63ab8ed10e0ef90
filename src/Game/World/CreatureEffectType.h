#pragma once
// The kinds of condition a creature can carry, and how data names them. It sits with the
// world's side of the creatures because attacks (DamageDesc) name the effect they lay on
// what they hit; the creature effect manager keeps one prototype of each kind.

#include <cstdint>
#include <string>

// MaxEffects is the number of effect kinds (the prototypes 0..4 of the creature effect
// manager), not an effect.
enum CreatureEffectType : int32_t
{
    LightPoisonEffect = 0,
    DeadlyPoisonEffect = 1,
    BurningEffect = 2,
    PickupEffect = 3,
    PotionEffect = 4,
    MaxEffects = 5,
    NoEffect = 6,
};

// The value of a name ("LightPoisonEffect" .. "PotionEffect", "MaxEffects", "NoEffect"),
// compared exactly; an unknown name is reported ("Type not found for: %s") and gives
// NoEffect.
CreatureEffectType CreatureEffectTypeFromName(const std::wstring& name);

// Whether the value is one of the five effect kinds, 0..4.
inline bool IsCreatureEffectKind(int32_t type)
{
    return type >= LightPoisonEffect && type < MaxEffects;
}
