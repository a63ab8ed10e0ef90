/*
 * Fills the record of a striking weapon from a script table, in two loaders that touch separate
 * fields and so depend on no order between them. Each read passes the field's present value as its
 * fallback, so what the constructor set stands wherever the table is silent. The damage and the
 * traits are read from nested tables of their own.
 */
#include "Game/Items/Weapons/StrikeWeaponSetupInfo.h"

#include "Core/Assert.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Items/EquipColours.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
int32_t ReadColour(ScriptTableAccessor& table, const char* key, int32_t colour)
{
    // The fallback is the present colour turned into its name, so a missing key converts back to
    // the same colour.
    const std::string name = table.GetString(key, EquipColourName(colour), true);
    return EquipColourFromName(name);
}
} // namespace

StrikeWeaponSetupInfo::StrikeWeaponSetupInfo(const AudioGUID& defaultSound)
    : primaryColour(EquipColourWhite), secondaryColour(EquipColourWhite), attackSound(defaultSound)
{
}

void StrikeWeaponSetupInfo::LoadTiming(ScriptTableAccessor& table)
{
    timeBetweenAttacks = table.GetFloat("timeBetweenAttacks", timeBetweenAttacks, true);
    attackRange = table.GetFloat("attackRange", attackRange, true);
}

void StrikeWeaponSetupInfo::LoadLooksAndEffect(ScriptTableAccessor& table, const AudioGUID& defaultSound)
{
    primaryColour = ReadColour(table, "primaryColorName", primaryColour);
    secondaryColour = ReadColour(table, "secondaryColorName", secondaryColour);
    // The names resolve once the audio table is parsed, which may be after this record
    // was made.
    if (IsNullGUID(attackSound))
        attackSound = defaultSound;
    // An unresolved name comes back null and leaves the sound chosen above in place.
    const AudioGUID named = GetAudioGUIDField(table, "attackSound", false);
    if (!IsNullGUID(named))
        attackSound = named;
    ScriptTableAccessor damageTable;
    if (table.GetTable("damageDesc", damageTable))
        damage.Load(damageTable);
    ScriptTableAccessor traitsTable;
    if (table.GetTable("characterTraits", traitsTable))
        CharacterStats::LoadFromLua(traitsTable, traits);
    else
        LogError(L"characterTraits table not found.");
}
