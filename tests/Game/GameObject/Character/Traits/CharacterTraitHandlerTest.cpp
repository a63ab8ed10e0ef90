// The trait handler: the perks of the tiers 20 .. 100 of the four trainable stats, what the
// total gives the character (speeds, jumps, health, resistances, strength factors, air),
// the overload of a full pack, the mastery achievements, and the handler's saved record.

#include "CharacterWorldFixture.h"
#include "TestSupport.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Memory/MemoryManager.h"
#include "Engine/Steam/AchievementManager.h"
#include "Engine/Steam/SteamManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/Traits/CharacterPerk.h"
#include "Game/GameObject/Character/Traits/CharacterTraitHandler.h"
#include "Game/GameObject/Character/Traits/HealthRegenPerk.h"
#include "Game/GameObject/Character/Traits/KnockBackPerk.h"
#include "Game/GameObject/Character/Traits/MultiJumpPerk.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/GameAchievements.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace
{
// The traces print these as numbers, so a failure under "2 at 40.000000" concerns agility.
enum Stat
{
    Strength,
    Vitality,
    Agility,
    Wisdom
};

// Vitality is kept in the health field and wisdom in intelligence. All other fields keep their
// defaults, so a case trains exactly one stat.
CharacterStats WithStat(Stat stat, float value)
{
    CharacterStats stats;
    switch (stat)
    {
    case Strength:
        stats.strength = value;
        break;
    case Vitality:
        stats.health = value;
        break;
    case Agility:
        stats.agility = value;
        break;
    case Wisdom:
        stats.intelligence = value;
        break;
    }
    return stats;
}

// The cast also matches classes derived from Perk, so the count is by kind of perk and not by
// exact type.
template <typename Perk>
int CountPerks(const Character& character)
{
    int count = 0;
    for (const CharacterPerk* perk : character.GetTraitHandler().GetPerks())
        if (dynamic_cast<const Perk*>(perk))
            ++count;
    return count;
}

std::string BytesOf(MemoryOutputArchive& archive)
{
    return std::string(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<size_t>(archive.Size()));
}

// Every field a perk writes, at the values of a character that holds none.
void ExpectNoPerkEffects(const Character& c)
{
    // This is also run after each tier has been taken away, so a perk whose removal leaves its
    // field changed fails here. A perk that writes a further field needs a line of its own.
    EXPECT_EQ(1.0f, c.GetKnockbackMultiplier());
    EXPECT_EQ(1.0f, c.GetMiningBlockDamageMultiplier());
    EXPECT_TRUE(c.AllowsAimAngleConstraints());
    EXPECT_EQ(1.0f, c.GetMeleeBlockDamageMultiplier());
    EXPECT_EQ(1.0f, c.GetMeleeRangeMultiplier());
    EXPECT_EQ(1.0f, c.GetFoodHealthMultiplier());
    EXPECT_EQ(0.0f, c.GetPerkRegenerationRate());
    EXPECT_EQ(0.0f, c.GetPerkRegenerationCap());
    EXPECT_EQ(0, c.GetMaxWallJumps());
    EXPECT_EQ(0, c.GetMaxBackgroundJumps());
    EXPECT_EQ(0, c.GetMaxMidAirJumps());
    EXPECT_FALSE(c.IsUpDashEnabled());
    EXPECT_EQ(0.6f, c.GetAirBrakeDamping());
    EXPECT_EQ(0, c.GetCraftingQuality());
    EXPECT_EQ(0, c.GetBeastTamingLevel());
    // The capacity of 300 is there although the records passed to Train leave packCapacity at its
    // default; the saved-record test finds the same 300 in the base record.
    EXPECT_EQ(300.0f, c.GetPackCapacity());
}
} // namespace

// The trainee is made after SingletonTest::SetUp and destroyed before SingletonTest::TearDown, so
// it exists only while the base fixture is set up. A fatal failure in SetUp skips the test body
// but still runs TearDown, where resetting an empty pointer does nothing.
class CharacterTraitHandlerTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        trainee.reset(ENGINE_NEW Character(L"Trainee"));
        ASSERT_NE(nullptr, trainee);
        ASSERT_EQ(trainee.get(), trainee->GetTraitHandler().GetOwner());
    }

    void TearDown() override
    {
        trainee.reset();
        SingletonTest::TearDown();
    }

    // Both records are replaced before the one recalculation. Leaving out the clothing resets it
    // to the defaults, so nothing carries over from an earlier call in the same test.
    void Train(const CharacterStats& base, const CharacterStats& clothing = CharacterStats())
    {
        CharacterTraitHandler& handler = trainee->GetTraitHandler();
        handler.SetBaseStats(base);
        handler.SetClothingStats(clothing);
        handler.RecalculateStats();
    }

    // An item of the weight per unit, made without a catalogue, added to the trainee.
    InventoryItem* Carry(const wchar_t* name, float weight, int32_t count)
    {
        InventorySetupInfo setup;
        setup.weight = weight;
        InventoryItem* item = ENGINE_NEW InventoryItem(name, setup);
        if (!item)
            return nullptr;
        // The count is set before adding, because AddItem itself brings about the recalculation
        // that weighs the pack.
        item->SetCount(count);
        // AddItem can set the pointer it is given to null when the item is merged into a stack, so
        // its return value is handed back and not item.
        return trainee->GetInventory()->AddItem(item);
    }

    std::unique_ptr<Character> trainee;
};

TEST_F(CharacterTraitHandlerTest, EachTierGrantsItsPerkFromItsThreshold)
{
    const Character& c = *trainee;
    const struct
    {
        // The perk count includes the lower tiers: a stat at 60 has passed 20, 40 and 60 and holds
        // three perks. The 19.99 rows show that the value is not rounded up to a threshold.
        Stat stat;
        float value;
        size_t perks;
        std::function<void()> check;
    } cases[] = {
        {Strength, 19.99f, 0, [&] { ExpectNoPerkEffects(c); }},
        {Strength, 20.0f, 1, [&] { EXPECT_EQ(2.0f, c.GetKnockbackMultiplier()); }},
        {Strength, 40.0f, 2, [&] { EXPECT_EQ(1.5f, c.GetMiningBlockDamageMultiplier()); }},
        {Strength, 60.0f, 3, [&] { EXPECT_FALSE(c.AllowsAimAngleConstraints()); }},
        {Strength, 80.0f, 4, [&] { EXPECT_EQ(2.0f, c.GetMeleeBlockDamageMultiplier()); }},
        {Strength, 100.0f, 5,
         [&] {
             // The melee range belongs to tier 100; the knockback is from tier 20 and shows that a
             // higher tier adds to the lower ones and doesn't replace them.
             EXPECT_EQ(2.0f, c.GetMeleeRangeMultiplier());
             EXPECT_EQ(2.0f, c.GetKnockbackMultiplier());
         }},
        {Vitality, 19.99f, 0, [&] { ExpectNoPerkEffects(c); }},
        {Vitality, 20.0f, 1, [&] { EXPECT_EQ(1.5f, c.GetFoodHealthMultiplier()); }},
        {Vitality, 40.0f, 2, [&] { EXPECT_EQ(400.0f, c.GetPackCapacity()); }},
        {Vitality, 60.0f, 3,
         [&] {
             EXPECT_EQ(5.0f, c.GetPerkRegenerationRate());
             EXPECT_EQ(0.33f, c.GetPerkRegenerationCap());
         }},
        {Vitality, 80.0f, 4,
         [&] {
             // The perks of tiers 40 and 80 each add 100 to the 300, unlike the regeneration
             // perks, which set their values.
             EXPECT_EQ(500.0f, c.GetPackCapacity()) << "two capacity perks";
             EXPECT_EQ(0.33f, c.GetPerkRegenerationCap());
         }},
        {Vitality, 100.0f, 5,
         [&] {
             // The perks of tiers 60 and 100 write the same fields, so they must be granted from
             // the lowest tier up; in the reverse order the cap would end at 0.33.
             EXPECT_EQ(2, CountPerks<HealthRegenPerk>(c));
             EXPECT_EQ(1.0f, c.GetPerkRegenerationCap()) << "the second regeneration perk overwrites the first";
         }},
        {Agility, 19.99f, 0, [&] { ExpectNoPerkEffects(c); }},
        {Agility, 20.0f, 1, [&] { EXPECT_EQ(99999999, c.GetMaxWallJumps()); }},
        {Agility, 40.0f, 2,
         [&] {
             // The perk's own stats have to enter the total after the perks are granted and before
             // the armour factors are worked out. Otherwise fallingMult, 1 - 0.5, would lag one
             // recalculation behind.
             EXPECT_EQ(0.5f, c.GetTraitHandler().GetTotalStats().fallingResistance);
             EXPECT_EQ(0.5f, c.GetArmour().fallingMult) << "taken in the same recalculation";
         }},
        {Agility, 60.0f, 3, [&] { EXPECT_EQ(1, c.GetMaxMidAirJumps()); }},
        {Agility, 80.0f, 4, [&] { EXPECT_TRUE(c.IsUpDashEnabled()); }},
        {Agility, 100.0f, 5,
         [&] {
             // Tier 60 gives one jump and tier 100 three more. The wall jumps of tier 20 must not
             // spill into the separate count for the background.
             EXPECT_EQ(4, c.GetMaxMidAirJumps());
             EXPECT_EQ(99999999, c.GetMaxWallJumps());
             EXPECT_EQ(0, c.GetMaxBackgroundJumps());
         }},
        {Wisdom, 19.99f, 0, [&] { ExpectNoPerkEffects(c); }},
        {Wisdom, 20.0f, 1, [&] { EXPECT_EQ(1.4f, c.GetAirBrakeDamping()); }},
        {Wisdom, 40.0f, 2, [&] { EXPECT_EQ(1, c.GetCraftingQuality()); }},
        {Wisdom, 60.0f, 3, [&] { EXPECT_EQ(1, c.GetBeastTamingLevel()); }},
        {Wisdom, 80.0f, 4, [&] { EXPECT_EQ(2, c.GetBeastTamingLevel()); }},
        {Wisdom, 100.0f, 5,
         [&] {
             // Crafting quality rises from the 1 of tier 40 to 2, while the taming level stays at
             // the 2 that tier 80 gave.
             EXPECT_EQ(2, c.GetCraftingQuality());
             EXPECT_EQ(2, c.GetBeastTamingLevel());
         }},
    };
    for (const auto& tier : cases)
    {
        SCOPED_TRACE(std::to_string(tier.stat) + " at " + std::to_string(tier.value));
        // One trainee serves all the rows, so each row depends on the one before it having been
        // fully undone.
        Train(WithStat(tier.stat, tier.value));
        EXPECT_EQ(tier.perks, trainee->GetTraitHandler().GetPerks().size());
        tier.check();
        // Taken away again by the next recalculation: nothing is left behind.
        Train(CharacterStats());
        EXPECT_TRUE(trainee->GetTraitHandler().GetPerks().empty());
        ExpectNoPerkEffects(c);
    }
}

TEST_F(CharacterTraitHandlerTest, RecalculatingAgainGrantsThePerksOnceAndHonoursExtraMidAirJumps)
{
    CharacterStats base = WithStat(Agility, 100.0f);
    // These jumps belong to the record itself and are turned into a perk of their own, which makes
    // six perks with the five tiers.
    base.numMidAirJumps = 2;
    Train(base);
    // Each recalculation must take the old perks away before granting new ones. If they piled up,
    // three passes would leave 18 mid-air jumps in place of 6.
    trainee->GetTraitHandler().RecalculateStats();
    trainee->GetTraitHandler().RecalculateStats();
    EXPECT_EQ(99999999, trainee->GetMaxWallJumps());
    EXPECT_EQ(6, trainee->GetMaxMidAirJumps()) << "2 of the record, 1 and 3 of the tiers";
    ASSERT_FALSE(trainee->GetTraitHandler().GetPerks().empty());
    const MultiJumpPerk* first = dynamic_cast<const MultiJumpPerk*>(trainee->GetTraitHandler().GetPerks()[0]);
    ASSERT_NE(nullptr, first) << "the record's jumps come before the tiers";
    EXPECT_EQ(2, first->GetMidAirJumps());
    EXPECT_EQ(6u, trainee->GetTraitHandler().GetPerks().size());

    // Clearing undoes the perks' effects on the character and also empties their summed stats,
    // which held 0.5 of falling resistance from tier 40.
    trainee->GetTraitHandler().ClearPerks();
    EXPECT_EQ(0, trainee->GetMaxWallJumps());
    EXPECT_EQ(0, trainee->GetMaxMidAirJumps());
    EXPECT_EQ(0.0f, trainee->GetTraitHandler().GetPerkStats().fallingResistance);
}

TEST_F(CharacterTraitHandlerTest, TheTotalGivesMovementHealthResistancesAndStrength)
{
    const Character& c = *trainee;
    struct Case
    {
        const char* what;
        CharacterStats base;
        CharacterStats clothing;
        std::function<void()> check;
    };
    // Applies a setter to a default record, so that a row of the table can name just the fields it
    // changes.
    auto stats = [](std::function<void(CharacterStats&)> set) {
        CharacterStats s;
        set(s);
        return s;
    };
    // These four values are compared with a tolerance of a few units in the last place, since
    // computed floats need not match a decimal literal exactly.
    auto movement = [&](float speed, float acceleration, float impulse, float boost) {
        EXPECT_FLOAT_EQ(speed, c.GetMaxRunSpeed());
        EXPECT_FLOAT_EQ(acceleration, c.GetRunAcceleration());
        EXPECT_FLOAT_EQ(impulse, c.GetJumpImpulse());
        EXPECT_FLOAT_EQ(boost, c.GetJumpBoostDuration());
    };
    const Case cases[] = {
        {"nothing trained", CharacterStats(), CharacterStats(),
         [&] {
             // The untrained values lie midway between the extremes of the next two rows: full
             // agility raises the run speed from 35 to 50 and full weight lowers it to 20; the
             // jump impulse goes from 275 to 325 or 225.
             movement(35.0f, 100.0f, 275.0f, 0.75f);
             EXPECT_EQ(100.0f, c.GetMaxHealth());
             EXPECT_EQ(1.0f, c.GetRecoilMult());
             EXPECT_EQ(1.0f, c.GetStrengthDamageMultiplier());
             EXPECT_EQ(1.0f, c.GetArmour().physicalMult);
             EXPECT_EQ(1.0f, c.GetArmour().fallingMult);
             EXPECT_EQ(0.0f, c.GetArmour().physicalReduction);
             EXPECT_EQ(0.0f, c.GetExtraGravity());
             EXPECT_EQ(1.0f, c.GetAirUseRate());
         }},
        {"full agility", WithStat(Agility, 100.0f), CharacterStats(), [&] { movement(50.0f, 140.0f, 325.0f, 1.2f); }},
        {"clothing of 120 weight, held at 100", CharacterStats(), stats([](CharacterStats& s) { s.weight = 120.0f; }),
         [&] {
             EXPECT_EQ(100.0f, c.GetTraitHandler().GetTotalStats().weight);
             movement(20.0f, 60.0f, 225.0f, 0.3f);
         }},
        {"armour 500 and resistances", stats([](CharacterStats& s) { s.armour = 300.0f; }),
         stats([](CharacterStats& s) {
             // Base and clothing are summed before the limit applies: 300 + 400 = 700 is held at
             // 500.
             s.armour = 400.0f;
             s.elementalResistance = 0.5f;
             s.chemicalResistance = 1.0f;
             s.fallingResistance = 0.25f;
         }),
         [&] {
             // At full armour a tenth of the damage remains, and the resistances multiply it
             // further: 0.1 * (1 - 0.5) = 0.05 for elemental and 0.1 * (1 - 1) = 0 for chemical.
             // Falling uses its own resistance alone, 1 - 0.25.
             EXPECT_FLOAT_EQ(0.1f, c.GetArmour().physicalMult);
             EXPECT_FLOAT_EQ(0.05f, c.GetArmour().elementalMult);
             EXPECT_FLOAT_EQ(0.0f, c.GetArmour().chemicalMult);
             EXPECT_FLOAT_EQ(0.75f, c.GetArmour().fallingMult) << "armour does not soften falls";
         }},
        {"half strength", WithStat(Strength, 50.0f), CharacterStats(),
         [&] {
             // The same fraction of 0.5 works both ways: recoil is 1 - 0.5, while damage and
             // throwing are 1 + 0.5.
             EXPECT_EQ(0.5f, c.GetRecoilMult());
             EXPECT_EQ(1.5f, c.GetStrengthDamageMultiplier());
             EXPECT_EQ(1.5f, c.GetThrowStrengthMultiplier());
         }},
        {"half vitality", WithStat(Vitality, 50.0f), CharacterStats(), [&] { EXPECT_EQ(150.0f, c.GetMaxHealth()); }},
        {"buoyancy, regeneration and air filtering", CharacterStats(),
         stats([](CharacterStats& s) {
             s.buoyancyPercent = 0.5f;
             s.regeneration = 2.0f;
             s.airSupplyDecreaseRate = 0.25f;
         }),
         [&] {
             EXPECT_EQ(45.0f, c.GetExtraGravity());
             EXPECT_EQ(2.0f, c.GetRegenerationRate());
             // Air rates are multiplied, so the base record's default of 1 leaves the clothing's
             // 0.25 as it is.
             EXPECT_EQ(0.25f, c.GetAirUseRate());
         }},
    };
    for (const Case& one : cases)
    {
        SCOPED_TRACE(one.what);
        Train(one.base, one.clothing);
        one.check();
    }
}

TEST_F(CharacterTraitHandlerTest, HealthAboveALowerMaximumComesDownToIt)
{
    Train(WithStat(Vitality, 100.0f));
    EXPECT_EQ(200.0f, trainee->GetMaxHealth());
    trainee->SetHealth(180.0f);
    // The maximum falls from 200 to 150, below the current 180, so the health is cut to 150.
    Train(WithStat(Vitality, 50.0f));
    EXPECT_EQ(150.0f, trainee->GetHealth());
    trainee->SetHealth(40.0f);
    // Health is not scaled with the maximum: 40 out of 150 stays 40 when the maximum drops to 100.
    Train(WithStat(Vitality, 0.0f));
    EXPECT_EQ(40.0f, trainee->GetHealth()) << "health below the maximum stays";
}

TEST_F(CharacterTraitHandlerTest, WhatThePackHoldsBeyondItsCapacityWeighsWithoutALimit)
{
    ASSERT_NE(nullptr, trainee->GetInventory());
    CharacterStats clothing;
    clothing.weight = 120.0f;
    Train(CharacterStats(), clothing);
    // The item counts in the recalculation its own adding makes.
    InventoryItem* ore = Carry(L"Ore", 2.0f, 175);
    ASSERT_NE(nullptr, ore);
    // The clothing's 120 is first held at 100, and then the overload, 175 * 2 - 300 = 50, is
    // added. Adding it before the clamp would hide every overload behind the limit of 100.
    EXPECT_EQ(150.0f, trainee->GetTraitHandler().GetTotalStats().weight)
        << "clothing 100 plus the overload of 350 carried against a capacity of 300";
    InventoryItem* more = ENGINE_NEW InventoryItem(L"Ore", InventorySetupInfo());
    ASSERT_NE(nullptr, more);
    more->SetCount(200);
    // The item merges into the ore already carried, and AddItem sets the pointer to null, so it
    // must not be used afterwards. The stack is now 375 units of weight 2, which makes 750.
    trainee->GetInventory()->AddItem(more);
    EXPECT_EQ(nullptr, more) << "stacked";
    EXPECT_EQ(100.0f + 450.0f, trainee->GetTraitHandler().GetTotalStats().weight) << "750 carried";
    // This is the same speed as at a weight of 100, so movement has a floor and the overload
    // beyond it slows the character no further.
    EXPECT_FLOAT_EQ(20.0f, trainee->GetMaxRunSpeed());

    // This leaves 150 units, or exactly 300: a pack filled just to its capacity is not overloaded.
    // Ten more units of weight 1 then count in full.
    trainee->GetInventory()->RemoveItemAmount(L"Ore", 225);
    EXPECT_EQ(100.0f + 0.0f, trainee->GetTraitHandler().GetTotalStats().weight) << "300 carried: no overload";
    ASSERT_NE(nullptr, Carry(L"Stone", 1.0f, 10));
    EXPECT_EQ(110.0f, trainee->GetTraitHandler().GetTotalStats().weight);
    trainee->GetInventory()->RemoveItem(trainee->GetInventory()->FindItem(L"Stone"), true);
    EXPECT_EQ(100.0f, trainee->GetTraitHandler().GetTotalStats().weight);
    // An empty pack leaves the clothing's 100 and not less, so unused capacity never offsets other
    // weight.
    trainee->GetInventory()->DeleteAllItems();
    EXPECT_EQ(100.0f, trainee->GetTraitHandler().GetTotalStats().weight);
}

TEST_F(CharacterTraitHandlerTest, ADisabledHandlerChangesNothingAndHoldsNoPerks)
{
    // Disabling comes before the training, so that no recalculation has yet replaced the
    // character's own movement values.
    trainee->GetTraitHandler().SetEnabled(false);
    const float impulse = trainee->GetJumpImpulse();
    Train(WithStat(Agility, 100.0f));
    EXPECT_TRUE(trainee->GetTraitHandler().GetPerks().empty());
    EXPECT_EQ(impulse, trainee->GetJumpImpulse());
    // An enabled handler would give 35 even with nothing trained, so 25 shows that the
    // recalculation wrote nothing.
    EXPECT_EQ(25.0f, trainee->GetMaxRunSpeed());
    EXPECT_EQ(0, trainee->GetMaxWallJumps());
}

TEST_F(CharacterTraitHandlerTest, AStatAtOneHundredUnlocksItsAchievementUntilTheTableHasIt)
{
    // The test works on a copy, so unlocking entries doesn't alter the global table for other
    // tests. The manager uses this array in place, so the array has to outlive it.
    AchievementEntry table[AchievementCount];
    std::memcpy(table, g_achievementTable, sizeof(table));
    AchievementManager::Create();
    // The game's achievement rules, as the program keeps them with the manager.
    GameAchievements rules;
    SteamManager::Create();
    AchievementManager::GetInstance()->SetEntries(table, AchievementCount);
    SteamManager::GetInstance()->Init();
    // The statistics arrive with the first frame and fill in the table; strength is had.
    SteamManager::GetInstance()->Update(0.016f);
    // Set only after the update, since the arriving statistics fill in the table and could replace
    // a flag set earlier.
    table[AchievementStrength].unlocked = true;
    // Cleared here so that the check at the end sees only messages logged from this point on.
    ClearErrorLog();

    // All four stats lie just below 100, so a rounded comparison would unlock them here.
    CharacterStats almost;
    almost.strength = almost.health = almost.agility = almost.intelligence = 99.99f;
    Train(almost);
    EXPECT_EQ(std::string(), TestSupport::ReadFileBytes(AppFolder() + "Achievements.txt"));
    CharacterStats full;
    full.strength = full.health = full.intelligence = 100.0f;
    // The limit is applied before the comparison, so a stat above 100 unlocks its achievement just
    // as one at exactly 100 does.
    full.agility = 150.0f;
    Train(full);
    EXPECT_EQ("ACHIEVEMENT_AGILITY\nACHIEVEMENT_VITALITY\nACHIEVEMENT_WISDOM\n",
              TestSupport::ReadFileBytes(AppFolder() + "Achievements.txt"))
        << "strength is already in the table; agility is held at 100";

    // The managers are taken down in the reverse order of their creation, with Steam shut down
    // before it is destroyed.
    SteamManager::GetInstance()->Shutdown();
    SteamManager::Destroy();
    AchievementManager::Destroy();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(CharacterTraitHandlerTest, TheSavedRecordIsTheFiveRecordsAndTheFlagAndReadingRecalculates)
{
    CharacterStats base = WithStat(Agility, 100.0f);
    CharacterStats clothing;
    clothing.armour = 50.0f;
    Train(base, clothing);
    MemoryOutputArchive out(64);
    trainee->GetTraitHandler().Write(out);
    const std::string bytes = BytesOf(out);
    ASSERT_EQ(static_cast<size_t>(CharacterTraitHandler::ArchiveSize), bytes.size());
    std::string expected;
    // The first two records are the base and the clothing, the fourth holds what the perks add and
    // the fifth the total; the third stays at its defaults here. With one byte for the flag that
    // makes 5 * 56 + 1 = 281 bytes.
    CharacterStats records[5] = {base, clothing, CharacterStats(), CharacterStats(), CharacterStats()};
    records[0].packCapacity = 300.0f;
    // This is the falling resistance of the agility perk at tier 40; it appears in the perks'
    // record and again in the total.
    records[3].fallingResistance = 0.5f;
    records[4] = records[0];
    records[4].armour = 50.0f;
    records[4].fallingResistance = 0.5f;
    for (const CharacterStats& record : records)
    {
        // The expected bytes come from CharacterStats::Write, whose layout has its own test, so
        // this one checks only the order of the records and the flag.
        MemoryOutputArchive one(64);
        record.Write(one);
        expected += BytesOf(one);
    }
    expected.push_back('\1');
    EXPECT_EQ(expected, bytes);

    std::unique_ptr<Character> reader(ENGINE_NEW Character(L"Reader"));
    ASSERT_NE(nullptr, reader);
    MemoryInputArchive in(bytes.data(), static_cast<int32_t>(bytes.size()));
    ASSERT_TRUE(reader->GetTraitHandler().Read(in));
    EXPECT_EQ(CharacterTraitHandler::ArchiveSize, in.Tell());
    EXPECT_EQ(325.0f, reader->GetJumpImpulse()) << "recalculated";
    // The perks are not saved as objects, only the sum of their stats. Reading has to grant them
    // again from the base record, and five shows that it did so once.
    EXPECT_EQ(5u, reader->GetTraitHandler().GetPerks().size());
    EXPECT_EQ(50.0f, reader->GetTraitHandler().GetClothingStats().armour);

    // Short, or holding a value that is not a number: refused, the handler as it was.
    std::string disabled = bytes;
    disabled.back() = '\0';
    std::string notNumber = bytes;
    const float nan = std::nanf("");
    // Offset 56 + 20 = 76 is the sixth float of the second record, the clothing's armour.
    std::memcpy(&notNumber[CharacterStats::ArchiveSize + 4 * 5], &nan, 4);
    // In both inputs the base record with its agility of 100 is intact and comes before the fault,
    // so the zero agility below shows that nothing is stored until the whole record has been
    // accepted.
    for (const std::string& bad : {bytes.substr(0, bytes.size() - 1), notNumber})
    {
        std::unique_ptr<Character> other(ENGINE_NEW Character(L"Other"));
        ASSERT_NE(nullptr, other);
        MemoryInputArchive badIn(bad.data(), static_cast<int32_t>(bad.size()));
        EXPECT_FALSE(other->GetTraitHandler().Read(badIn));
        EXPECT_EQ(0.0f, other->GetTraitHandler().GetClothingStats().armour);
        EXPECT_EQ(0.0f, other->GetTraitHandler().GetBaseStats().agility);
        EXPECT_TRUE(other->GetTraitHandler().IsEnabled());
    }
    MemoryInputArchive offIn(disabled.data(), static_cast<int32_t>(disabled.size()));
    std::unique_ptr<Character> off(ENGINE_NEW Character(L"Off"));
    ASSERT_NE(nullptr, off);
    // A cleared flag is a valid value and not an error: the read succeeds and passes the disabled
    // state on, although the saved agility of 100 would earn five perks.
    ASSERT_TRUE(off->GetTraitHandler().Read(offIn));
    EXPECT_FALSE(off->GetTraitHandler().IsEnabled());
    EXPECT_TRUE(off->GetTraitHandler().GetPerks().empty()) << "nothing is granted while disabled";
}

// Characters made from their object file in a world.
class CharacterTraitsInWorldTest : public CharacterWorldTest
{
};

TEST_F(CharacterTraitsInWorldTest, ACopyAtAgility60HoldsTheSamePerksAndAllowancesOnce)
{
    Character* original = SpawnCharacter(Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, original);
    CharacterStats base = WithStat(Agility, 60.0f);
    original->GetTraitHandler().SetBaseStats(base);
    original->GetTraitHandler().RecalculateStats();
    ASSERT_EQ(99999999, original->GetMaxWallJumps());
    ASSERT_EQ(1, original->GetMaxMidAirJumps());

    // The copy is owned by the test through the pointer, while the original is not deleted here.
    std::unique_ptr<Character> copy(dynamic_cast<Character*>(original->Clone()));
    ASSERT_NE(nullptr, copy);
    // The copied handler must point at its new character; if it kept the old owner, its perks
    // would be granted to and removed from the original.
    EXPECT_EQ(copy.get(), copy->GetTraitHandler().GetOwner());
    EXPECT_EQ(99999999, copy->GetMaxWallJumps()) << "not granted twice";
    EXPECT_EQ(0, copy->GetMaxBackgroundJumps());
    // If the copy took over the original's allowances and then granted its own perks on top, this
    // would be 2.
    EXPECT_EQ(1, copy->GetMaxMidAirJumps());
    EXPECT_EQ(3u, copy->GetTraitHandler().GetPerks().size());
    // The perks of tiers 20 and 60 are both of this type, one for wall jumps and one for mid-air
    // jumps; the third perk is the falling resistance of tier 40.
    EXPECT_EQ(2, CountPerks<MultiJumpPerk>(*copy));
    EXPECT_FLOAT_EQ(0.5f, copy->GetArmour().fallingMult);
    EXPECT_EQ(300.0f, copy->GetPackCapacity());
    EXPECT_FLOAT_EQ(original->GetJumpImpulse(), copy->GetJumpImpulse());
    // The original keeps its own.
    EXPECT_EQ(99999999, original->GetMaxWallJumps());
    EXPECT_EQ(1, original->GetMaxMidAirJumps());
    EXPECT_EQ(std::string(), ReadErrorLog());
}

TEST_F(CharacterTraitsInWorldTest, ACharacterWithoutTheHandlerKeepsItsTablesJumpImpulseAndNoPerks)
{
    WriteText("Untrained.lua", CharacterWorld::CharacterFile("useTraitHandler = false\njumpImpulse = 180\n"));
    Character* untrained = SpawnCharacter(Vector3(0.0f, 0.0f, 0.0f), "Untrained.lua");
    ASSERT_NE(nullptr, untrained);
    EXPECT_FALSE(untrained->UsesTraitHandler());
    EXPECT_EQ(180.0f, untrained->GetJumpImpulse());
    EXPECT_EQ(25.0f, untrained->GetMaxRunSpeed());
    EXPECT_TRUE(untrained->GetTraitHandler().GetPerks().empty());
    // Being disabled must also hold against stats set later and an explicit recalculation, not
    // just while the character is made.
    untrained->GetTraitHandler().SetBaseStats(WithStat(Agility, 100.0f));
    untrained->GetTraitHandler().RecalculateStats();
    EXPECT_EQ(180.0f, untrained->GetJumpImpulse());
    EXPECT_TRUE(untrained->GetTraitHandler().GetPerks().empty());
    EXPECT_EQ(0, untrained->GetMaxWallJumps());

    // The same file with the handler: the numbers come from the stats.
    Character* trained = SpawnCharacter(Vector3(5.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, trained);
    // 275 and 35 are the same values an untrained character gets in the movement test above.
    EXPECT_FLOAT_EQ(275.0f, trained->GetJumpImpulse());
    EXPECT_FLOAT_EQ(35.0f, trained->GetMaxRunSpeed());
    EXPECT_EQ(std::string(), ReadErrorLog());
}

TEST(CharacterTraitHandlerTiers, TheTierMaximaDifferByTwenty)
{
    // Tiers 1 to 5 give 20 times the tier, and any other number tried gives 0. Zero marks a tier
    // that doesn't exist and is no threshold: a stat of 0 would already reach it, so callers have
    // to stay within 1 to 5.
    const struct
    {
        int32_t tier;
        float maximum;
    } tiers[] = {{-1, 0.0f}, {0, 0.0f}, {1, 20.0f}, {2, 40.0f}, {3, 60.0f}, {4, 80.0f}, {5, 100.0f}, {6, 0.0f}};
    for (const auto& t : tiers)
        EXPECT_EQ(t.maximum, CharacterTraitHandler::GetStatTierMaximum(t.tier)) << t.tier;
}
