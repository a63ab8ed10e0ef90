// The projectile weapon's bursts on a stepped clock, its charge-up and sounds, the bounds on
// bursts and on nested compound weapons.

#include "GameFilesFixture.h"

#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/AI/Creatures/OnGroundCreatureAI.h"
#include "Game/AI/Firing/FiringPattern.h"
#include "Game/GameObject/Creatures/Weapons/CompoundCreatureWeapon.h"
#include "Game/GameObject/Creatures/Weapons/ProjectileCreatureWeapon.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// Counts what the weapon launches and plays; its charge sound plays from its start until
// it is stopped.
class CountingWeapon : public ProjectileCreatureWeapon
{
public:
    using ProjectileCreatureWeapon::ProjectileCreatureWeapon;

    int shots = 0;
    int fireSounds = 0;
    int chargeStarts = 0;
    int chargeStops = 0;
    bool chargePlaying = false;

protected:
    // No projectile is made, so these tests need neither a world nor a projectile file, and the
    // empty projectileFile does not matter.
    void LaunchShot(const Vector3&) override { ++shots; }
    void PlayFireSound() override { ++fireSounds; }
    // Stays true until the weapon stops the sound itself, so a charge held over many frames should
    // start it only once.
    bool IsChargeSoundPlaying() const override { return chargePlaying; }
    void StartChargeSound() override
    {
        ++chargeStarts;
        chargePlaying = true;
    }
    void StopChargeSound() override
    {
        // Only a stop that ends a playing sound is counted, so calls made while it is silent do
        // not change the number.
        if (chargePlaying)
            ++chargeStops;
        chargePlaying = false;
    }
};

// The weapons run here without a world or physics. Time moves only through Step, so each test can
// say in which frame a shot must fall.
class CreatureWeaponTest : public GameFilesTest
{
protected:
    void SetUp() override
    {
        GameFilesTest::SetUp();
        CreatureBehaviourClasses::RegisterClasses(weapons, patterns, ais);
        CreatureBehaviourClasses::Install(&weapons, &patterns, &ais);
    }
    void TearDown() override
    {
        // The registry holds pointers to the fixture's maps, so they are taken out before the
        // fixture is destroyed.
        CreatureBehaviourClasses::Install(nullptr, nullptr, nullptr);
        GameFilesTest::TearDown();
    }

    // A weapon table: bursts of `count` after 0.5 s, with the given spacing and charge.
    static std::string Table(int count, float spacing, float charge, bool oneSound = false)
    {
        return "weapon = { objectType = 'ProjectileCreatureWeapon', timeBetweenProjectiles = " +
               std::to_string(spacing) + ", timeBetweenBursts = 0.5, chargeTime = " + std::to_string(charge) +
               ", numProjectilesPerBurst = " + std::to_string(count) +
               ", projectileSpeed = 30, projectileSpeedVariance = 0, accuracyDegs = 0, projectileFile = '',"
               " onlyOneSoundPerBurst = " +
               (oneSound ? "true" : "false") + " }";
    }

    // Builds the counting class straight from the table, because the registry would make the plain
    // weapon that objectType names and the counters would be lost.
    std::unique_ptr<CountingWeapon> MakeCounting(const std::string& chunk)
    {
        ScriptSpace space;
        EXPECT_EQ(space.RunString(chunk.c_str()), 0) << chunk;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ScriptTableAccessor table;
        EXPECT_TRUE(globals.GetTable("weapon", table));
        return std::make_unique<CountingWeapon>(table);
    }

    // Goes through the registry, which compound weapons need: their inner weapons are found by
    // objectType in the same installed maps.
    std::unique_ptr<CreatureWeapon> MakeFromRegistry(const std::string& chunk)
    {
        ScriptSpace space;
        EXPECT_EQ(space.RunString(chunk.c_str()), 0) << chunk;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ScriptTableAccessor table;
        EXPECT_TRUE(globals.GetTable("weapon", table));
        return std::unique_ptr<CreatureWeapon>(CreatureBehaviourClasses::CreateWeapon(table));
    }

    // One frame: the request (when wanted), then the update. Returns the shots of the frame.
    static int Step(CountingWeapon& weapon, bool request, float dt = 0.0625f)
    {
        const int before = weapon.shots;
        if (request)
            weapon.Fire(nullptr, Vector3(), Vector3(1.0f, 0.0f, 0.0f));
        weapon.Update(dt);
        return weapon.shots - before;
    }

    BlueprintMap<CreatureWeapon> weapons;
    BlueprintMap<FiringPattern> patterns;
    BlueprintMap<OnGroundCreatureAI> ais;
};
} // namespace

TEST_F(CreatureWeaponTest, WithoutChargeTheBurstComesAfterTheWaitAllAtOnceOrSpaced)
{
    // Spacing 0: the whole burst in one update, once the 0.5 s wait has run out.
    auto together = MakeCounting(Table(5, 0.0f, 0.0f));
    std::vector<int> frames;
    for (int frame = 0; frame < 12; ++frame)
        frames.push_back(Step(*together, true));
    // Frames 0 to 7 use up the 0.5 s wait, frame 8 leaves the idle state and frame 9 fires all
    // five.
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0}));
    EXPECT_EQ(together->GetState(), ProjectileCreatureWeapon::Idle);
    // The burst was over in frame 9. Of the two frames after it only one has counted down the new
    // wait, which leaves 0.4375 s.
    EXPECT_FLOAT_EQ(together->GetBurstTimer(), 0.5f - 0.0625f);
    EXPECT_EQ(together->fireSounds, 5);

    // Spacing 0.125 s at 0.0625 s a frame: one at once, then one every other frame.
    auto spaced = MakeCounting(Table(5, 0.125f, 0.0f));
    std::vector<int> shotFrames;
    for (int frame = 0; frame < 24; ++frame)
    {
        const int shots = Step(*spaced, true);
        EXPECT_LE(shots, 1) << frame;
        if (shots)
            shotFrames.push_back(frame);
    }
    // The second shot follows one frame after the first, and from then on the gap is 0.125 /
    // 0.0625 = 2 frames. The next burst needs another wait of eight frames after frame 16, so it
    // cannot fall within the 24 frames.
    EXPECT_EQ(shotFrames, (std::vector<int>{9, 10, 12, 14, 16}));
    EXPECT_TRUE(spaced->IsActive() || spaced->GetState() == ProjectileCreatureWeapon::Idle);

    // No request once the wait is over: nothing fires, and a request later fires at once.
    auto waiting = MakeCounting(Table(2, 0.0f, 0.0f));
    // Twenty frames are well past the eight of the wait, so here only the missing request holds
    // the burst back.
    for (int frame = 0; frame < 20; ++frame)
        EXPECT_EQ(Step(*waiting, false), 0);
    EXPECT_FALSE(waiting->IsActive());
    // The first requested frame only leaves the idle state and the shots come in the next one. The
    // whole 0.5 s wait is not served again.
    Step(*waiting, true);
    EXPECT_EQ(Step(*waiting, true), 2);
}

TEST_F(CreatureWeaponTest, ChargingStartsTheSoundOnceAndAWithdrawnRequestGoesBackToIdle)
{
    auto weapon = MakeCounting(Table(3, 0.0f, 1.0f));
    // Eight frames of 0.0625 s use up the wait exactly, yet the state changes only in the update
    // after them.
    for (int frame = 0; frame < 8; ++frame)
        Step(*weapon, true);
    EXPECT_EQ(weapon->GetState(), ProjectileCreatureWeapon::Idle);
    Step(*weapon, true); // the wait is over: charging begins
    EXPECT_EQ(weapon->GetState(), ProjectileCreatureWeapon::Charging);
    EXPECT_TRUE(weapon->IsActive());
    int shots = 0;
    for (int frame = 0; frame < 16; ++frame)
        shots += Step(*weapon, true); // one second of charge
    EXPECT_EQ(shots, 0);
    // The charge lasted 16 frames with the request renewed in each, and the sound was still
    // started only once.
    EXPECT_EQ(weapon->chargeStarts, 1);
    EXPECT_EQ(Step(*weapon, true), 0); // the charge is full: firing
    EXPECT_EQ(weapon->GetState(), ProjectileCreatureWeapon::Firing);
    // The sound ends when the charge is full, one frame before the burst leaves.
    EXPECT_EQ(weapon->chargeStops, 1);
    EXPECT_EQ(Step(*weapon, true), 3);

    // Withdrawn halfway through a charge: idle again with a full wait, the sound stopped.
    auto withdrawn = MakeCounting(Table(3, 0.0f, 1.0f));
    // Fourteen frames are eight of waiting, one that enters the charge and five of the sixteen the
    // charge takes.
    for (int frame = 0; frame < 14; ++frame)
        Step(*withdrawn, true);
    ASSERT_EQ(withdrawn->GetState(), ProjectileCreatureWeapon::Charging);
    EXPECT_TRUE(withdrawn->chargePlaying);
    Step(*withdrawn, false);
    EXPECT_EQ(withdrawn->GetState(), ProjectileCreatureWeapon::Idle);
    // The frame that gives up the charge sets the wait back to its full length without counting
    // any of it down.
    EXPECT_FLOAT_EQ(withdrawn->GetBurstTimer(), 0.5f);
    EXPECT_FALSE(withdrawn->chargePlaying);
    EXPECT_EQ(withdrawn->chargeStops, 1);
    EXPECT_EQ(withdrawn->shots, 0);
}

TEST_F(CreatureWeaponTest, OneFireSoundPerBurstOrOnePerShot)
{
    for (bool oneSound : {true, false})
    {
        auto weapon = MakeCounting(Table(3, 0.0f, 0.0f, oneSound));
        // The burst falls in the tenth of these eleven frames and the next wait has barely begun,
        // so the counts belong to one burst.
        for (int frame = 0; frame < 11; ++frame)
            Step(*weapon, true);
        EXPECT_EQ(weapon->shots, 3) << oneSound;
        EXPECT_EQ(weapon->fireSounds, oneSound ? 1 : 3);
    }
}

TEST_F(CreatureWeaponTest, BurstsStopAtOneHundredAndCompoundWeaponsAtEightLevels)
{
    auto huge = MakeCounting(Table(1000000, 0.0f, 0.0f));
    // The limit is applied when the weapon is built from its table, so the report is already in
    // the log before anything is fired.
    EXPECT_EQ(huge->GetProjectilesPerBurst(), ProjectileCreatureWeapon::MaxProjectilesPerBurst);
    EXPECT_EQ(ErrorLogCount("Lua text: \"numProjectilesPerBurst\" of 1000000 is more than 100; 100 are fired"), 1)
        << ReadErrorLog();
    int shots = 0;
    // With a spacing of 0 the whole burst falls into one update, so without the limit a single
    // frame would launch a million shots. Eleven frames hold one burst.
    for (int frame = 0; frame < 11; ++frame)
        shots += Step(*huge, true);
    EXPECT_EQ(shots, 100);

    // A table that holds itself: eight compound weapons deep, then a report.
    auto nested = MakeFromRegistry("weapon = { objectType = 'CompoundCreatureWeapon' } weapon.weapons = { weapon }");
    ASSERT_TRUE(nested);
    int depth = 0;
    for (const CreatureWeapon* level = nested.get(); level; ++depth)
    {
        // Follows the first inner weapon down from level to level. The walk ends at the deepest
        // compound weapon, whose list is empty because its inner weapon was left out.
        const auto* compound = dynamic_cast<const CompoundCreatureWeapon*>(level);
        level = compound && !compound->GetWeapons().empty() ? compound->GetWeapons()[0] : nullptr;
    }
    EXPECT_EQ(depth, CompoundCreatureWeapon::MaxNesting);
    EXPECT_EQ(ErrorLogCount("Lua text: \"weapons\" nests compound creature weapons deeper than 8 levels; the deeper "
                            "ones are left out"),
              1)
        << ReadErrorLog();
    // The clone goes through all the levels as well, which ends only because the nesting was cut
    // off when the weapon was built.
    std::unique_ptr<CreatureWeapon> copy(nested->Clone());
    EXPECT_FALSE(copy->IsActive());
}

TEST_F(CreatureWeaponTest, ACompoundWeaponIsActiveWhileAnyOfItsWeaponsIs)
{
    auto compound = MakeFromRegistry(
        "weapon = { objectType = 'CompoundCreatureWeapon', weapons = { 7,"
        "  { objectType = 'ProjectileCreatureWeapon', timeBetweenProjectiles = 1, timeBetweenBursts = 0,"
        "    numProjectilesPerBurst = 2, projectileSpeed = 1, projectileSpeedVariance = 0, accuracyDegs = 0,"
        "    projectileFile = '' },"
        "  { objectType = 'ProjectileCreatureWeapon', timeBetweenProjectiles = 1, timeBetweenBursts = 5,"
        "    numProjectilesPerBurst = 2, projectileSpeed = 1, projectileSpeedVariance = 0, accuracyDegs = 0,"
        "    projectileFile = '' } } }");
    ASSERT_TRUE(compound);
    // Only a view of the same object with its own type. The unique pointer above still owns it.
    const auto* typed = dynamic_cast<CompoundCreatureWeapon*>(compound.get());
    ASSERT_NE(typed, nullptr);
    ASSERT_EQ(typed->GetWeapons().size(), 2u); // the number is skipped
    EXPECT_FALSE(compound->IsActive());
    // The one request reaches both inner weapons. The first has no wait and leaves idle in the
    // update below, while the second still has most of its 5 s to run.
    compound->Fire(nullptr, Vector3(), Vector3(1.0f, 0.0f, 0.0f));
    compound->Update(0.1f);
    EXPECT_TRUE(compound->IsActive());
    EXPECT_TRUE(typed->GetWeapons()[0]->IsActive());
    // A projectile weapon that is still waiting does not count as active even when it has been
    // asked to fire, so the compound weapon is active here through the first one alone.
    EXPECT_FALSE(typed->GetWeapons()[1]->IsActive());
    compound->Update(0.1f); // no request: back to idle
    EXPECT_FALSE(compound->IsActive());
}
