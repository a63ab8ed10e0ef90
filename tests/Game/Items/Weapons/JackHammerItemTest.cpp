// The mining drill: its clock and the mark that follows the aim between strikes, free aim
// within and beyond its reach, the picked block of the platform and background modes, a
// creature in the way, the picked object, an unknown mode, and the mark taken off when
// the drill is put away or destroyed.

#include "StrikeWorldFixture.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Pickups/PickupObject.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/Weapons/JackHammerItem.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <set>
#include <string>
#include <vector>

namespace
{
JackHammerSetupInfo ReadSetup(const std::string& fields)
{
    return ReadStrikeSetup<JackHammerSetupInfo>(
        "timeBetweenAttacks = 0.15, attackRange = 6, recoilPerShotDegs = 2, "
        "primaryColorName = 'Steel', secondaryColorName = 'Cyan', characterTraits = {}, "
        "damageDesc = { attackType = 'Mining', physicalDamage = 8, dismantleOnDestroy = true }, ",
        fields);
}
} // namespace

class JackHammerItemTest : public ArmedStrikeTest<JackHammerItem, JackHammerSetupInfo>
{
protected:
    JackHammerItem* Arm(const std::string& fields = std::string()) { return ArmWith(L"Drill", ReadSetup(fields)); }

    // A wall three cells high whose middle cell (0, 1) has its body at the point.
    BlockGridObject* WallAt(const Vector3& centre, const char* cell = "#")
    {
        return MakeIslandAt({cell, cell, cell}, centre, 0, 1);
    }

    // The weapon the test armed the wielder with.
    JackHammerItem*& drill = armed;
};

TEST_F(JackHammerItemTest, HoldingUseDrillsAtOnceThenOnItsClockWhileTheMarkFollowsTheAim)
{
    ASSERT_NE(nullptr, Arm("timeBetweenAttacks = 0.125"));
    BlockGridObject* wall = WallAt(origin + Vector3(3.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, wall);
    const float full = HitPoints(wall, 0, 1);
    Aim(wielder, origin + Vector3(3.0f, 0.0f, 0.0f));
    drill->Use(wielder, gameWorld);

    drill->Update(0.0625f);
    EXPECT_EQ((std::set<Cell>{{0, 1}}), Marked(wall));
    const float struck = HitPoints(wall, 0, 1);
    EXPECT_LT(struck, full);
    EXPECT_EQ(wall->GetId(), drill->GetMarkedCells().grid.id);

    // Between strikes the aim moves up a cell: the mark follows, nothing more is drilled.
    Aim(wielder, origin + Vector3(3.0f, 1.0f, 0.0f));
    drill->Update(0.0625f);
    EXPECT_EQ((std::set<Cell>{{0, 2}}), Marked(wall));
    EXPECT_EQ(full, HitPoints(wall, 0, 2));
    EXPECT_EQ(struck, HitPoints(wall, 0, 1));

    // The timer runs out in the second update after the strike; the update after strikes.
    drill->Update(0.0625f);
    EXPECT_EQ(full, HitPoints(wall, 0, 2));
    drill->Update(0.0625f);
    EXPECT_LT(HitPoints(wall, 0, 2), full);
    EXPECT_EQ("", ReadErrorLog());
}

TEST_F(JackHammerItemTest, FreeAimReachesAsFarAsItsRange)
{
    struct Case
    {
        const char* what;
        float wallDistance;
        float aimDistance;
        const char* range;
        bool drilled;
    };
    const Case cases[] = {
        {"within reach", 3.0f, 3.0f, "attackRange = 6", true},
        {"aimed past the wall", 3.0f, 20.0f, "attackRange = 6", true},
        {"wall beyond the range", 8.0f, 8.0f, "attackRange = 6", false},
        {"a longer drill", 8.0f, 8.0f, "attackRange = 10", true},
        {"aimed short of the wall", 8.0f, 4.0f, "attackRange = 10", false},
    };
    BlockGridObject* wall = WallAt(origin);
    ASSERT_NE(nullptr, wall);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wall->SetPosition(wall->GetPosition() + (origin + Vector3(c.wallDistance, 0.0f, 0.0f) - BodyCentre(wall, 0, 1)));
        ASSERT_NE(nullptr, Arm(c.range));
        const float before = HitPoints(wall, 0, 1);
        Aim(wielder, origin + Vector3(c.aimDistance, 0.0f, 0.0f));
        drill->Use(wielder, gameWorld);
        drill->Update(0.05f);
        EXPECT_EQ(c.drilled, HitPoints(wall, 0, 1) < before);
        EXPECT_EQ(c.drilled, Marked(wall) == (std::set<Cell>{{0, 1}}));
        drill->Unequip(wielder);
        delete drill;
        drill = nullptr;
    }
    EXPECT_EQ("", ReadErrorLog());
}

TEST_F(JackHammerItemTest, PickedBlocksOfTheirModeAreDrilledUnlessACreatureIsInTheWay)
{
    ASSERT_NE(nullptr, Arm());
    // Below and to the right: a platform, and a bare background wall beside it.
    BlockGridObject* ledge = MakeIslandAt({"=."}, origin + Vector3(2.0f, -3.0f, 0.0f), 0, 0);
    ASSERT_NE(nullptr, ledge);
    ledge->SetBlockType(IntVector2(1, 0), 0, BackgroundStoneBrickBlockType, false, false, false);
    struct Case
    {
        const char* what;
        int cellX;
        int32_t mode;
        bool drilled;
    };
    const Case cases[] = {
        {"the platform in platform mode", 0, AimPlatform, true},
        {"the background in background mode", 1, AimBackground, true},
        {"the background in platform mode: marked, not drilled", 1, AimPlatform, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const float full = HitPoints(ledge, c.cellX, 0);
        Aim(wielder, BodyCentre(ledge, c.cellX, 0), c.mode, 3.0f, ledge->GetId(), -1, c.cellX, 0);
        drill->Use(wielder, gameWorld);
        // The timer runs out in one update and strikes in the next.
        drill->Update(0.2f);
        drill->Update(0.2f);
        EXPECT_EQ(c.drilled, HitPoints(ledge, c.cellX, 0) < full);
        EXPECT_EQ((std::set<Cell>{{c.cellX, 0}}), Marked(ledge));
    }

    // A creature between the drill and the picked platform takes the strike.
    Character* between = SpawnCharacter(origin + Vector3(0.6f, -3.2f, 0.0f));
    ASSERT_NE(nullptr, between);
    const float health = between->GetHealth();
    const float platform = HitPoints(ledge, 0, 0);
    Aim(wielder, BodyCentre(ledge, 0, 0), AimPlatform, 3.0f, ledge->GetId(), -1, 0, 0);
    drill->Update(0.2f);
    drill->Update(0.2f);
    EXPECT_LT(between->GetHealth(), health);
    EXPECT_EQ(platform, HitPoints(ledge, 0, 0));
    EXPECT_TRUE(Marked(ledge).empty());
    EXPECT_EQ("", ReadErrorLog());
}

TEST_F(JackHammerItemTest, ThePickedObjectIsStruckAndAnUnknownModeIsReported)
{
    ASSERT_NE(nullptr, Arm());
    Character* target = SpawnCharacter(origin + Vector3(2.5f, -1.5f, 0.0f));
    ASSERT_NE(nullptr, target);
    const float health = target->GetHealth();
    Aim(wielder, target->GetBoundsCenter(), AimPlaceable, 2.0f, target->GetId());
    drill->Use(wielder, gameWorld);
    drill->Update(0.2f);
    const float struck = target->GetHealth();
    EXPECT_LT(struck, health);

    Aim(wielder, target->GetBoundsCenter(), 7, 2.0f, target->GetId());
    drill->Update(0.2f);
    drill->Update(0.2f);
    EXPECT_EQ(struck, target->GetHealth());
    // Reported in each update; nothing is drilled.
    EXPECT_EQ(2, ErrorLogCount("Invalid aiming mode: 7"));
}

TEST_F(JackHammerItemTest, PuttingTheDrillAwayOrDestroyingItTakesTheMarkOff)
{
    BlockGridObject* wall = WallAt(origin + Vector3(3.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, wall);
    ASSERT_NE(nullptr, Arm());
    Aim(wielder, origin + Vector3(3.0f, 0.0f, 0.0f));
    drill->Update(0.05f);
    ASSERT_EQ((std::set<Cell>{{0, 1}}), Marked(wall));
    drill->Unequip(wielder);
    EXPECT_TRUE(Marked(wall).empty());
    EXPECT_EQ(InvalidGameObjectId, drill->GetMarkedCells().grid.id);

    drill->Equip(wielder);
    drill->Update(0.05f);
    ASSERT_EQ((std::set<Cell>{{0, 1}}), Marked(wall));
    delete drill;
    drill = nullptr;
    EXPECT_TRUE(Marked(wall).empty());
    EXPECT_EQ("", ReadErrorLog());
}

TEST_F(JackHammerItemTest, ItsDamageNeverDismantlesAndItsRecordKeepsTheDefaults)
{
    const JackHammerSetupInfo defaults;
    EXPECT_EQ(AttackType_Mining, defaults.damage.attackType);
    EXPECT_EQ(10.0f, defaults.attackRange);
    ASSERT_NE(nullptr, Arm());
    EXPECT_FALSE(drill->GetWeaponSetup().damage.dismantleOnDestroy);
    EXPECT_NEAR(2.0f * 3.1415927f / 180.0f, drill->GetWeaponSetup().recoilPerShot, 1e-6f);
    EXPECT_EQ(6.0f, drill->GetRange());
    // The tooltip shows no drill values.
    std::wstring tooltip;
    drill->AppendTooltip(tooltip);
    EXPECT_EQ(std::wstring::npos, tooltip.find(L"Damage"));
    // A copy is a drill of its own: no mark, no running timer.
    JackHammerItem copy(*drill);
    EXPECT_EQ(InvalidGameObjectId, copy.GetMarkedCells().grid.id);
    EXPECT_EQ(8.0f, copy.GetWeaponSetup().damage.physicalDamage);
}

TEST_F(JackHammerItemTest, ABrokenIslandBlockDropsItsMaterialForTheWielderToPickUp)
{
    ASSERT_NE(nullptr, Arm("damageDesc = { attackType = 'Mining', physicalDamage = 1000 }"));
    // Island dirt, which gives dirt.
    BlockGridObject* wall = WallAt(origin + Vector3(3.0f, 0.0f, 0.0f), "g");
    ASSERT_NE(nullptr, wall);
    Aim(wielder, origin + Vector3(3.0f, 0.0f, 0.0f));
    drill->Use(wielder, gameWorld);
    drill->Update(0.05f);
    ASSERT_FALSE(wall->GetBlockInstance(IntVector2(0, 1)).HasForeground()) << ReadErrorLog();

    std::vector<PickupObject*> pickups;
    for (const auto& entry : gameWorld->GetObjects())
        if (PickupObject* pickup = dynamic_cast<PickupObject*>(entry.second))
            pickups.push_back(pickup);
    ASSERT_EQ(1u, pickups.size());
    EXPECT_EQ(L"Dirt (1)", pickups[0]->GetDisplayName());
    const int before = wielder->GetInventory()->GetItemCount(L"Dirt");
    PickupObject::TryPickUp(pickups[0], wielder, false);
    EXPECT_EQ(before + 1, wielder->GetInventory()->GetItemCount(L"Dirt"));
    EXPECT_EQ("", ReadErrorLog());
}
