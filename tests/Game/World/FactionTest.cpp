// Factions: the preset hostilities through inheritance and copies, friendship, names, and
// the saved record with its damaged forms.

#include "TestSupport.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Game/World/FactionManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// Checks Faction records while a FactionManager exists, which the fixture creates for each test
// and destroys afterwards. The helpers build a record, list the factions it is hostile to, or turn
// it into its saved bytes. Tests then compare those answers with fixed tables and the bytes with
// strings assembled by hand through PutInt32. Name lookups and reading back are judged by their
// results and by the messages they leave in the error log.
class FactionTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        FactionManager::Create();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the manager was created after the base fixture was ready, so it
        // goes before the base is taken down.
        FactionManager::Destroy();
        SingletonTest::TearDown();
    }

    // The record has to reach the caller still inheriting. The chain test depends on that, because
    // such a record and a copy of it give different answers towards Neutral.
    static Faction Inheriting(FactionType type)
    {
        Faction faction;
        faction.SetFactionId(type);
        faction.ClearRelations();
        return faction;
    }

    // The factions 0..7 the record is hostile to.
    static std::set<int> HostileSet(const Faction& faction)
    {
        std::set<int> hostile;
        for (int i = 0; i < FactionCount; ++i)
            if (faction.IsHostileTo(i))
                hostile.insert(i);
        return hostile;
    }

    static std::string Bytes(const Faction& faction)
    {
        // A record takes 8 bytes of header and eight pairs of 8 bytes, 72 in all, which fits the
        // 128 asked for. The string is cut to what was written.
        MemoryOutputArchive out(128);
        faction.Serialize(out);
        return std::string(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
    }
};

// Appends the value least significant byte first, whatever the host's byte order: 8 becomes 08 00
// 00 00. The cast to unsigned keeps the shift well defined for negative values.
void PutInt32(std::string& bytes, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
}
} // namespace

TEST_F(FactionTest, CopiesOfInheritingRecordsFollowThePresetTable)
{
    // Faction -> the factions a copy of its all-inheriting record is hostile to.
    const struct
    {
        FactionType type;
        std::set<int> hostile;
    } table[] = {
        {FactionType::Neutral, {}},
        {FactionType::Player, {2, 3, 6}},
        {FactionType::Cultist, {0, 1, 3, 4, 5, 6, 7}},
        {FactionType::Whalers, {4}},
        {FactionType::SkyWhales, {}},
        {FactionType::Shaug, {}},
        {FactionType::Aggressive, {0, 1, 2, 3, 4, 5, 7}},
        {FactionType::Invalid, {}},
    };
    // Hostility need not be mutual. Player's set holds 3, the Whalers, while the Whalers' own set
    // holds just 4, the SkyWhales.
    for (const auto& row : table)
    {
        const Faction inheriting = Inheriting(row.type);
        Faction copy(inheriting);
        EXPECT_EQ(row.hostile, HostileSet(copy)) << FactionTypeToName(static_cast<int32_t>(row.type));
        // Copying settles the relations that were still inherited, so the copy must hold a
        // concrete value in each entry.
        for (int i = 0; i < FactionCount; ++i)
            EXPECT_NE(RelationInherit, copy.GetOwnRelation(i));
    }
}

TEST_F(FactionTest, InheritedRelationsTowardsNeutralAndOwnFactionWalkTheChain)
{
    Faction aggressive = Inheriting(FactionType::Aggressive);
    EXPECT_TRUE(aggressive.IsHostileTo(FactionType::Player));
    EXPECT_FALSE(aggressive.IsHostileTo(FactionType::Neutral));
    EXPECT_TRUE(aggressive.IsFriendlyTo(FactionType::Neutral));
    // The copy answers differently from its source: its settled entry for Neutral is hostile, as
    // the Aggressive row of the preset table has it.
    EXPECT_TRUE(Faction(aggressive).IsHostileTo(FactionType::Neutral));

    // Without ClearRelations the entries start out neutral and nothing is inherited, so the preset
    // table has no say here.
    Faction plain;
    plain.SetFactionId(FactionType::Shaug);
    EXPECT_TRUE(HostileSet(plain).empty());
    for (int i = 0; i < FactionCount; ++i)
        EXPECT_EQ(i == static_cast<int>(FactionType::Shaug), plain.IsFriendlyTo(i)) << i;

    // Friendly to its own faction even when set hostile towards it.
    plain.SetRelation(static_cast<int32_t>(FactionType::Shaug), RelationHostile);
    EXPECT_TRUE(plain.IsFriendlyTo(FactionType::Shaug));
    EXPECT_FALSE(plain.IsHostileTo(FactionType::Shaug));
    // Indices outside the table answer no.
    EXPECT_FALSE(plain.IsHostileTo(8));
    EXPECT_FALSE(plain.IsFriendlyTo(-1));
}

TEST_F(FactionTest, NamesAreExact)
{
    EXPECT_EQ(FactionType::Whalers, FactionTypeFromName(L"Whalers"));
    EXPECT_EQ(FactionType::NumFactions, FactionTypeFromName(L"NumFactions"));
    // Checked before the failing lookups, so both names above, the NumFactions end marker
    // included, are shown to be accepted silently.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    // Case matters, and an unknown name falls back to Neutral with a message instead of failing.
    EXPECT_EQ(FactionType::Neutral, FactionTypeFromName(L"whalers"));
    EXPECT_EQ(1, ErrorLogCount("Type not found for: whalers")) << ReadErrorLog();
    EXPECT_EQ("SkyWhales", FactionTypeToName(4));
    EXPECT_EQ("", FactionTypeToName(9));
    EXPECT_EQ(1, ErrorLogCount("Invalid mode: 9")) << ReadErrorLog();
}

TEST_F(FactionTest, TheSavedRecordRoundTripsAndDamagedOnesAreRefused)
{
    Faction source;
    source.SetFactionId(FactionType::Whalers);
    source.SetRelation(0, RelationInherit);
    source.SetRelation(4, RelationHostile);
    source.SetRelation(1, RelationFriendly);
    std::string bytes = Bytes(source);

    std::string expected;
    PutInt32(expected, 3);
    PutInt32(expected, 8);
    // Saved values are 0 for inherit, 1 for neutral, 2 for friendly and 3 for hostile. Entry 0 is
    // written as inherit, not as the relation it would resolve to.
    const int32_t relations[] = {0, 2, 1, 1, 3, 1, 1, 1};
    for (int i = 0; i < 8; ++i)
    {
        PutInt32(expected, i);
        PutInt32(expected, relations[i]);
    }
    ASSERT_EQ(expected, bytes);

    Faction read;
    MemoryInputArchive in(bytes.data(), static_cast<int32_t>(bytes.size()));
    ASSERT_TRUE(read.Unserialize(in));
    EXPECT_EQ(bytes, Bytes(read));

    // Nine pairs: the count is reported, the eight valid relations are kept, the ninth
    // pair (index 8) is read and dropped.
    std::string nine;
    PutInt32(nine, 2);
    PutInt32(nine, 9);
    for (int i = 0; i < 9; ++i)
    {
        PutInt32(nine, i);
        PutInt32(nine, i == 8 ? 2 : RelationHostile);
    }
    Faction nineRead;
    MemoryInputArchive nineIn(nine.data(), static_cast<int32_t>(nine.size()));
    ASSERT_TRUE(nineRead.Unserialize(nineIn));
    // All 8 + 9 * 8 = 80 bytes must be consumed, or whatever follows the record in an archive
    // would be read from the wrong place.
    EXPECT_EQ(static_cast<int32_t>(nine.size()), nineIn.Tell());
    EXPECT_EQ(FactionType::Cultist, nineRead.GetFactionId());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(RelationHostile, nineRead.GetOwnRelation(i));
    EXPECT_EQ(1, ErrorLogCount("Previously saved number of factions does not match current number of factions. The "
                               "faction indices will likely not match anymore."))
        << ReadErrorLog();

    // A faction past the manager's eight records, a count beyond the data, a cut record.
    std::string badId = bytes;
    // The id's lowest byte comes first, so this turns faction 3 into 8, one past the last record.
    badId[0] = 8;
    std::string negativeId = bytes;
    negativeId.replace(0, 4, std::string(4, '\xFF'));
    std::string hugeCount = bytes;
    // Little-endian for 2147483647, a count whose size in bytes would overflow 32 bits if
    // multiplied by the 8 of a pair.
    hugeCount.replace(4, 4, "\xFF\xFF\xFF\x7F");
    // Thirty bytes end inside the third pair, after two whole ones (8 + 2 * 8 = 24). Six bytes end
    // inside the count.
    const std::string damaged[] = {badId, negativeId, hugeCount, bytes.substr(0, 30), bytes.substr(0, 6)};
    for (const std::string& bad : damaged)
    {
        Faction kept;
        kept.SetFactionId(FactionType::Shaug);
        MemoryInputArchive badIn(bad.data(), static_cast<int32_t>(bad.size()));
        EXPECT_FALSE(kept.Unserialize(badIn));
        // A refused read must leave the target as it was. The cut record has a friendly entry 1 in
        // its intact part, and that may not show up here.
        EXPECT_EQ(FactionType::Shaug, kept.GetFactionId());
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(RelationNeutral, kept.GetOwnRelation(i));
    }
}
