// Ship artillery: the interval its power allows, held fire, ammunition, the aim of a gunner
// and of the pilot (limits, skip distance, the own hull), both facings, the operator's
// speed multiplier, a paused world, and the weapon record read from the catalogue.

#include "ArtilleryTestFiles.h"
#include "ShipWorldFixture.h"

#include "Core/Math/MathUtils.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/Projectile/Grenade.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/GameObject/Ship/Components/ArtilleryShipComponent.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
// These are the placeable's keys shared by the guns written here. The block ends in a line break,
// so whatever GunFile appends starts on a line of its own.
const std::string GunPlaceable = "numCellsX = 1\nnumCellsY = 2\nplacementMap = \"21\"\nisRotatable = false\n"
                                 "isBuildingObject = true\nanchorPosition = { 0, 1, 0 }\nbaseAnimationPath = \"\"\n"
                                 "segmentAnimationPath = \"\"\n";

// The extra text goes last because Lua runs the file from top to bottom: a key assigned again in
// `extra` replaces the one from GunPlaceable. `extra` has to consist of whole Lua statements, as
// it is pasted in unchanged.
std::string GunFile(const std::string& extra)
{
    return "objectType = \"ShipArtillery\"\nname = \"Gun\"\n" + GunPlaceable + extra;
}

// Finds shots by casting every object of the world, so the count covers all guns and any shots
// left from earlier steps of a test. Velocities are appended to the vector without clearing it, in
// the order the world lists its objects; callers should not tie an entry to a particular gun by
// its index.
int CountProjectiles(GameWorld& world, std::vector<Vector3>* velocities = nullptr)
{
    int count = 0;
    for (const auto& entry : world.GetObjects())
        if (const Projectile* shot = dynamic_cast<const Projectile*>(entry.second))
        {
            ++count;
            if (velocities)
                velocities->push_back(shot->GetVelocity());
        }
    return count;
}

// A test makes a ship, puts a gun on it with PlaceGun, mans it with ManGun if it needs an
// operator, sets the power, and then either calls Update, which goes through cooldown and held
// fire, or aims and calls Fire directly. The gun's Lua file supplies geometry and limits, while
// the weapon record given to PlaceGun supplies intervals, projectile and damage.
class ArtilleryTest : public ShipWorldTest
{
protected:
    void SetUp() override
    {
        ShipWorldTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so the check is
        // needed before gameWorld is used below.
        if (HasFatalFailure())
            return;
        // Ties the objectType string in the gun files to the C++ class. It has to be done before
        // the first PlaceGun, which creates its gun from such a file.
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "ShipArtillery",
                          &CreateBlueprint<GameObject, ArtilleryShipComponent>);
        // A straight gun turning from -30 to 60 degrees about its middle, the muzzle a unit
        // ahead; it skips the first 5 units of the line of fire; one facing left.
        WriteText("Gun.lua", GunFile(ArtilleryTestFiles::GunKeys(-30.0f, 60.0f, "{ 0, 0, 0 }", "{ 1, 0, 0 }", 5.0f)));
        // The limits are the right-facing gun's, negated and swapped. A left-facing gun measures
        // angles after half a turn, so its -60 is 60 degrees upward to the left, and both guns
        // reach equally high.
        WriteText("LeftGun.lua", GunFile("rightFacing = false\n" +
                                         ArtilleryTestFiles::GunKeys(-60.0f, 30.0f, "{ 0, 0, 0 }", "{ 1, 0, 0 }", 5.0f)));
        WriteText("Fast.lua", CharacterWorld::CharacterFile("projectileSpeedMult = 2\n"));
        // Messages written while setting up are dropped here, so a test that checks the log sees
        // what came after.
        ClearErrorLog();
    }

    // Half power with these times gives 1 - 0.5 * (1 - 0.2) = 0.6 s between shots. The damage sits
    // in the grenade table although this record fires bullets; the speed multiplier test reads the
    // same 5 back from a bullet.
    static ArtillerySetupInfo StraightSetup()
    {
        ArtillerySetupInfo setup;
        setup.projectileFile = L"../Data/Objects/Projectiles/Bullet.lua";
        setup.minTimeBetweenShots = 0.2f;
        setup.maxTimeBetweenShots = 1.0f;
        setup.grenadeSetupInfo.damageDesc.physicalDamage = 5.0f;
        return setup;
    }

    // A gun of the file (the test's, or one of the game's) on the ship's deck at the column, drawing `required` power, with the
    // straight gun's record (or the one given).
    ArtilleryShipComponent* PlaceGun(Airship* ship, int column, float required, const char* file = "Gun.lua",
                                     const ArtillerySetupInfo& setup = StraightSetup())
    {
        // The game's own files by their path, the test's by their name.
        const bool gameFile = std::string(file).rfind("../Data/", 0) == 0;
        ArtilleryShipComponent* gun = gameWorld->CreateObjectOfType<ArtilleryShipComponent>(
            gameFile ? NarrowToWide(file) : WidePath(file), nullptr, 0.0f);
        // EXPECT is used with a plain return because gtest's ASSERT macros only compile in
        // functions returning void. Callers therefore have to check the pointer themselves.
        EXPECT_NE(nullptr, gun) << ReadErrorLog();
        if (!gun)
            return nullptr;
        gun->SetHasItemSetup(false);
        SharedPlaceableInfo info;
        // The load is the power the gun asks for, against which SetPowerReceived is measured. With
        // 0 the gun counts as fully powered even when it receives nothing, which most tests here
        // use to leave power out of the picture.
        info.maxLoad = required;
        info.hitPoints = 100.0f;
        gun->SetSetupInfo(L"Gun", info, setup);
        // The cell named is the deck block in row 0 and the direction points up from it, so the
        // gun itself begins in row 1 of the same column.
        gun->PlaceOnGrid(IntVector2(column, 0), Vector2(0.0f, 1.0f), ship, -0.5f, false);
        EXPECT_EQ(ship, gun->GetGrid());
        gun->Update(0.0f);
        return gun;
    }

    // A gunner at the gun holding fire, with that much ammunition of the gun's kind.
    Character* ManGun(ArtilleryShipComponent* gun, int ammunition, const char* file = "Character.lua")
    {
        Character* gunner = SpawnCharacter(gun->GetAnchorPosition(), file);
        if (!gunner)
            return nullptr;
        // With infinite ammunition on, a gun fires without taking from the inventory, and the item
        // counts checked by the tests would not change.
        gunner->SetInfiniteAmmo(false);
        if (ammunition > 0)
        {
            // The name is asked of the gun because it depends on its kind: the straight gun takes
            // MinigunAmmo, the grenade gun ArtilleryAmmo. With an amount of 0 no item is made at
            // all.
            InventoryItem* ammo = gameWorld->GetItemFactory()->CreateItem(gun->GetAmmunitionName(), ammunition);
            EXPECT_NE(nullptr, ammo);
            // The inventory takes the item (or stacks it and deletes it).
            gunner->GetInventory()->AddItem(ammo);
        }
        gun->StartInteraction(gunner);
        EXPECT_EQ(gunner, gun->GetLivingInteractor());
        gunner->GetController()->SetPrimaryActionHeld(true);
        return gunner;
    }
};
} // namespace

TEST_F(ArtilleryTest, TheIntervalFollowsThePowerShareAndTheExamineTextShowsTheRate)
{
    Airship* ship = MakeShip({"........", "........", "########"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    // The fixture's ship file leaves keys out.
    ClearErrorLog();
    struct Case
    {
        float required;
        float power;
        float interval;
        bool hasPower;
        const char* rate;
    };
    // The interval runs from 1 s without power to 0.2 s at full power, by the share received /
    // required. Receiving 1 of 2 gives 1 - 0.5 * 0.8 = 0.6 s and a rate of 1 / 0.6 = 1.67.
    // Receiving 5 of 2 counts as a full share, and a gun that requires 0 runs at full rate with
    // none, where dividing by the requirement would fail.
    const Case cases[] = {
        {2.0f, 1.0f, 0.6f, true, "Shots Per Second:  1.67\n"},
        {2.0f, 2.0f, 0.2f, true, "Shots Per Second:  5.00\n"},
        {2.0f, 5.0f, 0.2f, true, "Shots Per Second:  5.00\n"},
        {2.0f, 0.0f, 1.0f, false, "Shots Per Second:  1.00\n"},
        {0.0f, 0.0f, 0.2f, true, "Shots Per Second:  5.00\n"},
    };
    int column = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rate);
        // Each case takes the next column, since the guns of earlier cases stay on the ship.
        ArtilleryShipComponent* gun = PlaceGun(ship, column++, c.required);
        ASSERT_NE(nullptr, gun);
        gun->SetPowerReceived(c.power);
        EXPECT_NEAR(c.interval, gun->GetTimeBetweenShots(), 1e-5f);
        EXPECT_EQ(c.hasPower, gun->HasPower());
        std::wstring text;
        gun->AppendExamineText(text);
        EXPECT_NE(std::wstring::npos, text.find(NarrowToWide(c.rate))) << WideToUtf8(text);
        // The cooldown never exceeds the interval.
        gun->SetShotCooldown(10.0f);
        gun->SetPowerReceived(c.power);
        EXPECT_NEAR(c.interval, gun->GetShotCooldown(), 1e-5f);
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(ArtilleryTest, HeldFireShootsOncePerIntervalAndWithoutAmmunitionTheSoundComesAsOften)
{
    Airship* ship = MakeShip({"........", "........", "########"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ArtilleryShipComponent* gun = PlaceGun(ship, 3, 2.0f);
    ASSERT_NE(nullptr, gun);
    Character* gunner = ManGun(gun, 100);
    ASSERT_NE(nullptr, gunner);
    gun->SetPowerReceived(1.0f);
    ASSERT_NEAR(0.6f, gun->GetTimeBetweenShots(), 1e-5f);

    // 3 s at 60 updates a second: the first shot at once, then every 0.6 s.
    std::vector<int> shotFrames;
    // At 0.6 s a shot falls about every 36 frames: near frames 0, 36, 72, 108 and 144. The next
    // would come near frame 180, just past the end of the loop, hence five shots. Rounding in the
    // summed time steps may move one by a frame, which the tolerance below allows.
    for (int frame = 0; frame < 180; ++frame)
    {
        const int before = gun->GetShotsFired();
        gun->Update(1.0f / 60.0f);
        if (gun->GetShotsFired() != before)
            shotFrames.push_back(frame);
    }
    ASSERT_EQ(5u, shotFrames.size());
    for (size_t i = 1; i < shotFrames.size(); ++i)
        EXPECT_NEAR(36, shotFrames[i] - shotFrames[i - 1], 1) << i;
    EXPECT_EQ(95, gunner->GetInventory()->GetItemCount(L"MinigunAmmo"));
    // Only the gun is updated, not the world, so the bullets neither move nor hit anything and all
    // five are still there to be counted.
    EXPECT_EQ(5, CountProjectiles(*gameWorld));
    EXPECT_EQ(0, gun->GetOutOfAmmoCount());

    // Out of ammunition: the out-of-ammo sound once per interval, no shot.
    gunner->GetInventory()->RemoveItemAmount(L"MinigunAmmo", 95);
    // The cooldown left by the last shot carries over into this loop, and an empty gun starts the
    // same interval again after each sound. Three seconds therefore hold five sounds, just as they
    // held five shots.
    for (int frame = 0; frame < 180; ++frame)
        gun->Update(1.0f / 60.0f);
    EXPECT_EQ(5, gun->GetShotsFired());
    EXPECT_EQ(5, gun->GetOutOfAmmoCount());

    // An operator with infinite ammunition fires without any.
    gunner->SetInfiniteAmmo(true);
    // Forty frames are a little longer than one interval of 36, so at least one shot must fall in
    // them. A second fits if the cooldown was nearly over at the start, which is why the check
    // asks for at least 6.
    for (int frame = 0; frame < 40; ++frame)
        gun->Update(1.0f / 60.0f);
    EXPECT_GE(gun->GetShotsFired(), 6);
    EXPECT_EQ(5, gun->GetOutOfAmmoCount());

    // No power: no shot at all; letting go of fire: none either.
    const int fired = gun->GetShotsFired();
    gun->SetPowerReceived(0.0f);
    // Two seconds are twice the longest interval, so a cooldown still running cannot be what keeps
    // the gun silent. The same length is used below with full power and fire released.
    for (int frame = 0; frame < 120; ++frame)
        gun->Update(1.0f / 60.0f);
    EXPECT_EQ(fired, gun->GetShotsFired());
    gun->SetPowerReceived(2.0f);
    gunner->GetController()->SetPrimaryActionHeld(false);
    for (int frame = 0; frame < 120; ++frame)
        gun->Update(1.0f / 60.0f);
    EXPECT_EQ(fired, gun->GetShotsFired());

    // A paused world fires nothing and spends nothing, a held shot included.
    gunner->GetController()->SetPrimaryActionHeld(true);
    // Counted ammunition is switched back on so that a round spent during the pause would show up
    // as fewer than 3.
    gunner->SetInfiniteAmmo(false);
    InventoryItem* ammo = gameWorld->GetItemFactory()->CreateItem(L"MinigunAmmo", 3);
    ASSERT_NE(nullptr, ammo);
    gunner->GetInventory()->AddItem(ammo);
    gameWorld->SetPaused(true);
    for (int frame = 0; frame < 120; ++frame)
        gun->Update(1.0f / 60.0f);
    EXPECT_EQ(fired, gun->GetShotsFired());
    EXPECT_EQ(3, gunner->GetInventory()->GetItemCount(L"MinigunAmmo"));
    gameWorld->SetPaused(false);
    // One update is enough: the cooldown ran out during the two seconds without fire held, and the
    // shot held through the pause goes off at once.
    gun->Update(1.0f / 60.0f);
    EXPECT_EQ(fired + 1, gun->GetShotsFired());
}

TEST_F(ArtilleryTest, TheTurretStopsAtItsLimitsAndTurnsByHalfATurnWhenFacingLeft)
{
    Airship* ship = MakeShip({"........", "........", "########"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ArtilleryShipComponent* right = PlaceGun(ship, 2, 0.0f);
    ArtilleryShipComponent* left = PlaceGun(ship, 5, 0.0f, "LeftGun.lua");
    ASSERT_TRUE(right && left);
    ASSERT_TRUE(right->IsRightFacing());
    ASSERT_FALSE(left->IsRightFacing());
    const float deg = Pi / 180.0f;
    struct Case
    {
        bool rightFacing;
        Vector3 aim;
        bool within;
        float turretDegrees;
    };
    // Angles beyond the limits stop at the nearer one and the call returns false. Aiming at (-1,
    // 0.2) is about 169 degrees, so the right gun stops at 60. For the left gun (-1, -0.3) turns
    // into (1, 0.3), whose angle is atan(0.3) = 16.699 degrees, and straight up turns into -90,
    // which stops at -60.
    const Case cases[] = {
        {true, Vector3(1, 1, 0), true, 45.0f},
        {true, Vector3(0, 1, 0), false, 60.0f},
        {true, Vector3(1, -1, 0), false, -30.0f},
        {true, Vector3(-1, 0.2f, 0), false, 60.0f},
        // Facing left, the aim turns by half a turn: up and left is -45 in the gun's frame.
        {false, Vector3(-1, 1, 0), true, -45.0f},
        {false, Vector3(-1, -0.3f, 0), true, 16.699f},
        {false, Vector3(0, 1, 0), false, -60.0f},
    };
    for (const Case& c : cases)
    {
        ArtilleryShipComponent* gun = c.rightFacing ? right : left;
        SCOPED_TRACE(std::to_string(c.aim.x) + "," + std::to_string(c.aim.y));
        // The two guns are used again from case to case, so each result must follow from the aim
        // alone and not from where the turret stood before.
        EXPECT_EQ(c.within, gun->SetAimDirection(c.aim));
        EXPECT_NEAR(c.turretDegrees * deg, gun->GetTurretAngle(), 1e-3f);
    }

    // Shots leave along the turret, turned back for the left-facing gun.
    right->SetPowerReceived(0.0f);
    left->SetPowerReceived(0.0f);
    left->SetAimDirection(Vector3(-1, 1, 0));
    // Fire is called directly and nobody mans either gun, so this checks the direction of the shot
    // without cooldown, held fire or ammunition taking part.
    left->Fire();
    right->SetAimDirection(Vector3(1, 1, 0));
    right->Fire();
    std::vector<Vector3> velocities;
    ASSERT_EQ(2, CountProjectiles(*gameWorld, &velocities));
    int upLeft = 0, upRight = 0;
    for (const Vector3& v : velocities)
    {
        // The speed is the 10 that GunKeys writes by default. Both guns aim 45 degrees upward, so
        // the height component equals the size of the sideways one; only the sign of x tells the
        // two shots apart.
        EXPECT_NEAR(10.0f, v.Length(), 1e-3f);
        EXPECT_NEAR(std::fabs(v.x), v.y, 1e-3f);
        upLeft += v.x < 0.0f ? 1 : 0;
        upRight += v.x > 0.0f ? 1 : 0;
    }
    EXPECT_EQ(1, upLeft);
    EXPECT_EQ(1, upRight);
}

// The game's guns of both facings on a ship whose cells' bodies sit where the collision
// offset of every grid of the game puts them: the place where a gunner uses the gun, the
// anchor it stands at while manning it and the place it leaves it at all lie over the free
// cell beside the gun on the side away from the barrel.
TEST_F(ArtilleryTest, TheGunnerUsesStandsAtAndLeavesEachGunFromTheCellBehindIt)
{
    Airship* ship = MakeShip({"........", "........", "########"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    // With an offset of zero, a position worked out without regard to it would land in the right
    // cell too, and the checks below could not tell the difference.
    ship->SetCollisionOffset(Vector3(-2.5f, 0.5f, 0.0f));
    struct Case
    {
        const char* file;
        int column;
        int gunnerColumn;
    };
    // The gunner's column lies one to the right of the Front guns and one to the left of the Back
    // guns, so the barrels of the Front guns point left.
    const Case cases[] = {
        {"../Data/Objects/Placeable/ArtilleryFront.lua", 2, 3},
        {"../Data/Objects/Placeable/ArtilleryBack.lua", 5, 4},
        {"../Data/Objects/Placeable/MinigunFront.lua", 1, 2},
        {"../Data/Objects/Placeable/MinigunBack.lua", 6, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        ArtilleryShipComponent* gun = PlaceGun(ship, c.column, 0.0f, c.file);
        ASSERT_NE(nullptr, gun);
        IntVector2 cell;
        ASSERT_TRUE(ship->GetCellCoords(gun->GetWorldCenter(), cell));
        EXPECT_EQ(IntVector2(c.column, 1), cell);
        EXPECT_EQ(gun, ship->GetPlaceableSlots().GetAt(cell));

        const Vector3 use = gun->GetInteractionPosition();
        ASSERT_TRUE(ship->GetCellCoords(use, cell));
        EXPECT_EQ(IntVector2(c.gunnerColumn, 1), cell) << use.x << ", " << use.y;
        ASSERT_TRUE(ship->GetCellCoords(gun->GetAnchorPosition(), cell));
        EXPECT_EQ(IntVector2(c.gunnerColumn, 1), cell);
        // The place of use and the anchor must agree in x and not just share a cell, or the gunner
        // would shift sideways on taking the gun.
        EXPECT_NEAR(gun->GetAnchorPosition().x, use.x, 1e-3f);

        Character* gunner = ManGun(gun, 0);
        ASSERT_NE(nullptr, gunner);
        gun->StopInteraction();
        EXPECT_EQ(nullptr, gun->GetLivingInteractor());
        // Over that cell, a little above where it uses the gun, and it drops onto the deck.
        ASSERT_TRUE(ship->GetCellCoords(gunner->GetPosition(), cell));
        EXPECT_EQ(c.gunnerColumn, cell.x);
        EXPECT_GE(gunner->GetPosition().y, use.y);
        EXPECT_LT(gunner->GetPosition().y, use.y + 1.0f);
    }
}

TEST_F(ArtilleryTest, ThePilotsShotIsHeldBackByTheLimitsTheSkipDistanceAndTheOwnHull)
{
    // A tall hull at columns 10 and 11 stands east of the gun at column 2.
    Airship* ship = MakeShip({"..........##", "..........##", "..........##", "..........##", "############"},
                             Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ArtilleryShipComponent* gun = PlaceGun(ship, 2, 0.0f);
    ASSERT_NE(nullptr, gun);
    gun->SetPowerReceived(0.0f);
    TestPilot* pilot = SpawnPilot(CellTop(ship, 6, 0));
    ASSERT_NE(nullptr, pilot);
    ship->GetCluster()->SetController(pilot);
    // Nobody mans the gun, so it takes its aim from the pilot of the ship's network. A gunner
    // would be asked instead, which the last part of the test relies on.
    ASSERT_EQ(pilot, gun->GetAimingPilot());
    CharacterController* controller = pilot->GetController();
    controller->SetPrimaryActionHeld(true);
    const Vector3 pivot = gun->GetProjectileSpawnPosition();

    struct Case
    {
        const char* what;
        Vector3 target;
        bool fires;
    };
    // Each refused target breaks one rule only. From the muzzle, (6, 8) is 10 units away at 53
    // degrees and passes. (2.1, 2.1) is about 2.97 away, under the 5 units skipped, though 45
    // degrees is allowed. (0.5, 12) lies at about 88 degrees, over the limit of 60. (14, 1.5) is
    // far enough and low enough, but its line crosses columns 10 and 11.
    const Case cases[] = {
        {"open sky up and right", pivot + Vector3(6, 8, 0), true},
        {"3 units away, inside the skip distance", pivot + Vector3(2.1f, 2.1f, 0), false},
        {"beyond the upper limit", pivot + Vector3(0.5f, 12, 0), false},
        {"through the own hull", pivot + Vector3(14, 1.5f, 0), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        controller->SetAimTarget(c.target);
        // The cooldown is cleared so that a shot fired in one case cannot be the reason the next
        // case holds fire.
        gun->SetShotCooldown(0.0f);
        const int before = gun->GetShotsFired();
        const float turretBefore = gun->GetTurretAngle();
        gun->Update(1.0f / 60.0f);
        EXPECT_EQ(c.fires ? before + 1 : before, gun->GetShotsFired());
        // The turret turns whatever the answer.
        if (!c.fires)
        {
            // This holds because neighbouring cases aim in clearly different directions; a new
            // case that aims like the one before it would leave the angle unchanged and fail here.
            EXPECT_NE(turretBefore, gun->GetTurretAngle());
        }
    }

    // A gunner's shot beyond the limit leaves along the clamped direction.
    ship->GetCluster()->ReleaseController();
    Character* gunner = ManGun(gun, 0);
    ASSERT_NE(nullptr, gunner);
    gunner->SetInfiniteAmmo(true);
    // The target is almost straight above the gunner, near 89.7 degrees. For the pilot such an aim
    // held the shot back; a gunner's shot goes off with the turret resting at 60.
    gunner->GetController()->SetAimTarget(gunner->GetAimPoint() + Vector3(0.1f, 20.0f, 0.0f));
    gun->SetShotCooldown(0.0f);
    const int before = gun->GetShotsFired();
    gun->Update(1.0f / 60.0f);
    EXPECT_EQ(before + 1, gun->GetShotsFired());
    EXPECT_NEAR(60.0f * Pi / 180.0f, gun->GetTurretAngle(), 1e-3f);
}

TEST_F(ArtilleryTest, AStraightShotFliesAtTheSquareOfTheOperatorsMultiplierWhileTheSpeedReportsItOnce)
{
    Airship* ship = MakeShip({"........", "........", "########"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ArtilleryShipComponent* gun = PlaceGun(ship, 3, 0.0f);
    ASSERT_NE(nullptr, gun);
    gun->SetPowerReceived(0.0f);
    EXPECT_FLOAT_EQ(10.0f, gun->GetProjectileSpeed());
    Character* gunner = ManGun(gun, 5, "Fast.lua");
    ASSERT_NE(nullptr, gunner);
    ASSERT_FLOAT_EQ(2.0f, gunner->GetProjectileSpeedMultiplier());
    // The gun reports 10 * 2 = 20, while the bullet below leaves at 10 * 2 * 2 = 40. Code that
    // predicts a straight shot's flight from GetProjectileSpeed has to allow for the second
    // factor.
    EXPECT_FLOAT_EQ(20.0f, gun->GetProjectileSpeed());
    EXPECT_FLOAT_EQ(0.0f, gun->GetProjectileGravity());
    gun->SetAimDirection(Vector3(1, 0, 0));
    gun->Fire();
    std::vector<Vector3> velocities;
    ASSERT_EQ(1, CountProjectiles(*gameWorld, &velocities));
    EXPECT_NEAR(40.0f, velocities[0].Length(), 1e-3f);
    for (const auto& entry : gameWorld->GetObjects())
        if (const Projectile* shot = dynamic_cast<const Projectile*>(entry.second))
        {
            EXPECT_EQ(gunner->GetId(), shot->GetOwnerId());
            // StraightSetup names no attack type, so the record used here sets only the damage
            // amount.
            EXPECT_EQ(AttackType_HeavyProjectile, shot->GetDamage().attackType);
            EXPECT_FLOAT_EQ(5.0f, shot->GetDamage().physicalDamage);
        }
}

TEST_F(ArtilleryTest, AGrenadeGunLobsShellsFromItsPrototypeWithTheGravityOfItsOperator)
{
    Airship* ship = MakeShip({"........", "........", "########"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    // GunKeys is taken with its defaults: limits of -90 to 90 degrees, no skip distance and a
    // speed of 10.
    WriteText("Cannon.lua", GunFile("usesGrenades = true\n" + ArtilleryTestFiles::GunKeys()));
    ArtillerySetupInfo setup = StraightSetup();
    setup.projectileFile = L"../Data/Objects/Projectiles/ShellGrenade.lua";
    setup.grenadeSetupInfo.timeToExplode = 4.0f;
    ArtilleryShipComponent* cannon = PlaceGun(ship, 3, 0.0f, "Cannon.lua", setup);
    ASSERT_NE(nullptr, cannon);
    // The prototype already exists once PlaceGun returns, before anyone mans the gun, and carries
    // the record's 4 seconds as its time left.
    ASSERT_NE(nullptr, cannon->GetGrenadePrototype()) << ReadErrorLog();
    EXPECT_FLOAT_EQ(4.0f, cannon->GetGrenadePrototype()->GetTimeLeft());
    const float gravity = cannon->GetGrenadePrototype()->GetGravity().y;
    EXPECT_FLOAT_EQ(gravity, cannon->GetProjectileGravity());
    cannon->SetPowerReceived(0.0f);
    Character* gunner = ManGun(cannon, 2, "Fast.lua");
    ASSERT_NE(nullptr, gunner);
    EXPECT_STREQ(L"ArtilleryAmmo", cannon->GetAmmunitionName());
    // A multiplier of 2 enters gravity squared. The shell leaves twice as fast, and as range goes
    // with speed squared over gravity, 400 / 4g equals 100 / g: it follows the same arc in half
    // the time.
    EXPECT_FLOAT_EQ(4.0f * gravity, cannon->GetProjectileGravity());
    cannon->SetAimDirection(Vector3(1, 1, 0));
    cannon->Fire();
    EXPECT_EQ(1, gunner->GetInventory()->GetItemCount(L"ArtilleryAmmo"));
    int shells = 0;
    for (const auto& entry : gameWorld->GetObjects())
        if (const Grenade* shell = dynamic_cast<const Grenade*>(entry.second))
        {
            ++shells;
            EXPECT_EQ(gunner->GetId(), shell->GetThrowerId());
            EXPECT_FLOAT_EQ(4.0f * gravity, shell->GetForceOfGravity());
            // Unlike a straight shot, the shell takes the multiplier once: 10 * 2 = 20. The
            // tolerance is wider than the one used for bullets.
            EXPECT_NEAR(20.0f, shell->GetVelocity().Length(), 0.5f);
        }
    EXPECT_EQ(1, shells);
}

TEST_F(ArtilleryTest, TheWeaponRecordRefusesTimesAtOrBelowZeroAndNeedsItsGrenadeTable)
{
    struct Case
    {
        const char* table;
        float min;
        float max;
        int refused;
        int missingGrenade;
    };
    // Both text pieces end in a comma and a space so they can be joined in front of a case's own
    // keys, with the grenade table left out where its absence is tested.
    const char* const grenade = "grenadeSetupInfo = { splashRadius = 1, timeToExplode = 1, explodeOnImpact = false,"
                                " stickOnImpact = false, damageOnImpact = false, alignWithMovement = false,"
                                " primaryColorName = 'Iron', secondaryColorName = 'Iron', explosionFile = '' }, ";
    const std::string common = "projectileFile = '', accuracyRads = 0, maxProjectileSpeed = 1, muzzleFlash = '', ";
    // A refused time becomes 1, whichever of the two it was: in the third case both are refused,
    // giving two messages and 1 for each. The last case lacks the grenade table, yet its times are
    // still read as 0.5 and 2.
    const Case cases[] = {
        {"minTimeBetweenShots = 0.2, maxTimeBetweenShots = 1", 0.2f, 1.0f, 0, 0},
        {"minTimeBetweenShots = 0, maxTimeBetweenShots = 1", 1.0f, 1.0f, 1, 0},
        {"minTimeBetweenShots = -1, maxTimeBetweenShots = 0", 1.0f, 1.0f, 2, 0},
        {"minTimeBetweenShots = 0.5, maxTimeBetweenShots = 2", 0.5f, 2.0f, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.table);
        const std::string text =
            "T = { " + common + (c.missingGrenade ? std::string() : std::string(grenade)) + c.table + " }\n";
        WriteText("Weapon.lua", text);
        // A new script space for each case keeps the global T of the case before from being found.
        ScriptSpace space;
        ASSERT_TRUE(space.RunFile(WidePath("Weapon.lua").c_str()));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ScriptTableAccessor table;
        ASSERT_TRUE(globals.GetTable("T", table));
        // Cleared after the script has run and the table is found, so the counts below belong to
        // LoadFromLua alone.
        ClearErrorLog();
        ArtillerySetupInfo setup;
        setup.LoadFromLua(table);
        EXPECT_FLOAT_EQ(c.min, setup.minTimeBetweenShots);
        EXPECT_FLOAT_EQ(c.max, setup.maxTimeBetweenShots);
        // Matched by its beginning because the message goes on after the colon, whereas the
        // grenade message is compared as a whole.
        EXPECT_EQ(c.refused, ErrorLogCountStartingWith("Time between shots must be above 0 for ArtillerySetupInfo: "))
            << ReadErrorLog();
        EXPECT_EQ(c.missingGrenade, ErrorLogCount("Could not find grenadeSetupInfo for ArtillerySetupInfo"));
    }
}
