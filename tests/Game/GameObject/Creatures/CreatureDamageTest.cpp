// How a creature is hurt and dies: damage after its armour, health changes, death once with
// its event, kill notice and kill records, deferred block hits, knockback, crushing between
// grids and suffocation in gas.

#include "CreatureTestSupport.h"
#include "DisplaysInWorld.h"
#include "GameplayEventLog.h"

#include "Box2D/ContactReport.h"
#include "Game/AI/GameDirector/GameDirector.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Lua/ScriptSpace.h"

#include <cmath>
#include <cwchar>

using namespace CreatureTesting;

// Drives a spawned test creature through the ways it can lose health and checks the traces each
// leaves: health, floating numbers, death state, kill records, events, air and flash colour.
// Damage enters through ApplyDamage at once, or through recorded block hits, contact impulses and
// gas, which wait until the creature's own Update turns them into damage. The helpers build real
// grids and a gas-filled area in the world inherited from the base fixture. The area belongs to
// the fixture, so teardown detaches it from the world before deleting it and runs the base
// teardown last.
class CreatureDamageTest : public CreatureTest
{
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        // A fatal assertion inside the base SetUp returns from that function alone, so the failure
        // has to be asked for here before its files and paths are used.
        if (HasFatalFailure())
            return;
        // Copies the game's own grid script into the test's data directory under the name that
        // MakeGrid runs, so the grids under test have the real settings.
        WriteData("../Data/Objects/Grid.lua",
                  TestSupport::ReadFileBytes(repoRoot + "/Data/Objects/BlockGrid.lua"));
    }

    // A grid of the game's grid file in the world (grids are not copies of a prototype).
    BlockGridObject* MakeGrid(const Vector3& position = Vector3())
    {
        // The script is run afresh for each grid, in a script space of its own, so nothing set
        // while making one grid can reach the next. The checks in this helper are EXPECT because
        // googletest's ASSERT macros need a function returning void; callers test the result for
        // null instead.
        ScriptSpace space;
        EXPECT_TRUE(space.RunFile("../Data/Objects/Grid.lua"));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        BlockGridObject* grid = ENGINE_NEW BlockGridObject(globals);
        if (!grid)
            return nullptr;
        // The id is taken and the world's counter moved on by hand, which keeps ids unique among
        // grids and spawned creatures. Contacts and hits tell objects apart, so two grids must
        // never share one.
        const GameObjectId id = world->GetNextId();
        world->SetNextId(id + 1);
        // The grid gets its id, world and position before it is added, so the world never holds
        // one without them.
        grid->Initialize(id, world, &position, 0.0f);
        EXPECT_TRUE(world->AddObject(grid));
        return grid;
    }

    void TearDown() override
    {
        // The world is missing when SetUp failed early, and teardown still runs then. Where it
        // exists it must let go of the area first, or it would keep a pointer to deleted memory.
        if (world)
            world->SetCurrentArea(nullptr);
        delete m_area;
        m_area = nullptr;
        // Last, because the lines above still use the world that the base fixture provides.
        CreatureTest::TearDown();
    }

    // A current area whose whole gas lattice holds the amount; the creature is put at its
    // centre.
    GasGrid* MakeGasArea(float amount, Creature* creature)
    {
        // Kept in the member at once, so TearDown frees the area even when a later step here gives
        // up and returns null. One call per test is assumed: a second would overwrite the pointer
        // to the first area.
        m_area = ENGINE_NEW WorldArea(L"Cave");
        EXPECT_NE(nullptr, m_area);
        if (!m_area)
            return nullptr;
        m_area->Resize(12, 12);
        m_area->CreateGasGrid(1.0f, GasType_Poison, 1.0f, 1.0f, 0.0f);
        m_area->GetGas().SetEnabled(true);
        world->SetCurrentArea(m_area);
        GasGrid* gas = m_area->GetGas().GetGrid();
        EXPECT_NE(nullptr, gas);
        if (!gas)
            return nullptr;
        SetGas(gas, amount);
        // The centre of the gas box is well away from its edges; the check below confirms that
        // this point really falls in a cell, without which the creature would breathe no gas and
        // the tests would prove nothing.
        creature->SetPosition(gas->GetWorldBox().GetCentre());
        IntVector2 cell;
        EXPECT_TRUE(gas->GetCellCoords(cell, creature->GetPosition()));
        return gas;
    }

    // Overwrites the amount in each cell of the lattice, so the concentration is the same wherever
    // the creature stands. Tests call it again in mid-run to turn gas into clean air.
    static void SetGas(GasGrid* gas, float amount)
    {
        for (int32_t y = 0; y < gas->GetHeight(); ++y)
            for (int32_t x = 0; x < gas->GetWidth(); ++x)
                gas->GetCells().Get(x, y).amount = amount;
    }

    // Owned by the fixture, null until MakeGasArea is called. The world is merely told of it as
    // its current area.
    WorldArea* m_area = nullptr;
};

// Each row hits a fresh creature of 100 health, so losses don't add up between rows. The figure in
// the last column must appear both as missing health and as the total of the floating number.
TEST_F(CreatureDamageTest, DamageComesOffAfterTheArmourAndTheAttackTable)
{
    DisplaysInWorld displays(world);
    struct Case
    {
        const char* what;
        DamageDesc attack;
        ArmourDesc armour;
        float lost;
    };
    ArmourDesc none;
    ArmourDesc halfPhysical;
    halfPhysical.physicalMult = 0.5f;
    ArmourDesc thickPhysical;
    thickPhysical.physicalReduction = 40.0f;
    ArmourDesc elementalPlate;
    elementalPlate.elementalReduction = 4.0f;
    ArmourDesc gasMask;
    gasMask.physicalMult = 0.5f;
    gasMask.physicalReduction = 5.0f;
    ArmourDesc softLanding;
    softLanding.fallingMult = 0.5f;
    // The numbers after the attack type are physical, elemental, chemical and falling damage. The
    // explosion loses 4 of its elemental 10 and none of its physical 20, hence 26. Thick armour
    // takes 40 from a hit of 30, and the result stops at 0 rather than healing 10. Mining keeps a
    // tenth of its 50, and an attack without a type keeps nothing. The gas row would fall below 10
    // if either physical setting of the mask applied.
    const Case cases[] = {
        {"melee", Attack(AttackType_Melee, 30.0f), none, 30.0f},
        {"melee on half armour", Attack(AttackType_Melee, 30.0f), halfPhysical, 15.0f},
        {"melee stopped by the reduction", Attack(AttackType_Melee, 30.0f), thickPhysical, 0.0f},
        {"mining barely scratches", Attack(AttackType_Mining, 50.0f), none, 5.0f},
        {"explosion, part of it elemental", Attack(AttackType_Explosion, 20.0f, 10.0f), elementalPlate, 26.0f},
        {"gas goes through armour", Attack(AttackType_PoisonGas, 10.0f), gasMask, 10.0f},
        {"falling", Attack(AttackType_Falling, 0.0f, 0.0f, 0.0f, 12.0f), softLanding, 6.0f},
        {"an attack of no type", Attack(AttackType_None, 50.0f), none, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestCreature* beast = SpawnCreature();
        ASSERT_NE(nullptr, beast);
        beast->SetArmour(c.armour);
        HitInfo hit;
        // A height of 2 that differs from the creature's own position, so the anchor check at the
        // end of the loop shows that the number appears where the hit landed.
        hit.hitPosition = Vector3(1.0f, 2.0f, 0.0f);
        beast->ApplyDamage(c.attack, hit);
        EXPECT_FLOAT_EQ(100.0f - c.lost, beast->GetHealth());
        // The floating number shows what was lost, 0 included.
        const GameEffectManager::ValueDisplayRecord* shown = DisplaysInWorld::Last();
        ASSERT_NE(nullptr, shown);
        // The record is keyed by the creature's id, and it names no block cell.
        EXPECT_EQ(beast->GetId(), shown->key);
        EXPECT_FALSE(shown->hasCell);
        EXPECT_FLOAT_EQ(c.lost, shown->effect->GetTotal());
        EXPECT_EQ(2.0f, shown->effect->GetAnchor().y);
    }
}

TEST_F(CreatureDamageTest, AnAttackWithoutDamageHasNoEffectAtAll)
{
    DisplaysInWorld displays(world);
    // Gives the burning effect a prototype to clone. Without one, laying the effect on would add
    // nothing, and the empty list checked first would prove nothing either.
    InstallTestEffects();
    TestCreature* beast = SpawnCreature();
    ASSERT_NE(nullptr, beast);
    // The total is 0 - 5 = -5, so this covers a negative sum as well as none. Health must not rise
    // by 5, and the knockback and effect set below must be dropped along with the damage.
    DamageDesc nothing = Attack(AttackType_Melee, 0.0f, -5.0f);
    nothing.knockbackMagnitude = 50.0f;
    nothing.creatureEffect = BurningEffect;
    beast->ApplyDamage(nothing, HitInfo());
    EXPECT_EQ(100.0f, beast->GetHealth());
    EXPECT_TRUE(beast->GetEffects().IsEmpty());
    EXPECT_EQ(0.0f, beast->GetKnockbackTimer());
    EXPECT_TRUE(GameEffectManager::GetInstance()->GetValueRecords().empty());

    // With damage, the same attack knocks back and lays its effect on.
    DamageDesc burn = nothing;
    // Replaces the -5, so the total is now 5 and health goes from 100 to 95. Knockback and effect
    // are unchanged from the first attack, which leaves the damage as the sole reason they now
    // take hold.
    burn.elementalDamage = 5.0f;
    beast->ApplyDamage(burn, HitInfo());
    EXPECT_EQ(95.0f, beast->GetHealth());
    EXPECT_EQ(1u, beast->GetEffects().GetEffects().size());
    EXPECT_EQ(Creature::KnockbackTime, beast->GetKnockbackTimer());
    // Knockback of magnitude 0 sets no timer.
    TestCreature* other = SpawnCreature();
    ASSERT_NE(nullptr, other);
    // Called directly, since an attack would bring damage into it. The timer depends on the
    // magnitude, not on a direction having been given.
    other->ApplyKnockback(Vector3(1.0f, 0.0f, 0.0f), 0.0f);
    EXPECT_EQ(0.0f, other->GetKnockbackTimer());
}

TEST_F(CreatureDamageTest, AnInvulnerableCreatureOnlyHeals)
{
    TestCreature* beast = SpawnCreature();
    ASSERT_NE(nullptr, beast);
    // Health has to be lowered before the flag is set; afterwards any lower value is refused.
    beast->SetHealth(50.0f);
    beast->SetInvulnerable(true);
    beast->ApplyDamage(Attack(AttackType_Melee, 30.0f), HitInfo());
    EXPECT_EQ(50.0f, beast->GetHealth());
    // Invulnerability holds in SetHealth too and not just in ApplyDamage, so setting 0 directly
    // neither lowers health nor kills.
    beast->SetHealth(0.0f);
    EXPECT_EQ(50.0f, beast->GetHealth());
    beast->SetHealth(80.0f);
    EXPECT_EQ(80.0f, beast->GetHealth());
    beast->SetHealth(500.0f);
    EXPECT_EQ(100.0f, beast->GetHealth()) << "clamped to max health";
    EXPECT_EQ(0, beast->GetDeathState());
}

TEST_F(CreatureDamageTest, DeathComesOnceWithItsEventKillNoticeAndDeadBodyWhileEveryHitOnTheBodyIsAKill)
{
    // The death event is script text that runs in the global script space, so the counter must
    // exist there before anything dies.
    GlobalScriptSpace::GetInstance()->RunString("deaths = 0");
    // Written before the first spawn, so that both creatures are made from the file with the death
    // event.
    WriteCreature(BeastFile, "Beast", "deathEvent = 'deaths = deaths + 1'\n");
    // The director has to exist before the creatures are spawned: its records supply the count of
    // living creatures that the kill record carries.
    GameDirector director(world);
    TestCreature* killer = SpawnCreature();
    TestCreature* beast = SpawnCreature();
    ASSERT_NE(nullptr, killer);
    ASSERT_NE(nullptr, beast);
    // Remembered while the creature is alive, to show later that death really changed its
    // collision category.
    const uint16_t living = CategoryBits(beast);
    // Moves the world's clock to 2 s, the kill time expected in the record below.
    world->Update(2.0f);
    // Health set directly, without an attack, brings no kill record as long as the creature lives.
    // It also leaves 5 health, so the blow of 25 overshoots by 20 and shows the stop at 0.
    beast->SetHealth(5.0f);
    EXPECT_EQ(0, beast->GetDeathState());
    EXPECT_TRUE(statistics.kills.empty());

    HitInfo hit;
    hit.attackerId = killer->GetId();
    beast->ApplyDamage(Attack(AttackType_Melee, 25.0f), hit);
    EXPECT_EQ(0.0f, beast->GetHealth()) << "health stops at 0";
    EXPECT_EQ(1, beast->GetDeathState());
    EXPECT_EQ(1, GlobalInt("deaths"));
    EXPECT_EQ(1, QuestManager::GetInstance()->GetCreatureKilledCount());
    // The dead category is a bit number, while the fixture holds a mask, hence the shift.
    EXPECT_EQ(1u << Creature::DeadCollisionCategory, CategoryBits(beast));
    EXPECT_NE(living, CategoryBits(beast));
    EXPECT_LT(beast->GetPainSoundTimer(), 0.0f) << "a killing blow has no pain sound";
    ASSERT_EQ(1u, statistics.kills.size());
    EXPECT_EQ(L"Beast", statistics.kills[0].enemyName);
    // This field holds the name of the attack's type, not of the creature. The killer's name is
    // found through the attacker id in the hit; both creatures come from the same file, so both
    // are called Beast.
    EXPECT_EQ(L"Melee", statistics.kills[0].enemyType);
    EXPECT_EQ(L"Beast", statistics.kills[0].killerName);
    EXPECT_FLOAT_EQ(2.0f, statistics.kills[0].killTime);
    // The killer and the dying creature: the record is filled in while the victim still counts.
    EXPECT_EQ(2, statistics.kills[0].creaturesAlive) << "the director's creature records";
    EXPECT_EQ(director.GetDangerLevel(), statistics.kills[0].dangerLevel);

    // A hit on the body: another kill record, with an unknown killer, but no second death.
    beast->ApplyDamage(Attack(AttackType_Projectile, 10.0f), HitInfo());
    EXPECT_EQ(1, GlobalInt("deaths"));
    EXPECT_EQ(1, QuestManager::GetInstance()->GetCreatureKilledCount());
    ASSERT_EQ(2u, statistics.kills.size());
    EXPECT_EQ(L"Unknown", statistics.kills[1].killerName);
    EXPECT_EQ(L"Projectile", statistics.kills[1].enemyType);
    // A direct call must respect the death state as well, so the script's counter stays at 1.
    beast->Die();
    EXPECT_EQ(1, GlobalInt("deaths"));

    // A hurt creature that lives has its pain sound timer running.
    killer->ApplyDamage(Attack(AttackType_Melee, 10.0f), HitInfo());
    EXPECT_EQ(Creature::PainSoundInterval, killer->GetPainSoundTimer());
}

// A death and kills that happen while another event is delivered wait in the channel: what
// they carry is their own, not the passing texts of the hits that raised them.
TEST_F(CreatureDamageTest, KillsRaisedDuringADeliveryCarryTheirOwnTexts)
{
    TestCreature* beast = SpawnCreature();
    ASSERT_NE(nullptr, beast);
    ASSERT_NE(nullptr, beast->GetName());
    // A copy of the text, not the creature's pointer, so the comparison after the delivery doesn't
    // depend on storage the creature owns.
    const std::wstring name = beast->GetName();
    GameplayEventLog events;
    // The hits run inside a handler. The events they raise must queue up, so the log is still
    // empty at the end of the lambda and fills once the outer delivery has finished.
    events.DuringADelivery([&] {
        beast->ApplyDamage(Attack(AttackType_Melee, 500.0f), HitInfo());
        beast->ApplyDamage(Attack(AttackType_Projectile, 10.0f), HitInfo());
        EXPECT_TRUE(events.entries.empty()) << "delivered before the running delivery ended";
    });
    ASSERT_EQ(1u, events.Of(GameplayEventType::CreatureDied).size());
    EXPECT_EQ(name, events.Of(GameplayEventType::CreatureDied)[0].name);
    const std::vector<GameplayEventLog::Entry> kills = events.Of(GameplayEventType::CreatureKilled);
    // Two hits give two kills but one death. Different attack types are used on purpose: had the
    // queued events shared one passing text, both would read the same by now.
    ASSERT_EQ(2u, kills.size());
    EXPECT_EQ(name, kills[0].name);
    EXPECT_EQ(L"Melee", kills[0].detail);
    EXPECT_EQ(name, kills[1].name);
    EXPECT_EQ(L"Projectile", kills[1].detail);
}

TEST_F(CreatureDamageTest, TheDeadCategoryIsKeptWhenTheFileSaysSoAndThePlayerIsNeverAKill)
{
    WriteCreature(L"../Data/Objects/Creatures/Ghost.lua", "Ghost", "useDeadCollisionCategory = false\n");
    TestCreature* ghost = SpawnCreature(L"../Data/Objects/Creatures/Ghost.lua");
    ASSERT_NE(nullptr, ghost);
    const uint16_t living = CategoryBits(ghost);
    // Reaching 0 through SetHealth kills just as a blow does, so the category is compared on a
    // body that is really dead.
    ghost->SetHealth(0.0f);
    EXPECT_EQ(1, ghost->GetDeathState());
    EXPECT_EQ(living, CategoryBits(ghost));

    WriteData("../Data/Objects/Hero.lua", "objectType = 'PlayerCharacter'\nname = 'Hero'\n" + RequiredCreatureKeys("Hero") +
                                              UnitBody);
    PlayerCharacter* hero = Spawn<PlayerCharacter>(L"../Data/Objects/Hero.lua");
    ASSERT_NE(nullptr, hero);
    // Starts from an empty list, so that whatever is found after the next hit can only have come
    // from the player's death.
    statistics.kills.clear();
    hero->ApplyDamage(Attack(AttackType_Melee, 500.0f), HitInfo());
    EXPECT_EQ(1, hero->GetDeathState());
    EXPECT_TRUE(statistics.kills.empty());
}

TEST_F(CreatureDamageTest, APlayersHitUntamesAndOthersDoNot)
{
    WriteData("../Data/Objects/Hero.lua", "objectType = 'PlayerCharacter'\nname = 'Hero'\n" + RequiredCreatureKeys("Hero") +
                                              UnitBody);
    PlayerCharacter* hero = Spawn<PlayerCharacter>(L"../Data/Objects/Hero.lua");
    TestCreature* beast = SpawnCreature();
    ASSERT_NE(nullptr, hero);
    ASSERT_NE(nullptr, beast);
    beast->SetTameSize(SmallToMediumBeastTaming);
    beast->SetTamed(true);
    HitInfo byOther;
    // Any id that isn't a player's will do here, and the creature's own is at hand. The two hits
    // are otherwise alike, so the attacker alone decides the outcome.
    byOther.attackerId = beast->GetId();
    beast->ApplyDamage(Attack(AttackType_Melee, 1.0f), byOther);
    EXPECT_TRUE(beast->IsTamed());
    HitInfo byPlayer;
    byPlayer.attackerId = hero->GetId();
    beast->ApplyDamage(Attack(AttackType_Melee, 1.0f), byPlayer);
    EXPECT_FALSE(beast->IsTamed());
}

TEST_F(CreatureDamageTest, BlockHitsWaitForTheNextUpdateAndComeAtMostEveryHalfSecond)
{
    // Placed away from the origin, so a hit position computed in the grid's own coordinates would
    // not match the expected one.
    BlockGridObject* grid = MakeGrid(Vector3(10.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, grid) << ReadErrorLog();
    grid->Resize(8, 8);
    TestCreature* beast = SpawnCreature();
    ASSERT_NE(nullptr, beast);
    // The maximum comes first, because SetHealth clamps to it and would stop at 100. The extra
    // health leaves room for four hits of 25 with the creature still alive.
    beast->SetMaxHealth(200.0f);
    beast->SetHealth(200.0f);
    const DamageDesc spikes = Attack(AttackType_Melee, 25.0f);
    DamageDesc fire;
    fire.attackType = AttackType_Melee;
    fire.elementalDamage = 15.0f;

    beast->RecordHit(grid, IntVector2(2, 3), spikes);
    // Recorded while the first hit is pending. The first is kept: the position checked below is
    // that of cell (2, 3), and the fire's 15 never shows in the final health.
    beast->RecordHit(grid, IntVector2(4, 4), fire);
    EXPECT_EQ(200.0f, beast->GetHealth()) << "nothing happens during the physics step";
    ASSERT_TRUE(beast->IsDeferredHitPending());
    const Vector3 expected = grid->GetCellCentre(IntVector2(2, 3)) + grid->GetCollisionOffset();
    EXPECT_EQ(expected.x, beast->GetDeferredHitInfo().hitPosition.x);
    EXPECT_EQ(expected.y, beast->GetDeferredHitInfo().hitPosition.y);
    EXPECT_EQ(1.0f, beast->GetDeferredHitInfo().hitNormal.y);
    EXPECT_EQ(1.0f, beast->GetDeferredHitInfo().impactVelocity.y);

    // Spikes touched every step for 2 s at 60 updates a second: one hit every 0.5 s.
    int hits = 0;
    float before = beast->GetHealth();
    // The pending hit lands on the first update, and the next ones follow about 0.5, 1.0 and 1.5 s
    // later, which makes four within the 2 s. Health goes 200, 175, 150, 125, 100.
    for (int i = 0; i < 120; ++i)
    {
        beast->Update(Dt);
        if (beast->GetHealth() < before)
            ++hits;
        before = beast->GetHealth();
        // Recorded again after each update, as lasting contact would do. The half-second limit
        // must therefore come from the creature and not from a lack of new hits.
        beast->RecordHit(grid, IntVector2(2, 3), spikes);
    }
    EXPECT_EQ(4, hits);
    EXPECT_EQ(100.0f, beast->GetHealth()) << "four spike hits of 25, the fire that came with the first ignored";
}

// Opposite impulses on an axis are added and divided by mass. Damage rises evenly from 0 at 160 to
// 50 at 400: for 140 + 140 = 280 it is (280 - 160) / 240 = one half, so 25. Each axis has its own
// limit of 50, which is how 50 + 25 = 75 comes about.
TEST_F(CreatureDamageTest, CrushingNeedsOppositePushesAndTwoGrids)
{
    struct Case
    {
        float left, right, up, down;
        int grids;
        float lost;
    };
    const Case cases[] = {
        {80.0f, 80.0f, 0.0f, 0.0f, 2, 0.0f},      // 160 per unit mass: nothing
        {140.0f, 140.0f, 0.0f, 0.0f, 2, 25.0f},   // 280: half the maximum
        {200.0f, 200.0f, 0.0f, 0.0f, 2, 50.0f},   // 400: the maximum
        {500.0f, 500.0f, 0.0f, 0.0f, 2, 50.0f},   // beyond: still the maximum
        {0.0f, 0.0f, 140.0f, 140.0f, 2, 25.0f},   // vertical alone
        {200.0f, 200.0f, 140.0f, 140.0f, 2, 75.0f}, // both axes add up
        {400.0f, 0.0f, 0.0f, 0.0f, 2, 0.0f},      // a push from one side only
        {200.0f, 200.0f, 0.0f, 0.0f, 1, 0.0f},    // one grid
    };
    for (const Case& c : cases)
    {
        // Packs the row into one number for the failure message: 200 left, 140 up and 2 grids read
        // as 200 + 1400 + 2000 = 3600.
        SCOPED_TRACE(c.left + c.up * 10.0f + c.grids * 1000.0f);
        TestCreature* beast = SpawnCreature();
        ASSERT_NE(nullptr, beast);
        // With a mass of 1 the impulses in the table are the same as impulses per unit mass. With
        // another mass the expected losses would no longer fit.
        ASSERT_NEAR(1.0f, beast->GetController()->GetMass(), 1e-5f);
        for (int i = 0; i < c.grids; ++i)
        {
            BlockGridObject* grid = MakeGrid();
            ASSERT_NE(nullptr, grid) << ReadErrorLog();
            // Every pass adds a different grid, since the crush asks for two separate grids and
            // not for two contacts.
            beast->GetContacts().AddContact(TrackedContact{grid->GetReference(), Vector2(0, 1), Vector2(0, 0)});
        }
        // The direction points from the creature towards whatever pushes it: -1 in x counts as
        // left, +1 in y as up.
        beast->AddContactImpulse(-1.0f, 0.0f, c.left);
        beast->AddContactImpulse(1.0f, 0.0f, c.right);
        beast->AddContactImpulse(0.0f, 1.0f, c.up);
        beast->AddContactImpulse(0.0f, -1.0f, c.down);
        EXPECT_EQ(c.left, beast->GetContactImpulseLeft());
        EXPECT_EQ(c.up, beast->GetContactImpulseUp());
        beast->Update(Dt);
        EXPECT_NEAR(100.0f - c.lost, beast->GetHealth(), 1e-3f);
        // Were the sums kept, a resting creature would pile up impulses from frame to frame until
        // it was crushed.
        EXPECT_EQ(0.0f, beast->GetContactImpulseLeft()) << "the impulses last one update";
        EXPECT_EQ(0.0f, beast->GetContactImpulseDown());
    }
}

// A frame's contact impulses come from every physics step of the frame (steps of at most
// 1/120 s, ten of a tenth of a second at a tenth). A steady squeeze, just short of crushing
// at 60 frames a second, crushes at no frame rate; a blow, one contact's impulse within one
// step, crushes alike at every frame rate.
TEST_F(CreatureDamageTest, ASteadySqueezeCrushesAtNoFrameRateAndABlowAtEvery)
{
    struct Case
    {
        float frame;
        bool blow;
        float lost;
    };
    const Case cases[] = {
        {1.0f / 60.0f, false, 0.0f}, {1.0f / 15.0f, false, 0.0f}, {0.1f, false, 0.0f},
        {1.0f / 60.0f, true, 25.0f}, {1.0f / 15.0f, true, 25.0f},  {0.1f, true, 25.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(1.0f / c.frame) + (c.blow ? " a second, a blow" : " a second, a squeeze"));
        TestCreature* beast = SpawnCreature();
        ASSERT_NE(nullptr, beast);
        ASSERT_NEAR(1.0f, beast->GetController()->GetMass(), 1e-5f);
        for (int i = 0; i < 2; ++i)
        {
            BlockGridObject* grid = MakeGrid();
            ASSERT_NE(nullptr, grid) << ReadErrorLog();
            beast->GetContacts().AddContact(TrackedContact{grid->GetReference(), Vector2(0, 1), Vector2(0, 0)});
        }
        if (c.blow)
        {
            // One contact's impulse in a single step, 280 with its opposite, must cost 25 whatever
            // the length of the frame that contains it.
            beast->AddContactImpulse(0.0f, 1.0f, 140.0f);
            beast->AddContactImpulse(0.0f, -1.0f, 140.0f);
        }
        else
        {
            // 75 per unit mass from each side over a sixtieth of a second: 150 in all, short
            // of the 160 that starts a crush.
            const int steps = c.frame > 1.0f / 12.0f ? 10 : static_cast<int>(c.frame * 120.0f + 0.5f);
            // Shares out the frame's impulse over its physics steps. At 1/60 s that is 75 over 2
            // steps, 37.5 each; at 1/15 s it is 300 over 8, again 37.5; at 0.1 s it is 450 over
            // 10, so 45. The last frame sums to 900 from both sides, far past the full crush at
            // 400, and must still do no harm.
            const float perStep = 75.0f * 60.0f * c.frame / static_cast<float>(steps);
            for (int step = 0; step < steps; ++step)
            {
                beast->AddContactImpulse(0.0f, 1.0f, perStep);
                beast->AddContactImpulse(0.0f, -1.0f, perStep);
            }
        }
        // Takes the same frame length the impulses were computed for; the two must agree for the
        // squeeze to count as steady.
        beast->Update(c.frame);
        EXPECT_NEAR(100.0f - c.lost, beast->GetHealth(), 1e-3f);
    }
}

TEST_F(CreatureDamageTest, CrushedAgainstAWhaleHulkIsAMilestone)
{
    // A crush against a ship whose name holds "Whale" after its first letter (the whales'
    // hulks) is a milestone; any other crush, or pushes too weak to crush, is none.
    struct Case
    {
        const wchar_t* name;
        bool airship;
        float push;
        int milestones;
    };
    const Case cases[] = {
        {L"SkyWhaleLeft", true, 200.0f, 1},
        {L"LeviathanWhaleRight", true, 200.0f, 1},
        {L"WhaleShip", true, 200.0f, 0}, // "Whale" as its first letters
        {L"StarterShip", true, 200.0f, 0},
        {L"SkyWhaleLeft", false, 200.0f, 0}, // an island's grid, not a ship
        {L"SkyWhaleLeft", true, 80.0f, 0},   // pressed, not crushed
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)) + (c.airship ? " ship" : " grid"));
        // A new log for each row, so milestones of earlier rows are not counted again.
        GameplayEventLog events;
        TestCreature* beast = SpawnCreature();
        ASSERT_NE(nullptr, beast);
        BlockGridObject* ground = MakeGrid();
        ASSERT_NE(nullptr, ground) << ReadErrorLog();
        BlockGridObject* hulk = nullptr;
        if (c.airship)
        {
            // A ship takes its name on construction and isn't made from the grid script, so the id
            // and initialisation that MakeGrid handles are repeated here.
            hulk = ENGINE_NEW Airship(c.name);
            ASSERT_NE(nullptr, hulk);
            const Vector3 at(0.0f, 4.0f, 0.0f);
            const GameObjectId id = world->GetNextId();
            world->SetNextId(id + 1);
            hulk->Initialize(id, world, &at, 0.0f);
            ASSERT_TRUE(world->AddObject(hulk));
        }
        else
        {
            hulk = MakeGrid(Vector3(0.0f, 4.0f, 0.0f));
            ASSERT_NE(nullptr, hulk);
            // The same name as in the first row on a plain grid, which shows that the name alone
            // earns nothing.
            hulk->SetName(c.name);
        }
        // Ground below and hulk above, matching the up and down pushes that follow. Both contacts
        // are needed, since a crush takes two grids.
        beast->GetContacts().AddContact(TrackedContact{ground->GetReference(), Vector2(0, -1), Vector2(0, 0)});
        beast->GetContacts().AddContact(TrackedContact{hulk->GetReference(), Vector2(0, 1), Vector2(0, 0)});
        beast->AddContactImpulse(0.0f, 1.0f, c.push);
        beast->AddContactImpulse(0.0f, -1.0f, c.push);
        beast->Update(Dt);
        int milestones = 0;
        // Other milestones may be logged as well, so the count goes by name.
        for (const auto& event : events.Of(GameplayEventType::Milestone))
            milestones += event.name == Milestones::CrushedAgainstWhaleShip ? 1 : 0;
        EXPECT_EQ(c.milestones, milestones);
        // The 100 merely separates the table's two pushes: 200 from each side makes 400 and hurts,
        // 80 makes 160 and does not. Rows without a milestone at 200 must therefore still lose
        // health.
        EXPECT_EQ(c.push > 100.0f, beast->GetHealth() < 100.0f);
    }
}

TEST_F(CreatureDamageTest, ContactReportsOfGridsFeedTheCrushAndTheirEndsForgetTheGrid)
{
    TestCreature* beast = SpawnCreature();
    TestCreature* other = SpawnCreature();
    BlockGridObject* left = MakeGrid();
    BlockGridObject* right = MakeGrid();
    ASSERT_NE(nullptr, beast);
    ASSERT_NE(nullptr, other);
    ASSERT_NE(nullptr, left);
    ASSERT_NE(nullptr, right);
    // The normal points from the creature to the other side; two points share the impulse.
    auto report = [&](PhysicalObject* with, float nx, float impulse) {
        // Builds the report by hand, as the physics would deliver it. A normal of -1 puts the
        // other object on the left, the same sense AddContactImpulse uses.
        ContactReport r;
        r.kind = ContactPostSolve;
        r.thisController = beast->GetController();
        r.otherController = with->GetController();
        r.normal = b2Vec2(nx, 0.0f);
        r.pointCount = 2;
        // Half on each of the two points, so 140 arrives as 70 + 70 and the creature has to add
        // the points up to reach the expected value.
        r.impulses[0] = impulse * 0.5f;
        r.impulses[1] = impulse * 0.5f;
        return r;
    };
    beast->OnContactPostSolve(report(left, -1.0f, 140.0f));
    beast->OnContactPostSolve(report(right, 1.0f, 140.0f));
    // Large enough to be unmistakable: if creatures counted, the right side would read 1140 and
    // there would be three tracked contacts.
    beast->OnContactPostSolve(report(other, 1.0f, 1000.0f));
    EXPECT_EQ(140.0f, beast->GetContactImpulseLeft());
    EXPECT_EQ(140.0f, beast->GetContactImpulseRight()) << "a creature's push is no crush";
    EXPECT_EQ(2u, beast->GetContacts().GetContacts().size());
    beast->Update(Dt);
    // 140 + 140 = 280 between two grids takes 25, as when the impulses are added directly.
    EXPECT_NEAR(75.0f, beast->GetHealth(), 1e-3f);

    // An end report needs just the two controllers, so normal and impulse are 0.
    ContactReport end = report(left, 0.0f, 0.0f);
    end.kind = ContactEnd;
    beast->OnContactEnd(end);
    ASSERT_EQ(1u, beast->GetContacts().GetContacts().size());
    EXPECT_EQ(right, beast->GetContacts().GetContacts()[0].other.object);
    // One grid left touching: the same pushes crush no more.
    beast->OnContactPostSolve(report(right, 1.0f, 140.0f));
    // Added directly, because a report from the left grid would enter it among the contacts again
    // and restore the second grid.
    beast->AddContactImpulse(-1.0f, 0.0f, 140.0f);
    beast->Update(Dt);
    EXPECT_NEAR(75.0f, beast->GetHealth(), 1e-3f);
}

TEST_F(CreatureDamageTest, GasTakesTheAirThenHurtsEveryHalfSecondAndCleanAirRefillsIt)
{
    DisplaysInWorld displays(world);
    // Steps of 1/8 s add up exactly.
    const float step = 0.125f;
    TestCreature* beast = SpawnCreature();
    ASSERT_NE(nullptr, beast);
    GasGrid* gas = MakeGasArea(1.0f, beast);
    ASSERT_NE(nullptr, gas);
    ASSERT_EQ(3.0f, beast->GetAirSupply());

    // 3 s of air: nothing before the first gas hit can come.
    for (int i = 0; i < 24; ++i)
        beast->Update(step);
    EXPECT_TRUE(beast->IsInGas());
    EXPECT_EQ(0.0f, beast->GetAirSupply());
    EXPECT_EQ(100.0f, beast->GetHealth());
    // Then 10 (before armour, which gas ignores) once more than 0.5 s passed without air.
    ArmourDesc plate;
    // Would halve the gas hit to 5 if armour applied to it, so a loss of exactly 10 proves that it
    // doesn't.
    plate.physicalMult = 0.5f;
    beast->SetArmour(plate);
    // Three more steps bring the time without air to 0.125 + 0.375 = 0.5 s, right at the limit.
    // The next makes 0.625 s and hits; 0.5 is taken off and 0.125 stays, so the hit after that
    // comes four steps later.
    for (int i = 0; i < 3; ++i)
        beast->Update(step);
    EXPECT_EQ(100.0f, beast->GetHealth()) << "0.5 s without air is not yet more than 0.5 s";
    beast->Update(step);
    EXPECT_EQ(90.0f, beast->GetHealth());
    for (int i = 0; i < 4; ++i)
        beast->Update(step);
    EXPECT_EQ(80.0f, beast->GetHealth()) << "every further 0.5 s";
    // The gas hits show as one number (the world's clock, which ages it, does not run here).
    ASSERT_NE(nullptr, DisplaysInWorld::Last());
    EXPECT_FLOAT_EQ(20.0f, DisplaysInWorld::Last()->effect->GetTotal());

    // Clean air: no more damage, and the air comes back at 1 a second.
    SetGas(gas, 0.04f);
    for (int i = 0; i < 8; ++i)
        beast->Update(step);
    EXPECT_FALSE(beast->IsInGas());
    EXPECT_EQ(1.0f, beast->GetAirSupply());
    EXPECT_EQ(80.0f, beast->GetHealth());
    // Another 3 s on top of the 1 s regained would make 4, which shows the clamp at 3.
    for (int i = 0; i < 24; ++i)
        beast->Update(step);
    EXPECT_EQ(3.0f, beast->GetAirSupply()) << "no more than the maximum";
}

TEST_F(CreatureDamageTest, TimeWithoutAirAddsUpAcrossExposures)
{
    TestCreature* beast = SpawnCreature();
    ASSERT_NE(nullptr, beast);
    GasGrid* gas = MakeGasArea(1.0f, beast);
    ASSERT_NE(nullptr, gas);
    // With no air left, the whole of each step counts towards the next gas hit.
    beast->SetAirSupply(0.0f);
    // Stands for 0.4 s from an earlier exposure. A step of 0.05 reaches 0.45 and does nothing;
    // 0.06 more reaches 0.51, hits, and leaves 0.01 over.
    beast->SetGasDamageAccumulator(0.4f);
    beast->Update(0.05f);
    EXPECT_EQ(100.0f, beast->GetHealth());
    beast->Update(0.06f);
    EXPECT_EQ(90.0f, beast->GetHealth()) << "0.4 s before and a further 0.1 s of suffocation";
    EXPECT_NEAR(0.01f, beast->GetGasDamageAccumulator(), 1e-5f);
    // One gas hit per update at most, whatever the step.
    beast->SetGasDamageAccumulator(0.0f);
    // Two seconds hold four half-second intervals, yet health falls by a single 10, so a long
    // frame can't kill by gas at one stroke.
    beast->Update(2.0f);
    EXPECT_EQ(80.0f, beast->GetHealth());
}

TEST_F(CreatureDamageTest, WithoutActiveGasTheAirIsFullAndCreaturesNotAffectedNeverChoke)
{
    TestCreature* beast = SpawnCreature();
    ASSERT_NE(nullptr, beast);
    GasGrid* gas = MakeGasArea(1.0f, beast);
    ASSERT_NE(nullptr, gas);
    beast->SetAirSupply(0.5f);
    // Switched off with the cells still full, so the gas being inactive is what counts. Air jumps
    // from 0.5 to 3 in one update, where breathing clean air at 1 a second would have given back
    // about a sixtieth.
    m_area->GetGas().SetEnabled(false);
    beast->Update(Dt);
    EXPECT_EQ(3.0f, beast->GetAirSupply());
    EXPECT_FALSE(beast->IsInGas());

    WriteCreature(L"../Data/Objects/Creatures/Golem.lua", "Golem", "affectedByGas = false\n");
    TestCreature* golem = SpawnCreature(L"../Data/Objects/Creatures/Golem.lua");
    ASSERT_NE(nullptr, golem);
    // Active again, with the cells still holding the full amount, so the golem really stands in
    // gas.
    m_area->GetGas().SetEnabled(true);
    golem->SetPosition(gas->GetWorldBox().GetCentre());
    // Ten seconds, long past the 3 s of air after which an affected creature starts to lose
    // health.
    for (int i = 0; i < 600; ++i)
        golem->Update(Dt);
    EXPECT_EQ(100.0f, golem->GetHealth());
    EXPECT_EQ(3.0f, golem->GetAirSupply());
    EXPECT_FALSE(golem->IsInGas());
}

TEST_F(CreatureDamageTest, LeavingTheCurrentAreaIsReported)
{
    TestCreature* beast = SpawnCreature();
    ASSERT_NE(nullptr, beast);
    GasGrid* gas = MakeGasArea(0.0f, beast);
    ASSERT_NE(nullptr, gas);
    // The area is its whole grid and border, not the box of its blocks: the grid holds no
    // block at all, yet its middle and its border are inside.
    m_area->SetBoundarySize(IntVector2(2, 3));
    const AABB grid = m_area->GetWorldBounds();
    const struct
    {
        const char* where;
        Vector3 position;
        int32_t calls;
    } cases[] = {
        {"middle of the grid", grid.GetCentre(), 0},
        {"in the border above", Vector3(grid.GetCentre().x, grid.max.y + 2.0f, 0.0f), 0},
        {"in the border right", Vector3(grid.max.x + 1.0f, grid.GetCentre().y, 0.0f), 0},
        {"beyond the right border", Vector3(grid.max.x + 10.0f, grid.GetCentre().y, 0.0f), 1},
        {"below the bottom border", Vector3(grid.GetCentre().x, grid.min.y - 10.0f, 0.0f), 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.where);
        // Reset for each row, because the same creature is moved through all the positions. One
        // update outside must report exactly once.
        beast->outsideCalls = 0;
        beast->SetPosition(c.position);
        beast->Update(Dt);
        EXPECT_EQ(c.calls, beast->outsideCalls);
    }
}

TEST_F(CreatureDamageTest, AHitThatTakesHealthFlashesInTheColourOfItsKindForATenthOfASecond)
{
    TestCreature* beast = SpawnCreature();
    ASSERT_NE(nullptr, beast);
    // A hit the armour stops entirely takes nothing and does not flash.
    ArmourDesc thick;
    // More than the hit's 30, so nothing gets through. The flash depends on health lost, not on
    // having been struck.
    thick.physicalReduction = 100.0f;
    beast->SetArmour(thick);
    beast->ApplyDamage(Attack(AttackType_Melee, 30.0f), HitInfo());
    EXPECT_EQ(0.0f, beast->GetDamageFlasher().GetFlashTimer());

    beast->SetArmour(ArmourDesc());
    // The 5 stands in the third place, chemical damage, after a default armour has replaced the
    // thick one.
    beast->ApplyDamage(Attack(AttackType_Melee, 0.0f, 0.0f, 5.0f), HitInfo());
    EXPECT_EQ(DamageFlasher::FlashTime, beast->GetDamageFlasher().GetFlashTimer());
    const Vector4 chemical = beast->GetDamageFlasher().GetFlashColour();
    EXPECT_FLOAT_EQ(1.6f, chemical.y);
    // The creature's own update runs the flash out, back to the base tint.
    for (int i = 0; i < 8; ++i)
        beast->Update(Dt);
    EXPECT_LE(beast->GetDamageFlasher().GetFlashTimer(), 0.0f);
    EXPECT_FLOAT_EQ(1.0f, beast->GetDamageFlasher().GetCurrentTint().y);
}
