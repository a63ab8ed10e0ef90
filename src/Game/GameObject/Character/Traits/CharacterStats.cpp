/*
 * Keeps a set of character statistics that can be loaded from a script table, combined with other
 * sets, described as text and saved. Accumulate folds another set into this one and finishes with
 * ClampValues, which brings the result into range. LoadFromLua and Read store values as they come,
 * so a set fresh from either can lie outside those ranges until it is clamped. Write and Read
 * depend on one shared field order.
 */
#include "Game/GameObject/Character/Traits/CharacterStats.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/WideFormat.h"
#include "Lua/ScriptTableAccessor.h"

#include <cmath>
#include <cstdint>

namespace
{
// A value outside the range comes back to its nearest end; a value that is not a number
// becomes the lower end.
float ClampStat(float value, float low, float high)
{
    // The negated test also catches NaN, for which every ordered comparison is false.
    if (!(value >= low))
        return low;
    return value > high ? high : value;
}

// Truncation towards zero that stays inside the int range.
int32_t TruncateToInt(float value)
{
    // Converting a float outside the int range is undefined in C++, so both ends are handled
    // before the cast. NaN also enters this branch and gives 0, because it is not below zero.
    if (!(value > -2147483648.0f))
        return value < 0.0f ? INT32_MIN : 0;
    // As a float this constant rounds up to 2147483648, so any value that passes the test fits an
    // int.
    if (value >= 2147483647.0f)
        return INT32_MAX;
    return static_cast<int32_t>(value);
}

// Each line of the description is at most this long.
const size_t DescriptionLineLength = 127;

template <typename... Args>
void AppendLine(std::wstring& text, const wchar_t* format, const Args&... args)
{
    std::wstring line = FormatWide(format, args...);
    // The leading newline counts towards the limit, and the cut applies to each line, not to the
    // whole text.
    if (line.size() > DescriptionLineLength)
        line.resize(DescriptionLineLength);
    text += line;
}
} // namespace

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

// Clamping follows every addition, so the order of sets can matter: health 80 plus 50 stops at
// 100, and a further -40 leaves 60, while taking the -40 first ends at 90.
void CharacterStats::Accumulate(const CharacterStats& other)
{
    weight += other.weight;
    health += other.health;
    strength += other.strength;
    agility += other.agility;
    intelligence += other.intelligence;
    armour += other.armour;
    elementalResistance += other.elementalResistance;
    chemicalResistance += other.chemicalResistance;
    fallingResistance += other.fallingResistance;
    regeneration += other.regeneration;
    buoyancyPercent += other.buoyancyPercent;
    // The rate is a factor, so sets multiply and 1 changes nothing: 0.5 with 0.8 gives 0.4. Adding
    // would make a second filter worsen the air supply.
    airSupplyDecreaseRate *= other.airSupplyDecreaseRate;
    packCapacity += other.packCapacity;
    // Summed wide: the clamp below holds the result, whatever an item's record says.
    const int64_t jumps = static_cast<int64_t>(numMidAirJumps) + other.numMidAirJumps;
    // The sum is brought back into the int32 range before the cast, and ClampValues then narrows
    // it further.
    numMidAirJumps = static_cast<int32_t>(jumps < INT32_MIN ? INT32_MIN : (jumps > INT32_MAX ? INT32_MAX : jumps));
    ClampValues();
}

// Each range is applied on its own, and clamping twice gives the same result as once. Pack
// capacity has no range here and passes through unchanged.
void CharacterStats::ClampValues()
{
    weight = ClampStat(weight, 0.0f, 100.0f);
    health = ClampStat(health, 0.0f, 100.0f);
    strength = ClampStat(strength, 0.0f, 100.0f);
    agility = ClampStat(agility, 0.0f, 100.0f);
    intelligence = ClampStat(intelligence, 0.0f, 100.0f);
    armour = ClampStat(armour, 0.0f, 500.0f);
    elementalResistance = ClampStat(elementalResistance, 0.0f, 100.0f);
    chemicalResistance = ClampStat(chemicalResistance, 0.0f, 100.0f);
    fallingResistance = ClampStat(fallingResistance, 0.0f, 100.0f);
    regeneration = ClampStat(regeneration, 0.0f, 10.0f);
    buoyancyPercent = ClampStat(buoyancyPercent, 0.0f, 1.0f);
    airSupplyDecreaseRate = ClampStat(airSupplyDecreaseRate, 0.0f, 1.0f);
    if (numMidAirJumps < 0)
        numMidAirJumps = 0;
    else if (numMidAirJumps > 1000000)
        numMidAirJumps = 1000000;
}

// Appends to the caller's text, one line for each stat that differs from its neutral value: 0 for
// the bonuses, 1 for the air rate. Weight, pack capacity and mid-air jumps get no line.
void CharacterStats::AppendDescription(std::wstring& text) const
{
    if (armour != 0.0f)
        AppendLine(text, L"\nArmour: %.0f", static_cast<double>(armour));
    if (chemicalResistance != 0.0f)
        AppendLine(text, L"\nChemical Resistance: %.0f", static_cast<double>(chemicalResistance * 100.0f));
    if (elementalResistance != 0.0f)
        AppendLine(text, L"\nElemental Resistance: %.0f", static_cast<double>(elementalResistance * 100.0f));
    if (fallingResistance != 0.0f)
        AppendLine(text, L"\nFalling Resistance: %.0f", static_cast<double>(fallingResistance * 100.0f));
    if (agility != 0.0f)
        AppendLine(text, L"\nAgility Bonus: %.0f", static_cast<double>(agility));
    if (health != 0.0f)
        AppendLine(text, L"\nVitality Bonus: %.0f", static_cast<double>(health));
    if (intelligence != 0.0f)
        AppendLine(text, L"\nWisdom Bonus: %.0f", static_cast<double>(intelligence));
    if (strength != 0.0f)
        AppendLine(text, L"\nStrength  Bonus: %.0f", static_cast<double>(strength));
    if (regeneration != 0.0f)
        AppendLine(text, L"\nHealth Regeneration: %1.2f", static_cast<double>(regeneration));
    // The percentage is truncated, not rounded: 0.259 shows as 25.
    if (buoyancyPercent != 0.0f)
        AppendLine(text, L"\nAntigravity: %d", TruncateToInt(buoyancyPercent * 100.0f));
    // The line shows the share saved, so a rate of 0.25 reads 75. The inner clamp keeps an
    // unclamped negative rate from showing more than 100.
    if (airSupplyDecreaseRate < 1.0f)
        AppendLine(text, L"\nAir Filtering: %d",
                   TruncateToInt(ClampStat(1.0f - airSupplyDecreaseRate, 0.0f, 1.0f) * 100.0f));
}

// Thirteen floats, then the jump count. Read takes them back by position alone, so a field added
// or moved here must change there too, and records already saved would no longer line up.
void CharacterStats::Write(OutputArchive& archive) const
{
    archive.WriteFloat(weight);
    archive.WriteFloat(health);
    archive.WriteFloat(strength);
    archive.WriteFloat(agility);
    archive.WriteFloat(intelligence);
    archive.WriteFloat(armour);
    archive.WriteFloat(elementalResistance);
    archive.WriteFloat(chemicalResistance);
    archive.WriteFloat(fallingResistance);
    archive.WriteFloat(regeneration);
    archive.WriteFloat(buoyancyPercent);
    archive.WriteFloat(airSupplyDecreaseRate);
    archive.WriteFloat(packCapacity);
    archive.WriteInt32(numMidAirJumps);
}

// All or nothing: values go into locals first, and the fields change only once the whole record
// has proved good. On false the stats are as they were, though the archive has moved on.
bool CharacterStats::Read(InputArchive& archive)
{
    // The order of these pointers is the record's order and must match Write.
    float* const fields[] = {&weight,
                             &health,
                             &strength,
                             &agility,
                             &intelligence,
                             &armour,
                             &elementalResistance,
                             &chemicalResistance,
                             &fallingResistance,
                             &regeneration,
                             &buoyancyPercent,
                             &airSupplyDecreaseRate,
                             &packCapacity};
    const int32_t floatCount = static_cast<int32_t>(sizeof(fields) / sizeof(fields[0]));
    float values[floatCount];
    bool finite = true;
    for (int32_t i = 0; i < floatCount; ++i)
    {
        values[i] = archive.ReadFloat();
        // A NaN or infinity is noted but does not stop the loop, so the rest of the record is
        // still consumed.
        finite = finite && std::isfinite(values[i]);
    }
    const int32_t jumps = archive.ReadInt32();
    // The status is tested once, after the last read and before any field is touched.
    if (archive.GetStatus() != ArchiveOk || !finite)
        return false;
    for (int32_t i = 0; i < floatCount; ++i)
        *fields[i] = values[i];
    numMidAirJumps = jumps;
    return true;
}
