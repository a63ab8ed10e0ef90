// The weapons that act on the area's blocks: tearing blocks out of the rock, and building a
// ring arena around the owner and the player.

#include "CharacterWorldFixture.h"
#include "GameObjectTestSupport.h"
#include "PlainCreature.h"

#include "Core/Math/Random.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/AI/Creatures/OnGroundCreatureAI.h"
#include "Game/AI/Firing/FiringPattern.h"
#include "Game/GameObject/Creatures/Weapons/AbsorbEnvironmentCreatureWeapon.h"
#include "Game/GameObject/Creatures/Weapons/CreateBlockRingCreatureWeapon.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/WorldPlayer.h"
#include "Render/OrthoCamera.h"

#include <cmath>
#include <memory>

namespace
{
// The least player: it stays where it is put.
class RingTestPlayer : public TestObjectOf<PlainCreature>, public WorldPlayer
{
public:
    RingTestPlayer() : TestObjectOf<PlainCreature>(L"Player") {}

    // Two units high, one wide, round its position.
    AABB GetAABB() const override
    {
        // The bounds follow the current position on every call. With the player at (180, 60) the
        // box runs from (179.5, 59) to (180.5, 61).
        const Vector3 p = GetPosition();
        return AABB(p - Vector3(0.5f, 1.0f, 0.0f), p + Vector3(0.5f, 1.0f, 0.0f));
    }

    // The object is its own player object, so a caller that goes from the player interface to the
    // game object gets the very object that was added to the world.
    GameObject* GetPlayerObject() override { return this; }
    const GameObject* GetPlayerObject() const override { return this; }
    bool IsHoldingRepairTool() const override { return false; }
    BlockGridObject* GetControlledShip() const override { return nullptr; }
    bool IsStandingOn(GameObjectId) const override { return false; }
    GameObjectId GetRiddenShipId() const override { return InvalidGameObjectId; }
    int32_t GetMovementState() const override { return 0; }
    bool IsTrackingAchievement() const override { return false; }
    void SetTrackingAchievement(bool) override {}
    // Returns a reference to the member, so the value a caller holds changes with the next
    // SetRememberedAreaCoords.
    const IntVector2& GetRememberedAreaCoords() const override { return m_coords; }
    void SetRememberedAreaCoords(const IntVector2& coords) override { m_coords = coords; }

private:
    IntVector2 m_coords;
};

// Weapons are built here from Lua text through the class registry, as for a real creature. The
// fixture owns the three blueprint maps, and the registry is only given their addresses, so they
// must stay installed no longer than the fixture lives.
class BlockGridWeaponTest : public CharacterWorldTest
{
protected:
    void SetUp() override
    {
        CharacterWorldTest::SetUp();
        // A failed fatal assertion in the base SetUp returns only from that function, so it has to
        // be checked here before the world is used.
        if (HasFatalFailure())
            return;
        // The maps are filled first and then installed. CreateWeapon in Make finds its classes
        // through the installed maps, so both steps must come before any weapon is made.
        CreatureBehaviourClasses::RegisterClasses(weapons, patterns, ais);
        CreatureBehaviourClasses::Install(&weapons, &patterns, &ais);
        ActiveWorld::SetOverride(gameWorld);
        // A fixed seed makes whatever the weapons draw at random come out the same on every run.
        RandomSeed(11);
    }
    void TearDown() override
    {
        // The ring test's camera is a local of the test body and is already destroyed when this
        // runs, so the override must go before the world is torn down.
        GameView::SetCameraOverride(nullptr);
        ActiveWorld::SetOverride(nullptr);
        CreatureBehaviourClasses::Install(nullptr, nullptr, nullptr);
        CharacterWorldTest::TearDown();
    }

    // Runs the chunk as the value of a global named weapon, reads that table back and lets the
    // registry choose the class from objectType. The result is null if the class made is not a T,
    // so callers assert it. The script space ends with the call, so a weapon has to take its
    // settings while it is being built.
    template <typename T>
    std::unique_ptr<T> Make(const std::string& chunk)
    {
        ScriptSpace space;
        EXPECT_EQ(space.RunString(("weapon = " + chunk).c_str()), 0) << chunk;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ScriptTableAccessor table;
        EXPECT_TRUE(globals.GetTable("weapon", table));
        return std::unique_ptr<T>(dynamic_cast<T*>(CreatureBehaviourClasses::CreateWeapon(table)));
    }

    // Scans the whole grid and counts the standing cells of one type. A destroyed cell may still
    // report its old type, so the flag is tested as well.
    static int CountForeground(const BlockGridObject* grid, uint8_t type)
    {
        int count = 0;
        for (int y = 0; y < grid->GetHeight(); ++y)
            for (int x = 0; x < grid->GetWidth(); ++x)
            {
                const BlockInstance cell = grid->GetBlockInstance(IntVector2(x, y));
                if (cell.GetForegroundType() == type && !cell.IsForegroundDestroyed())
                    ++count;
            }
        return count;
    }

    BlueprintMap<CreatureWeapon> weapons;
    BlueprintMap<FiringPattern> patterns;
    BlueprintMap<OnGroundCreatureAI> ais;
};

const char* const AbsorbTable = "{ objectType = 'AbsorbEnvironmentCreatureWeapon', absorbRange = 20, "
                                "minAbsorbDelay = 0.25, minProjectileSpeed = 5, maxProjectileSpeed = 10, "
                                "projectileFile = '' }";
} // namespace

TEST_F(BlockGridWeaponTest, AbsorbingInOpenSkyTakesNothingAndTriesAgainEveryFrame)
{
    auto weapon = Make<AbsorbEnvironmentCreatureWeapon>(AbsorbTable);
    ASSERT_TRUE(weapon);
    EXPECT_FALSE(weapon->IsActive());
    // The manager's count runs on from whatever came before, so the test compares differences and
    // not totals.
    const uint64_t before = manager->GetRayCastCount();
    for (int frame = 0; frame < 20; ++frame)
    {
        weapon->Fire(nullptr, Vector3(0.0f, 50.0f, 0.0f), Vector3());
        EXPECT_TRUE(weapon->IsActive());
        weapon->Update(1.0f / 60.0f);
        // A miss does not start the 0.25 s delay. With the timer still at 0 the next frame may
        // cast again, which is why 20 frames make exactly 20 ray casts.
        EXPECT_EQ(weapon->GetAbsorbDelayTimer(), 0.0f);
    }
    EXPECT_EQ(manager->GetRayCastCount() - before, 20u);
    weapon->Update(1.0f / 60.0f); // no request
    EXPECT_FALSE(weapon->IsActive());
}

TEST_F(BlockGridWeaponTest, AbsorbingTearsOutBlocksButNeverDreadnaughtOnes)
{
    // A hollow in the rock: stone above, dreadnaught below and at the sides.
    BlockGridObject* rock = MakeIsland({"#########", "#########", "#.......#", "#.......#", "#########",
                                        "#########"},
                                       Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(rock, nullptr);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x)
            rock->SetBlockType(IntVector2(x, y), IslandDreadnaughtType, 0, true, false, false);
    for (int y = 2; y < 4; ++y)
        for (int x : {0, 8})
            rock->SetBlockType(IntVector2(x, y), IslandDreadnaughtType, 0, true, false, false);
    const int dreadnaught = CountForeground(rock, IslandDreadnaughtType);
    const int stone = CountForeground(rock, StoneBrickType);
    // The map has 6 x 9 = 54 cells, 14 of them hollow, so 40 are blocks. Two full rows of 9 and
    // two side cells in each of two rows make 18 + 4 = 22 dreadnaught, which leaves 18 stone.
    ASSERT_EQ(dreadnaught, 22);
    ASSERT_EQ(stone, 18);

    auto weapon = Make<AbsorbEnvironmentCreatureWeapon>(AbsorbTable);
    ASSERT_TRUE(weapon);
    // Column 4 is the middle of the nine and row 3 is one of the two empty rows, so the weapon
    // starts inside the hollow with rock all round it.
    const Vector3 centre = CellCorner(rock, 4, 3);
    int taken = 0;
    // 600 frames are 10 seconds, room for about 40 delays of 0.25 s. That is more than the 18
    // stone blocks, so the weapon is not short of time to reach for dreadnaught.
    for (int frame = 0; frame < 600; ++frame)
    {
        weapon->Fire(nullptr, centre, Vector3());
        const int before = CountForeground(rock, StoneBrickType);
        weapon->Update(1.0f / 60.0f);
        const int after = CountForeground(rock, StoneBrickType);
        // One update takes one block at most, however long the request has been held.
        ASSERT_LE(before - after, 1);
        if (after < before)
        {
            ++taken;
            // The delay is set in full in the update that takes the block, with nothing of that
            // frame's time taken off yet.
            EXPECT_FLOAT_EQ(weapon->GetAbsorbDelayTimer(), 0.25f);
        }
    }
    EXPECT_GT(taken, 0);
    EXPECT_EQ(CountForeground(rock, IslandDreadnaughtType), dreadnaught);
}

TEST_F(BlockGridWeaponTest, TheRingEnclosesThePlayerAtEightyClearsBeyondAndLeavesPlaceablesAndOffScreenCells)
{
    WorldArea* area = ENGINE_NEW WorldArea(L"Area");
    ASSERT_NE(area, nullptr);
    grids.push_back(area);
    area->Initialize(gameWorld->GetNextId(), gameWorld, nullptr, 0.0f);
    // The area is given its id by hand, so the counter is moved on by hand too. Otherwise the
    // player, set up the same way below, would be given the area's id.
    gameWorld->SetNextId(gameWorld->GetNextId() + 1);
    area->SetResizable(true);
    area->Resize(240, 120);
    // Every cell starts as dirt, so a cell the weapon cleared can be told from one it never
    // touched.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 240; ++x)
            area->SetBlockType(IntVector2(x, y), DirtType, 0, false, false, false);
    const IntVector2 bossCell(100, 60);
    // This cell is 30 to the right of the boss, between the inner ring and the outer one, where an
    // ordinary block would be cleared.
    const IntVector2 furniture(130, 60);
    area->SetBlockType(furniture, SolidPlaceableType, 0, false, false, false);
    const BlockInstance furnitureCell = area->GetBlockInstance(furniture);

    auto weapon = Make<CreateBlockRingCreatureWeapon>(
        "{ objectType = 'CreateBlockRingCreatureWeapon', ringRadius = 60, ringThickness = 3, innerRingRadius = 10,"
        "  innerRingThickness = 1, blockUpdateProb = 1 }");
    ASSERT_TRUE(weapon);

    // Without an area, a player or a camera the tick is skipped.
    TestObjectOf<PlainCreature> boss(L"Boss");
    boss.SetPosition(area->GetCellCentre(bossCell));
    // No current area is set yet, so the request ends in a tick that visits no cells.
    weapon->Fire(&boss, Vector3(), Vector3());
    weapon->Update(0.1f);
    EXPECT_EQ(weapon->GetLastTick().cellsVisited, 0);

    gameWorld->SetCurrentArea(area);
    RingTestPlayer* player = ENGINE_NEW RingTestPlayer();
    ASSERT_NE(player, nullptr);
    // The player stands farther out than the ringRadius of 60, so the cells checked below show
    // which of the two distances the ring follows.
    const Vector3 playerPosition = boss.GetPosition() + Vector3(80.0f, 0.0f, 0.0f);
    player->Initialize(gameWorld->GetNextId(), gameWorld, &playerPosition, 0.0f);
    gameWorld->SetNextId(gameWorld->GetNextId() + 1);
    ASSERT_TRUE(gameWorld->AddObject(player));
    weapon->Fire(&boss, Vector3(), Vector3());
    weapon->Update(0.1f);
    // Area and player are there now, but still no camera, and the tick is skipped again.
    EXPECT_EQ(weapon->GetLastTick().cellsVisited, 0);

    // A view 180 x 100 units round the boss: 95 cells either way are touched, no more.
    OrthoCamera camera(4500.0f, 2500.0f);
    Matrix44 place;
    place.SetIdentity();
    place.m[12] = boss.GetPosition().x;
    place.m[13] = boss.GetPosition().y;
    camera.SetTransform(place);
    GameView::SetCameraOverride(&camera);
    weapon->Fire(&boss, Vector3(), Vector3());
    // The request itself switches the buildings off, before any update has run.
    EXPECT_FALSE(area->AreBuildingsEnabled());
    weapon->Update(0.1f);
    const int firstWrites = weapon->GetLastTick().cellsWritten;
    EXPECT_GT(firstWrites, 1000);

    // Offsets are counted from the boss's cell, and the cell is read afresh on each call, so the
    // same offset can be checked again after a later tick.
    auto at = [&](int dx, int dy) { return area->GetBlockInstance(IntVector2(bossCell.x + dx, bossCell.y + dy)); };
    // The outer ring lies at the player's distance, 80 (not 60), and 3 thick.
    for (int dx : {81, 83, -82})
        EXPECT_EQ(at(dx, 0).GetForegroundType(), IronPlate1Type) << dx;
    // The inner ring at 10 to 11, the fill between, nothing beyond the ring.
    EXPECT_EQ(at(11, 0).GetForegroundType(), IronPlate1Type);
    EXPECT_EQ(at(-11, 0).GetForegroundType(), IronPlate1Type);
    // The fill also covers the space inside the inner ring, at 5, and runs right up to the outer
    // ring, at 79.
    for (int dx : {5, 40, 79})
    {
        EXPECT_EQ(at(dx, 0).GetForegroundType(), ForegroundEmptyType) << dx;
        const uint8_t background = at(dx, 0).GetBackgroundType();
        EXPECT_TRUE(background == BackgroundStainGlassRedType || background == BackgroundIronBlockType) << dx;
    }
    // The ring ends at 80 + 3 = 83, so 84 is the first cell beyond it, while 93 is still inside
    // the 95 that the view reaches.
    for (int dx : {84, 90, 93})
    {
        EXPECT_EQ(at(dx, 0).GetForegroundType(), ForegroundEmptyType) << dx;
        EXPECT_EQ(at(dx, 0).GetBackgroundType(), BackgroundEmptyType) << dx;
    }
    // Off screen (beyond the margin) and the placeable's cell: untouched.
    EXPECT_EQ(at(97, 0).GetForegroundType(), DirtType);
    // Upwards the view reaches 50 cells plus the same margin of 5, so 57 is out of reach although
    // it is well within the ring's radius.
    EXPECT_EQ(at(0, 57).GetForegroundType(), DirtType);
    EXPECT_EQ(area->GetBlockInstance(furniture), furnitureCell);

    // The ring stands: the next tick (after the tick time) rewrites only the shimmering fill.
    for (int frame = 0; frame < 2; ++frame)
    {
        weapon->Fire(&boss, Vector3(), Vector3());
        weapon->Update(0.1f);
    }
    // Ring cells that are already iron plate and cells already cleared are not written again, so
    // the count falls below half of the first tick's.
    EXPECT_LT(weapon->GetLastTick().cellsWritten, firstWrites / 2);
    // Without a request nothing happens; the next request waits out the tick time.
    weapon->Update(0.1f);
    EXPECT_FALSE(weapon->IsActive());
}
