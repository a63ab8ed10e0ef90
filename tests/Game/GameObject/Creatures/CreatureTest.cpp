// The creature base: what its table gives, regeneration, a paused world, copies, danger
// levels, the director's record, move impulses, and the creature's saved record (golden
// bytes, round trip, a dead creature coming back dead, damaged records refused).

#include "ArchiveBytes.h"
#include "CreatureTestSupport.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Game/AI/GameDirector/GameDirector.h"
#include "Game/Events/ScriptedEvent.h"
#include "Game/GameObject/Creatures/CreatureEffectHandler.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/UnSerializeGameObject.h"

#include <cmath>
#include <cstring>
#include <memory>

using namespace CreatureTesting;

namespace
{
using Bytes = ArchiveBytes;

// The record of a creature "Beast5" of the test file, up to (not including) its effects:
// Position, ApplyGravity, Velocity, Basic (tamed), SpawnPosition, Faction (Whalers with
// every relation neutral).
Bytes RecordHead(bool tamed)
{
    // Each property is an int tag followed by its data, so the calls must stay in this order and
    // these widths. The leading 0 is the int that Load() reads and checks before the rest goes to
    // the object reader. The 5 is the object's id, which also ends the name "Beast5".
    Bytes b;
    b.I32(0).I32(5).W("Beast5").W("../Data/Objects/Creatures/Beast.lua").W("Beast").U8(0);
    b.I32(2).F32(2.0f).F32(3.0f).F32(0.0f);
    b.I32(4).U8(0);
    b.I32(3).F32(0.0f).F32(0.0f).F32(0.0f);
    b.I32(5).U8(tamed ? 1 : 0);
    b.I32(6).F32(2.0f).F32(3.0f).F32(0.0f);
    // Tag 53 carries the faction id (3, Whalers), then the count 8 and that many pairs of faction
    // index and relation, where relation 1 is neutral. A change in the number of factions changes
    // these bytes.
    b.I32(53).I32(3).I32(8);
    for (int32_t i = 0; i < 8; ++i)
        b.I32(i).I32(1);
    return b;
}

// The record with two effects (burning 2.5 s in, a potion) and the health.
Bytes FullRecord(float health)
{
    // Tag 7 holds the effect count and then each effect as its type and its own data: type 2
    // (burning) is followed by its elapsed time, type 4 (potion) by nothing. Tag 8 is the health,
    // and the final 1 is the end tag, without which a record counts as cut short.
    Bytes b = RecordHead(true);
    b.I32(7).I32(2).I32(2).F32(2.5f).I32(4);
    b.I32(8).F32(health).I32(1);
    return b;
}
} // namespace

// Adds saving and loading of a single creature record to the creature fixture. What Load() returns
// belongs to the test, which has to hand it to Discard().
class CreatureBaseTest : public CreatureTest
{
protected:
    // Does a full save and copies the archive's buffer into a string before the archive goes out
    // of scope. The string is built with an explicit size because the record holds zero bytes.
    std::string Save(Creature* creature)
    {
        MemoryOutputArchive archive(64);
        creature->Serialize(archive, SaveKind_FullSave);
        return std::string(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<size_t>(archive.Size()));
    }

    // Reads one record into a new object of the world (not added); null when refused.
    Creature* Load(const std::string& bytes)
    {
        MemoryInputArchive archive(bytes.data(), static_cast<int32_t>(bytes.size()));
        // This int stands ahead of every record and must be 0. It has to be consumed here, since
        // the object reader starts at the id that follows it.
        if (archive.ReadInt32() != 0)
            return nullptr;
        Creature* creature = UnSerializeGameObjectT<Creature>(archive, world);
        // PostLoad() runs only for a record that was accepted. Tests that look at state settled
        // after reading, such as the spawn position fallback, depend on this step.
        if (creature)
            creature->PostLoad();
        return creature;
    }

    // Takes down a loaded creature by hand, because the world never received it and will not
    // delete it. Uninitialize() comes before the delete. Null is accepted, so the result of a
    // refused load can be passed straight in.
    void Discard(Creature* creature)
    {
        if (!creature)
            return;
        creature->Uninitialize();
        delete creature;
    }
};

TEST_F(CreatureBaseTest, TheRequiredKeysAloneGiveTheDefaults)
{
    // The default test table sets only the required keys, so the values checked here that are not
    // in it come from the creature's own defaults. The empty error log shows that leaving out an
    // optional key is not reported.
    TestCreature* beast = SpawnCreature();
    ASSERT_NE(nullptr, beast);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    EXPECT_EQ(L"Beast", std::wstring(beast->GetName()));
    EXPECT_EQ(100.0f, beast->GetHealth());
    EXPECT_EQ(100.0f, beast->GetMaxHealth());
    EXPECT_EQ(3.0f, beast->GetAirSupply()) << "air starts full";
    EXPECT_EQ(FactionType::Neutral, beast->GetFaction().GetFactionId());
    EXPECT_EQ(1.0f, beast->GetArmour().physicalMult);
    EXPECT_EQ(1.0f, beast->GetArmour().fallingMult);
    EXPECT_EQ(0.0f, beast->GetArmour().chemicalReduction);
    EXPECT_EQ(160.0f, beast->GetCollisionDamageSpeedMin());
    EXPECT_EQ(400.0f, beast->GetCollisionDamageSpeedMax());
    EXPECT_EQ(50.0f, beast->GetMaxCollisionDamage());
    EXPECT_EQ(2.0f, beast->GetMinAmbientSoundDelay());
    EXPECT_EQ(10.0f, beast->GetMaxAmbientSoundDelay());
    EXPECT_EQ(nullptr, beast->GetDeathEvent());
    EXPECT_TRUE(beast->IsAffectedByGas());
    EXPECT_TRUE(beast->UsesDeadCollisionCategory());
    EXPECT_FALSE(beast->IsInvulnerable());
    EXPECT_TRUE(beast->AllowsBreakingBlocks());
    EXPECT_EQ(1.0f, beast->GetProjectileSpeedMultiplier());
    EXPECT_EQ(NoBeastTaming, beast->GetTameSize());
    EXPECT_FALSE(beast->CanBeTamedBy(1));
    EXPECT_FALSE(beast->CanBeTamedBy(2));
    EXPECT_EQ(AttackType_Melee, beast->GetDeferredDamage().attackType);
    EXPECT_EQ(0, beast->GetDeathState());
    EXPECT_FALSE(beast->GetStepSnap());
    EXPECT_FALSE(beast->IgnoresPlatforms());

    // Each required key that is missing is reported, and its default kept.
    WriteData("../Data/Objects/Creatures/Bare.lua", std::string("objectType = 'TestCreature'\nname = 'Bare'\n") + UnitBody);
    // Clears the log so that the counts below belong to the second table alone.
    ClearErrorLog();
    TestCreature* bare = SpawnCreature(L"../Data/Objects/Creatures/Bare.lua");
    ASSERT_NE(nullptr, bare);
    // Four floats and one string are required. The name falls back to "creature" although the
    // table has a 'name' key, so that key is not where the creature's display name is read from.
    // Air falls back to 1, not to the 3 of the usual test table.
    EXPECT_EQ(4, ErrorLogCount("Error getting float")) << ReadErrorLog();
    EXPECT_EQ(1, ErrorLogCount("Error getting string")) << ReadErrorLog();
    EXPECT_EQ(L"creature", std::wstring(bare->GetName()));
    EXPECT_EQ(100.0f, bare->GetHealth());
    EXPECT_EQ(1.0f, bare->GetAirSupply());
}

TEST_F(CreatureBaseTest, EveryKeyOfTheTableIsRead)
{
    GlobalScriptSpace::GetInstance()->RunString("deaths = 0");
    // The values differ from the defaults checked in the test above, so a key that is not read
    // shows up as a failure. The last two arguments are the health and the air supply, read back
    // below as 250 and 5.
    WriteCreature(L"../Data/Objects/Creatures/Full.lua", "Full",
                  "affectedByGas = false\ninvulnerable = true\nallowBreakingBlocks = false\n"
                  "projectileSpeedMult = 1.5\nfaction = 'Whalers'\ncollisionDamageSpeedMin = 10\n"
                  "collisionDamageSpeedMax = 20\nmaxCollisionDamage = 7\n"
                  "damageGameEffects = { hitEffect = '../Data/GameEffects/Hit.lua', destroyEffect = '../Data/GameEffects/Gone.lua' }\n"
                  "deathEvent = 'deaths = deaths + 1'\nuseDeadCollisionCategory = false\n"
                  "armour = { physicalMult = 0.5, elementalReduction = 3 }\ntameSize = 'LargeBeastTaming'\n"
                  "minAmbientSoundDelay = 4\nmaxAmbientSoundDelay = 6\n",
                  250.0f, 5.0f);
    TestCreature* full = SpawnCreature(L"../Data/Objects/Creatures/Full.lua");
    ASSERT_NE(nullptr, full);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    EXPECT_EQ(250.0f, full->GetHealth());
    EXPECT_EQ(5.0f, full->GetMaxAirSupply());
    EXPECT_FALSE(full->IsAffectedByGas());
    EXPECT_TRUE(full->IsInvulnerable());
    EXPECT_FALSE(full->AllowsBreakingBlocks());
    EXPECT_EQ(1.5f, full->GetProjectileSpeedMultiplier());
    EXPECT_EQ(FactionType::Whalers, full->GetFaction().GetFactionId());
    EXPECT_EQ(10.0f, full->GetCollisionDamageSpeedMin());
    EXPECT_EQ(20.0f, full->GetCollisionDamageSpeedMax());
    EXPECT_EQ(7.0f, full->GetMaxCollisionDamage());
    EXPECT_EQ(L"../Data/GameEffects/Hit.lua", full->GetDamageGameEffects().hitEffect);
    EXPECT_EQ(L"../Data/GameEffects/Gone.lua", full->GetDamageGameEffects().destroyEffect);
    ASSERT_NE(nullptr, full->GetDeathEvent());
    EXPECT_FALSE(full->UsesDeadCollisionCategory());
    EXPECT_EQ(0.5f, full->GetArmour().physicalMult);
    EXPECT_EQ(3.0f, full->GetArmour().elementalReduction);
    EXPECT_EQ(LargeBeastTaming, full->GetTameSize());
    EXPECT_EQ(4.0f, full->GetMinAmbientSoundDelay());
    EXPECT_EQ(6.0f, full->GetMaxAmbientSoundDelay());
}

TEST_F(CreatureBaseTest, TamingFollowsTheSizeAndAnUnknownSizeRefuses)
{
    struct Case
    {
        int32_t size;
        bool level1, level2;
    };
    // Level 1 tames only the small to medium size, while level 2 tames both sizes. Size 7 is no
    // valid size and must refuse every level.
    const Case cases[] = {{NoBeastTaming, false, false},
                          {SmallToMediumBeastTaming, true, true},
                          {LargeBeastTaming, false, true},
                          {7, false, false}};
    TestCreature* beast = SpawnCreature();
    ASSERT_NE(nullptr, beast);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        beast->SetTameSize(c.size);
        ClearErrorLog();
        EXPECT_EQ(c.level1, beast->CanBeTamedBy(1));
        EXPECT_EQ(c.level2, beast->CanBeTamedBy(2));
        EXPECT_FALSE(beast->CanBeTamedBy(0));
        // Every CanBeTamedBy() call on an invalid size reports it once, and three calls are made
        // above (levels 1, 2 and 0), hence 3. Valid sizes report nothing, even when they refuse.
        EXPECT_EQ(c.size == 7 ? 3 : 0, ErrorLogCount("Invalid beast tame size: 7"));
    }
    // The lookup by name is case sensitive: "LargeBeastTaming" is known, but with a small first
    // letter it is reported and falls back to no taming.
    EXPECT_EQ(NoBeastTaming, BeastTamingSizeFromName(L"largeBeastTaming"));
    EXPECT_TRUE(ErrorLogHas("Type not found for: largeBeastTaming"));
}

TEST_F(CreatureBaseTest, RegenerationFillsToThePerkCapThenAddsThePlainRateClamped)
{
    struct Case
    {
        float health, perkRate, perkCap, rate;
        float after;
    };
    // The cap is a share of the maximum health: 0.5 of 100 is 50. In the second row the perk lifts
    // 45 to 50 and the plain rate then adds 5, giving 55. With the plain rate first, 45 would
    // become 50, the perk would add nothing, and the result would be 50, so the row also fixes the
    // order.
    const Case cases[] = {
        {45.0f, 10.0f, 0.5f, 0.0f, 50.0f},   // the perk stops at its cap
        {45.0f, 10.0f, 0.5f, 5.0f, 55.0f},   // the plain rate comes on top
        {45.0f, 2.0f, 0.5f, 0.0f, 47.0f},    // below the cap the whole rate
        {60.0f, 10.0f, 0.5f, 0.0f, 60.0f},   // above the cap no perk
        {98.0f, 0.0f, 0.0f, 5.0f, 100.0f},   // clamped to max health
        {3.0f, 0.0f, 0.0f, -10.0f, 0.0f},    // clamped to 0, and no death
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.health);
        // A fresh creature per case keeps the rates and timers of one row out of the next.
        TestCreature* beast = SpawnCreature();
        ASSERT_NE(nullptr, beast);
        beast->SetHealth(c.health);
        beast->SetPerkRegeneration(c.perkRate, c.perkCap);
        beast->SetRegenerationRate(c.rate);
        // One step of a whole second makes each rate equal to the health it can add in that
        // update.
        beast->Update(1.0f);
        EXPECT_FLOAT_EQ(c.after, beast->GetHealth());
        EXPECT_EQ(0, beast->GetDeathState()) << "regeneration never kills";
    }
}

TEST_F(CreatureBaseTest, APausedWorldChangesNothing)
{
    InstallTestEffects();
    TestCreature* beast = SpawnCreature();
    ASSERT_NE(nullptr, beast);
    // Sets up one thing of each kind that an update would move on: a health drain, a running
    // effect, a knockback and a pending hit. Each is checked after the pause.
    beast->SetRegenerationRate(-5.0f);
    beast->GetEffects().AddEffect(BurningEffect);
    beast->ApplyKnockback(Vector3(1.0f, 0.0f, 0.0f), 10.0f);
    // RecordHit() only stores the hit. The 25 damage is taken from the health by a later Update(),
    // which is what the pause has to hold back.
    beast->RecordHit(nullptr, IntVector2(0, 0), Attack(AttackType_Melee, 25.0f));
    world->SetPaused(true);
    for (int i = 0; i < 60; ++i)
        beast->Update(Dt);
    EXPECT_EQ(100.0f, beast->GetHealth());
    EXPECT_TRUE(beast->IsDeferredHitPending());
    // Both timers must still be at their full starting values after 60 paused updates. A single
    // step of countdown would break the exact comparison.
    EXPECT_EQ(Creature::KnockbackTime, beast->GetKnockbackTimer());
    EXPECT_EQ(Creature::BlockHitCooldown, beast->GetBlockHitCooldown());
    EXPECT_EQ(0.0f, beast->GetAmbientSoundTimer());
    ASSERT_EQ(1u, beast->GetEffects().GetEffects().size());
    // The cast is valid only for the effect objects that InstallTestEffects() sets up, so that
    // call has to come before AddEffect().
    EXPECT_EQ(0.0f, static_cast<TestEffect*>(beast->GetEffects().GetEffects()[0])->elapsed);

    world->SetPaused(false);
    beast->Update(Dt);
    EXPECT_FALSE(beast->IsDeferredHitPending());
    // The hit leaves at most 75 of the 100 health, and the drain takes a little more. The drain
    // for one step alone would leave the health far above 76, so the limit shows that the hit
    // itself landed.
    EXPECT_LT(beast->GetHealth(), 76.0f) << "the hit lands at the first update of a running world";
    EXPECT_GT(beast->GetAmbientSoundTimer(), 0.0f) << "the ambient timer started again";
}

TEST_F(CreatureBaseTest, ACopyStartsWithoutEffectsSpawnerOrContactsAndHasItsOwnDeathEvent)
{
    InstallTestEffects();
    WriteCreature(L"../Data/Objects/Creatures/Mourned.lua", "Mourned", "deathEvent = 'deaths = (deaths or 0) + 1'\n");
    TestCreature* source = SpawnCreature(L"../Data/Objects/Creatures/Mourned.lua");
    ASSERT_NE(nullptr, source);
    source->GetEffects().AddEffect(BurningEffect);
    source->GetEffects().AddEffect(PickupEffect);
    source->SetTamed(true);
    source->SetStepSnap(true);
    source->SetDirectorSpawned(true);
    // The contact refers to the source itself. That is enough to make the list non-empty, so an
    // empty list in the copy means something.
    source->GetContacts().AddContact(TrackedContact{source->GetReference(), Vector2(0, 1), Vector2(0, 0)});
    ASSERT_EQ(2u, source->GetEffects().GetEffects().size());

    // Clone() hands over a raw pointer that the caller owns, and the unique_ptr deletes it at the
    // end of the test.
    std::unique_ptr<GameObject> clone(source->Clone());
    TestCreature* copy = dynamic_cast<TestCreature*>(clone.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_TRUE(copy->GetEffects().IsEmpty());
    // The copy's effect list must name the copy as its owner. With the source's owner pointer
    // copied along, effects added to the copy would belong to the wrong creature.
    EXPECT_EQ(copy, copy->GetEffects().GetOwner());
    EXPECT_TRUE(copy->GetContacts().GetContacts().empty());
    EXPECT_EQ(nullptr, copy->GetObjectSpawner());
    ASSERT_NE(nullptr, copy->GetDeathEvent());
    // The two creatures need separate event objects with the same script text, so that neither
    // depends on the lifetime of the other.
    EXPECT_NE(source->GetDeathEvent(), copy->GetDeathEvent());
    EXPECT_EQ(source->GetDeathEvent()->GetScript(), copy->GetDeathEvent()->GetScript());
    // Plain state such as the tamed, step snap and director flags does carry over, unlike the
    // effects and contacts above.
    EXPECT_TRUE(copy->IsTamed());
    EXPECT_TRUE(copy->GetStepSnap());
    EXPECT_TRUE(copy->IsDirectorSpawned());
    EXPECT_EQ(L"Mourned", std::wstring(copy->GetName()));
}

TEST_F(CreatureBaseTest, TheDangerLevelFollowsAggressionAtOnce)
{
    TestCreature* beast = SpawnCreature();
    ASSERT_NE(nullptr, beast);
    EXPECT_EQ(1.0f, beast->GetDangerLevel());
    // No update runs between the setter and the check, so the level must follow the aggression
    // flag itself and not wait for a tick.
    beast->SetAggressive(true);
    EXPECT_EQ(4.0f, beast->GetDangerLevel());
    beast->SetAggressive(false);
    EXPECT_EQ(1.0f, beast->GetDangerLevel());
}

TEST_F(CreatureBaseTest, TheDirectorKeepsTheIdAndSeesACreatureThatIsGone)
{
    // The director has to exist before the creatures are spawned, because they enter its list as
    // they spawn, in spawn order. Constructing it also makes it the active one.
    GameDirector director(world);
    ASSERT_EQ(&director, GameDirector::GetActive());
    // Lets time pass before the spawns, so the spawn time compared below can be told from a value
    // that was never set.
    world->Update(1.5f);
    TestCreature* first = SpawnCreature();
    TestCreature* second = SpawnCreature();
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    ASSERT_EQ(2u, director.GetCreatures().size());
    EXPECT_EQ(first->GetId(), director.GetCreatures()[0].id);
    EXPECT_EQ(first, director.GetCreatures()[0].object);
    EXPECT_FALSE(director.GetCreatures()[0].inView);
    EXPECT_EQ(first->GetSpawnTime(), director.GetCreatures()[0].lastSeen);
    EXPECT_EQ(first->GetSpawnTime(), first->GetSecondaryDangerLevel());
    second->SetAggressive(true);

    // The first creature goes: its entry is no longer live, and its pointer is not followed.
    // This world has no player, so no scenario is active and the director tracks nothing:
    // the list and the danger sum stay as they were (the director's own tests drop entries).
    world->DestroyObject(first);
    world->Update(Dt);
    // An entry keeps a raw pointer next to the id, and that pointer outlives the creature.
    // IsLive() has to be asked before the pointer is used.
    EXPECT_FALSE(director.IsLive(director.GetCreatures()[0]));
    EXPECT_TRUE(director.IsLive(director.GetCreatures()[1]));
    director.Update(Dt);
    EXPECT_EQ(nullptr, director.GetActiveScenario());
    EXPECT_EQ(2u, director.GetCreatures().size());
    // The sum is still 0 although the second creature is alive and aggressive, which confirms that
    // nothing is tracked without a scenario.
    EXPECT_EQ(0.0f, director.GetDangerLevel());
}

TEST_F(CreatureBaseTest, AMoveImpulseSteersWithinTheMaximumSpeedAndAZeroStepDoesNothing)
{
    TestCreature* beast = SpawnCreature();
    ASSERT_NE(nullptr, beast);
    PhysicsController* body = beast->GetController();
    ASSERT_NE(nullptr, body);
    // With a mass of 1 an impulse equals the change in speed, and the numbers below rely on that.
    // No world update runs in this test, so the velocity changes only through the setter and the
    // impulses.
    ASSERT_NEAR(1.0f, body->GetMass(), 1e-5f);

    // Past the maximum speed and a zero step: the correction would divide by zero.
    body->SetLinearVelocity(Vector3(30.0f, 0.0f, 0.0f));
    beast->ApplyMoveImpulse(Vector3(1.0f, 0.0f, 0.0f), 50.0f, 10.0f, 0.0f);
    Vector3 velocity = body->GetLinearVelocity();
    EXPECT_TRUE(velocity.IsFinite());
    EXPECT_EQ(30.0f, velocity.x);

    // From rest: the acceleration for one step, as an impulse of mass x acceleration x dt.
    body->SetLinearVelocity(Vector3(0.0f, 0.0f, 0.0f));
    beast->ApplyMoveImpulse(Vector3(1.0f, 0.0f, 0.0f), 5.0f, 10.0f, Dt);
    EXPECT_NEAR(5.0f * Dt, body->GetLinearVelocity().x, 1e-4f);

    // Past the maximum: the impulse brings the speed back to it, not beyond.
    body->SetLinearVelocity(Vector3(12.0f, 0.0f, 0.0f));
    beast->ApplyMoveImpulse(Vector3(1.0f, 0.0f, 0.0f), 50.0f, 10.0f, Dt);
    velocity = body->GetLinearVelocity();
    EXPECT_TRUE(velocity.IsFinite());
    // The correction is 10 - 12 = -2 along the direction of movement. The acceleration of 50 must
    // not be added on top, nor may the braking carry the speed below 10.
    EXPECT_NEAR(10.0f, velocity.x, 1e-3f);

    // Steered for a while, the speed settles at the maximum.
    body->SetLinearVelocity(Vector3(0.0f, 0.0f, 0.0f));
    // At an acceleration of 50 the speed reaches 10 after 0.2 s. The steps after that show that it
    // stays there and does not swing about the maximum.
    for (int i = 0; i < 120; ++i)
        beast->ApplyMoveImpulse(Vector3(1.0f, 0.0f, 0.0f), 50.0f, 10.0f, Dt);
    EXPECT_NEAR(10.0f, body->GetLinearVelocity().x, 1e-3f);
}

TEST_F(CreatureBaseTest, TheRecordHoldsItsPropertiesInOrderAndComesBackWhole)
{
    InstallTestEffects();
    // The id goes into the record and into the name "Beast5", so it is fixed before the spawn to
    // match the golden bytes.
    world->SetNextId(5);
    TestCreature* beast = SpawnCreature(BeastFile, Vector3(2.0f, 3.0f, 0.0f));
    ASSERT_NE(nullptr, beast);
    beast->GetFaction().SetFactionId(FactionType::Whalers);
    beast->SetTamed(true);
    // Effects are saved in the order they were added, so burning must come before the potion to
    // match FullRecord(). It is also why index 0 below is the burning effect.
    beast->GetEffects().AddEffect(BurningEffect);
    beast->GetEffects().AddEffect(PotionEffect);
    static_cast<TestEffect*>(beast->GetEffects().GetEffects()[0])->elapsed = 2.5f;
    beast->SetHealth(62.5f);

    const std::string first = Save(beast);
    EXPECT_TRUE(FullRecord(62.5f).bytes == first) << "the record differs from the format";
    // The original leaves the world before its record is read, since the loaded creature carries
    // the same id.
    world->DestroyObject(beast);
    world->Update(Dt);

    Creature* loaded = Load(first);
    ASSERT_NE(nullptr, loaded) << ReadErrorLog();
    EXPECT_EQ(62.5f, loaded->GetHealth());
    EXPECT_TRUE(loaded->IsTamed());
    EXPECT_EQ(FactionType::Whalers, loaded->GetFaction().GetFactionId());
    EXPECT_EQ(2.0f, loaded->GetSpawnPosition().x);
    EXPECT_EQ(3.0f, loaded->GetSpawnPosition().y);
    ASSERT_EQ(2u, loaded->GetEffects().GetEffects().size());
    EXPECT_EQ(loaded, loaded->GetEffects().GetEffects()[0]->GetOwner()) << "effects are relinked";
    EXPECT_EQ(2.5f, static_cast<TestEffect*>(loaded->GetEffects().GetEffects()[0])->elapsed);
    EXPECT_EQ(0, loaded->GetDeathState());
    // Comparing a second save also covers properties with no check of their own above, such as the
    // velocity and the faction relations.
    const std::string second = Save(loaded);
    EXPECT_TRUE(first == second) << "save, load, save gives the same bytes";
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    Discard(loaded);
}

// The spawn position comes back as saved; a record without one, or with one that is not a
// number, has it where the creature stands once loaded (townsfolk stroll about it).
TEST_F(CreatureBaseTest, ASpawnPositionMissingOrNotANumberIsWhereTheLoadedCreatureStands)
{
    struct Case
    {
        const char* what;
        bool written;
        Vector3 saved;
        Vector3 expected;
        int reports;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"saved elsewhere", true, Vector3(1.0f, 2.0f, 0.0f), Vector3(1.0f, 2.0f, 0.0f), 0},
        {"not saved", false, Vector3(), Vector3(5.0f, 7.0f, 0.0f), 0},
        {"not a number", true, Vector3(nan, 2.0f, 0.0f), Vector3(5.0f, 7.0f, 0.0f), 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Bytes b;
        // The head is written out here and not taken from RecordHead(), which always includes a
        // spawn position. The creature stands at (5, 7), away from the saved (1, 2), so the source
        // of the result is clear. The properties left out are optional when reading.
        b.I32(0).I32(5).W("Beast5").W("../Data/Objects/Creatures/Beast.lua").W("Beast").U8(0);
        b.I32(2).F32(5.0f).F32(7.0f).F32(0.0f);
        if (c.written)
            b.I32(6).F32(c.saved.x).F32(c.saved.y).F32(c.saved.z);
        b.I32(8).F32(50.0f).I32(1);
        ClearErrorLog();
        Creature* loaded = Load(b.bytes);
        ASSERT_NE(nullptr, loaded) << ReadErrorLog();
        EXPECT_EQ(c.expected.x, loaded->GetSpawnPosition().x);
        // In the "not a number" row only x is bad, yet y is expected to be 7 and not the saved 2:
        // one bad component discards the whole position.
        EXPECT_EQ(c.expected.y, loaded->GetSpawnPosition().y);
        EXPECT_EQ(c.reports, ErrorLogCount("Invalid saved spawn position of object Beast")) << ReadErrorLog();
        Discard(loaded);
    }
}

TEST_F(CreatureBaseTest, ACreatureSavedWithoutHealthLoadsDeadWithoutItsDeathsEffects)
{
    InstallTestEffects();
    // Rewrites the table that the records name in their path, so the loaded creatures have a death
    // event that could run. This must happen before the first spawn or load.
    WriteCreature(BeastFile, "Beast", "deathEvent = 'deaths = (deaths or 0) + 1'\n");
    GlobalScriptSpace::GetInstance()->RunString("deaths = 0");
    struct Case
    {
        float health;
        int32_t deathState;
    };
    const Case cases[] = {{0.0f, 1}, {-4.0f, 1}, {0.5f, 0}};
    TestCreature* living = SpawnCreature();
    ASSERT_NE(nullptr, living);
    const uint32_t livingBits = CategoryBits(living);
    // If living and dead creatures had the same category bits, the comparison in the loop would
    // prove nothing.
    ASSERT_NE(livingBits, 1u << Creature::DeadCollisionCategory);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.health);
        Creature* loaded = Load(FullRecord(c.health).bytes);
        ASSERT_NE(nullptr, loaded) << ReadErrorLog();
        // A saved health of -4 is kept and not raised to 0. Zero and anything below it load as
        // death state 1, while 0.5 is still alive.
        EXPECT_EQ(c.health, loaded->GetHealth()) << "stored as saved";
        EXPECT_EQ(c.deathState, loaded->GetDeathState());
        EXPECT_EQ(c.deathState == 1 ? (1u << Creature::DeadCollisionCategory) : livingBits,
                  static_cast<uint32_t>(CategoryBits(loaded)));
        Discard(loaded);
    }
    // A death in play can show in three places: the script event, the quest manager's count and
    // the statistics. All three must stay untouched, or each load of a save would count the same
    // death again.
    EXPECT_EQ(0, GlobalInt("deaths")) << "no death event";
    EXPECT_EQ(0, QuestManager::GetInstance()->GetCreatureKilledCount()) << "no kill notice";
    EXPECT_TRUE(statistics.kills.empty());
}

TEST_F(CreatureBaseTest, DamagedRecordsAreRefused)
{
    InstallTestEffects();
    // What the world's load says of a save of the record: a record read in step but
    // refused is damaged, one that ends early is cut short.
    const std::string damaged = "an object record is damaged.";
    const std::string cut = "an object record is cut short.";
    struct Case
    {
        const char* what;
        std::string bytes;
        bool reported;
        std::string words;
    };
    std::vector<Case> cases;
    // These values are just past, further past and below the valid kinds. The amount of data
    // behind an unknown kind cannot be known, so the reader cannot step over it and the record is
    // refused.
    for (int32_t type : {5, 7, -1})
    {
        Bytes b = RecordHead(false);
        b.I32(7).I32(1).I32(type).I32(8).F32(50.0f).I32(1);
        cases.push_back({"an effect type that is no kind", b.bytes, true, damaged});
    }
    {
        Bytes b = RecordHead(false);
        // The count claims 1000 effects while the data holds one. It must be refused and not
        // trusted for a loop or an allocation.
        b.I32(7).I32(1000).I32(2).F32(1.0f).I32(8).F32(50.0f).I32(1);
        cases.push_back({"a count past the data", b.bytes, true, damaged});
    }
    {
        Bytes b = RecordHead(false);
        // Burning needs its elapsed time after the type, and the data ends just before it.
        b.I32(7).I32(1).I32(2);
        cases.push_back({"an effect cut short", b.bytes, true, cut});
    }
    {
        Bytes b = RecordHead(false);
        // Everything in this record is valid except that the closing 1 is missing. Reading it
        // alone gives null without a guaranteed message, so `reported` is false; the world's load
        // still names it as cut short.
        b.I32(7).I32(0).I32(8).F32(50.0f);
        cases.push_back({"no end tag", b.bytes, false, cut});
    }
    {
        Bytes b;
        b.I32(0).I32(5).W("Beast5").W("../Data/Objects/Creatures/Beast.lua").W("Beast").U8(0);
        b.I32(53).I32(9).I32(0).I32(1);
        cases.push_back({"a faction that is none", b.bytes, true, damaged});
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearErrorLog();
        Creature* loaded = Load(c.bytes);
        EXPECT_EQ(nullptr, loaded);
        // Does nothing when the load was refused as expected, and frees the creature if the check
        // above failed.
        Discard(loaded);
        if (c.reported)
        {
            EXPECT_FALSE(ErrorLogMessages().empty()) << "the refusal is reported";
        }
        Bytes save;
        // Puts the ints of a world save ahead of the record, so the same bytes also go through the
        // world's own load. The 0 that starts the record is then read by that load, as Load() does
        // above.
        save.I32(44).I32(1).I32(0).I32(0);
        const std::string bytes = save.bytes + c.bytes;
        MemoryInputArchive archive(bytes.data(), static_cast<int32_t>(bytes.size()));
        ClearErrorLog();
        EXPECT_FALSE(world->LoadFromArchive(archive, L"beast.sav"));
        EXPECT_EQ(1, ErrorLogCount("Error loading file beast.sav: " + c.words)) << ReadErrorLog();
        // A refused save must leave no half-read creature behind in the world.
        EXPECT_TRUE(world->GetObjects().empty());
    }

    // A kind without a prototype is passed over with its data: the rest still reads.
    CreatureEffectManager::GetInstance()->SetPrototype(BurningEffect, nullptr);
    ClearErrorLog();
    Creature* loaded = Load(FullRecord(40.0f).bytes);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(40.0f, loaded->GetHealth());
    EXPECT_EQ(1u, loaded->GetEffects().GetEffects().size());
    EXPECT_TRUE(ErrorLogHas("CreatureEffectType not initialized: 2")) << ReadErrorLog();
    Discard(loaded);
}

TEST_F(CreatureBaseTest, ANonFullSaveLeavesOutTheCreaturesAProtectedAreaPlaces)
{
    TestCreature* beast = SpawnCreature();
    ASSERT_NE(nullptr, beast);
    // The argument says whether the save is a full one. A creature that no area placed is kept in
    // either kind.
    EXPECT_TRUE(beast->ShouldSerialize(false));
    beast->SetPlacedByArea(true);
    WorldArea* area = ENGINE_NEW WorldArea(L"Town");
    ASSERT_NE(nullptr, area);
    area->SetProtected(true);
    world->SetCurrentArea(area);
    // The creature is left out only now that it is marked as placed by an area and the current
    // area is protected. A full save keeps it all the same.
    EXPECT_FALSE(beast->ShouldSerialize(false));
    EXPECT_TRUE(beast->ShouldSerialize(true));
    // The world must let go of the area before it is deleted, or it would keep a pointer to freed
    // memory during the fixture's teardown.
    world->SetCurrentArea(nullptr);
    delete area;
}
