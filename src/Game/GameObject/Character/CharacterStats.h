#pragma once
// The stats of a character, and what a worn or held item adds to them:
//   characterTraits = { health = 10, strength = 5, armour = 2, packCapacity = 50 }

#include <cstdint>

class ScriptTableAccessor;

class CharacterStats
{
public:
    // Reads the keys of a "characterTraits" table into the record; a key that is missing
    // keeps the record's value.
    static void LoadFromLua(ScriptTableAccessor& table, CharacterStats& stats);

    float weight = 0.0f;
    float health = 0.0f;
    float strength = 0.0f;
    float agility = 0.0f;
    float intelligence = 0.0f;
    float armour = 0.0f;
    float elementalResistance = 0.0f;
    float chemicalResistance = 0.0f;
    float fallingResistance = 0.0f;
    float regeneration = 0.0f;
    float buoyancyPercent = 0.0f;
    // Multiplies how fast the air runs out.
    float airSupplyDecreaseRate = 1.0f;
    float packCapacity = 0.0f;
    int32_t numMidAirJumps = 0;
};
