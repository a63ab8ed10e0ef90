// The stats record: summing with its clamps, the description lines of tooltips and the
// statistics page, and its 56-byte saved form.

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Game/GameObject/Character/Traits/CharacterStats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace
{
// The length is passed explicitly because the saved floats contain zero bytes, at which a C string
// would end.
std::string BytesOf(MemoryOutputArchive& archive)
{
    return std::string(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<size_t>(archive.Size()));
}

// The bits are copied unchanged and written lowest byte first, so the result doesn't depend on the
// host's byte order: 1.0f is 0x3F800000 and gives 00 00 80 3F.
void AppendF32(std::string& bytes, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

void AppendI32(std::string& bytes, int32_t value)
{
    // The cast to unsigned makes the shift well defined for negative values too; 2 gives 02 00 00
    // 00.
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
}

// A record with every field set to a different value.
CharacterStats Distinct()
{
    // These values are all exact in binary, so sums, products and saved bytes can be compared with
    // EXPECT_EQ instead of a tolerance.
    CharacterStats stats;
    stats.weight = 1.0f;
    stats.health = 2.0f;
    stats.strength = 3.0f;
    stats.agility = 4.0f;
    stats.intelligence = 5.0f;
    stats.armour = 6.0f;
    stats.elementalResistance = 0.25f;
    stats.chemicalResistance = 0.5f;
    stats.fallingResistance = 0.75f;
    stats.regeneration = 1.5f;
    stats.buoyancyPercent = 0.125f;
    stats.airSupplyDecreaseRate = 0.5f;
    stats.packCapacity = 40.0f;
    stats.numMidAirJumps = 2;
    return stats;
}

// The EXPECT form lets one run report every field that differs. A field added to the record needs
// a line here and a value in Distinct, or the round trip won't cover it.
void ExpectSame(const CharacterStats& expected, const CharacterStats& actual)
{
    EXPECT_EQ(expected.weight, actual.weight);
    EXPECT_EQ(expected.health, actual.health);
    EXPECT_EQ(expected.strength, actual.strength);
    EXPECT_EQ(expected.agility, actual.agility);
    EXPECT_EQ(expected.intelligence, actual.intelligence);
    EXPECT_EQ(expected.armour, actual.armour);
    EXPECT_EQ(expected.elementalResistance, actual.elementalResistance);
    EXPECT_EQ(expected.chemicalResistance, actual.chemicalResistance);
    EXPECT_EQ(expected.fallingResistance, actual.fallingResistance);
    EXPECT_EQ(expected.regeneration, actual.regeneration);
    EXPECT_EQ(expected.buoyancyPercent, actual.buoyancyPercent);
    EXPECT_EQ(expected.airSupplyDecreaseRate, actual.airSupplyDecreaseRate);
    EXPECT_EQ(expected.packCapacity, actual.packCapacity);
    EXPECT_EQ(expected.numMidAirJumps, actual.numMidAirJumps);
}
} // namespace

TEST(CharacterStatsTest, AccumulateAddsMultipliesTheAirRateAndClampsAllButThePackCapacity)
{
    // Doubling stays below the limits checked further down, so this part shows plain arithmetic: 2
    // + 2 = 4 jumps, but 0.5 * 0.5 = 0.25 for the air rate, since filters compound.
    CharacterStats total = Distinct();
    total.Accumulate(Distinct());
    EXPECT_EQ(2.0f, total.weight);
    EXPECT_EQ(10.0f, total.intelligence);
    EXPECT_EQ(12.0f, total.armour);
    EXPECT_EQ(1.5f, total.fallingResistance);
    EXPECT_EQ(3.0f, total.regeneration);
    EXPECT_EQ(0.25f, total.airSupplyDecreaseRate) << "multiplied";
    EXPECT_EQ(80.0f, total.packCapacity);
    EXPECT_EQ(4, total.numMidAirJumps);

    // Each field against its range; the pack capacity is never held.
    CharacterStats big;
    big.weight = big.health = big.strength = big.agility = big.intelligence = 120.0f;
    big.armour = 900.0f;
    big.elementalResistance = big.chemicalResistance = big.fallingResistance = 101.0f;
    big.regeneration = 11.0f;
    big.buoyancyPercent = 2.0f;
    big.packCapacity = 5000.0f;
    // Two additions would come to 4000000000, beyond the int32_t maximum of 2147483647.
    big.numMidAirJumps = 2000000000;
    CharacterStats high;
    high.Accumulate(big);
    // The second call separates the held fields from the free one: armour rests at 500 while the
    // pack capacity goes on from 5000 to 10000.
    high.Accumulate(big);
    EXPECT_EQ(100.0f, high.weight) << "120 of clothing weight is held at 100";
    EXPECT_EQ(100.0f, high.health);
    EXPECT_EQ(100.0f, high.agility);
    EXPECT_EQ(500.0f, high.armour);
    EXPECT_EQ(100.0f, high.fallingResistance);
    EXPECT_EQ(10.0f, high.regeneration);
    EXPECT_EQ(1.0f, high.buoyancyPercent);
    EXPECT_EQ(10000.0f, high.packCapacity);
    EXPECT_EQ(1000000, high.numMidAirJumps) << "no wrap past the int range";

    CharacterStats low;
    low.strength = -5.0f;
    // The sum starts from the default rate of 1, so 1 * -2 = -2 is what gets raised to 0.
    low.airSupplyDecreaseRate = -2.0f;
    low.packCapacity = -200.0f;
    low.numMidAirJumps = -3;
    // Every ordered comparison with NaN is false, so a clamp that only tests for below and above
    // would let it through and spoil each later sum.
    low.regeneration = std::numeric_limits<float>::quiet_NaN();
    CharacterStats sum;
    sum.Accumulate(low);
    EXPECT_EQ(0.0f, sum.strength);
    EXPECT_EQ(0.0f, sum.airSupplyDecreaseRate);
    EXPECT_EQ(-200.0f, sum.packCapacity);
    EXPECT_EQ(0, sum.numMidAirJumps);
    EXPECT_EQ(0.0f, sum.regeneration) << "not a number comes to the lower end";
}

TEST(CharacterStatsTest, TheDescriptionHasALinePerSetFieldInItsOrder)
{
    // The text starts non-empty because the lines are appended to what is there; that is also why
    // it is cleared before each later call.
    std::wstring text = L"Boots";
    CharacterStats().AppendDescription(text);
    EXPECT_EQ(L"Boots", text) << "a default record writes nothing: its air rate of 1 filters nothing";

    CharacterStats stats = Distinct();
    // Percentages are truncated, not rounded: 0.559 is 55.9 percent and prints as 55.
    stats.buoyancyPercent = 0.559f;
    text.clear();
    stats.AppendDescription(text);
    // Air filtering is the part of the air rate that is saved, (1 - 0.5) * 100 = 50. Weight, pack
    // capacity and jumps are set in the record but have no line.
    EXPECT_EQ(L"\nArmour: 6"
              L"\nChemical Resistance: 50"
              L"\nElemental Resistance: 25"
              L"\nFalling Resistance: 75"
              L"\nAgility Bonus: 4"
              L"\nVitality Bonus: 2"
              L"\nWisdom Bonus: 5"
              L"\nStrength  Bonus: 3"
              L"\nHealth Regeneration: 1.50"
              L"\nAntigravity: 55"
              L"\nAir Filtering: 50",
              text);

    // Air filtering alone, truncated; an air rate above 1 (an item's own) writes nothing.
    CharacterStats filter;
    // (1 - 0.255) * 100 is 74.5 and prints as 74. A rate of 3 would come to -200, and the line is
    // left out.
    filter.airSupplyDecreaseRate = 0.255f;
    text.clear();
    filter.AppendDescription(text);
    EXPECT_EQ(L"\nAir Filtering: 74", text);
    filter.airSupplyDecreaseRate = 3.0f;
    text.clear();
    filter.AppendDescription(text);
    EXPECT_EQ(L"", text);

    // A line never outgrows its buffer of 128 characters.
    CharacterStats huge;
    huge.armour = 3e38f;
    // 3e38 still fits a float, but a hundred times that does not, and converting an out-of-range
    // float to int is undefined. The percentage therefore has to be held at 2147483647 before the
    // conversion.
    huge.buoyancyPercent = 3e38f;
    text.clear();
    huge.AppendDescription(text);
    EXPECT_EQ(0u, text.find(L"\nArmour: 3"));
    EXPECT_NE(std::wstring::npos, text.find(L"\nAntigravity: 2147483647"));
    EXPECT_LT(text.size(), 2u * 128u);
}

TEST(CharacterStatsTest, TheSavedFormIsThirteenFloatsThenTheJumps)
{
    const CharacterStats stats = Distinct();
    MemoryOutputArchive out(16);
    stats.Write(out);
    std::string expected;
    // The order here is the saved layout, so moving a field in Write or Read makes existing
    // records unreadable. Thirteen floats and one int32_t take 13 * 4 + 4 = 56 bytes.
    for (float value : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 0.25f, 0.5f, 0.75f, 1.5f, 0.125f, 0.5f, 40.0f})
        AppendF32(expected, value);
    AppendI32(expected, 2);
    ASSERT_EQ(static_cast<size_t>(CharacterStats::ArchiveSize), expected.size());
    EXPECT_EQ(expected, BytesOf(out));

    CharacterStats read;
    // Reading starts from the hand-built bytes, not from the output of Write, so a mistake shared
    // by Write and Read can't cancel itself out.
    MemoryInputArchive in(expected.data(), static_cast<int32_t>(expected.size()));
    EXPECT_TRUE(read.Read(in));
    ExpectSame(stats, read);
    EXPECT_EQ(CharacterStats::ArchiveSize, in.Tell());
}

TEST(CharacterStatsTest, AShortOrNonNumericRecordIsRefusedAndChangesNothing)
{
    std::string whole;
    {
        MemoryOutputArchive out(16);
        Distinct().Write(out);
        whole = BytesOf(out);
    }
    std::string notNumber = whole;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Offset 12 is the fourth float, the agility; offset 48 below is the thirteenth, the pack
    // capacity.
    std::memcpy(&notNumber[4 * 3], &nan, 4);
    std::string infinite = whole;
    const float inf = std::numeric_limits<float>::infinity();
    std::memcpy(&infinite[4 * 12], &inf, 4);
    const struct
    {
        const char* what;
        std::string bytes;
        // A negative value means the read position is not checked, as for the short record.
        int32_t consumed;
    } cases[] = {
        {"short", whole.substr(0, 55), -1},
        {"agility not a number", notNumber, CharacterStats::ArchiveSize},
        {"infinite capacity", infinite, CharacterStats::ArchiveSize},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CharacterStats stats;
        // The saved strength is 3 and comes before the bad agility, so a Read that stored fields
        // as it went would have replaced this 42. All fields must be read and checked before any
        // is stored.
        stats.strength = 42.0f;
        MemoryInputArchive in(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        EXPECT_FALSE(stats.Read(in));
        EXPECT_EQ(42.0f, stats.strength);
        EXPECT_EQ(0.0f, stats.agility);
        EXPECT_EQ(0, stats.numMidAirJumps);
        if (c.consumed >= 0)
        {
            EXPECT_EQ(c.consumed, in.Tell()) << "the bytes after it are still in step";
        }
    }
}
