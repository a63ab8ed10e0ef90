// Block damage on grids: cells that break, crater or refuse; area attacks over every cell
// they overlap; crumbling, settling and healing; the hit-point restore; impacts between
// grids and against objects, by the numbers and in a physics world.

#include "../../../Box2D/PhysicsTestSupport.h"

#include "../../../Support/GameObjectTestSupport.h"
#include "Box2D/b2RasterShape.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Pickups/Kinds/ItemPickupObject.h"
#include "Game/GameObject/Island/BlockGridCollisionEvent.h"
#include "Game/GameObject/Island/BlockGridCollisionEventGenerator.h"
#include "Game/GameObject/Island/BlockGridNonBlockGridCollisionEvent.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/Processors/BlockHealBlockProcessor.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/GameView.h"
#include "Game/Items/InventoryItem.h"
#include "Game/World/GameWorld.h"
#include "Render/OrthoCamera.h"

#include "box2d/b2_body.h"
#include "box2d/b2_contact.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The path is relative, so the tests have to run from a directory that has Data as its sibling.
// MakeGrid runs this script for every grid it builds.
const char* const GridFile = "../Data/Objects/BlockGrid.lua";
const float Dt = 1.0f / 60.0f;

// A placeable that counts the hits it takes.
class CountingPlaceable : public TestObjectOf<PlaceableObject>
{
public:
    CountingPlaceable() : TestObjectOf<PlaceableObject>(L"Door") {}
    // Counts the call, then forwards it to the base class, so the door still loses hit points as
    // in the game. A test can therefore check the number of hits, the amount passed in and the
    // remaining hit points independently. lastDamage keeps just the physical part of the latest
    // hit.
    bool ApplyDamage(const DamageDesc& damage, const HitInfo& hit) override
    {
        ++hits;
        lastDamage = damage.physicalDamage;
        return PlaceableObject::ApplyDamage(damage, hit);
    }

    int hits = 0;
    float lastDamage = 0.0f;
};

// The player, standing somewhere.
// The world asks the player what it stands on and steers; the test says.
class TestPlayer : public TestObjectOf<PlayerCharacter>
{
public:
    TestPlayer() : TestObjectOf<PlayerCharacter>(L"Player") {}

    // Both conditions must hold: a matching groundId counts for nothing while grounded is false.
    // With the defaults the player stands on no grid.
    bool IsStandingOn(GameObjectId id) const override { return grounded && groundId == id; }
    BlockGridObject* GetControlledShip() const override { return steering; }

    bool grounded = false;
    GameObjectId groundId = InvalidGameObjectId;
    BlockGridObject* steering = nullptr;
};

// Half the damage in the right half of the grid.
class HalfOnTheRight : public DamageFalloff
{
public:
    explicit HalfOnTheRight(float split) : m_split(split) {}
    // The split itself belongs to the right half: with a split of 2, x = 1.9 weighs 1 and x = 2
    // weighs 0.5.
    float GetWeight(const Vector3& position) const override { return position.x < m_split ? 1.0f : 0.5f; }

private:
    float m_split;
};

// Fills in three fields and leaves the rest of the description at its defaults. Tests that need an
// elemental part or knockback set it on the returned value.
DamageDesc Attack(int32_t type, float physical, bool dismantle = false)
{
    DamageDesc damage;
    damage.attackType = type;
    damage.physicalDamage = physical;
    damage.dismantleOnDestroy = dismantle;
    return damage;
}

// Gives each test a new world on top of the physics fixture and keeps a list of the grids the test
// makes. Whatever is in `grids` is uninitialized and deleted in TearDown, so a test must not
// delete such a grid itself, and a grid built without MakeGrid has to be added to the list by
// hand.
class BlockDamageTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        // A fatal assertion returns only from the function it stands in, so a failure in the base
        // SetUp would otherwise run on into building the world.
        if (HasFatalFailure())
            return;
        gameWorld = ENGINE_NEW GameWorld();
        ASSERT_NE(nullptr, gameWorld);
        gameWorld->RegisterObjectTypes();
        ContentWorldSetup::RegisterWith(*gameWorld);
        // A fixed seed makes every random roll repeat from run to run, whichever tests ran before.
        RandomSeed(1234);
        // Comes last, so that messages logged while the world was being set up do not count
        // against the tests that expect an empty log.
        ClearErrorLog();
    }
    void TearDown() override
    {
        // The crumbling test installs a camera held by a local unique_ptr, which is already gone
        // when TearDown runs. The override is dropped first, before any teardown work could look
        // through a dangling pointer.
        GameView::SetCameraOverride(nullptr);
        // The grids were initialized with a pointer to gameWorld, so they go before the world is
        // cleared and deleted.
        for (BlockGridObject* grid : grids)
        {
            grid->Uninitialize();
            delete grid;
        }
        grids.clear();
        gameWorld->Clear();
        delete gameWorld;
        gameWorld = nullptr;
        PhysicsTest::TearDown();
    }

    // A grid with a raster body whose cell (x, y) covers [x, x + 1) x [y, y + 1) in the world
    // when it stands at the origin offset.
    BlockGridObject* MakeGrid(int width, int height, const Vector3& offset = Vector3())
    {
        ScriptSpace space;
        EXPECT_TRUE(space.RunFile(GridFile));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        BlockGridObject* grid = ENGINE_NEW BlockGridObject(globals);
        // The ASSERT macros return without a value and cannot be used in a function that returns a
        // pointer. A failure is recorded here, null is returned, and each caller asserts on the
        // result.
        EXPECT_NE(nullptr, grid);
        if (!grid)
            return nullptr;
        // Listed before it is initialized, so TearDown releases the grid even when the test stops
        // early at an assertion.
        grids.push_back(grid);
        grid->Resize(width, height);
        // Placed so that the cells' bodies (shifted by the grid file's collision offset) start
        // at `offset`: cell (x, y) is the world square from offset + (x, y).
        const Vector3 position = offset + Vector3(width * 0.5f, height * 0.5f, 0.0f) - grid->GetCollisionOffset();
        // The position is the grid's centre, not its corner. A 12 x 2 grid at offset (0, 0) is
        // placed at (6, 1) less the collision offset, which makes cell (0, 0) cover [0, 1) x [0,
        // 1). The id counter moves on with each grid, so no two grids of a test share an id.
        grid->Initialize(nextId++, gameWorld, &position, 0.0f);
        grid->SetPosition(position);
        return grid;
    }

    void Fill(BlockGridObject* grid, uint8_t type)
    {
        for (int y = 0; y < grid->GetHeight(); ++y)
            for (int x = 0; x < grid->GetWidth(); ++x)
                grid->SetBlockType(IntVector2(x, y), type, 0, true, false, false);
    }

    // Returns the world's shared entry by reference, not a copy: a change to the drop item, hit
    // points or crumble chance holds for the type, not for one block. Tests change it before they
    // fill the grids that depend on it.
    SharedBlockInfo& Info(uint8_t type, bool background = false)
    {
        return *gameWorld->GetSharedBlockInfo(type, background);
    }

    // Null when the grid has no controller or one of another kind, since dynamic_cast gives null
    // in both cases.
    static b2Body* BodyOf(const BlockGridObject* grid)
    {
        Box2DController* controller = dynamic_cast<Box2DController*>(grid->GetController());
        return controller ? controller->GetBody() : nullptr;
    }

    // The dropped items of that name, counted over the world's pickups.
    int CountDropped(const wchar_t* item) const
    {
        int count = 0;
        for (const auto& entry : gameWorld->GetObjects())
        {
            const ItemPickupObject* pickup = dynamic_cast<const ItemPickupObject*>(entry.second);
            // Adds up stack sizes rather than pickups: one pickup holding three items counts as 3.
            // Pickups without an item are passed over.
            if (pickup && pickup->GetItem() && pickup->GetItem()->GetName() == item)
                count += pickup->GetItem()->GetCount();
        }
        return count;
    }

    int CountObjectsNamed(const wchar_t* name) const
    {
        int count = 0;
        // The std::wstring makes == compare the characters of the names and not two addresses.
        for (const auto& entry : gameWorld->GetObjects())
            count += std::wstring(entry.second->GetName()) == name ? 1 : 0;
        return count;
    }

    GameWorld* gameWorld = nullptr;
    std::vector<BlockGridObject*> grids;
    // Starts at 100 to leave lower ids free for objects a test numbers itself, such as the player
    // with id 50.
    GameObjectId nextId = 100;
};

// Every case sets up the middle cell of its own 3 x 3 grid, hits it once and compares the whole
// outcome: the return value, both block layers, the crater flag, the hit points and what was
// dropped. A crater keeps its foreground type and drops nothing, while a removed block leaves an
// empty foreground and drops one item.
TEST_F(BlockDamageTest, CellsBreakCraterOrStayByTheAttack)
{
    struct Case
    {
        const char* what;
        uint8_t type;
        bool island;
        bool protectedGrid;
        bool playerBuilt;
        int hitPoints;
        DamageDesc damage;
        bool broke;
        uint8_t foreground;
        uint8_t background;
        bool crater;
        int hitPointsAfter; // -1: not checked
        int drops;
    };
    // Blocks drop an item of the catalogue.
    for (uint8_t type : {DirtType, IslandDirt1Type, SteelPlateType})
        Info(type).SetItemToDrop(L"Stone");
    // Damage is rounded up to whole hit points: 29.2 becomes 30, which is exactly what the dirt
    // block has, so it breaks. The amount alone does not decide the outcome, because 60 by
    // explosion or mining breaks a plate of 100 while 10 by falling takes just 10 and leaves 90.
    const Case cases[] = {
        {"no damage at all", DirtType, false, false, false, 30, Attack(AttackType_Falling, 0.0f), false, DirtType, 2, false, 30, 0},
        {"29.2 takes 30 off a dirt block of 30", DirtType, false, false, false, 30, Attack(AttackType_Falling, 29.2f), true,
         ForegroundEmptyType, BackgroundGirderType, false, -1, 1},
        {"an island block leaves the island body", IslandDirt1Type, true, false, false, 30,
         Attack(AttackType_Falling, 40.0f), true, ForegroundEmptyType, BackgroundEmptyType, false, -1, 1},
        {"an explosion leaves a plate as a crater", SteelPlateType, false, false, false, 100,
         Attack(AttackType_Explosion, 60.0f), true, SteelPlateType, BackgroundGirderType, true, -1, 0},
        {"dismantling removes a plate", SteelPlateType, false, false, false, 100,
         Attack(AttackType_Mining, 60.0f, true), true, ForegroundEmptyType, BackgroundGirderType, false, -1, 1},
        {"a protected plate stays as a crater", SteelPlateType, false, true, false, 100,
         Attack(AttackType_Mining, 60.0f, true), true, SteelPlateType, BackgroundGirderType, true, -1, 0},
        {"the player's own plate in a protected grid goes", SteelPlateType, false, true, true, 100,
         Attack(AttackType_Mining, 60.0f, true), true, ForegroundEmptyType, BackgroundGirderType, false, -1, 1},
        {"a light hit only takes hit points", SteelPlateType, false, false, false, 100, Attack(AttackType_Falling, 10.0f),
         false, SteelPlateType, BackgroundGirderType, false, 90, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BlockGridObject* grid = MakeGrid(3, 3);
        ASSERT_NE(nullptr, grid);
        grid->SetProtected(c.protectedGrid);
        const IntVector2 coords(1, 1);
        grid->SetBlockType(coords, c.type, c.island ? BackgroundEmptyType : BackgroundGirderType, true, true,
                           c.playerBuilt);
        // GetBlockInstance is read into a local copy here, so the island flag and the hit points
        // reach the grid only through SetBlockInstance below. SetBlockType has to come first,
        // because this copy starts from the block it placed.
        BlockInstance cell = grid->GetBlockInstance(coords);
        cell.SetIsland(c.island);
        cell.SetHitPoints(static_cast<int16_t>(c.hitPoints));
        grid->SetBlockInstance(coords, cell);

        HitInfo hit;
        // The world is shared by all cases and is not cleared between them, so items dropped
        // earlier are still there. Comparing with the count before the hit isolates this case's
        // drops.
        const int droppedBefore = CountDropped(L"Stone");
        EXPECT_EQ(c.broke, grid->DamageBlock(coords, c.damage, hit));
        EXPECT_EQ(c.drops, CountDropped(L"Stone") - droppedBefore);
        const BlockInstance after = grid->GetBlockInstance(coords);
        EXPECT_EQ(c.foreground, after.GetForegroundType());
        EXPECT_EQ(c.background, after.GetBackgroundType());
        EXPECT_EQ(c.crater, after.IsForegroundDestroyed());
        if (c.crater)
        {
            EXPECT_FALSE(after.IsSolid());
            // The collision shape keeps its own flags for each cell. They must follow the block,
            // or bodies would go on colliding with a plate that is no longer solid.
            EXPECT_EQ(after.GetRasterCellFlags(), grid->GetGridBody().FindRasterShape(true)->GetCell(1, 1));
        }
        if (c.hitPointsAfter >= 0)
        {
            EXPECT_EQ(c.hitPointsAfter, after.GetHitPoints());
        }
        if (c.broke)
        {
            EXPECT_TRUE(after.IsRevealed());
        }
    }

    // An attack that comes out negative (a negative part against any armour) never raises
    // a block's hit points.
    BlockInstance plate(BackgroundGirderType, SteelPlateType);
    plate.SetHitPoints(50);
    // The elemental 1 still takes its point although the physical part is -500, so 50 becomes 49.
    // With the elemental part at 0 nothing is left to deal and the plate stays at 49 instead of
    // rising. ApplyDamage is called on a single block here, outside any grid.
    DamageDesc negative = Attack(AttackType_Falling, -500.0f);
    negative.elementalDamage = 1.0f;
    EXPECT_FALSE(BlockInstance::ApplyDamage(plate, negative, HitInfo(), gameWorld));
    EXPECT_EQ(49, plate.GetHitPoints());
    negative.elementalDamage = 0.0f;
    EXPECT_FALSE(BlockInstance::ApplyDamage(plate, negative, HitInfo(), gameWorld));
    EXPECT_EQ(49, plate.GetHitPoints());
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(BlockDamageTest, AreaDamageReachesEveryCellTheBoxOverlaps)
{
    struct Case
    {
        const char* what;
        Vector3 min;
        Vector3 max;
        // The end values are exclusive, as in the grid loops: 1, 4 means cells 1, 2 and 3. Equal
        // first and end values describe an empty range.
        int firstX, endX, firstY, endY; // the damaged cells
    };
    // A cell counts when the box covers part of it, not when it merely touches it. The box from
    // 1.5 to 3.5 reaches cells 1 to 3, while the one from (1, 1) to (3, 2) stops before column 3
    // and row 2. A box past the edges is cut to the grid: from y = 4.5 it damages rows 4 and 5
    // over columns 0 to 5.
    const Case cases[] = {
        {"a blast inside one cell", Vector3(2.2f, 2.2f, 0.0f), Vector3(2.8f, 2.8f, 0.0f), 2, 3, 2, 3},
        {"the top row and the right column", Vector3(1.5f, 1.5f, 0.0f), Vector3(3.5f, 3.5f, 0.0f), 1, 4, 1, 4},
        {"a box on cell borders", Vector3(1.0f, 1.0f, 0.0f), Vector3(3.0f, 2.0f, 0.0f), 1, 3, 1, 2},
        {"past the grid's edges", Vector3(-9.0f, 4.5f, 0.0f), Vector3(99.0f, 99.0f, 0.0f), 0, 6, 4, 6},
        {"outside the grid", Vector3(20.0f, 20.0f, 0.0f), Vector3(30.0f, 30.0f, 0.0f), 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BlockGridObject* grid = MakeGrid(6, 6);
        ASSERT_NE(nullptr, grid);
        Fill(grid, SteelPlateType);
        // Without a falloff every cell takes the full 10, which brings a steel plate from 100 to
        // 90.
        grid->DamageBlocksInArea(AABB(c.min, c.max), Attack(AttackType_Falling, 10.0f), HitInfo(), nullptr);
        for (int y = 0; y < 6; ++y)
        {
            for (int x = 0; x < 6; ++x)
            {
                // All 36 cells are checked, so damage that spills past the box fails the test just
                // as a missed cell does.
                const bool inside = x >= c.firstX && x < c.endX && y >= c.firstY && y < c.endY;
                EXPECT_EQ(inside ? 90 : 100, grid->GetBlockInstance(IntVector2(x, y)).GetHitPoints()) << x << ", " << y;
            }
        }
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(BlockDamageTest, AreaDamageHitsAPlaceableOnceWithItsAverageWeight)
{
    BlockGridObject* grid = MakeGrid(4, 4);
    ASSERT_NE(nullptr, grid);
    Fill(grid, SteelPlateType);
    CountingPlaceable door;
    door.SetMaxHitPoints(500.0f);
    door.SetHitPoints(500.0f);
    // The grid gets a pointer to an object on this test's stack. The slot it returns is what ties
    // the cells below to the door.
    const uint16_t slot = grid->AddPlaceable(&door, -1);
    // The door stands in cells (1, 1)..(2, 2): one column at full weight, one at half.
    for (int y = 1; y <= 2; ++y)
    {
        for (int x = 1; x <= 2; ++x)
        {
            grid->SetBlockType(IntVector2(x, y), SolidPlaceableType, 0, true, false, false);
            // A cell needs both the placeable block type and the slot index: the index is how
            // damage to the cell finds its way to the door.
            grid->GetPlaceableSlots().SetIndex(IntVector2(x, y), slot);
        }
    }
    // The split at x = 2 runs through the middle of the door. Its four cells weigh 1, 0.5, 1 and
    // 0.5, on average 0.75, so one hit of 75 is expected out of 100 and the door falls from 500 to
    // 425. Four separate hits would show up in door.hits.
    const HalfOnTheRight falloff(2.0f);
    grid->DamageBlocksInArea(AABB(Vector3(0.0f, 0.0f, 0.0f), Vector3(4.0f, 4.0f, 0.0f)),
                             Attack(AttackType_Falling, 100.0f), HitInfo(), &falloff);
    EXPECT_EQ(1, door.hits);
    EXPECT_FLOAT_EQ(75.0f, door.lastDamage);
    EXPECT_FLOAT_EQ(425.0f, door.GetHitPoints());
    // The blocks around it take their own weight.
    EXPECT_TRUE(grid->GetBlockInstance(IntVector2(0, 0)).IsForegroundDestroyed());
    // Cell (0, 0) takes the full 100 and becomes a crater, while (3, 3) lies in the right half,
    // takes 50 and keeps 50.
    EXPECT_EQ(50, grid->GetBlockInstance(IntVector2(3, 3)).GetHitPoints());
    // The door is destroyed at the end of this function but the grid lives until TearDown, so the
    // grid has to let go of it here.
    grid->RemovePlaceable(&door);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(BlockDamageTest, AreaKnockbackPushesTheGridAwayFromTheBlast)
{
    BlockGridObject* grid = MakeGrid(4, 4);
    ASSERT_NE(nullptr, grid);
    Fill(grid, SteelPlateType);
    // One point of damage leaves the plates standing, so the grid keeps its shape and only the
    // knockback moves it.
    DamageDesc damage = Attack(AttackType_Falling, 1.0f);
    damage.knockbackMagnitude = 5000.0f;
    // The right column is hit: the grid is pushed to the right.
    grid->DamageBlocksInArea(AABB(Vector3(3.2f, 0.0f, 0.0f), Vector3(3.8f, 4.0f, 0.0f)), damage, HitInfo(), nullptr);
    // Box2D turns a force into velocity during a step, so one step runs before the velocity is
    // read. The box covers all four rows evenly, which is why no vertical push is expected.
    manager->Update(Dt);
    EXPECT_GT(grid->GetVelocity().x, 0.0f);
    EXPECT_NEAR(0.0f, grid->GetVelocity().y, 1e-3f);
}

TEST_F(BlockDamageTest, LooseBlocksCrumbleOnlyNearTheViewAndNeverFromTheBottomRow)
{
    // The crumbled block as a body without a sprite (no materials here).
    const std::string crumbleFile = TempRoot() + "/CrumbleSand.lua";
    TestSupport::WriteFileBytes(crumbleFile, "objectType = \"VisiblePhysicalObject\"\nname = \"CrumbleSandType\"\n"
                                "physics = { objectType = \"b2_dynamicBody\", fixtures = { { shapeType = \"box\","
                                " halfExtentX = 0.45, halfExtentY = 0.45, density = 1 } } }\n");
    Info(SandType).SetCrumbleObject(std::wstring(crumbleFile.begin(), crumbleFile.end()));
    // With a chance of 1 no roll can fail, so a block that stays put does so because of its
    // position, the view or the timer.
    Info(SandType).SetChanceToCrumble(1.0f);
    BlockGridObject* grid = MakeGrid(8, 8);
    ASSERT_NE(nullptr, grid);
    grid->SetBlockType(IntVector2(2, 5), SandType, 0, true, false, false); // over empty: crumbles
    grid->SetBlockType(IntVector2(4, 0), SandType, 0, true, false, false); // bottom row
    grid->SetBlockType(IntVector2(6, 4), SandType, 0, true, false, false); // on a block
    grid->SetBlockType(IntVector2(6, 3), StoneBrickType, 0, true, false, false);

    // A view 4 units wide; the pass reaches 25 cells beyond it.
    std::unique_ptr<OrthoCamera> camera(ENGINE_NEW OrthoCamera(100.0f, 100.0f));
    Matrix44 far;
    // Element 12 is the x translation. From x = 200, half the view and the 25 cells of margin
    // reach down to about 173, far from the grid's columns 0 to 7.
    far.m[12] = 200.0f;
    camera->SetTransform(far);
    GameView::SetCameraOverride(camera.get());
    grid->GetCrumbling().UpdateBlockEffects(Dt);
    EXPECT_EQ(SandType, grid->GetBlockInstance(IntVector2(2, 5)).GetForegroundType());

    // Near the grid: nothing until 1/30 s after the last pass.
    Matrix44 near;
    // From x = 20 the pass reaches down to 20 - 2 - 25 = -7, which takes in the whole width of the
    // grid.
    near.m[12] = 20.0f;
    camera->SetTransform(near);
    // A frame of 1/60 s is half of the 1/30 s between passes, so this call still has to leave the
    // sand alone even though the grid is now in reach.
    grid->GetCrumbling().UpdateBlockEffects(Dt);
    EXPECT_EQ(SandType, grid->GetBlockInstance(IntVector2(2, 5)).GetForegroundType());
    EXPECT_GT(grid->GetCrumbling().GetCrumbleTimer(), 0.0f);
    // Clearing the timer lets the next call run a pass at once. That pass must start the interval
    // again, which the check on CrumbleInterval confirms.
    grid->GetCrumbling().SetCrumbleTimer(0.0f);
    grid->GetCrumbling().UpdateBlockEffects(Dt);
    EXPECT_FLOAT_EQ(BlockGridObject::CrumbleInterval, grid->GetCrumbling().GetCrumbleTimer());
    EXPECT_EQ(ForegroundEmptyType, grid->GetBlockInstance(IntVector2(2, 5)).GetForegroundType());
    EXPECT_EQ(SandType, grid->GetBlockInstance(IntVector2(4, 0)).GetForegroundType());
    EXPECT_EQ(SandType, grid->GetBlockInstance(IntVector2(6, 4)).GetForegroundType());
    ASSERT_EQ(1, CountObjectsNamed(L"CrumbleSandType")) << ReadErrorLog();
    // It falls from where the block was.
    const GameObject* crumbled = gameWorld->FindAnyObjectByName(L"CrumbleSandType");
    // Cell (2, 5) covers [2, 3) x [5, 6), so its centre is (2.5, 5.5).
    EXPECT_NEAR(2.5f, crumbled->GetPosition().x, 1e-4f);
    EXPECT_NEAR(5.5f, crumbled->GetPosition().y, 1e-4f);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(BlockDamageTest, SeededCrumblingRepeatsItself)
{
    // A chance of one half makes the outcome depend on the random sequence, which is what the two
    // runs compare.
    Info(DirtType).SetChanceToCrumble(0.5f);
    std::vector<uint32_t> runs[2];
    for (std::vector<uint32_t>& run : runs)
    {
        BlockGridObject* grid = MakeGrid(16, 2);
        ASSERT_NE(nullptr, grid);
        for (int x = 0; x < 16; ++x)
            grid->SetBlockType(IntVector2(x, 1), DirtType, 0, true, false, false);
        // Seeded after the grid is built, so random numbers drawn during the building cannot shift
        // the rolls of the pass. Both runs start the pass from the same state.
        RandomSeed(77);
        grid->GetCrumbling().RunCrumblePass(IntVector2(0, 0), IntVector2(16, 2));
        for (int x = 0; x < 16; ++x)
            run.push_back(grid->GetBlockInstance(IntVector2(x, 1)).GetForegroundType());
    }
    EXPECT_EQ(runs[0], runs[1]);
    int fallen = 0;
    for (uint32_t type : runs[0])
        fallen += type == ForegroundEmptyType ? 1 : 0;
    // Guards against a comparison that proves nothing: two runs in which every block fell, or none
    // did, would also be equal. All 16 blocks are loose, because row 0 below them is empty.
    EXPECT_GT(fallen, 0);
    EXPECT_LT(fallen, 16);
}

TEST_F(BlockDamageTest, SettlingDropsLooseBlocksOntoWhatIsBelow)
{
    BlockGridObject* grid = MakeGrid(3, 8);
    ASSERT_NE(nullptr, grid);
    // Column 0: three sand blocks over a gap, on a stone floor.
    grid->SetBlockType(IntVector2(0, 0), StoneBrickType, 0, true, false, false);
    for (int y = 4; y <= 6; ++y)
        grid->SetBlockType(IntVector2(0, y), SandType, BackgroundWoodBlockType, true, false, false);
    // Column 1: a sand block with nothing below falls out of the grid.
    grid->SetBlockType(IntVector2(1, 3), SandType, 0, true, false, false);
    // Column 2: the cell it would land in belongs to the island body: the block is lost.
    grid->SetBlockType(IntVector2(2, 0), StoneBrickType, 0, true, false, false);
    // The cell stays empty and only gets the island flag. The sand from row 5 would come to rest
    // here, on top of the brick in row 0.
    BlockInstance islandCell = grid->GetBlockInstance(IntVector2(2, 1));
    islandCell.SetIsland(true);
    grid->WriteCellDirectly(IntVector2(2, 1), islandCell);
    grid->SetBlockType(IntVector2(2, 5), SandType, 0, true, false, false);

    // In column 0 the sand from rows 4 to 6 should end in rows 1 to 3, on the floor in row 0. The
    // wooden background must not travel with it: the landing cells had an empty background and
    // keep it.
    grid->GetCrumbling().SettleLooseBlocks();
    for (int y = 1; y < 8; ++y)
    {
        const BlockInstance cell = grid->GetBlockInstance(IntVector2(0, y));
        EXPECT_EQ(y <= 3 ? SandType : ForegroundEmptyType, cell.GetForegroundType()) << y;
        // The landed blocks take the background of where they land.
        if (y <= 3)
        {
            EXPECT_EQ(BackgroundEmptyType, cell.GetBackgroundType()) << y;
        }
    }
    // Starts at row 0, because sand with no floor must not come to rest on the bottom row. Column
    // 2 is checked from row 1, since its row 0 holds the brick.
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(ForegroundEmptyType, grid->GetBlockInstance(IntVector2(1, y)).GetForegroundType()) << y;
    for (int y = 1; y < 8; ++y)
        EXPECT_EQ(ForegroundEmptyType, grid->GetBlockInstance(IntVector2(2, y)).GetForegroundType()) << y;
}

TEST_F(BlockDamageTest, CratersNextToIntactCellsHealAndIsolatedOnesDoNot)
{
    // A crater beside an intact block, healed by the processor during the crumble pass.
    BlockGridObject* grid = MakeGrid(3, 3);
    ASSERT_NE(nullptr, grid);
    Fill(grid, SteelPlateType);
    grid->DestroyBlock(IntVector2(1, 1), true, false);
    ASSERT_TRUE(grid->GetBlockInstance(IntVector2(1, 1)).IsForegroundDestroyed());
    // A chance of 1 leaves the neighbours as the deciding condition. The test hands the processor
    // over to the crumbling and does not delete it.
    grid->GetCrumbling().SetBlockProcessor(ENGINE_NEW BlockHealBlockProcessor(1.0f));
    grid->GetCrumbling().RunCrumblePass(IntVector2(0, 0), IntVector2(3, 3));
    const BlockInstance healed = grid->GetBlockInstance(IntVector2(1, 1));
    EXPECT_FALSE(healed.IsForegroundDestroyed());
    // Healing does not bring back a full block: the plate returns with 10 of its 100 hit points,
    // but solid again.
    EXPECT_EQ(10, healed.GetHitPoints());
    EXPECT_TRUE(healed.IsSolid());

    // Two craters side by side with nothing else: neither has an intact neighbour.
    BlockGridObject* pair = MakeGrid(2, 1);
    ASSERT_NE(nullptr, pair);
    Fill(pair, SteelPlateType);
    pair->DestroyBlock(IntVector2(0, 0), true, false);
    pair->DestroyBlock(IntVector2(1, 0), true, false);
    // HealCell is called directly with a chance of 1, so the missing intact neighbour is the one
    // reason left for it to refuse. A crater next to a crater does not count.
    for (int x = 0; x < 2; ++x)
        EXPECT_FALSE(BlockHealBlockProcessor::HealCell(*pair, IntVector2(x, 0), pair->GetBlockInstance(IntVector2(x, 0)), 1.0f));
    EXPECT_TRUE(pair->GetBlockInstance(IntVector2(0, 0)).IsForegroundDestroyed());

    // An intact neighbour but a failed roll.
    grid->DestroyBlock(IntVector2(0, 0), true, false);
    // The reverse case: cells (1, 0) and (0, 1) are intact, so with a chance of 0 it is the roll
    // that refuses.
    EXPECT_FALSE(BlockHealBlockProcessor::HealCell(*grid, IntVector2(0, 0), grid->GetBlockInstance(IntVector2(0, 0)), 0.0f));
}

TEST_F(BlockDamageTest, RestoringGivesEveryCellAndPlaceableItsFullHitPoints)
{
    BlockGridObject* grid = MakeGrid(3, 2);
    ASSERT_NE(nullptr, grid);
    Fill(grid, SteelPlateType);
    // The row gets one cell of each kind: (0, 0) is damaged to 70, (1, 0) becomes a crater and (2,
    // 0) stays whole.
    grid->DamageBlock(IntVector2(0, 0), Attack(AttackType_Falling, 30.0f), HitInfo());
    grid->DamageBlock(IntVector2(1, 0), Attack(AttackType_Explosion, 500.0f), HitInfo());
    ASSERT_TRUE(grid->GetBlockInstance(IntVector2(1, 0)).IsForegroundDestroyed());
    // Establishes that the collision shape has lost this cell. Without it, the check for a solid
    // cell after the restore would also pass if the shape had never changed.
    ASSERT_NE(RasterCellSolid, grid->GetGridBody().FindRasterShape(true)->GetCell(1, 0));
    CountingPlaceable broken;
    broken.SetMaxHitPoints(300.0f);
    broken.SetBrokenHitPoints(150.0f);
    broken.SetHealthState(PlaceableObject::Broken);
    grid->AddPlaceable(&broken, -1);

    grid->GetBlockDamage().RestoreBlockHitPoints();
    for (int x = 0; x < 3; ++x)
    {
        const BlockInstance cell = grid->GetBlockInstance(IntVector2(x, 0));
        EXPECT_FALSE(cell.IsForegroundDestroyed());
        EXPECT_EQ(Info(SteelPlateType).GetHitPoints(), cell.GetHitPoints());
    }
    EXPECT_EQ(RasterCellSolid, grid->GetGridBody().FindRasterShape(true)->GetCell(1, 0));
    // A placeable made intact again from a worse state starts with 1 hit point.
    EXPECT_EQ(PlaceableObject::Intact, broken.GetHealthState());
    EXPECT_FLOAT_EQ(1.0f, broken.GetHitPoints());
    grid->RemovePlaceable(&broken);

    // Unprotected grids and skipped restores leave the cells alone.
    grid->DamageBlock(IntVector2(2, 1), Attack(AttackType_Falling, 30.0f), HitInfo());
    // Each call fails one condition. The first does not skip, but the grid is unprotected; the
    // second has a protected grid, but is told to skip. Cell (2, 1) must therefore stay at 100 -
    // 30 = 70.
    grid->RestoreProtectedBlocks(false);
    grid->SetProtected(true);
    grid->RestoreProtectedBlocks(true);
    EXPECT_EQ(Info(SteelPlateType).GetHitPoints() - 30, grid->GetBlockInstance(IntVector2(2, 1)).GetHitPoints());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// A hard impact shakes the camera when the player stands on the struck grid or steers it.
TEST_F(BlockDamageTest, HardImpactsOnThePlayersGroundShakeTheCamera)
{
    BlockGridObject* ground = MakeGrid(4, 2);
    ASSERT_NE(nullptr, ground);
    Fill(ground, SteelPlateType);
    Airship* ship = ENGINE_NEW Airship(L"Ship");
    ASSERT_NE(nullptr, ship);
    // The ship is not made by MakeGrid, so it is added to the list here for TearDown to release.
    grids.push_back(ship);
    const Vector3 shipPosition(20.0f, 20.0f, 0.0f);
    ship->Initialize(nextId++, gameWorld, &shipPosition, 0.0f);
    ship->Resize(2, 2);
    Fill(ship, SteelPlateType);

    TestPlayer* player = ENGINE_NEW TestPlayer();
    ASSERT_NE(nullptr, player);
    const Vector3 origin;
    player->Initialize(50, gameWorld, &origin, 0.0f);
    // The player has to be in the world, because the world is what looks it up when a grid is
    // struck.
    ASSERT_TRUE(gameWorld->AddObject(player));

    struct Case
    {
        const char* what;
        BlockGridObject* struck;
        int32_t attackType;
        float damage;
        bool grounded;
        GameObjectId groundId;
        Airship* steering;
        int shakes;
    };
    // A shake needs an impact, enough strength and a link to the player, either the ground under
    // the feet or the ship being steered. After the first case, each of the next four breaks one
    // of these conditions. The limit lies above 99 and not above 150. The last case has no ground
    // at all and shakes through the steering alone.
    const Case cases[] = {
        {"a hard impact under the player's feet", ground, AttackType_Impact, 150.0f, true, ground->GetId(), nullptr, 1},
        {"just below the strength", ground, AttackType_Impact, 99.0f, true, ground->GetId(), nullptr, 0},
        {"an explosion is no impact", ground, AttackType_Explosion, 500.0f, true, ground->GetId(), nullptr, 0},
        {"the player in the air", ground, AttackType_Impact, 150.0f, false, ground->GetId(), nullptr, 0},
        {"the player on another grid", ground, AttackType_Impact, 150.0f, true, ship->GetId(), nullptr, 0},
        {"the ship the player steers", ship, AttackType_Impact, 150.0f, false, InvalidGameObjectId, ship, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The player's answers are set before the hit, since they are asked for while DamageBlock
        // runs.
        player->grounded = c.grounded;
        player->groundId = c.groundId;
        player->steering = c.steering;
        // Shakes from earlier cases may still be in the world, so the difference is what counts.
        const int before = CountObjectsNamed(L"ImpactCameraShake");
        HitInfo hit;
        hit.hitPosition = Vector3(1.0f, 1.0f, 0.0f);
        c.struck->DamageBlock(IntVector2(0, 0), Attack(c.attackType, c.damage), hit);
        EXPECT_EQ(c.shakes, CountObjectsNamed(L"ImpactCameraShake") - before);
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The impact numbers: an impulse per contact below 50 does nothing; above it the share
// scales to 2000 at 4000; between grids the damage is at least 1 and at most what the
// weaker block has left.
TEST_F(BlockDamageTest, ImpactsDamageByTheirShareOfTheImpulse)
{
    struct Case
    {
        const char* what;
        bool betweenGrids;
        int contacts;
        float totalImpulse;
        int lossA; // of the steel plate (100) of grid A, or of the struck cell
        int lossB; // of the dirt block (40) of grid B
    };
    Info(DirtType).SetItemToDrop(L"Stone");
    // The damage is (share - 50) / 3950 x 2000. A total of 90 over two contacts gives 45 each,
    // below the limit. A share of 89.5 gives 39.5 / 3950 = 0.01, so 20, and 179 over two contacts
    // gives the same for each cell. 4000 gives 2000, which between grids is cut to the 40 the dirt
    // has left, so the plate also loses just 40. At exactly 50 the result is 0, which is raised to
    // 1 between grids but not against an object.
    const Case cases[] = {
        {"two contacts sharing 90", true, 2, 90.0f, 0, 0},
        {"4000 between grids stops at the weaker block", true, 1, 4000.0f, 40, 40},
        {"exactly 50 between grids deals the minimum", true, 1, 50.0f, 1, 1},
        {"a share of 89.5 between grids", true, 1, 89.5f, 20, 20},
        {"4000 from an object deals the full 2000", false, 1, 4000.0f, 100, 0},
        {"exactly 50 from an object deals nothing", false, 1, 50.0f, 0, 0},
        {"two contacts sharing 179 from an object", false, 2, 179.0f, 20, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BlockGridObject* gridA = MakeGrid(2, 1);
        BlockGridObject* gridB = MakeGrid(2, 1, Vector3(0.0f, 1.0f, 0.0f));
        ASSERT_NE(nullptr, gridA);
        ASSERT_NE(nullptr, gridB);
        Fill(gridA, SteelPlateType);
        Fill(gridB, DirtType);
        for (int x = 0; x < 2; ++x)
        {
            BlockInstance dirt = gridB->GetBlockInstance(IntVector2(x, 0));
            // Lowered to 40 so that the dirt is clearly the weaker partner of a plate with 100,
            // which makes the cap visible on both sides.
            dirt.SetHitPoints(40);
            gridB->SetBlockInstance(IntVector2(x, 0), dirt);
        }
        if (c.betweenGrids)
        {
            BlockGridCollisionEvent event(gridA, gridB);
            for (int i = 0; i < c.contacts; ++i)
                event.AddPair(IntVector2(i, 0), IntVector2(i, 0), c.totalImpulse / c.contacts);
            event.Process();
        }
        else
        {
            // Grid B stands in for any other object here. Only the cells of grid A are gathered,
            // so the dirt must keep its 40 points.
            BlockGridNonBlockGridCollisionEvent event(gridA, gridB);
            for (int i = 0; i < c.contacts; ++i)
                event.AddCell(IntVector2(i, 0), c.totalImpulse / c.contacts);
            event.Process();
        }
        for (int i = 0; i < c.contacts; ++i)
        {
            const BlockInstance a = gridA->GetBlockInstance(IntVector2(i, 0));
            const BlockInstance b = gridB->GetBlockInstance(IntVector2(i, 0));
            // A loss of everything the block had is checked by its state, because the two kinds
            // break differently: steel stays as a crater, dirt leaves an empty foreground.
            if (c.lossA >= 100)
                EXPECT_TRUE(a.IsForegroundDestroyed());
            else
                EXPECT_EQ(100 - c.lossA, a.GetHitPoints());
            if (c.lossB >= 40)
                EXPECT_EQ(ForegroundEmptyType, b.GetForegroundType());
            else
                EXPECT_EQ(40 - c.lossB, b.GetHitPoints());
        }
    }
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(BlockDamageTest, ContactCellsOutsideAResizedGridAreSkipped)
{
    BlockGridObject* gridA = MakeGrid(4, 4);
    BlockGridObject* gridB = MakeGrid(4, 4, Vector3(0.0f, 4.0f, 0.0f));
    ASSERT_NE(nullptr, gridA);
    ASSERT_NE(nullptr, gridB);
    Fill(gridA, SteelPlateType);
    Fill(gridB, SteelPlateType);
    BlockGridCollisionEvent event(gridA, gridB);
    // Cell (3, 3) will lie outside the smaller grid in both directions, cell (1, 3) only in y, so
    // a check of x alone would let the second one through. An impulse of 1000 is far above the
    // limit of 50, so any cell that is not skipped would show a loss.
    event.AddPair(IntVector2(3, 3), IntVector2(3, 0), 1000.0f);
    event.AddPair(IntVector2(1, 3), IntVector2(1, 0), 1000.0f);
    BlockGridNonBlockGridCollisionEvent struck(gridA, gridB);
    struck.AddCell(IntVector2(3, 3), 1000.0f);
    struck.AddCell(IntVector2(1, 3), 1000.0f);
    // The grids shrink before the step's events are processed.
    gridA->Resize(2, 2);
    Fill(gridA, SteelPlateType);
    event.Process();
    struck.Process();
    // These cells of grid B still exist, yet they must be untouched: when one cell of a pair is
    // gone, the whole pair is skipped.
    EXPECT_EQ(100, gridB->GetBlockInstance(IntVector2(3, 0)).GetHitPoints());
    EXPECT_EQ(100, gridB->GetBlockInstance(IntVector2(1, 0)).GetHitPoints());
    // Both stale cells would end up at (1, 1) if they were clamped to the new size, so an
    // untouched cell here shows that they were dropped.
    EXPECT_EQ(100, gridA->GetBlockInstance(IntVector2(1, 1)).GetHitPoints());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Wraps the game's grid events to keep what each one gathered.
class RecordingGenerator : public CollisionEventGenerator
{
public:
    struct Record
    {
        BlockGridObject* gridA = nullptr;
        BlockGridObject* gridB = nullptr;
        float totalImpulse = 0.0f;
        std::vector<BlockGridCollisionEvent::CellPair> pairs;
        std::map<std::pair<const BlockGridObject*, std::pair<int, int>>, int> hitPointsBefore;
    };

    // Stands in for the game's event and passes contacts and processing on to it, so the game
    // behaves as usual while the record is taken. It owns the inner event and deletes it, but only
    // refers to the generator's list of records, so the generator has to outlive its events.
    class Event : public CollisionEvent
    {
    public:
        Event(CollisionEvent* inner, std::vector<Record>& records) : m_inner(inner), m_records(records) {}
        ~Event() override { delete m_inner; }
        void AddContact(b2Contact* contact, const b2ContactImpulse* impulse, bool swapped) override
        {
            m_inner->AddContact(contact, impulse, swapped);
        }
        void Process() override
        {
            // Events of other kinds are not recorded, just processed.
            if (BlockGridCollisionEvent* grids = dynamic_cast<BlockGridCollisionEvent*>(m_inner))
            {
                Record record;
                record.gridA = grids->GetGridA();
                record.gridB = grids->GetGridB();
                record.totalImpulse = grids->GetTotalImpulse();
                // The pairs are copied, because the inner event is deleted with this wrapper while
                // the test reads the record later.
                record.pairs.assign(grids->GetPairs().begin(), grids->GetPairs().end());
                for (const BlockGridCollisionEvent::CellPair& pair : record.pairs)
                {
                    // Hit points must be read before the inner event is processed, as that is what
                    // lowers them. The key is the grid and the cell, so a cell that appears in
                    // several pairs gets one entry.
                    record.hitPointsBefore[{record.gridA, {pair.cellA.x, pair.cellA.y}}] =
                        record.gridA->GetBlockInstance(pair.cellA).GetHitPoints();
                    record.hitPointsBefore[{record.gridB, {pair.cellB.x, pair.cellB.y}}] =
                        record.gridB->GetBlockInstance(pair.cellB).GetHitPoints();
                }
                m_records.push_back(record);
            }
            m_inner->Process();
        }

    private:
        CollisionEvent* m_inner;
        std::vector<Record>& m_records;
    };

    CollisionEvent* GenerateEvent(b2Contact* contact, const b2ContactImpulse* impulse) override
    {
        CollisionEvent* inner = m_generator.GenerateEvent(contact, impulse);
        // When the game's generator declines a contact, so does this one. A wrapper around null
        // would crash on its first contact.
        return inner ? ENGINE_NEW Event(inner, records) : nullptr;
    }

    std::vector<Record> records;

private:
    BlockGridCollisionEventGenerator m_generator;
};

TEST_F(BlockDamageTest, RammedGridsDamageTheirContactCellsByTheImpactNumbers)
{
    // Heavy, tough stone, so that the ram deals damage without breaking through.
    Info(StoneBrickType).SetMass(20.0f);
    // Set before the grids are filled, so that their blocks start with 1000 hit points.
    Info(StoneBrickType).SetHitPoints(1000);
    BlockGridObject* ground = MakeGrid(12, 2);
    // The ram starts two units above the ground's top edge at y = 2. The half-cell shift in x puts
    // each ram cell over two ground cells: its first covers 4.5 to 5.5, above cells 4 and 5. One
    // cell can thus take part in several pairs.
    BlockGridObject* ram = MakeGrid(3, 2, Vector3(4.5f, 4.0f, 0.0f));
    ASSERT_NE(nullptr, ground);
    ASSERT_NE(nullptr, ram);
    BodyOf(ground)->SetType(b2_staticBody);
    Fill(ground, StoneBrickType);
    Fill(ram, StoneBrickType);
    ground->RebuildDerivedState();
    ram->RebuildDerivedState();
    // At 8 units per second the gap of 2 closes in about 0.25 s, some 15 steps, well within the 60
    // allowed below.
    ram->SetVelocity(Vector3(0.0f, -8.0f, 0.0f));

    RecordingGenerator* generator = ENGINE_NEW RecordingGenerator();
    manager->GetContactListener()->AddCollisionEventGenerator(generator);
    // Stops after the step that brought the first record. Further steps could deal more damage,
    // and the hit points would no longer match a replay of that one event.
    for (int i = 0; i < 60 && generator->records.empty(); ++i)
        manager->Update(Dt);
    ASSERT_FALSE(generator->records.empty());

    // Replays the rule over what the first event gathered: every pair shares the impulse,
    // and each of its two cells loses the same clamped amount.
    const RecordingGenerator::Record& record = generator->records.front();
    ASSERT_FALSE(record.pairs.empty());
    const float perPair = record.totalImpulse / static_cast<float>(record.pairs.size());
    // Below 50 the event deals nothing at all, while the replay below would still take the minimum
    // of 1, so the rule applies only from here up.
    ASSERT_GE(perPair, 50.0f) << "the ram must hit hard enough to count";
    std::map<std::pair<const BlockGridObject*, std::pair<int, int>>, int> expected = record.hitPointsBefore;
    for (const BlockGridCollisionEvent::CellPair& pair : record.pairs)
    {
        // Each grid's cells are the ones facing the other: the ram's bottom row, the
        // ground's top row, whichever way round the contact came.
        const BlockGridObject* ramSide = record.gridA == ram ? record.gridA : record.gridB;
        const IntVector2 ramCell = record.gridA == ram ? pair.cellA : pair.cellB;
        const IntVector2 groundCell = record.gridA == ram ? pair.cellB : pair.cellA;
        EXPECT_EQ(ram, ramSide);
        EXPECT_EQ(0, ramCell.y);
        EXPECT_EQ(1, groundCell.y);

        // References into the map, so each pair lowers the expected values that the next one sees.
        // This matters for the cap, which depends on what a cell shared by several pairs has left.
        int& a = expected[{record.gridA, {pair.cellA.x, pair.cellA.y}}];
        int& b = expected[{record.gridB, {pair.cellB.x, pair.cellB.y}}];
        // For example, a share of 445 gives 395 / 3950 = 0.1 and so 200 damage.
        const float raw = std::fmin(std::fmax((perPair - 50.0f) / 3950.0f, 0.0f), 1.0f) * 2000.0f;
        // The lower bound of 1 is applied to the cap as well, so the cap cannot fall below the
        // minimum when a block has nothing left.
        const float damage = std::fmin(std::fmax(raw, 1.0f), std::fmax(static_cast<float>(std::min(a, b)), 1.0f));
        // Blocks lose whole points, rounded up: 20.3 costs both cells 21.
        a -= static_cast<int>(std::ceil(damage));
        b -= static_cast<int>(std::ceil(damage));
    }
    bool damaged = false;
    for (const auto& entry : expected)
    {
        const BlockGridObject* grid = entry.first.first;
        const IntVector2 cell(entry.first.second.first, entry.first.second.second);
        EXPECT_EQ(entry.second, grid->GetBlockInstance(cell).GetHitPoints()) << cell.x << ", " << cell.y;
        damaged = damaged || entry.second < 1000;
    }
    // Makes sure the comparison covered real damage and did not just match cells that were never
    // hurt.
    EXPECT_TRUE(damaged);
}
} // namespace
