#pragma once
// The stats of a character, and what a worn or held item adds to them:
//   characterTraits = { health = 10, strength = 5, armour = 2, packCapacity = 50 }
//
// A record built in code is all zero but airSupplyDecreaseRate, which is 1. In a save the
// record is the 13 floats in field order, then numMidAirJumps: 56 bytes, no tags.

#include <cstdint>
#include <string>

class InputArchive;
class OutputArchive;
class ScriptTableAccessor;

class CharacterStats
{
public:
    // The size of the saved record.
    static constexpr int32_t ArchiveSize = 56;

    // Reads the keys of a "characterTraits" table into the record; a key that is missing
    // keeps the record's value.
    static void LoadFromLua(ScriptTableAccessor& table, CharacterStats& stats);

    // Adds the first eleven fields, multiplies airSupplyDecreaseRate, adds packCapacity and
    // numMidAirJumps, then clamps.
    void Accumulate(const CharacterStats& other);
    // Holds each field to its range (packCapacity is not held).
    void ClampValues();
    // One line per field that is set, for tooltips and the statistics page: armour, the
    // three resistances (in percent), the four trainable stats, regeneration, antigravity,
    // and the air filtering of a rate below 1.
    void AppendDescription(std::wstring& text) const;

    void Write(OutputArchive& archive) const;
    // False when the archive ran out or a value is not a finite number; the record then
    // keeps the values it had.
    bool Read(InputArchive& archive);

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
