#include "Game/GameObject/Character/Traits/CharacterStats.h"

#include "Lua/ScriptTableAccessor.h"

void CharacterStats::LoadFromLua(ScriptTableAccessor& table, CharacterStats& stats)
{
    // Every key is optional: a stat the table leaves out keeps its value.
    stats.weight = table.GetFloat("weight", stats.weight, false);
    stats.health = table.GetFloat("health", stats.health, false);
    stats.strength = table.GetFloat("strength", stats.strength, false);
    stats.agility = table.GetFloat("agility", stats.agility, false);
    stats.intelligence = table.GetFloat("intelligence", stats.intelligence, false);
    stats.armour = table.GetFloat("armour", stats.armour, false);
    stats.elementalResistance = table.GetFloat("elementalResistance", stats.elementalResistance, false);
    stats.chemicalResistance = table.GetFloat("chemicalResistance", stats.chemicalResistance, false);
    stats.fallingResistance = table.GetFloat("fallingResistance", stats.fallingResistance, false);
    stats.regeneration = table.GetFloat("regeneration", stats.regeneration, false);
    stats.buoyancyPercent = table.GetFloat("buoyancyPercent", stats.buoyancyPercent, false);
    stats.airSupplyDecreaseRate = table.GetFloat("airSupplyDecreaseRate", stats.airSupplyDecreaseRate, false);
    stats.packCapacity = table.GetFloat("packCapacity", stats.packCapacity, false);
    stats.numMidAirJumps = table.GetInt("numMidAirJumps", stats.numMidAirJumps, false);
}

void CharacterStats::Accumulate(const CharacterStats&) {}
void CharacterStats::ClampValues() {}
void CharacterStats::AppendDescription(std::wstring&) const {}
void CharacterStats::Write(OutputArchive&) const {}
bool CharacterStats::Read(InputArchive&)
{
    return true;
}
