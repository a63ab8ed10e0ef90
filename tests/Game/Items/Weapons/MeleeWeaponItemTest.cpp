// Hand weapons: the strike clock, the wedge's direction (five snapped directions, mirrored
// to the left), which cells of a game grid its cell test takes facing either way, which
// objects a strike reaches (polygons against the triangle, only block grids shield, never
// the wielder), the cells each aiming mode damages, and the record, range and tooltip.

#include "StrikeWorldFixture.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Items/Weapons/MeleeWeaponItem.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace
{
MeleeWeaponSetupInfo ReadSetup(const std::string& fields)
{
    return ReadStrikeSetup<MeleeWeaponSetupInfo>(
        "timeBetweenAttacks = 0.5, attackRange = 3, primaryColorName = 'White', "
        "secondaryColorName = 'White', characterTraits = {}, "
        "damageDesc = { attackType = 'Melee', physicalDamage = 10 }, ",
        fields);
}

const float Degrees = 3.1415927f / 180.0f;
} // namespace

class MeleeWeaponItemTest : public ArmedStrikeTest<MeleeWeaponItem, MeleeWeaponSetupInfo>
{
protected:
    MeleeWeaponItem* Arm(const std::string& fields = std::string()) { return ArmWith(L"Knife", ReadSetup(fields)); }

    static MeleeWedge Wedge(const Vector3& from, const Vector3& direction, float range, int32_t mode, float distance)
    {
        return MeleeWeaponItem::MakeWedge(from, direction, range, mode, distance);
    }

    // The weapon the test armed the wielder with.
    MeleeWeaponItem*& weapon = armed;
};

TEST_F(MeleeWeaponItemTest, HoldingUseStrikesAtOnceThenInTheFirstUpdateAfterEachInterval)
{
    ASSERT_NE(nullptr, Arm());
    Aim(wielder, origin + Vector3(5.0f, 0.0f, 0.0f));
    weapon->Use(wielder, gameWorld);
    // Steps of 1/8 s: the timer of 0.5 s reaches zero in the fourth update after a strike,
    // and the update after that strikes.
    std::vector<int> strikes;
    float previous = weapon->GetAttackTimer();
    for (int i = 0; i < 12; ++i)
    {
        weapon->Update(0.125f);
        if (weapon->GetAttackTimer() > previous)
            strikes.push_back(i);
        previous = weapon->GetAttackTimer();
    }
    EXPECT_EQ((std::vector<int>{0, 5, 10}), strikes);

    // Let go: the timer still runs down, and a fresh press strikes once it is out.
    weapon->StopUse(wielder, gameWorld);
    for (int i = 0; i < 4; ++i)
        weapon->Update(0.125f);
    EXPECT_EQ(0.0f, weapon->GetAttackTimer());
    weapon->Use(wielder, gameWorld);
    weapon->Update(0.125f);
    EXPECT_EQ(0.5f, weapon->GetAttackTimer());
    EXPECT_EQ("", ReadErrorLog());
}

TEST_F(MeleeWeaponItemTest, TheWedgePointsAlongOneOfFiveDirectionsMirroredToTheLeft)
{
    ASSERT_NE(nullptr, Arm());
    wielder->SetMeleeRangeMultiplier(2.0f);
    struct Case
    {
        float aimDegrees;
        float strikeDegrees;
    };
    const Case cases[] = {
        {30.0f, 45.0f}, {20.0f, 0.0f},    {-30.0f, -45.0f}, {80.0f, 90.0f},    {-70.0f, -90.0f},
        {150.0f, 135.0f}, {160.0f, 180.0f}, {-150.0f, -135.0f}, {0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.aimDegrees);
        Aim(wielder, origin + Vector3(std::cos(c.aimDegrees * Degrees), std::sin(c.aimDegrees * Degrees), 0.0f) * 4.0f);
        const MeleeWedge wedge = weapon->MakeWedge();
        EXPECT_NEAR(std::cos(c.strikeDegrees * Degrees), wedge.aimDir.x, 1e-5f);
        EXPECT_NEAR(std::sin(c.strikeDegrees * Degrees), wedge.aimDir.y, 1e-5f);
        // The wielder's multiplier lengthens the wedge; the corners lie a sixteenth of a turn
        // either side of the aim.
        EXPECT_FLOAT_EQ(6.0f, wedge.range);
        const float left = (c.strikeDegrees - 22.5f) * Degrees, right = (c.strikeDegrees + 22.5f) * Degrees;
        EXPECT_NEAR(origin.x + 6.0f * std::cos(left), wedge.p1.x, 1e-4f);
        EXPECT_NEAR(origin.y + 6.0f * std::sin(left), wedge.p1.y, 1e-4f);
        EXPECT_NEAR(origin.x + 6.0f * std::cos(right), wedge.p2.x, 1e-4f);
        EXPECT_NEAR(origin.y + 6.0f * std::sin(right), wedge.p2.y, 1e-4f);
    }
    // The range the item reports is the record's, without the multiplier.
    EXPECT_EQ(3.0f, weapon->GetRange());
}

// The cell test adds its fixed shift twice: measured from the cells' bodies, the wedge sits
// 1.5 units further right and half a unit lower than the aim point. Facing right it passes
// over the cell in front and reaches two cells beyond the range; facing left it takes the
// cell behind the wielder and the wielder's own, and stops a cell short.
TEST_F(MeleeWeaponItemTest, TheCellTestOfAGameGridFacingEitherWay)
{
    // Eleven cells level with the aim point, the sixth (column 5) at it.
    BlockGridObject* row = MakeRowAt(origin, "###########", 5);
    ASSERT_NE(nullptr, row);
    struct Case
    {
        const char* what;
        Vector3 direction;
        int32_t mode;
        float distance;
        std::set<int> offsets; // columns in the wedge, counted from the aim point's
    };
    const std::vector<Case> cases = {
        {"facing right, whole wedge", Vector3(1, 0, 0), AimSolid, 0.0f, {2, 3, 4, 5}},
        {"facing left, whole wedge", Vector3(-1, 0, 0), AimSolid, 0.0f, {1, 0, -1, -2}},
        {"facing right, ring at 3", Vector3(1, 0, 0), AimPlatform, 3.0f, {4, 5}},
        {"facing left, ring at 3", Vector3(-1, 0, 0), AimBackground, 3.0f, {-1, -2, -3}},
        {"facing right, ring at 1", Vector3(1, 0, 0), AimPlaceable, 1.0f, {2, 3, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const MeleeWedge wedge = Wedge(origin, c.direction, 3.0f, c.mode, c.distance);
        std::set<int> inside;
        for (int x = 0; x < row->GetWidth(); ++x)
            if (MeleeWeaponItem::CellInWedge(*row, IntVector2(x, 0), wedge))
                inside.insert(x - 5);
        EXPECT_EQ(c.offsets, inside);
    }
}

TEST_F(MeleeWeaponItemTest, PolygonsAreStruckOnlyWhereTheyMeetTheTriangle)
{
    // Level to the right, 3 long: the triangle's upper edge climbs 0.41 a unit.
    const MeleeWedge wedge = Wedge(origin, Vector3(1, 0, 0), 3.0f, AimSolid, 0.0f);
    Character* target = SpawnCharacter(Vector3(50.0f, 40.0f, 0.0f));
    ASSERT_NE(nullptr, target);
    struct Case
    {
        const char* what;
        Vector3 feetFromOrigin;
        bool meets; // the upper body box: 1.2 wide, from 1.4 to 2.8 above the feet
    };
    const Case cases[] = {
        {"across the aim line", Vector3(2.0f, -2.0f, 0.0f), true},
        {"over the upper edge, inside the query box", Vector3(0.9f, -0.7f, 0.0f), false},
        {"touching the upper edge", Vector3(0.9f, -1.3f, 0.0f), true},
        {"past the far side", Vector3(3.8f, -2.0f, 0.0f), false},
        {"behind the wielder", Vector3(-1.0f, -2.0f, 0.0f), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        target->SetPosition(origin + c.feetFromOrigin);
        EXPECT_EQ(c.meets, MeleeWeaponItem::FixtureOverlapsWedge(FixtureOf(target, 0), wedge));
    }
    EXPECT_EQ("", ReadErrorLog());
}

TEST_F(MeleeWeaponItemTest, OnlyBlockGridsShieldAndTheWielderIsNeverStruck)
{
    ASSERT_NE(nullptr, Arm("attackRange = 4"));
    // Feet low enough that every fixture of a target meets the wedge.
    const float feetY = origin.y - 1.05f;
    Character* near = SpawnCharacter(Vector3(origin.x + 1.8f, feetY, 0.0f));
    Character* behindNear = SpawnCharacter(Vector3(origin.x + 2.9f, feetY, 0.0f));
    Character* walled = SpawnCharacter(Vector3(origin.x - 3.0f, feetY, 0.0f));
    ASSERT_TRUE(near && behindNear && walled);
    // A wall of three cells between the wielder and the target on its left.
    ASSERT_NE(nullptr, MakeIslandAt({"#", "#", "#"}, Vector3(origin.x - 1.5f, origin.y, 0.0f), 0, 1));
    const float health = near->GetHealth();
    ASSERT_EQ(health, behindNear->GetHealth());
    ASSERT_EQ(health, walled->GetHealth());

    Aim(wielder, origin + Vector3(5.0f, 0.0f, 0.0f));
    weapon->Strike();
    EXPECT_LT(near->GetHealth(), health);
    EXPECT_LT(behindNear->GetHealth(), health);
    EXPECT_EQ(health, wielder->GetHealth());

    Aim(wielder, origin + Vector3(-5.0f, 0.0f, 0.0f));
    weapon->Strike();
    EXPECT_EQ(health, walled->GetHealth());
    EXPECT_EQ(health, wielder->GetHealth());
    EXPECT_EQ("", ReadErrorLog());
}

TEST_F(MeleeWeaponItemTest, EachAimingModeDamagesItsOwnCells)
{
    ASSERT_NE(nullptr, Arm());
    // Columns -3 .. 3 from the aim point: a platform, a block, a bare background wall, the
    // wielder's column, two blocks and a platform.
    BlockGridObject* row = MakeRowAt(origin, "=#..##=", 3);
    ASSERT_NE(nullptr, row);
    row->SetBlockType(IntVector2(2, 0), 0, BackgroundStoneBrickBlockType, false, false, false);
    struct Case
    {
        const char* what;
        float aimX;
        int32_t mode;
        float distance;
        std::set<int> damaged; // columns from the aim point
    };
    const std::vector<Case> cases = {
        // The query box holds the columns up to the one with the box's far corner; the
        // right-facing wedge begins a cell out.
        {"solid, facing left", -5.0f, AimSolid, 0.0f, {-2}},
        {"solid, facing right", 5.0f, AimSolid, 0.0f, {2}},
        {"platforms in the ring at 3, facing left", -5.0f, AimPlatform, 3.0f, {-3}},
        {"platforms in the ring at 1, facing left", -5.0f, AimPlatform, 1.0f, {}},
        {"backgrounds in the ring at 1, facing left", -5.0f, AimBackground, 1.0f, {-1}},
        {"backgrounds in the ring at 3, facing left", -5.0f, AimBackground, 3.0f, {-1}},
        {"backgrounds, facing right", 5.0f, AimBackground, 1.0f, {}},
        {"placeables: none picked", -5.0f, AimPlaceable, 1.0f, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<float> before = Snapshot(row);
        Aim(wielder, origin + Vector3(c.aimX, 0.0f, 0.0f), c.mode, c.distance);
        weapon->Strike();
        std::set<int> damaged;
        for (const Cell& cell : Damaged(row, before))
            damaged.insert(cell.first - 3);
        EXPECT_EQ(c.damaged, damaged);
    }
    EXPECT_EQ("", ReadErrorLog());
}

TEST_F(MeleeWeaponItemTest, APickedPlaceableTakesOneStrikeHoweverManyOfItsCellsLieInTheWedge)
{
    ASSERT_NE(nullptr, Arm());
    // A bench two cells wide on the ground, in the two columns left of the aim point.
    BlockGridObject* row = MakeIslandAt({".....", "#####"}, origin, 3, 1);
    ASSERT_NE(nullptr, row);
    WriteText("Bench.lua", "objectType = \"PlaceableObject\"\nname = \"Bench\"\nnumCellsX = 2\nnumCellsY = 1\n"
                           "placementMap = \"33\"\nisRotatable = false\nisBuildingObject = true\nsprites = {}\n"
                           "brokenSprites = {}\n");
    ScriptSpace space;
    ScriptTableAccessor table;
    ASSERT_TRUE(table.InitFromFile(space, Path("Bench.lua")));
    PlaceableObject* bench = ENGINE_NEW PlaceableObject(table);
    ASSERT_NE(nullptr, bench);
    const GameObjectId id = gameWorld->GetNextId();
    gameWorld->SetNextId(id + 1);
    bench->Initialize(id, gameWorld, nullptr, 0.0f);
    bench->SetHealthState(PlaceableObject::Intact);
    bench->PlaceOnGrid(IntVector2(1, 1), Vector2(0.0f, 1.0f), row, 0.0f, false);
    ASSERT_EQ(row, bench->GetGrid());
    ASSERT_EQ(bench, row->GetPlaceableSlots().GetAt(IntVector2(2, 1)));
    const int16_t slot = static_cast<int16_t>(row->GetPlaceableSlots().GetIndex(IntVector2(1, 1)));
    bench->SetHitPoints(1000.0f);
    ClearErrorLog();

    struct Case
    {
        const char* what;
        float distance;     // the ring at 3 holds both cells, the ring at 1 only the nearer
        int16_t picked;
        bool struck;
    };
    const Case cases[] = {
        {"picked, both cells in the ring", 3.0f, slot, true},
        {"picked, one cell in the ring", 1.0f, slot, true},
        {"another placeable picked", 3.0f, static_cast<int16_t>(slot + 1), false},
        {"nothing picked", 3.0f, -1, false},
    };
    float loss = -1.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const float before = bench->GetHitPoints();
        Aim(wielder, origin + Vector3(-5.0f, 0.0f, 0.0f), AimPlaceable, c.distance, row->GetId(), c.picked);
        weapon->Strike();
        const float lost = before - bench->GetHitPoints();
        EXPECT_EQ(c.struck, lost > 0.0f);
        if (!c.struck)
            continue;
        // Every strike that reaches it takes off the same: one cell's worth.
        if (loss < 0.0f)
            loss = lost;
        EXPECT_EQ(loss, lost);
    }
    EXPECT_EQ("", ReadErrorLog());
}

TEST_F(MeleeWeaponItemTest, TheRecordItsDefaultsAndTheTooltip)
{
    const MeleeWeaponSetupInfo defaults;
    EXPECT_EQ(AttackType_Melee, defaults.damage.attackType);
    EXPECT_EQ(1.0f, defaults.timeBetweenAttacks);
    EXPECT_EQ(10.0f, defaults.attackRange);

    ASSERT_NE(nullptr, Arm("timeBetweenAttacks = 0.4, damageDesc = { attackType = 'Melee', physicalDamage = 15 }"));
    EXPECT_EQ(1, weapon->GetAvailableCount());
    EXPECT_TRUE(weapon->CanAimAtBackground());
    std::wstring tooltip;
    weapon->AppendTooltip(tooltip);
    EXPECT_NE(std::wstring::npos, tooltip.find(L"\nDamage: 15\nAttack Rate: 0.4")) << std::string(tooltip.begin(), tooltip.end());

    ClearErrorLog();
    ScriptSpace space;
    ASSERT_EQ(0, space.RunString("setup = { timeBetweenAttacks = 1 }"));
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    ScriptTableAccessor table;
    ASSERT_TRUE(globals.GetTable("setup", table));
    MeleeWeaponSetupInfo partial;
    partial.Load(table);
    EXPECT_EQ(1, ErrorLogCount("characterTraits table not found."));
    EXPECT_EQ(10.0f, partial.attackRange);
}
