// Guns: the burst machine on a stepped clock (burst sizes against the ammunition, shots
// spaced and owed across long frames, the trigger released mid-burst, the out-of-ammo
// cycle), the seeded spread and speed of the shots, the recoil's bound and decay, the
// kick-back, and the data errors (no projectile file, unknown ammunition, missing keys).

#include "CharacterWorldFixture.h"
#include "RefusingAllocator.h"

#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/Items/CreateInfos/RangedWeaponCreateInfo.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/Weapons/RangedWeaponItem.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// Drives a gun on a hand-fed clock and compares what leaves it with worked-out numbers. SetupTable
// writes a Lua record, ReadSetup loads it, and Arm builds the gun from it, gives the shooter its
// shells and equips it. A test then calls Use to press the trigger and Update to pass time, and
// reads the result from the world's projectiles, the shell count and the shooter's aim and
// velocity. The trigger alone fires nothing: shots appear only inside Update. The gun member owns
// the weapon under test, so a test that swaps guns must delete the old one and store the new one
// there.
const char* const PelletFile = "objectType = 'Projectile'\nname = 'Pellet'\ngravity = 0\n";

// The setup record of a gun whose numbers are the defaults below overridden by extra (Lua
// assignments inside the table).
std::string SetupTable(const std::string& extra)
{
    // As the burst cases show, timeBetweenShots is the cycle from one burst to the next, and
    // timeBetweenBursts is the gap between the shots inside a burst, where 0 fires the whole burst
    // in one update. The extra text comes last so that "shotsPerBurst = 8" replaces the 1 given
    // here. With an empty extra the record ends in a comma, which Lua accepts.
    return "setup = { accuracyRads = 0.2, timeBetweenShots = 0.5, timeBetweenBursts = 0, shotsPerBurst = 1,\n"
           "  projectileSpeed = 50, projectileSpeedVariance = 5, recoilPerShotDegs = 4, kickBackPerShot = 0,\n"
           "  rangeOfMovementDegs = 180, primaryColorName = 'White', secondaryColorName = 'White',\n"
           "  useOnlyOneAmmoPerBurst = false, ammoItem = 'Shells', projectileFile = 'Pellet.lua',\n"
           "  muzzleFlash = '', characterTraits = {},\n"
           "  damageDesc = { attackType = 'Projectile', physicalDamage = 7 },\n" +
           extra + " }\n";
}
} // namespace

class RangedWeaponItemTest : public CharacterWorldTest
{
protected:
    // A failed ASSERT in the base SetUp only returns from that function, hence the check before
    // the world is used. The seed is set after the spawn, so the tests start from the same point
    // of the random sequence. The log is cleared last, so that later checks see only what the test
    // itself caused.
    void SetUp() override
    {
        CharacterWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        WriteText("Pellet.lua", PelletFile);
        island = MakeIsland({"######"}, Vector3(-3.0f, -20.0f, 0.0f));
        shooter = SpawnCharacter(CellTop(island, 2, 0));
        ASSERT_NE(nullptr, shooter);
        shooter->SetInfiniteAmmo(false);
        RandomSeed(12345);
        ClearErrorLog();
    }

    // The gun is unequipped while its shooter still exists, and so before the base class takes the
    // world down. Both pointers may be null when SetUp stopped early or a test made no gun.
    void TearDown() override
    {
        if (gun && shooter)
            gun->Unequip(shooter);
        delete gun;
        gun = nullptr;
        CharacterWorldTest::TearDown();
    }

    // The record is returned by value and the script space ends here, so nothing may be read from
    // Lua afterwards. An empty projectileFile stays empty: turning it into a path would make "no
    // file" look like a file that is named but missing.
    RangedWeaponSetupInfo ReadSetup(const std::string& extra)
    {
        ScriptSpace space;
        EXPECT_TRUE(space.RunString(SetupTable(extra).c_str()) == 0);
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ScriptTableAccessor table;
        EXPECT_TRUE(globals.GetTable("setup", table));
        RangedWeaponSetupInfo setup;
        setup.Load(table);
        // The test's files lie in its folder, not in the game's data.
        if (!setup.projectileFile.empty())
            setup.projectileFile = NarrowPath(setup.projectileFile);
        return setup;
    }

    // A gun of the setup, equipped by the shooter, which carries ammo shells.
    RangedWeaponItem* Arm(const std::string& extra, int ammo)
    {
        // Kept in the member at once, so TearDown deletes the gun even when a later step fails. A
        // gun already in the member is not deleted here: the caller must do that first.
        gun = ENGINE_NEW RangedWeaponItem(L"Gun", InventorySetupInfo());
        EXPECT_NE(nullptr, gun);
        if (!gun)
            return nullptr;
        gun->ApplySetupInfo(ReadSetup(extra));
        // With 0 no stack is added at all, so the shooter carries no such item rather than an
        // empty stack.
        if (ammo > 0)
        {
            InventoryItem* shells = ENGINE_NEW InventoryItem(L"Shells", InventorySetupInfo());
            EXPECT_NE(nullptr, shells);
            shells->SetCount(ammo);
            shooter->GetInventory()->AddItem(shells);
        }
        gun->Equip(shooter);
        return gun;
    }

    std::string NarrowPath(const std::string& name) const { return Path(name); }

    // Gives 0 when no shells are carried, which the cases without ammunition rely on.
    int Ammo() const { return shooter->GetInventory()->GetItemCount(L"Shells"); }

    // Collects the pointers into a vector of its own, so a caller can destroy the projectiles
    // while it loops without disturbing the world's own container.
    std::vector<Projectile*> Projectiles() const
    {
        std::vector<Projectile*> found;
        for (const auto& entry : gameWorld->GetObjects())
            if (Projectile* projectile = dynamic_cast<Projectile*>(entry.second))
                found.push_back(projectile);
        return found;
    }
    int ProjectileCount() const { return static_cast<int>(Projectiles().size()); }

    // The gun's update alone, for each of the steps; the projectiles counted after each.
    std::vector<int> Step(const std::vector<float>& steps)
    {
        std::vector<int> counts;
        for (float dt : steps)
        {
            // The world is not stepped, so the pellets neither move nor meet anything between
            // updates, and the count changes only through the gun.
            gun->Update(dt);
            counts.push_back(ProjectileCount());
        }
        return counts;
    }

    BlockGridObject* island = nullptr;
    Character* shooter = nullptr;
    RangedWeaponItem* gun = nullptr;
};

// Each row gives the total number of projectiles after each step, not the number fired in that
// step.
TEST_F(RangedWeaponItemTest, BurstsFollowTheClockAndTheAmmunition)
{
    struct Case
    {
        const char* what;
        std::string setup;
        int ammo;
        bool infinite;
        std::vector<float> steps;
        std::vector<int> projectilesAfterEachStep;
        int ammoLeft;
    };
    // Three rows traced. Three shots wanted with two items: the burst ends at two, and the later
    // steps add none. Five shots 0.1 apart: the first leaves in the 0.016 frame, the 0.35 frame
    // owes three more, making 4, and the last step brings the fifth. A cycle of 0.5: the first
    // three steps add up to 0.496, still one shot, and the fourth reaches 0.506, so the second
    // burst starts.
    const std::vector<Case> cases = {
        {"eight at once, one item a burst", "shotsPerBurst = 8, useOnlyOneAmmoPerBurst = true", 5, false, {0.016f},
         {8}, 4},
        {"eight at once, one item a shot", "shotsPerBurst = 8", 20, false, {0.016f}, {8}, 12},
        {"a burst of three with two items", "shotsPerBurst = 3, timeBetweenBursts = 0.1", 2, false,
         {0.016f, 0.1f, 0.1f, 0.1f}, {1, 2, 2, 2}, 0},
        {"a long frame fires the shots owed", "shotsPerBurst = 5, timeBetweenBursts = 0.1", 10, false,
         {0.016f, 0.35f, 0.2f}, {1, 4, 5}, 5},
        {"the next burst waits a cycle less the first frame", "timeBetweenShots = 0.5", 10, false,
         {0.016f, 0.3f, 0.18f, 0.01f},
         {1, 1, 1, 2}, 8},
        {"infinite ammunition with none carried", "shotsPerBurst = 4", 0, true, {0.016f}, {4}, 0},
        {"no ammunition spawns nothing", "shotsPerBurst = 4", 0, false, {0.016f, 0.6f}, {0, 0}, 0},
        {"an unknown ammunition counts as none", "ammoItem = 'Marbles'", 5, false, {0.016f}, {0}, 5},
        {"no projectile file: ammunition still used", "projectileFile = ''", 5, false, {0.016f}, {0}, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        shooter->SetInfiniteAmmo(c.infinite);
        ASSERT_NE(nullptr, Arm(c.setup, c.ammo));
        gun->Use(shooter, gameWorld);
        EXPECT_EQ(c.projectilesAfterEachStep, Step(c.steps));
        EXPECT_EQ(c.ammoLeft, Ammo());
        // The empty log also shows that unknown ammunition and an empty projectile file are
        // accepted silently.
        EXPECT_EQ("", ReadErrorLog());

        // Clean slate for the next case.
        gun->Unequip(shooter);
        delete gun;
        gun = nullptr;
        // Projectiles left from this case would be counted in the next one, whose totals start
        // from zero.
        for (Projectile* projectile : Projectiles())
            gameWorld->DestroyObject(projectile);
        Frames(1);
        // More than any row leaves over (12 at most), so the stack is emptied. Leftover shells
        // would otherwise add to the next case's ammunition.
        shooter->GetInventory()->RemoveItemAmount(L"Shells", 1000);
        ASSERT_EQ(0, ProjectileCount());
    }
}

// The numbers also show when ammunition is paid: shot by shot. Two shots of the first burst and
// one of the second take 20 shells to 17, where paying for whole bursts of five would leave 10.
TEST_F(RangedWeaponItemTest, ReleasingTheTriggerDropsTheBurstAndPressingAgainFiresAtOnce)
{
    ASSERT_NE(nullptr, Arm("shotsPerBurst = 5, timeBetweenBursts = 0.1, timeBetweenShots = 0.2", 20));
    gun->Use(shooter, gameWorld);
    EXPECT_EQ((std::vector<int>{1, 2}), Step({0.016f, 0.1f}));
    gun->StopUse(shooter, gameWorld);
    // The rest of the burst is dropped; the cycle runs down while the trigger is up.
    EXPECT_EQ((std::vector<int>{2, 2}), Step({0.1f, 0.15f}));
    EXPECT_EQ(0, gun->GetShotsRemaining());
    EXPECT_EQ(0.0f, gun->GetBurstTimer());
    gun->Use(shooter, gameWorld);
    EXPECT_EQ((std::vector<int>{3}), Step({0.016f}));
    EXPECT_EQ(17, Ammo());
}

// An empty burst must still cost a full cycle, or the gun would try again on each frame. A cycle
// of 0.25 is 15 frames of 1/60, so the starts fall near frames 1, 16, 31 and 46, which makes four
// within the 60 frames.
TEST_F(RangedWeaponItemTest, WithoutAmmunitionABurstOfNothingStartsOncePerCycle)
{
    ASSERT_NE(nullptr, Arm("timeBetweenShots = 0.25", 0));
    gun->Use(shooter, gameWorld);
    // A burst starts whenever the cycle's timer runs out: the timer jumps up by a cycle.
    int starts = 0;
    // Read before the first update, while the timer has not been started, so the first burst
    // counts as a jump as well.
    float previous = gun->GetBurstTimer();
    for (int i = 0; i < 60; ++i)
    {
        gun->Update(1.0f / 60.0f);
        if (gun->GetBurstTimer() > previous)
            ++starts;
        previous = gun->GetBurstTimer();
        EXPECT_EQ(0, gun->GetShotsRemaining());
    }
    EXPECT_EQ(4, starts);
    EXPECT_EQ(0, ProjectileCount());
}

// Ten shells are enough for all eight shots, so the burst is not cut short. The pellets have no
// gravity and the world is not stepped, so the velocities read here are those of the launch.
TEST_F(RangedWeaponItemTest, ShotsSpreadAroundForwardAtRandomisedSpeedsAndCarryTheDamage)
{
    ASSERT_NE(nullptr, Arm("shotsPerBurst = 8, accuracyRads = 0.2, projectileSpeed = 50, "
                           "projectileSpeedVariance = 5",
                           10));
    gun->Use(shooter, gameWorld);
    gun->Update(0.016f);
    const std::vector<Projectile*> shots = Projectiles();
    ASSERT_EQ(8u, shots.size());
    std::vector<float> angles;
    for (Projectile* shot : shots)
    {
        const Vector3 v = shot->GetVelocity();
        const float speed = std::sqrt(v.x * v.x + v.y * v.y);
        // Forward is +x (the shooter's weapon segment is not drawn here); the shooter stands
        // still, so nothing is carried.
        EXPECT_GE(speed, 45.0f - 0.01f);
        // The variance is added or taken away: 50 plus or minus 5 gives 45 to 55, with a little
        // room for rounding.
        EXPECT_LE(speed, 55.0f + 0.01f);
        const float angle = std::atan2(v.y, v.x);
        EXPECT_LE(std::fabs(angle), 0.2f + 1e-4f);
        EXPECT_NEAR(angle, shot->GetRotation(), 1e-4f);
        angles.push_back(angle);
        EXPECT_EQ(7.0f, shot->GetDamage().physicalDamage);
        EXPECT_EQ(shooter->GetId(), shot->GetOwnerId());
        // The qualified name is needed because Character has a GetController of its own, which
        // returns the CharacterController and not the PhysicalObject's one.
        EXPECT_EQ(shooter->PhysicalObject::GetController(), shot->GetOwnerBody()) << "its rays pass the shooter";
    }
    // Sorting puts the two extremes at the ends, and their gap shows that the shots do not share
    // one direction.
    std::sort(angles.begin(), angles.end());
    EXPECT_GT(angles.back() - angles.front(), 0.01f) << "every pellet flies its own way";
}

// A recoil of 3000 degrees is far past the limit, so any shot can reach the bound. The bound is
// 0.7853982, an eighth of a turn to either side, which makes the quarter turn between both ends.
// The check against 0.3 proves that the recoil took place, since a kick that stayed at zero would
// meet the upper bound too.
TEST_F(RangedWeaponItemTest, RecoilStaysWithinAQuarterTurnAndDecays)
{
    ASSERT_NE(nullptr, Arm("recoilPerShotDegs = 3000, timeBetweenShots = 0.05", 0));
    shooter->SetInfiniteAmmo(true);
    gun->Use(shooter, gameWorld);
    float largest = 0.0f;
    for (int i = 0; i < 120; ++i)
    {
        gun->Update(0.016f);
        largest = std::max(largest, std::fabs(shooter->GetAimKickAngle()));
    }
    EXPECT_LE(largest, 0.7853982f);
    EXPECT_GT(largest, 0.3f);

    gun->StopUse(shooter, gameWorld);
    // The angle is set by hand so that the decay starts from a known value. The first 0.1 takes
    // off 0.15 and leaves 0.35. At that pace the next 0.5 would take off 0.75, more than is left,
    // so the angle has to stop at exactly zero and not swing to the other side.
    shooter->SetAimKickAngle(0.5f);
    gun->Update(0.1f);
    EXPECT_NEAR(0.35f, shooter->GetAimKickAngle(), 1e-5f);
    gun->Update(0.5f);
    EXPECT_EQ(0.0f, shooter->GetAimKickAngle());
    gun->Unequip(shooter);
    EXPECT_EQ(0.0f, shooter->GetAimKickAngle());
}

// The cycle of 10 allows one shot for each press in these short updates, so each velocity change
// belongs to a single shot.
TEST_F(RangedWeaponItemTest, KickBackPushesAStandingShooterButNotOneCrouchingOnTheGround)
{
    ASSERT_NE(nullptr, Arm("kickBackPerShot = 200, timeBetweenShots = 10", 10));
    // Gives the shooter time to land, because the second half turns on being on the ground.
    Frames(30);
    ASSERT_TRUE(shooter->IsGrounded());
    const float before = shooter->GetVelocity().x;
    gun->Use(shooter, gameWorld);
    gun->Update(0.016f);
    // The shot goes to +x, so the push goes to -x.
    EXPECT_LT(shooter->GetVelocity().x, before - 1.0f);

    gun->StopUse(shooter, gameWorld);
    InputOf(shooter)->HoldMove(Vector2(0.0f, -1.0f));
    Frames(60);
    ASSERT_TRUE(shooter->IsCrouching());
    ASSERT_TRUE(shooter->IsGrounded());
    // Equipping again makes the gun ready at once. Without it the first shot's cycle of 10 would
    // still be running after the 60 frames, and no second shot would leave.
    gun->Unequip(shooter);
    gun->Equip(shooter);
    const float crouched = shooter->GetVelocity().x;
    gun->Use(shooter, gameWorld);
    gun->Update(0.016f);
    // Counts the first pellet, still in the world, and the new one. Without this check, an
    // unchanged velocity could simply mean that nothing was fired.
    EXPECT_EQ(2, ProjectileCount());
    EXPECT_NEAR(crouched, shooter->GetVelocity().x, 1e-4f);
}

TEST_F(RangedWeaponItemTest, TheMuzzleFlashWaitsForTheFirstShotAndStaysWithTheGun)
{
    WriteText("Flash.lua", "objectType = 'PositionalGameEffect'\nname = 'Flash'\nlooping = false\n"
                           "activateOnInit = false\n");
    // ReadSetup turns only the projectile file into a full path, so the flash needs its path
    // written out here.
    ASSERT_NE(nullptr, Arm("muzzleFlash = '" + Path("Flash.lua") + "'", 10));
    PositionalGameEffect* flash = gun->GetMuzzleFlash();
    ASSERT_NE(nullptr, flash) << ReadErrorLog();
    EXPECT_FALSE(flash->IsActive()) << "equipping does not flash";
    // The gun keeps a pointer to this effect and uses it again, so an effect that does not loop
    // must not remove itself when it has run.
    EXPECT_FALSE(flash->GetDestroyWhenFinished());
    gun->Use(shooter, gameWorld);
    gun->Update(0.016f);
    EXPECT_TRUE(flash->IsActive());
    gun->StopUse(shooter, gameWorld);
    gun->Unequip(shooter);
    EXPECT_FALSE(flash->IsActive());
    // The next equip keeps the same flash.
    gun->Equip(shooter);
    EXPECT_EQ(flash, gun->GetMuzzleFlash());
    EXPECT_EQ("", ReadErrorLog());
}

TEST_F(RangedWeaponItemTest, ACopiedGunFiresWithAPrototypeOfItsOwn)
{
    ASSERT_NE(nullptr, Arm("shotsPerBurst = 2", 10));
    gun->Unequip(shooter);
    // Copied while unequipped, so the copy does not start with a wielder. The prototypes must be
    // two objects: with a shared one, deleting the first gun would leave the copy with a dangling
    // pointer.
    RangedWeaponItem* copy = ENGINE_NEW RangedWeaponItem(*gun);
    ASSERT_NE(nullptr, copy);
    ASSERT_NE(nullptr, copy->GetProjectilePrototype());
    EXPECT_NE(gun->GetProjectilePrototype(), copy->GetProjectilePrototype());
    // The original goes, with its prototype; the copy still fires.
    delete gun;
    // The member now holds the copy, so TearDown unequips and deletes it.
    gun = copy;
    gun->Equip(shooter);
    gun->Use(shooter, gameWorld);
    gun->Update(0.016f);
    EXPECT_EQ(2, ProjectileCount());
    EXPECT_EQ(8, Ammo());
}

// Refusing by size makes the projectiles fail while allocations of other sizes go through.
TEST_F(RangedWeaponItemTest, AShotThatCannotBeMadeIsLeftOutAndTheGunGoesOn)
{
    ASSERT_NE(nullptr, Arm("shotsPerBurst = 3", 10));
    gun->Use(shooter, gameWorld);
    RefusingAllocator refusing = RefusingAllocator::OfSize(sizeof(Projectile));
    MemoryAllocator* previous = GetMemoryManager().GetCurrentAllocator();
    // The allocator is swapped for the one update and put back before any check. It is a local
    // object, so leaving it in place would give the memory manager a dangling pointer.
    GetMemoryManager().SetCurrentAllocator(&refusing);
    gun->Update(0.016f);
    GetMemoryManager().SetCurrentAllocator(previous);
    // One refusal for each shot: the first failure does not stop the rest of the burst.
    EXPECT_EQ(3, refusing.refused);
    EXPECT_EQ(0, ProjectileCount());
    // The burst was fired all the same: its ammunition is gone.
    EXPECT_EQ(7, Ammo());
}

// The arc is centred on level: 90 degrees gives 45 to either side, 0.7853982 in radians.
// Unequipping opens it to the full turn again, from minus to plus pi.
TEST_F(RangedWeaponItemTest, EquippingLimitsTheAimToTheArc)
{
    ASSERT_NE(nullptr, Arm("rangeOfMovementDegs = 90", 0));
    EXPECT_NEAR(-0.7853982f, shooter->GetAimAngleMin(), 1e-6f);
    EXPECT_NEAR(0.7853982f, shooter->GetAimAngleMax(), 1e-6f);
    gun->Unequip(shooter);
    EXPECT_NEAR(-3.1415927f, shooter->GetAimAngleMin(), 1e-6f);
    EXPECT_NEAR(3.1415927f, shooter->GetAimAngleMax(), 1e-6f);
    EXPECT_FALSE(gun->IsInUse());
}

TEST_F(RangedWeaponItemTest, DataErrorsAreReportedAndLeaveASafeGun)
{
    // A projectile file that is not there: the script layer reports it, the gun has no
    // prototype and fires nothing.
    gun = ENGINE_NEW RangedWeaponItem(L"Gun", InventorySetupInfo());
    ASSERT_NE(nullptr, gun);
    RangedWeaponSetupInfo setup = ReadSetup("");
    // Set after ReadSetup, which has already put the path of the good pellet file here.
    setup.projectileFile = NarrowPath("NoSuchPellet.lua");
    gun->ApplySetupInfo(setup);
    EXPECT_EQ(nullptr, gun->GetProjectilePrototype());
    EXPECT_NE(std::string::npos, ReadErrorLog().find("NoSuchPellet.lua")) << ReadErrorLog();
    gun->Equip(shooter);
    // Takes ammunition out of the question, so the missing prototype is the only reason for firing
    // nothing.
    shooter->SetInfiniteAmmo(true);
    gun->Use(shooter, gameWorld);
    gun->Update(0.016f);
    EXPECT_EQ(0, ProjectileCount());
    // Keeps the missing file's report out of the checks on the next block.
    ClearErrorLog();

    // A record with none of the keys: each expected one is reported and keeps its default.
    {
        ScriptSpace space;
        ASSERT_EQ(0, space.RunString("setup = {}"));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ScriptTableAccessor table;
        ASSERT_TRUE(globals.GetTable("setup", table));
        RangedWeaponSetupInfo empty;
        empty.Load(table);
        EXPECT_EQ(1, empty.shotsPerBurst);
        // SetupTable gives 0.5 here, so the 1 can only be the built-in default.
        EXPECT_EQ(1.0f, empty.timeBetweenShots);
        EXPECT_EQ(AttackType_Projectile, empty.damage.attackType);
        const std::string log = ReadErrorLog();
        EXPECT_NE(std::string::npos, log.find("characterTraits table not found.")) << log;
        EXPECT_NE(std::string::npos, log.find("Error getting float")) << log;
        EXPECT_NE(std::string::npos, log.find("Error getting int")) << log;
        EXPECT_EQ(std::string::npos, log.find("ammoItem")) << "the ammunition is optional";
        ClearErrorLog();
    }

    // A catalogue entry without its record.
    {
        ScriptSpace space;
        ASSERT_EQ(0, space.RunString("entry = { objectType = 'RangedWeapon', name = 'Popgun', configFile = '',"
                                     " inventorySetupInfo = {} }"));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ScriptTableAccessor entry;
        ASSERT_TRUE(globals.GetTable("entry", entry));
        RangedWeaponCreateInfo info(entry);
        EXPECT_NE(std::string::npos, ReadErrorLog().find("Could not get rangedWeaponSetupInfo for: Popgun"))
            << ReadErrorLog();
    }
}

// The fire rate shown is timeBetweenShots as it stands, the time of a cycle and not shots per
// second, so a smaller number means a faster gun. The damage is the record's physicalDamage.
TEST_F(RangedWeaponItemTest, TheTooltipNamesDamageAndRate)
{
    ASSERT_NE(nullptr, Arm("timeBetweenShots = 0.25", 0));
    std::wstring text;
    gun->AppendTooltip(text);
    EXPECT_NE(std::wstring::npos, text.find(L"\nDamage: 7\nFire Rate: 0.25")) << std::string(text.begin(), text.end());
    // No catalogue knows the ammunition here: no ammunition line.
    EXPECT_EQ(std::wstring::npos, text.find(L"Ammo:"));
    // The largest finite float: a gun sets no limit of its own on its range.
    EXPECT_EQ(3.4028235e38f, gun->GetRange());
}
