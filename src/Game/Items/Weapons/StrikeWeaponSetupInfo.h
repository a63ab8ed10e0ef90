#pragma once
// The game values that every weapon striking in time with its use action carries (the hand
// weapons and the drill): the strike rate and reach, the sprite colours, the strike's sound,
// its damage and the traits the wielder gains.

#include "Game/Audio/AudioGUID.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Character/Traits/CharacterStats.h"

#include <cstdint>

class ScriptTableAccessor;

struct StrikeWeaponSetupInfo
{
    // White sprites, the given sound.
    explicit StrikeWeaponSetupInfo(const AudioGUID& defaultSound);

    // Time from one strike to the next while the use action is held, in seconds.
    float timeBetweenAttacks = 1.0f;
    // How far a strike reaches; also the item's range.
    float attackRange = 10.0f;
    // Equipment colours of the weapon's sprites.
    int32_t primaryColour;
    int32_t secondaryColour;
    // The sound of every strike; the weapon's own unless the record names one.
    AudioGUID attackSound;
    // What a strike carries.
    DamageDesc damage;
    // What the wielder gains while the weapon is equipped.
    CharacterStats traits;

    // "timeBetweenAttacks" and "attackRange". A missing key is reported and keeps its default.
    void LoadTiming(ScriptTableAccessor& table);
    // "primaryColorName", "secondaryColorName", "attackSound" (optional; defaultSound when
    // the record has none and the sound is still unknown), "damageDesc" (when present),
    // "characterTraits" ("characterTraits table not found." without it).
    void LoadLooksAndEffect(ScriptTableAccessor& table, const AudioGUID& defaultSound);
};
