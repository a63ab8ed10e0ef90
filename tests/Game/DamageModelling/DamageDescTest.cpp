// The damage formula against armour and target kinds, and reading attacks and armour from
// data.

#include "TestSupport.h"

#include "Game/DamageModelling/DamageDesc.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Only the type and the two damage amounts are set; the other members keep what a new DamageDesc
// holds. Elemental damage defaults to 0, so a row that gives one amount tests the physical part
// alone.
DamageDesc Attack(int32_t type, float physical, float elemental = 0.0f)
{
    DamageDesc damage;
    damage.attackType = type;
    damage.physicalDamage = physical;
    damage.elementalDamage = elemental;
    return damage;
}

// The elemental side stays at its defaults, so elemental damage passes through this armour
// unchanged: the 10 elemental points in the falling row arrive as 10.
ArmourDesc Armour(float physicalMult, float physicalReduction)
{
    ArmourDesc armour;
    armour.physicalMult = physicalMult;
    armour.physicalReduction = physicalReduction;
    return armour;
}

// The script config lives inside the base fixture's lifetime: created after the base set-up and
// destroyed before the base tear-down.
class DamageDescTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        GlobalScriptConfig::Create();
        // Cleared last, so that nothing logged during set-up can upset the tests that expect an
        // empty log or an exact list of messages.
        ClearErrorLog();
    }
    void TearDown() override
    {
        GlobalScriptConfig::Destroy();
        SingletonTest::TearDown();
    }
};

TEST_F(DamageDescTest, DamageFollowsTheMultipliersAndTheArmour)
{
    struct Case
    {
        const char* what;
        DamageDesc damage;
        ArmourDesc armour;
        int32_t kind;
        float expected;
    };
    // The falling row fixes the order of the armour steps: 100 * 0.5 - 20 = 30 physical, plus 10
    // elemental, gives 40. Reducing first would give (100 - 20) * 0.5 + 10 = 50. With a reduction
    // of 100 against 10 damage the result stops at 0 instead of -90. Poison gas skips both steps,
    // or its 10 would be halved and then reduced to 0, as happens to poison.
    const Case cases[] = {
        {"no attack type deals nothing", Attack(AttackType_None, 50.0f), ArmourDesc(), AttackTarget_Creature, 0.0f},
        {"mining a block triples", Attack(AttackType_Mining, 10.0f), ArmourDesc(), AttackTarget_Placeable, 30.0f},
        {"mining a creature is a tenth", Attack(AttackType_Mining, 10.0f), ArmourDesc(), AttackTarget_Creature, 1.0f},
        {"impact hits backgrounds twice", Attack(AttackType_Impact, 10.0f), ArmourDesc(), AttackTarget_Block, 20.0f},
        {"armour multiplies, then reduces", Attack(AttackType_Falling, 100.0f, 10.0f), Armour(0.5f, 20.0f),
         AttackTarget_Block, 40.0f},
        {"a reduction never heals", Attack(AttackType_Falling, 10.0f), Armour(1.0f, 100.0f), AttackTarget_Block, 0.0f},
        {"poison gas ignores armour", Attack(AttackType_PoisonGas, 10.0f), Armour(0.5f, 100.0f), AttackTarget_Creature,
         10.0f},
        {"poison respects it", Attack(AttackType_Poison, 10.0f), Armour(0.5f, 100.0f), AttackTarget_Creature, 0.0f},
        {"poison gas does not touch blocks", Attack(AttackType_PoisonGas, 10.0f), ArmourDesc(), AttackTarget_Placeable,
         0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.expected, CalculateDamage(c.damage, c.armour, c.kind)) << c.what;
    // Checked before the calls below, which log errors on purpose. It also shows that dealing zero
    // damage, as the no-attack row does, is not an error in itself.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // An unknown attack type and, in the next call, an unknown target kind both give zero damage,
    // and the two calls together leave two reports.
    EXPECT_FLOAT_EQ(0.0f, CalculateDamage(Attack(11, 10.0f), ArmourDesc(), AttackTarget_Creature));
    EXPECT_FLOAT_EQ(0.0f, CalculateDamage(Attack(AttackType_Melee, 10.0f), ArmourDesc(), 4));
    EXPECT_EQ(2, ErrorLogCount("Invalid GetAttackMultiplier types"));

    // Both amounts are scaled, 10 to 5 and 4 to 2, while the attack type carries over.
    const DamageDesc scaled = ScaleDamageDesc(Attack(AttackType_Melee, 10.0f, 4.0f), 0.5f);
    EXPECT_FLOAT_EQ(5.0f, scaled.physicalDamage);
    EXPECT_FLOAT_EQ(2.0f, scaled.elementalDamage);
    EXPECT_EQ(AttackType_Melee, scaled.attackType);
}

TEST_F(DamageDescTest, AttacksAndArmourReadFromTables)
{
    ScriptSpace space;
    // The tables leave out keys on purpose: bare has no type, physical damage or effect and gives
    // its flag as the number 1, and armour has no elementalMult.
    ASSERT_EQ(0, space.RunString("attack = { attackType = 'Explosion', physicalDamage = 80, knockbackMagnitude = 3,"
                                 " creatureEffect = 'BurningEffect', dismantleOnDestroy = true }\n"
                                 "bare = { elementalDamage = 5, dismantleOnDestroy = 1 }\n"
                                 "armour = { physicalMult = 0.25, fallingReduction = 7 }\n"));
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    ScriptTableAccessor table;

    DamageDesc attack;
    ASSERT_TRUE(globals.GetTable("attack", table));
    // Load turns the strings into enum values, so data names an attack type or an effect instead
    // of numbering it.
    attack.Load(table);
    EXPECT_EQ(AttackType_Explosion, attack.attackType);
    EXPECT_FLOAT_EQ(80.0f, attack.physicalDamage);
    EXPECT_FLOAT_EQ(3.0f, attack.knockbackMagnitude);
    EXPECT_EQ(BurningEffect, attack.creatureEffect);
    EXPECT_TRUE(attack.dismantleOnDestroy);

    // Absent keys keep the preset type and damage; the effect falls back to none and a
    // flag that is not a boolean reads false.
    DamageDesc bare = attack;
    ScriptTableAccessor bareTable;
    ASSERT_TRUE(globals.GetTable("bare", bareTable));
    // Loading over a filled copy tells keeping from resetting: the 80 physical damage survives,
    // while BurningEffect and the true flag are overwritten.
    bare.Load(bareTable);
    EXPECT_EQ(AttackType_Explosion, bare.attackType);
    EXPECT_FLOAT_EQ(80.0f, bare.physicalDamage);
    EXPECT_FLOAT_EQ(5.0f, bare.elementalDamage);
    EXPECT_EQ(NoEffect, bare.creatureEffect);
    EXPECT_FALSE(bare.dismantleOnDestroy);

    ArmourDesc armour;
    ScriptTableAccessor armourTable;
    ASSERT_TRUE(globals.GetTable("armour", armourTable));
    // A multiplier that is absent reads 1, which leaves damage as it is; 0 would cancel that kind
    // of damage altogether.
    armour.Load(armourTable);
    EXPECT_FLOAT_EQ(0.25f, armour.physicalMult);
    EXPECT_FLOAT_EQ(1.0f, armour.elementalMult);
    EXPECT_FLOAT_EQ(7.0f, armour.fallingReduction);
    // Absent keys and the flag of the wrong type fall back without a report.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
} // namespace

TEST_F(DamageDescTest, AttackTypeNamesGoBothWaysAndUnknownOnesBecomeProjectile)
{
    // MaxAttackTypes is in the list because it too converts both ways without an error.
    const struct
    {
        int32_t type;
        const char* name;
    } names[] = {
        {AttackType_None, "None"},       {AttackType_Melee, "Melee"},
        {AttackType_Projectile, "Projectile"}, {AttackType_HeavyProjectile, "HeavyProjectile"},
        {AttackType_Mining, "Mining"},   {AttackType_Grinder, "Grinder"},
        {AttackType_Explosion, "Explosion"}, {AttackType_Impact, "Impact"},
        {AttackType_Falling, "Falling"}, {AttackType_PoisonGas, "PoisonGas"},
        {AttackType_Poison, "Poison"},   {MaxAttackTypes, "MaxAttackTypes"},
    };
    for (const auto& entry : names)
    {
        EXPECT_STREQ(entry.name, AttackTypeToName(entry.type)) << entry.type;
        // The two conversions use different string types, narrow out and wide in. Widening
        // character by character is enough because these names are plain ASCII.
        const std::string narrow = entry.name;
        EXPECT_EQ(entry.type, AttackTypeFromName(std::wstring(narrow.begin(), narrow.end()))) << entry.name;
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    EXPECT_STREQ("Projectile", AttackTypeToName(-1));
    EXPECT_STREQ("Projectile", AttackTypeToName(12));
    // Matching is exact: a different case, a trailing space or an empty name is not found.
    for (const wchar_t* name : {L"Laser", L"melee", L"", L"Poison "})
        EXPECT_EQ(AttackType_Projectile, AttackTypeFromName(name));
    // Comparing the whole list checks the text, the order of the calls and that no call reports
    // twice.
    const std::vector<std::string> expected = {
        "Invalid mode: -1",        "Invalid mode: 12",     "Type not found for: Laser",
        "Type not found for: melee", "Type not found for: ", "Type not found for: Poison ",
    };
    EXPECT_EQ(expected, ErrorLogMessages());

    // Read from data: a name of no attack is a projectile's attack after its report.
    ClearErrorLog();
    ScriptSpace space;
    ASSERT_EQ(0, space.RunString("attack = { attackType = 'Sting' }\n"));
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    ScriptTableAccessor table;
    ASSERT_TRUE(globals.GetTable("attack", table));
    DamageDesc attack;
    // The preset differs from Projectile, so the result shows that an unknown name overwrites the
    // type, whereas an absent key would keep it.
    attack.attackType = AttackType_Melee;
    attack.Load(table);
    EXPECT_EQ(AttackType_Projectile, attack.attackType);
    EXPECT_EQ(std::vector<std::string>{"Type not found for: Sting"}, ErrorLogMessages());
}
