// Creature effects: the kinds by name, adding (refresh against stack, kinds without a
// prototype), damage over time, removal, drawing, the saved record with its damaged forms,
// and the five effect files of the game.

#include "GameObjectTestSupport.h"
#include "PlainCreature.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Game/GameEffects/ParticleController.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Creatures/CreatureEffectHandler.h"
#include "Game/GameObject/Creatures/CreatureEffectManager.h"
#include "Game/GameObject/Creatures/DamageCreatureEffect.h"
#include "Game/GameObject/Creatures/ParticleCreatureEffect.h"
#include "Render/Particles/ParticleEmitter.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
using Entry = GameBringUp::Entry;

// A creature that keeps the hits it takes and, like every creature, lays the hit's effect
// on itself.
class EffectTestCreature : public TestObjectOf<PlainCreature>
{
public:
    EffectTestCreature() : TestObjectOf<PlainCreature>(L"Beast"), effects(GetEffects()) {}

    void ApplyDamage(const DamageDesc& damage, const HitInfo& hit) override
    {
        // Enough for every test; a runaway of effects laid by ticks stops here and fails.
        if (hits.size() >= 5000)
            return;
        hits.push_back(damage);
        hitPositions.push_back(hit.hitPosition);
        effects.AddEffect(damage.creatureEffect);
    }

    float DamageTaken() const
    {
        float total = 0.0f;
        for (const DamageDesc& hit : hits)
            total += hit.GetTotalDamage();
        return total;
    }

    // The creature's own.
    CreatureEffectHandler& effects;
    std::vector<DamageDesc> hits;
    std::vector<Vector3> hitPositions;
};

// A particle controller that emits for the given seconds; its particles live 0.1 s.
std::string Particles(float seconds)
{
    const std::string duration = std::to_string(seconds);
    return "particleController = { startTime = 0, minDuration = " + duration + ", maxDuration = " + duration +
           ", sizeSpeedMin = 1, sizeSpeedMax = 1, sizeEndScaleMin = 1, sizeEndScaleMax = 1, "
           "particleEmitter = { material = '', maxParticles = 8, maxLifeTime = 0.1, maxLifeTimeVariance = 0, "
           "speed = 1, speedVariance = 0, drag = 0, maxEmissionAngle = 0, angularVelocity = 0, "
           "angularVelocityVariance = 0, startScale = 1, endScale = 1, startColor = { 1, 1, 1, 1 }, "
           "endColor = { 1, 1, 1, 0 }, emissionDelay = 0.01, emissionDelayVariance = 0, radialParticles = false, "
           "use2DVelocity = true } }\n";
}

std::string BytesOf(MemoryOutputArchive& out)
{
    return std::string(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
}

void PutInt32(std::string& bytes, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
}

void PutFloat(std::string& bytes, float value)
{
    int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    PutInt32(bytes, bits);
}

class CreatureEffectsTest : public GameFilesTest
{
protected:
    void SetUp() override
    {
        GameFilesTest::SetUp();
        if (HasFatalFailure())
            return;
        bringUp.Create(GameBringUp::Set().CreatedOnly(Entry::CreatureEffectManager));
        manager = CreatureEffectManager::GetInstance();
        ASSERT_NE(nullptr, manager);
    }

    // Writes an effect file and makes its effect the kind's prototype.
    void LoadDamage(CreatureEffectType type, const std::string& keys)
    {
        const std::string path = "Data/GameEffects/Test" + std::to_string(type) + ".lua";
        WriteRootFile(path, keys);
        manager->SetPrototype(type, CreatureEffectManager::LoadDamageEffect(type, NarrowToWide("../" + path)));
    }
    void LoadParticle(CreatureEffectType type, const std::string& keys)
    {
        const std::string path = "Data/GameEffects/Test" + std::to_string(type) + ".lua";
        WriteRootFile(path, keys);
        manager->SetPrototype(type, CreatureEffectManager::LoadParticleEffect(type, NarrowToWide("../" + path)));
    }

    // The five kinds as the save tests expect them: the damage kinds 1 per second of
    // chemical damage for 10 s, not stacking; the particle kinds without particles.
    void LoadAllKinds()
    {
        for (CreatureEffectType type : {LightPoisonEffect, DeadlyPoisonEffect, BurningEffect})
            LoadDamage(type, "effectDuration = 10\ndamagePerSec = { chemicalDamage = 1 }\n");
        LoadParticle(PickupEffect, Particles(5.0f));
        LoadParticle(PotionEffect, Particles(5.0f));
    }

    static void Run(CreatureEffectHandler& effects, float seconds, float dt)
    {
        const int steps = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < steps; ++i)
            effects.Update(dt);
    }

    static std::string Record(const CreatureEffectHandler& effects)
    {
        MemoryOutputArchive out(64);
        effects.Serialize(out);
        return BytesOf(out);
    }

    static bool Load(CreatureEffectHandler& effects, const std::string& bytes)
    {
        MemoryInputArchive in(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int32_t>(bytes.size()));
        return effects.Unserialize(in);
    }

    CreatureEffectManager* manager = nullptr;
};
} // namespace

TEST_F(CreatureEffectsTest, NamesGiveTheirKindsAndAnUnknownNameGivesNoEffect)
{
    const struct
    {
        const wchar_t* name;
        CreatureEffectType type;
    } table[] = {
        {L"LightPoisonEffect", LightPoisonEffect}, {L"DeadlyPoisonEffect", DeadlyPoisonEffect},
        {L"BurningEffect", BurningEffect},         {L"PickupEffect", PickupEffect},
        {L"PotionEffect", PotionEffect},           {L"MaxEffects", MaxEffects},
        {L"NoEffect", NoEffect},
    };
    for (const auto& row : table)
        EXPECT_EQ(row.type, CreatureEffectTypeFromName(row.name)) << WideToUtf8(row.name);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // Exact names only.
    EXPECT_EQ(NoEffect, CreatureEffectTypeFromName(L"burningEffect"));
    EXPECT_EQ(NoEffect, CreatureEffectTypeFromName(L""));
    EXPECT_EQ(1, ErrorLogCount("Type not found for: burningEffect"));
    EXPECT_EQ(1, ErrorLogCount("Type not found for: "));

    // An attack's table names its effect the same way.
    WriteRootFile("Data/Attack.lua", "attack = { creatureEffect = 'MaxEffects' }\n");
    ScriptSpace space;
    ScriptTableAccessor globals;
    ASSERT_TRUE(globals.InitFromFile(space, "../Data/Attack.lua"));
    ScriptTableAccessor attackTable;
    ASSERT_TRUE(globals.GetTable("attack", attackTable));
    DamageDesc attack;
    attack.Load(attackTable);
    EXPECT_EQ(MaxEffects, attack.creatureEffect);
}

// MaxEffects is a count, not a kind: no value but 0..4 may reach a prototype slot.
TEST_F(CreatureEffectsTest, OnlyTheFiveKindsReachAPrototype)
{
    LoadAllKinds();
    ClearErrorLog();
    EffectTestCreature creature;
    for (int32_t type : {5, 7, -1, 1000})
    {
        creature.effects.AddEffect(type);
        EXPECT_EQ(nullptr, manager->GetPrototype(type)) << type;
        EXPECT_EQ(1, ErrorLogCount("CreatureEffectType not initialized: " + std::to_string(type))) << type;
    }
    EXPECT_TRUE(creature.effects.IsEmpty());

    // NoEffect changes nothing and says nothing.
    ClearErrorLog();
    creature.effects.AddEffect(NoEffect);
    EXPECT_TRUE(creature.effects.IsEmpty());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // A kind whose prototype was never loaded.
    manager->DeleteEffects();
    creature.effects.AddEffect(BurningEffect);
    EXPECT_TRUE(creature.effects.IsEmpty());
    EXPECT_EQ(1, ErrorLogCount("CreatureEffectType not initialized: 2"));

    // Nor does a prototype go into a slot that is no kind.
    manager->SetPrototype(MaxEffects, CreatureEffectManager::LoadParticleEffect(PickupEffect, L"../Data/None.lua"));
    EXPECT_EQ(nullptr, manager->GetPrototype(MaxEffects));
}

TEST_F(CreatureEffectsTest, ANonStackingEffectIsRefreshedWhileStackingOnesRunSideBySide)
{
    // Deadly poison: 3 a second for 1 s, particles for 1 s, not stacking.
    LoadDamage(DeadlyPoisonEffect, "effectDuration = 1\ndamagePerSec = { chemicalDamage = 3 }\n" + Particles(1.0f));
    // Light poison: 2 a second for 5 s, stacking, no particles.
    LoadDamage(LightPoisonEffect, "stackable = true\neffectDuration = 5\ndamagePerSec = { chemicalDamage = 2 }\n");
    ASSERT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    const float dt = 1.0f / 60.0f;

    EffectTestCreature creature;
    creature.effects.AddEffect(DeadlyPoisonEffect);
    Run(creature.effects, 0.8f, dt);
    creature.effects.AddEffect(DeadlyPoisonEffect);
    ASSERT_EQ(1u, creature.effects.GetEffects().size());
    // The damage ends with the first dose...
    Run(creature.effects, 0.4f, dt);
    EXPECT_NEAR(3.0f, creature.DamageTaken(), 3.0f * dt * 1.5f);
    const size_t hits = creature.hits.size();
    // ...while the restarted particles run on, and the effect with them.
    Run(creature.effects, 0.4f, dt);
    EXPECT_EQ(hits, creature.hits.size());
    ASSERT_EQ(1u, creature.effects.GetEffects().size());
    Run(creature.effects, 0.5f, dt);
    EXPECT_TRUE(creature.effects.IsEmpty());

    // Three doses of the stacking poison hurt three times as much, each for its own 5 s.
    EffectTestCreature stacked;
    for (int i = 0; i < 3; ++i)
        stacked.effects.AddEffect(LightPoisonEffect);
    EXPECT_EQ(3u, stacked.effects.GetEffects().size());
    stacked.effects.Update(0.1f);
    EXPECT_NEAR(3.0f * 2.0f * 0.1f, stacked.DamageTaken(), 1e-5f);
    EXPECT_EQ(3u, stacked.hits.size());
}

TEST_F(CreatureEffectsTest, DamageOverTimeHurtsForItsDurationAndEndsItself)
{
    LoadDamage(LightPoisonEffect, "effectDuration = 5\ndamagePerSec = { chemicalDamage = 2, physicalDamage = 0.5 }\n");
    // No particles and no time: over before it does anything.
    LoadDamage(BurningEffect, "effectDuration = 0\ndamagePerSec = { elementalDamage = 100 }\n");
    ASSERT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    EffectTestCreature creature;
    creature.SetPosition(Vector3(4.0f, -3.0f, 0.0f));
    creature.effects.AddEffect(BurningEffect);
    ASSERT_EQ(1u, creature.effects.GetEffects().size());
    creature.effects.Update(1.0f / 60.0f);
    EXPECT_TRUE(creature.effects.IsEmpty());
    EXPECT_TRUE(creature.hits.empty());

    // 2.5 a second at 60 updates a second for 5 s: about 12.5, every tick dt times the
    // damage per second, an attack of Poison at the creature, laying no effect.
    const float dt = 1.0f / 60.0f;
    creature.effects.AddEffect(LightPoisonEffect);
    Run(creature.effects, 6.0f, dt);
    EXPECT_NEAR(12.5f, creature.DamageTaken(), 2.5f * dt * 1.5f);
    ASSERT_FALSE(creature.hits.empty());
    EXPECT_NEAR(299.0f, static_cast<float>(creature.hits.size()), 1.0f);
    EXPECT_FLOAT_EQ(2.0f * dt, creature.hits[0].chemicalDamage);
    EXPECT_FLOAT_EQ(0.5f * dt, creature.hits[0].physicalDamage);
    EXPECT_EQ(AttackType_Poison, creature.hits[0].attackType);
    EXPECT_EQ(NoEffect, creature.hits[0].creatureEffect);
    EXPECT_FLOAT_EQ(4.0f, creature.hitPositions[0].x);
    EXPECT_FLOAT_EQ(-3.0f, creature.hitPositions[0].y);
    EXPECT_TRUE(creature.effects.IsEmpty());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// A damage effect whose damage names an effect: were the ticks to carry it, each would add
// to the list being walked, and a stacking one would multiply every frame.
TEST_F(CreatureEffectsTest, TicksLayNoEffectEvenWhenTheirDamageNamesOne)
{
    LoadDamage(LightPoisonEffect, "stackable = true\neffectDuration = 2\n"
                                  "damagePerSec = { chemicalDamage = 1, creatureEffect = 'LightPoisonEffect' }\n");
    LoadDamage(BurningEffect, "effectDuration = 2\ndamagePerSec = { elementalDamage = 1, creatureEffect = 'BurningEffect' }\n");
    EffectTestCreature creature;
    creature.effects.AddEffect(LightPoisonEffect);
    creature.effects.AddEffect(BurningEffect);
    for (int i = 0; i < 10; ++i)
    {
        creature.effects.Update(0.1f);
        ASSERT_EQ(2u, creature.effects.GetEffects().size()) << "update " << i;
    }
    EXPECT_NEAR(2.0f, creature.DamageTaken(), 1e-4f);
    Run(creature.effects, 1.2f, 0.1f);
    EXPECT_TRUE(creature.effects.IsEmpty());
}

// The same on a creature that takes the damage itself: off its health, after its armour.
TEST_F(CreatureEffectsTest, ACreaturesOwnDamageTakesTheTicksOffItsHealth)
{
    LoadDamage(LightPoisonEffect, "stackable = true\neffectDuration = 5\n"
                                  "damagePerSec = { chemicalDamage = 2, creatureEffect = 'LightPoisonEffect' }\n");
    TestObjectOf<PlainCreature> creature(L"Beast");
    ArmourDesc armour;
    armour.chemicalMult = 0.5f;
    creature.SetArmour(armour);
    creature.GetEffects().AddEffect(LightPoisonEffect);
    ASSERT_EQ(&creature, creature.GetEffects().GetEffects()[0]->GetOwner());
    Run(creature.GetEffects(), 6.0f, 1.0f / 60.0f);
    EXPECT_NEAR(95.0f, creature.GetHealth(), 0.05f);
    EXPECT_TRUE(creature.GetEffects().IsEmpty());
    EXPECT_FALSE(creature.IsDead());
}

TEST_F(CreatureEffectsTest, FinishedEffectsLeaveBeforeTheirNextUpdateAndTheLastTakesTheirPlace)
{
    LoadDamage(LightPoisonEffect, "stackable = true\neffectDuration = 0.45\ndamagePerSec = { chemicalDamage = 1 }\n");
    LoadDamage(BurningEffect, "effectDuration = 2\ndamagePerSec = { elementalDamage = 1 }\n");
    LoadParticle(PickupEffect, Particles(2.0f));
    EffectTestCreature creature;
    creature.effects.AddEffect(LightPoisonEffect);
    creature.effects.AddEffect(BurningEffect);
    creature.effects.AddEffect(PickupEffect);
    Run(creature.effects, 0.5f, 0.1f);
    // The poison is over: it goes at the next update, and the last effect moves into its slot.
    ASSERT_EQ(3u, creature.effects.GetEffects().size());
    creature.effects.Update(0.1f);
    ASSERT_EQ(2u, creature.effects.GetEffects().size());
    EXPECT_EQ(PickupEffect, creature.effects.GetEffects()[0]->GetType());
    EXPECT_EQ(BurningEffect, creature.effects.GetEffects()[1]->GetType());
    for (CreatureEffect* effect : creature.effects.GetEffects())
        EXPECT_EQ(&creature, effect->GetOwner());

    // The particles follow the creature and the effect lasts as long as they do.
    ParticleCreatureEffect* pickup = dynamic_cast<ParticleCreatureEffect*>(creature.effects.GetEffects()[0]);
    ASSERT_NE(nullptr, pickup);
    ParticleController* particles = dynamic_cast<ParticleController*>(pickup->GetParticleController());
    ASSERT_NE(nullptr, particles);
    creature.effects.Update(0.02f);
    EXPECT_GT(particles->GetEmitter()->liveCount, 0);
    EXPECT_FALSE(pickup->IsFinished());
    Run(creature.effects, 2.0f, 0.1f);
    EXPECT_TRUE(creature.effects.IsEmpty());
}

TEST_F(CreatureEffectsTest, ClonesCarryTheSettingsButNoOwnerAndTheHelpersReadTheDamageKinds)
{
    LoadDamage(DeadlyPoisonEffect,
               "stackable = true\neffectDuration = 4\ndamagePerSec = { chemicalDamage = 2.5 }\n" + Particles(1.0f));
    LoadDamage(BurningEffect, "effectDuration = 4\ndamagePerSec = { elementalDamage = 3 }\n");
    LoadParticle(PotionEffect, "");
    ASSERT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    const DamageCreatureEffect* prototype = dynamic_cast<const DamageCreatureEffect*>(manager->GetPrototype(DeadlyPoisonEffect));
    ASSERT_NE(nullptr, prototype);
    EXPECT_TRUE(prototype->IsStackable());
    EXPECT_FLOAT_EQ(4.0f, prototype->GetDuration());
    EXPECT_EQ(AttackType_Poison, prototype->GetDamagePerSecond().attackType);

    EffectTestCreature creature;
    creature.effects.AddEffect(DeadlyPoisonEffect);
    const DamageCreatureEffect* clone = dynamic_cast<const DamageCreatureEffect*>(creature.effects.GetEffects()[0]);
    ASSERT_NE(nullptr, clone);
    EXPECT_NE(prototype, clone);
    EXPECT_EQ(nullptr, prototype->GetOwner());
    EXPECT_EQ(&creature, clone->GetOwner());
    EXPECT_TRUE(clone->IsStackable());
    EXPECT_FLOAT_EQ(2.5f, clone->GetDamagePerSecond().chemicalDamage);
    ASSERT_NE(nullptr, clone->GetParticleController());
    EXPECT_NE(prototype->GetParticleController(), clone->GetParticleController());

    // Only chemical damage poisons; every damage effect is described.
    Vector<CreatureEffect*> burning{manager->GetPrototype(BurningEffect), manager->GetPrototype(PotionEffect)};
    EXPECT_FALSE(HasDamageCreatureEffect(burning));
    EXPECT_TRUE(HasDamageCreatureEffect(creature.effects.GetEffects()));
    std::wstring text = L"Stats";
    AppendCreatureEffectDescriptions(text, burning);
    AppendCreatureEffectDescriptions(text, creature.effects.GetEffects());
    EXPECT_EQ(L"Stats\n0 damage per second.\n2.5 damage per second.", text);
}

TEST_F(CreatureEffectsTest, AFileThatDoesNotRunStillGivesAnEffect)
{
    WriteRootFile("Data/GameEffects/Broken.lua", "effectDuration = 3\nstackable = (\n");
    CreatureEffect* effect = CreatureEffectManager::LoadDamageEffect(BurningEffect, L"../Data/GameEffects/Broken.lua");
    ASSERT_NE(nullptr, effect);
    EXPECT_EQ(1, ErrorLogCountStartingWith("Error running: ../Data/GameEffects/Broken.lua"));
    EXPECT_EQ(1, ErrorLogCount("Error getting float"));
    EXPECT_TRUE(effect->IsFinished());
    EXPECT_EQ(BurningEffect, effect->GetType());
    delete effect;
}

// The record: uint32 count, then int32 type and the effect's own data for each effect.
TEST_F(CreatureEffectsTest, TheSavedRecordHasItsGoldenBytesAndComesBackWhole)
{
    LoadAllKinds();
    LoadDamage(BurningEffect, "effectDuration = 10\ndamagePerSec = { elementalDamage = 2 }\n");
    ClearErrorLog();
    EffectTestCreature creature;
    creature.effects.AddEffect(BurningEffect);
    creature.effects.AddEffect(PickupEffect);
    Run(creature.effects, 3.0f, 0.25f);
    ASSERT_EQ(2u, creature.effects.GetEffects().size());

    std::string golden;
    PutInt32(golden, 2);
    PutInt32(golden, 2);
    PutFloat(golden, 3.0f);
    PutInt32(golden, 3);
    const std::string record = Record(creature.effects);
    EXPECT_EQ(golden, record);

    // Burning 3 s into its 10 s burns on for 7 s after the load, once relinked, as it does
    // on the creature that was saved.
    EffectTestCreature loaded;
    loaded.effects.AddEffect(PotionEffect);
    ASSERT_TRUE(Load(loaded.effects, record));
    ASSERT_EQ(2u, loaded.effects.GetEffects().size());
    EXPECT_EQ(BurningEffect, loaded.effects.GetEffects()[0]->GetType());
    EXPECT_EQ(PickupEffect, loaded.effects.GetEffects()[1]->GetType());
    for (CreatureEffect* effect : loaded.effects.GetEffects())
        EXPECT_EQ(nullptr, effect->GetOwner());
    EXPECT_EQ(golden, Record(loaded.effects));
    loaded.effects.RelinkEffects(&loaded);
    EXPECT_EQ(&loaded, loaded.effects.GetOwner());
    for (CreatureEffect* effect : loaded.effects.GetEffects())
        EXPECT_EQ(&loaded, effect->GetOwner());
    const size_t hitsBeforeSave = creature.hits.size();
    Run(creature.effects, 8.0f, 0.25f);
    Run(loaded.effects, 8.0f, 0.25f);
    EXPECT_EQ(creature.hits.size() - hitsBeforeSave, loaded.hits.size());
    EXPECT_NEAR(14.0f, loaded.DamageTaken(), 2.0f * 0.25f + 1e-3f);
    EXPECT_EQ(27u, loaded.hits.size());
    EXPECT_EQ(creature.effects.GetEffects().size(), loaded.effects.GetEffects().size());

    // An empty list is the count alone.
    CreatureEffectHandler empty;
    EXPECT_EQ(std::string(4, '\0'), Record(empty));
    EXPECT_TRUE(Load(loaded.effects, std::string(4, '\0')));
    EXPECT_TRUE(loaded.effects.IsEmpty());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// A kind without a prototype is passed over with its data, so what follows reads right.
TEST_F(CreatureEffectsTest, ASavedEffectWithoutItsPrototypeIsPassedOverWithItsData)
{
    LoadAllKinds();
    std::string record;
    PutInt32(record, 3);
    PutInt32(record, DeadlyPoisonEffect);
    PutFloat(record, 1.5f);
    PutInt32(record, PotionEffect);
    PutInt32(record, BurningEffect);
    PutFloat(record, 2.0f);
    manager->SetPrototype(DeadlyPoisonEffect, nullptr);
    manager->SetPrototype(PotionEffect, nullptr);
    ClearErrorLog();

    CreatureEffectHandler effects;
    ASSERT_TRUE(Load(effects, record));
    ASSERT_EQ(1u, effects.GetEffects().size());
    const DamageCreatureEffect* burning = dynamic_cast<const DamageCreatureEffect*>(effects.GetEffects()[0]);
    ASSERT_NE(nullptr, burning);
    EXPECT_EQ(BurningEffect, burning->GetType());
    EXPECT_FLOAT_EQ(2.0f, burning->GetElapsed());
    EXPECT_EQ(1, ErrorLogCount("CreatureEffectType not initialized: 1"));
    EXPECT_EQ(1, ErrorLogCount("CreatureEffectType not initialized: 4"));
}

// A type that is no kind, or a count the record cannot hold: the record is damaged and
// refused, and the effects stay as they were.
TEST_F(CreatureEffectsTest, ADamagedRecordIsRefused)
{
    LoadAllKinds();
    const struct
    {
        const char* what;
        std::vector<int32_t> words;
        const char* message;
    } table[] = {
        {"MaxEffects as a type", {1, 5}, "Creature effects: the saved effect type 5 is not an effect."},
        {"NoEffect's neighbour", {2, 3, 7}, "Creature effects: the saved effect type 7 is not an effect."},
        {"a negative type", {1, -1}, "Creature effects: the saved effect type -1 is not an effect."},
        {"NoEffect as a type", {1, 6}, "Creature effects: the saved effect type 6 is not an effect."},
        {"a count past the data", {3, 3, 4}, "Creature effects: 3 saved effects do not fit in the 8 bytes left."},
        {"a count of -1", {-1, 3}, "Creature effects: 4294967295 saved effects do not fit in the 4 bytes left."},
        {"a damage effect without its time", {2, 3, 2}, "Creature effects: the saved record is damaged."},
        {"no count", {}, "Creature effects: the saved record ends early."},
    };
    for (const auto& row : table)
    {
        std::string bytes;
        for (int32_t word : row.words)
            PutInt32(bytes, word);
        ClearErrorLog();
        EffectTestCreature creature;
        creature.effects.AddEffect(PotionEffect);
        EXPECT_FALSE(Load(creature.effects, bytes)) << row.what;
        ASSERT_EQ(1u, creature.effects.GetEffects().size()) << row.what;
        EXPECT_EQ(PotionEffect, creature.effects.GetEffects()[0]->GetType()) << row.what;
        EXPECT_EQ(1, ErrorLogCount(row.message)) << row.what << "\n" << ReadErrorLog();
    }
}

// An elapsed time that is no time would never reach the duration: the effect is over.
TEST_F(CreatureEffectsTest, ASavedTimeThatIsNoTimeEndsTheEffect)
{
    LoadAllKinds();
    ClearErrorLog();
    for (float elapsed : {std::numeric_limits<float>::quiet_NaN(), -1.0f, std::numeric_limits<float>::infinity()})
    {
        std::string record;
        PutInt32(record, 1);
        PutInt32(record, BurningEffect);
        PutFloat(record, elapsed);
        EffectTestCreature creature;
        ASSERT_TRUE(Load(creature.effects, record));
        creature.effects.RelinkEffects(&creature);
        creature.effects.Update(0.1f);
        EXPECT_TRUE(creature.effects.IsEmpty()) << elapsed;
        EXPECT_TRUE(creature.hits.empty()) << elapsed;
    }
    EXPECT_EQ(3, ErrorLogCountStartingWith("Creature effect 2: the saved elapsed time"));
}

// The game's own five effect files load without a report, as the program loads them.
TEST_F(CreatureEffectsTest, TheGamesEffectFilesLoad)
{
    ASSERT_TRUE(Platform::SetWorkingDirectory(SavedDirectory()));
    manager->LoadEffects();
    const struct
    {
        CreatureEffectType type;
        bool damage;
        bool stackable;
    } table[] = {
        {LightPoisonEffect, true, true}, {DeadlyPoisonEffect, true, false}, {BurningEffect, true, false},
        {PickupEffect, false, false},    {PotionEffect, false, false},
    };
    for (const auto& row : table)
    {
        const CreatureEffect* prototype = manager->GetPrototype(row.type);
        ASSERT_NE(nullptr, prototype) << row.type;
        EXPECT_EQ(row.type, prototype->GetType());
        EXPECT_EQ(row.stackable, prototype->IsStackable()) << row.type;
        const DamageCreatureEffect* damage = dynamic_cast<const DamageCreatureEffect*>(prototype);
        EXPECT_EQ(row.damage, damage != nullptr) << row.type;
        if (damage)
        {
            EXPECT_GT(damage->GetDuration(), 0.0f) << row.type;
            EXPECT_GT(damage->GetDamagePerSecond().GetTotalDamage(), 0.0f) << row.type;
            EXPECT_EQ(NoEffect, damage->GetDamagePerSecond().creatureEffect) << row.type;
        }
        EXPECT_NE(nullptr, dynamic_cast<const ParticleCreatureEffect*>(prototype)->GetParticleController()) << row.type;
    }
    manager->DeleteEffects();
    for (int type = 0; type < MaxEffects; ++type)
        EXPECT_EQ(nullptr, manager->GetPrototype(type));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
