// The block processor kinds that heal, deform, explode, move blocks and grow or rot meat,
// each seeded on a small grid: the rules at their edges, their saved forms, and the pause.

#include "../GridTestSupport.h"

#include "../../../../Support/GameObjectTestSupport.h"
#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Math/Random.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameManager.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/Processors/BlockHealBlockProcessor.h"
#include "Game/GameObject/Island/Processors/BlockProcessor.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/Processors/DeformAroundCircleBlockProcessor.h"
#include "Game/GameObject/Island/Processors/ExplodingBlockProcessor.h"
#include "Game/GameObject/Island/Processors/GenerateMeatRingBlockProcessor.h"
#include "Game/GameObject/Island/Processors/MeatToDirtBlockProcessor.h"
#include "Game/GameObject/Island/Processors/RandomBlockMoveBlockProcessor.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Render/OrthoCamera.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A placeable that counts the hits it takes.
class CountingPlaceable : public TestObjectOf<PlaceableObject>
{
public:
    CountingPlaceable() : TestObjectOf<PlaceableObject>(L"Door") {}
    // Records the hit without passing it to the base class, so the placeable itself is left
    // unharmed by it. The damage and attack type are those of the latest hit.
    bool ApplyDamage(const DamageDesc& damage, const HitInfo&) override
    {
        ++hits;
        lastDamage = damage.physicalDamage;
        lastAttack = damage.attackType;
        return false;
    }

    int hits = 0;
    float lastDamage = 0.0f;
    int32_t lastAttack = 0;
};

// The player, standing at a point.
class StandingPlayer : public TestObjectOf<PlayerCharacter>
{
public:
    // The position is set before Initialize, which the test then calls with a null position so
    // that this one stays in force.
    explicit StandingPlayer(const Vector3& position) : TestObjectOf<PlayerCharacter>(L"Player")
    {
        SetPosition(position);
    }
};

class BlockProcessorKindsTest : public GridWorldTest
{
protected:
    void SetUp() override
    {
        GridWorldTest::SetUp();
        // A fixed seed makes the random draws repeat from run to run, so the counts and limits
        // below cannot fail by chance now and then. Changing the seed, or adding draws to a test,
        // changes the sequence those limits were met with.
        RandomSeed(2024);
    }
    // Also runs after a failed ASSERT, so the overrides are undone here and not at the end of a
    // test. They go before the base class deletes the world that ActiveWorld may still point to.
    // Only some tests create the GameManager, hence the look before destroying it.
    void TearDown() override
    {
        GameView::SetCameraOverride(nullptr);
        ActiveWorld::SetOverride(nullptr);
        if (GameManager::Find())
            GameManager::Destroy();
        GridWorldTest::TearDown();
    }

    // Writes both layers: leaving out the background sets it to 0 and does not keep what the cell
    // had.
    void Set(BlockGridObject* grid, const IntVector2& cell, uint8_t foreground, uint8_t background = 0)
    {
        grid->SetBlockType(cell, foreground, background, true, false, false);
    }
    static uint8_t Fg(const BlockGridObject* grid, int x, int y)
    {
        return grid->GetBlockInstance(IntVector2(x, y)).GetForegroundType();
    }
    static uint8_t Bg(const BlockGridObject* grid, int x, int y)
    {
        return grid->GetBlockInstance(IntVector2(x, y)).GetBackgroundType();
    }

    // Runs the processor on one cell until it reports the cell handled; the number of
    // calls it took, or -1 when it never did.
    static int RunUntilHandled(BlockProcessor& processor, BlockGridObject& grid, const IntVector2& cell,
                               int limit = 2000)
    {
        // Counting starts at 1, so a result above 0 means handled, even when the very first call
        // did it.
        for (int i = 1; i <= limit; ++i)
            if (processor.ProcessCell(grid, cell))
                return i;
        return -1;
    }

    // A placeable standing in one cell of the grid.
    CountingPlaceable* PlaceAt(BlockGridObject* grid, const IntVector2& cell)
    {
        // A placeable cell with an object needs both the slot index and the block type. Tests that
        // want a placeable cell without an object call Set alone. The grid releases the placeable
        // along with itself.
        CountingPlaceable* placeable = ENGINE_NEW CountingPlaceable();
        const uint16_t slot = grid->AddPlaceable(placeable, -1);
        grid->GetPlaceableSlots().SetIndex(cell, slot);
        Set(grid, cell, SolidPlaceableType);
        return placeable;
    }

    // Compares the text of the whole name; wrapping it in a wstring avoids comparing pointers.
    int CountObjectsNamed(const wchar_t* name) const
    {
        int count = 0;
        for (const auto& entry : gameWorld->GetObjects())
            count += std::wstring(entry.second->GetName()) == name ? 1 : 0;
        return count;
    }
};
} // namespace

TEST_F(BlockProcessorKindsTest, DeformSwirlsRuinsNearTheCentreIntoIronAndLeavesFarCellsHandled)
{
    BlockGridObject* grid = MakeBareGrid(210, 60, false);
    ASSERT_NE(nullptr, grid);
    // The centre is given outright, so this test needs no player or current area. The distances
    // below are measured from (100, 50).
    DeformAroundCircleBlockProcessor deform(IntVector2(100, 50));

    // More than 60 cells away: never moved, handled whenever the first draw passes.
    Set(grid, IntVector2(200, 50), RuinBlockType);
    // The cell is 100 cells from the centre. Being handled here means that the draw passed, not
    // that anything moved; the bounds of 60 and 140 in 200 calls fit a draw that passes about half
    // the time.
    int handled = 0;
    for (int i = 0; i < 200; ++i)
        handled += deform.ProcessCell(*grid, IntVector2(200, 50)) ? 1 : 0;
    EXPECT_GT(handled, 60);
    EXPECT_LT(handled, 140);
    EXPECT_EQ(RuinBlockType, Fg(grid, 200, 50));

    // On the circle (40 cells to the right): one cell up, along it, as iron plate.
    Set(grid, IntVector2(140, 50), RuinBlockType);
    // The move empties the source cell and writes iron plate, not ruin, into the target. From
    // (140, 50) the step along the circle is to (140, 51), which is counterclockwise with y
    // pointing up.
    ASSERT_GT(RunUntilHandled(deform, *grid, IntVector2(140, 50)), 0);
    EXPECT_EQ(ForegroundEmptyType, Fg(grid, 140, 50));
    EXPECT_EQ(IronPlate1Type, Fg(grid, 140, 51));

    // Far outside the circle, beyond 40: straight back toward it (to the left).
    Set(grid, IntVector2(159, 50), RuinBlockType);
    // At distance 59 the cell is just inside the reach of 60 and 19 cells outside the circle, so
    // the pull inward decides the direction: (159, 50) goes to (158, 50).
    ASSERT_GT(RunUntilHandled(deform, *grid, IntVector2(159, 50)), 0);
    EXPECT_EQ(IronPlate1Type, Fg(grid, 158, 50));

    // Neither ruin nor iron, a blocked target, a placeable without an object: never moved.
    struct Still
    {
        IntVector2 cell;
        uint8_t foreground;
    };
    // Both cells are well within reach, about 22 and 36 cells from the centre, so it is their type
    // that keeps them still and not their distance.
    const Still still[] = {{IntVector2(120, 40), StoneBrickType}, {IntVector2(130, 30), SolidPlaceableType}};
    for (const Still& s : still)
        Set(grid, s.cell, s.foreground);
    Set(grid, IntVector2(100, 10), RuinBlockType); // 40 below: moves toward +x along the circle
    // Blocks the one target of the ruin at (100, 10): counterclockwise at the bottom of the circle
    // means toward larger x.
    Set(grid, IntVector2(101, 10), StoneBrickType);
    // Enough calls for the draw to pass many times. Unlike the far cell above, a cell that is in
    // reach but cannot move must report itself as not handled each time.
    for (int i = 0; i < 200; ++i)
    {
        for (const Still& s : still)
            EXPECT_FALSE(deform.ProcessCell(*grid, s.cell));
        EXPECT_FALSE(deform.ProcessCell(*grid, IntVector2(100, 10)));
    }
    for (const Still& s : still)
        EXPECT_EQ(s.foreground, Fg(grid, s.cell.x, s.cell.y));
    EXPECT_EQ(RuinBlockType, Fg(grid, 100, 10));

    // A placeable in reach takes the melee hit.
    CountingPlaceable* door = PlaceAt(grid, IntVector2(90, 50));
    // Running stops at the first handled call, so exactly one hit is expected; calls whose draw
    // failed must not have hit the door.
    ASSERT_GT(RunUntilHandled(deform, *grid, IntVector2(90, 50)), 0);
    EXPECT_EQ(1, door->hits);
    EXPECT_FLOAT_EQ(100.0f, door->lastDamage);
    EXPECT_EQ(AttackType_Melee, door->lastAttack);
}

TEST_F(BlockProcessorKindsTest, DeformStartsOnThePlayersCellOfTheCurrentArea)
{
    WorldArea* area = ENGINE_NEW WorldArea(L"WorldArea");
    ASSERT_NE(nullptr, area);
    // Listed with the grids so that ReleaseGrids frees the area; it is not added to the world,
    // which would delete it as well.
    grids.push_back(area);
    area->Initialize(nextId++, gameWorld, nullptr, 0.0f);
    area->Resize(120, 80);
    // The default constructor takes no world, so it has to find the area and the player through
    // ActiveWorld.
    ActiveWorld::SetOverride(gameWorld);

    // No area, then no player: the centre stays at the origin.
    EXPECT_EQ(IntVector2(0, 0), DeformAroundCircleBlockProcessor().GetCentre());
    // A new processor is made at each stage, so that none carries over a centre found under the
    // earlier conditions.
    gameWorld->SetCurrentArea(area);
    EXPECT_EQ(IntVector2(0, 0), DeformAroundCircleBlockProcessor().GetCentre());

    StandingPlayer* player = ENGINE_NEW StandingPlayer(area->GetCellCentre(IntVector2(100, 50)));
    player->Initialize(nextId++, gameWorld, nullptr, 0.0f);
    // From here on the world owns the player and deletes it.
    ASSERT_TRUE(gameWorld->AddObject(player));
    EXPECT_EQ(IntVector2(100, 50), DeformAroundCircleBlockProcessor().GetCentre());
    // TearDown deletes the area before it clears the world, so the world must not keep it as its
    // current area.
    gameWorld->SetCurrentArea(nullptr);
}

TEST_F(BlockProcessorKindsTest, ExplosionsGoOffOnlyInCellsThatHoldSomething)
{
    BlockGridObject* grid = MakeBareGrid(4, 1, false);
    ASSERT_NE(nullptr, grid);
    // A non-zero offset, so that an explosion placed at the bare cell centre would miss the
    // expected position below.
    grid->SetCollisionOffset(Vector3(0.0f, 2.0f, 0.0f));
    // Cell 0 stays empty, cell 1 holds the dreadnaught, cell 2 is a placeable cell without an
    // object, and cell 3 is the one that can explode.
    Set(grid, IntVector2(1, 0), IslandDreadnaughtType);
    Set(grid, IntVector2(2, 0), SolidPlaceableType);
    Set(grid, IntVector2(3, 0), StoneBrickType);
    ExplodingBlockProcessor exploding;

    // The chance is 1 in 10000: enough calls for a few passes of the draw.
    for (int i = 0; i < 60000; ++i)
        for (int x = 0; x < 3; ++x)
            ASSERT_FALSE(exploding.ProcessCell(*grid, IntVector2(x, 0))) << x;
    EXPECT_EQ(0, CountObjectsNamed(L"ExplodingAreaExplosion"));

    // The limit of 200000 calls allows for about 20 passes of the 1 in 10000 draw. The run ends at
    // the first one, which is why exactly one explosion must exist afterwards.
    const int calls = RunUntilHandled(exploding, *grid, IntVector2(3, 0), 200000);
    ASSERT_GT(calls, 0);
    ASSERT_EQ(1, CountObjectsNamed(L"ExplodingAreaExplosion"));
    const GameObject* explosion = gameWorld->FindAnyObjectByName(L"ExplodingAreaExplosion");
    // The explosion belongs where the block's body is: the cell's centre moved by the grid's
    // collision offset.
    const Vector3 expected = grid->GetCellCentre(IntVector2(3, 0)) + Vector3(0.0f, 2.0f, 0.0f);
    EXPECT_NEAR(expected.x, explosion->GetPosition().x, 1e-4f);
    EXPECT_NEAR(expected.y, explosion->GetPosition().y, 1e-4f);
    // The block itself is left to the explosion.
    EXPECT_EQ(StoneBrickType, Fg(grid, 3, 0));
}

TEST_F(BlockProcessorKindsTest, RandomMovesSwapNeighboursButNeverPlaceablesOrTheDreadnaught)
{
    // Row 0: stone, empty (swaps happen); row 1: dreadnaught, stone; row 2: placeable cell
    // without an object, stone.
    BlockGridObject* grid = MakeBareGrid(2, 3, false);
    ASSERT_NE(nullptr, grid);
    Set(grid, IntVector2(0, 0), StoneBrickType, BackgroundWoodBlockType);
    Set(grid, IntVector2(0, 1), IslandDreadnaughtType);
    Set(grid, IntVector2(1, 1), StoneBrickType);
    Set(grid, IntVector2(0, 2), SolidPlaceableType);
    Set(grid, IntVector2(1, 2), StoneBrickType);
    RandomBlockMoveBlockProcessor moving;

    int swaps = 0;
    for (int i = 0; i < 5000; ++i)
    {
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 2; ++x)
            {
                // A copy, since a swap overwrites the cell; the checks need to know what stood
                // there before the call.
                const BlockInstance before = grid->GetBlockInstance(IntVector2(x, y));
                // Here a handled cell is one that moved, so neither the dreadnaught nor a
                // placeable cell may ever be the source of a swap.
                if (moving.ProcessCell(*grid, IntVector2(x, y)))
                {
                    ++swaps;
                    EXPECT_NE(IslandDreadnaughtType, before.GetForegroundType());
                    EXPECT_FALSE(before.IsPlaceableCell());
                }
            }
        // Checked after each round because the stones beside these two cells could also try to
        // swap into them. Guarding the source alone would not keep them in place.
        ASSERT_EQ(IslandDreadnaughtType, Fg(grid, 0, 1));
        ASSERT_EQ(SolidPlaceableType, Fg(grid, 0, 2));
    }
    EXPECT_GT(swaps, 0);
    // Whole cells travel: the stone keeps the background it had.
    int stonesOnWood = 0;
    // Only the stone from (0, 0) began with wood behind it, and it may have wandered anywhere
    // reachable. The count must be 1: swapping foregrounds alone would part the stone from its
    // wood and could leave 0.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            stonesOnWood += Fg(grid, x, y) == StoneBrickType && Bg(grid, x, y) == BackgroundWoodBlockType ? 1 : 0;
    EXPECT_EQ(1, stonesOnWood);

    // A placeable with its object is hit instead of moved.
    BlockGridObject* hut = MakeBareGrid(2, 1, false);
    ASSERT_NE(nullptr, hut);
    // The cell beside the door is empty, so there is room to move; the door must still take the
    // hit and its cell must stay where it is.
    CountingPlaceable* door = PlaceAt(hut, IntVector2(0, 0));
    ASSERT_GT(RunUntilHandled(moving, *hut, IntVector2(0, 0)), 0);
    EXPECT_EQ(1, door->hits);
    EXPECT_EQ(SolidPlaceableType, Fg(hut, 0, 0));
}

TEST_F(BlockProcessorKindsTest, MeatRingHollowsItsInsideWallsItsEdgeAndNeverReachesBeyond55Cells)
{
    BlockGridObject* grid = MakeBareGrid(130, 130, false);
    ASSERT_NE(nullptr, grid);
    // With 65 cells on the lower sides and 64 on the upper, the 55-cell limit lies inside the
    // grid, and rock beyond it can be checked in every direction.
    const IntVector2 centre(65, 65);
    // Rock everywhere, so the ring is visible wherever it reaches.
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 130; ++x)
            grid->WriteCellDirectly(IntVector2(x, y), BlockInstance(BackgroundEmptyType, IslandRock1Type));
    // The cells were written directly, so the derived state is brought up to date once here, after
    // all 16900 of them.
    grid->RebuildDerivedState();
    GenerateMeatRingBlockProcessor ring(centre, grid);

    // A closed profile in [0, 1]: radii between 15 and 50.
    EXPECT_FLOAT_EQ(ring.GetProfile()[0], ring.GetProfile()[31]);
    // The first and last entries match so that the outline has no step where the circle closes,
    // and the range of the entries is what bounds the radius.
    for (int i = 0; i < 32; ++i)
    {
        EXPECT_GE(ring.GetProfile()[i], 0.0f);
        EXPECT_LE(ring.GetProfile()[i], 1.0f);
    }
    EXPECT_EQ(grid->GetCellCentre(centre).x, ring.GetCentrePosition().x);

    // The ring grows over repeated passes. 90 of them exceed the 55 cells it may reach, which
    // leaves time for slow growth and for draws that fail; with too few, cells that should be
    // hollow would still be rock.
    for (int pass = 0; pass < 90; ++pass)
        for (int y = 0; y < 130; ++y)
            for (int x = 0; x < 130; ++x)
                ring.ProcessCell(*grid, IntVector2(x, y));

    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 130; ++x)
        {
            const float dx = static_cast<float>(x - centre.x), dy = static_cast<float>(y - centre.y);
            const float d2 = dx * dx + dy * dy;
            // The outline's radius depends on the direction from the centre, so it is asked for
            // anew at each cell.
            const float radius = ring.GetRadius(dx, dy);
            const uint8_t fg = Fg(grid, x, y);
            // Squared distances save the square root. With a radius of 20, cells nearer than 20
            // are hollow, those from 20 to 25 are wall, and those beyond 25 are untouched rock.
            // The widest radius, 50, plus the wall's 5 gives the limit of 55.
            if (d2 > 55.0f * 55.0f || d2 > (radius + 5.0f) * (radius + 5.0f))
            {
                ASSERT_EQ(IslandRock1Type, fg) << x << "," << y;
                ASSERT_EQ(BackgroundEmptyType, Bg(grid, x, y)) << x << "," << y;
            }
            else if (d2 < radius * radius)
            {
                // In the hollow both layers have changed: the rock in front is gone and the
                // background has become meat.
                ASSERT_EQ(ForegroundEmptyType, fg) << x << "," << y;
                ASSERT_EQ(BackgroundMeatBlockType, Bg(grid, x, y)) << x << "," << y;
            }
            else
            {
                // The wall: meat, or blubber where it met the hollow.
                ASSERT_TRUE(fg == MeatBlockType || fg == BlubberBlockType || fg == ForegroundEmptyType)
                    << x << "," << y << " " << static_cast<int>(fg);
            }
        }
    // Ten cells out is always inside (the radius is at least 15).
    EXPECT_EQ(ForegroundEmptyType, Fg(grid, 75, 65));
    EXPECT_EQ(BackgroundMeatBlockType, Bg(grid, 75, 65));
    // The ring is never left without protection: its cells stay not player-built.
    EXPECT_FALSE(grid->GetBlockInstance(IntVector2(75, 65)).IsPlayerBuilt());
}

TEST_F(BlockProcessorKindsTest, BlubberOverAnOpenCellDripsBlobsStraightDown)
{
    BlockGridObject* grid = MakeBareGrid(5, 5, false);
    ASSERT_NE(nullptr, grid);
    GenerateMeatRingBlockProcessor ring(IntVector2(2, 2), grid);
    // Over an open cell it drips; over meat it never does.
    Set(grid, IntVector2(1, 3), BlubberBlockType);
    Set(grid, IntVector2(3, 3), BlubberBlockType);
    // y points up, so (3, 2) is the cell directly under the blubber at (3, 3), while (1, 2) under
    // the other one stays open.
    Set(grid, IntVector2(3, 2), MeatBlockType);
    // Blocked blubber must neither vanish nor spawn a blob, however often it is processed.
    for (int i = 0; i < 3000; ++i)
        ring.ProcessCell(*grid, IntVector2(3, 3));
    EXPECT_EQ(BlubberBlockType, Fg(grid, 3, 3));
    EXPECT_EQ(0, CountObjectsNamed(L"CrumblingBlubber"));

    std::vector<float> angles;
    for (int drop = 0; drop < 12; ++drop)
    {
        // A drip empties the cell, so the blubber is put back for each of the 12 drops. The inner
        // loop ends as soon as the cell changes; if the call limit runs out first, the assertion
        // after it fails.
        Set(grid, IntVector2(1, 3), BlubberBlockType);
        for (int calls = 0; calls < 20000 && Fg(grid, 1, 3) == BlubberBlockType; ++calls)
            ring.ProcessCell(*grid, IntVector2(1, 3));
        ASSERT_EQ(ForegroundEmptyType, Fg(grid, 1, 3));
    }
    for (const auto& entry : gameWorld->GetObjects())
    {
        // The world may hold other objects too, so the blobs are picked out by their class.
        const Projectile* blob = dynamic_cast<const Projectile*>(entry.second);
        if (!blob)
            continue;
        const Vector3 velocity = blob->GetVelocity();
        EXPECT_NEAR(10.0f, std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y), 1e-3f);
        angles.push_back(std::atan2(velocity.y, velocity.x));
    }
    // One blob for each drip. The error log is added because a blob that could not be created
    // would leave the count short.
    ASSERT_EQ(12u, angles.size()) << ReadErrorLog();
    // Straight down is -90 degrees, and the blobs may stray 30 degrees to either side, so the
    // angles run from -120 to -60. That range stays clear of the jump of atan2 at 180 degrees, and
    // plain comparisons work.
    const float down = -3.14159265f / 2.0f, spread = 3.14159265f / 6.0f;
    bool anyLeft = false, anyRight = false;
    for (float angle : angles)
    {
        EXPECT_GE(angle, down - spread - 1e-4f);
        EXPECT_LE(angle, down + spread + 1e-4f);
        anyLeft = anyLeft || angle < down;
        anyRight = anyRight || angle > down;
    }
    // Blobs on both sides of the vertical show that the direction really varies and is not merely
    // within bounds.
    EXPECT_TRUE(anyLeft && anyRight);
}

TEST_F(BlockProcessorKindsTest, MeatRotsToDirtOnlyWhereItTouchesEarthAndItsBackgroundOnlyWhereItIsOpen)
{
    struct Case
    {
        const char* what;
        uint8_t foreground, background;          // the cell at (1, 1)
        uint8_t neighbourFg, neighbourBg;        // its four neighbours
        // Handled does not mean changed: meat among meat is handled and stays meat, while stone,
        // wood backgrounds and empty cells are not handled at all.
        bool handled;                            // once the draw passes
        uint8_t expectedFg, expectedBg;
    };
    const Case cases[] = {
        {"meat by island rock", MeatBlockType, BackgroundMeatBlockType, IslandRock1Type, BackgroundMeatBlockType, true,
         DirtType, BackgroundEmptyType},
        {"island blubber by dirt", IslandBlubberType, BackgroundEmptyType, DirtType, BackgroundEmptyType, true, DirtType,
         BackgroundEmptyType},
        {"meat by meat only", MeatBlockType, BackgroundMeatBlockType, MeatBlockType, BackgroundMeatBlockType, true,
         MeatBlockType, BackgroundMeatBlockType},
        {"stone by rock", StoneBrickType, BackgroundEmptyType, IslandRock1Type, BackgroundEmptyType, false,
         StoneBrickType, BackgroundEmptyType},
        {"meat background by open", ForegroundEmptyType, BackgroundMeatBlockType, ForegroundEmptyType,
         BackgroundEmptyType, true, ForegroundEmptyType, BackgroundEmptyType},
        {"blubber background by meat backgrounds", ForegroundEmptyType, BackgroundBlubberBlockType,
         ForegroundEmptyType, BackgroundMeatBlockType, true, ForegroundEmptyType, BackgroundBlubberBlockType},
        {"wood background", ForegroundEmptyType, BackgroundWoodBlockType, ForegroundEmptyType, BackgroundEmptyType,
         false, ForegroundEmptyType, BackgroundWoodBlockType},
        {"empty", ForegroundEmptyType, BackgroundEmptyType, MeatBlockType, BackgroundEmptyType, false,
         ForegroundEmptyType, BackgroundEmptyType},
    };
    // One processor serves every case; it saves no data of its own, as the test of the saved forms
    // expects.
    MeatToDirtBlockProcessor rot;
    for (const Case& c : cases)
    {
        BlockGridObject* grid = MakeBareGrid(3, 3, false);
        ASSERT_NE(nullptr, grid);
        // Only the four side neighbours are set; the corner cells stay as the new grid made them.
        for (const IntVector2& n : {IntVector2(0, 1), IntVector2(2, 1), IntVector2(1, 0), IntVector2(1, 2)})
            Set(grid, n, c.neighbourFg, c.neighbourBg);
        Set(grid, IntVector2(1, 1), c.foreground, c.background);
        // The limit has to be large enough for the draw to pass, because running out of calls is
        // read as not handled. The result of -1 then matches the cases that expect false.
        const int calls = RunUntilHandled(rot, *grid, IntVector2(1, 1), 200);
        // When the foreground rots to dirt its background is cleared as well, so both layers are
        // compared in every case.
        EXPECT_EQ(c.handled, calls > 0) << c.what;
        EXPECT_EQ(c.expectedFg, Fg(grid, 1, 1)) << c.what;
        EXPECT_EQ(c.expectedBg, Bg(grid, 1, 1)) << c.what;
    }
    // Meat at the edge of the grid: outside cells do not count as earth.
    BlockGridObject* strip = MakeBareGrid(1, 1, false);
    ASSERT_NE(nullptr, strip);
    Set(strip, IntVector2(0, 0), MeatBlockType);
    // The single cell has no neighbours inside the grid. It must be handled, which proves that the
    // draw passed, and still be meat afterwards.
    ASSERT_GT(RunUntilHandled(rot, *strip, IntVector2(0, 0), 200), 0);
    EXPECT_EQ(MeatBlockType, Fg(strip, 0, 0));
}

TEST_F(BlockProcessorKindsTest, HealingLeavesPlaceableCellsToTheCrumbleTest)
{
    BlockGridObject* grid = MakeBareGrid(2, 1, false);
    ASSERT_NE(nullptr, grid);
    Set(grid, IntVector2(0, 0), SolidPlaceableType);
    Set(grid, IntVector2(1, 0), StoneBrickType);
    // Marks the placeable's cell as destroyed, which makes it a candidate for healing, with sound
    // stone right beside it.
    grid->SetPlaceableBlockDestroyed(IntVector2(0, 0), true);
    BlockHealBlockProcessor heal(1.0f);
    // The cell must be refused, and its destroyed mark must survive the call.
    EXPECT_FALSE(heal.ProcessCell(*grid, IntVector2(0, 0)));
    EXPECT_TRUE(grid->GetBlockInstance(IntVector2(0, 0)).IsForegroundDestroyed());
}

TEST_F(BlockProcessorKindsTest, SavedFormsRoundTripAndHaveTheirSizes)
{
    BlockGridObject* grid = MakeBareGrid(40, 40, false);
    ASSERT_NE(nullptr, grid);
    struct Case
    {
        std::function<BlockProcessor*()> make;
        // The exact size of the saved form, so that a field added or dropped without thought for
        // existing saves shows up here.
        int32_t bytes;
    };
    const Case cases[] = {
        {[] { return ENGINE_NEW BlockHealBlockProcessor(0.3f); }, 4},
        {[] { return ENGINE_NEW DeformAroundCircleBlockProcessor(IntVector2(7, -3)); }, 8},
        {[] { return ENGINE_NEW ExplodingBlockProcessor(); }, 0},
        {[grid] { return ENGINE_NEW GenerateMeatRingBlockProcessor(IntVector2(20, 21), grid); }, 128 + 8 + 12},
        {[] { return ENGINE_NEW MeatToDirtBlockProcessor(); }, 0},
        {[] { return ENGINE_NEW RandomBlockMoveBlockProcessor(); }, 0},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<BlockProcessor> original(c.make());
        MemoryOutputArchive out(16);
        original->Serialize(out);
        ASSERT_EQ(c.bytes, out.Size()) << original->GetType();
        // Built from the type alone, as when loading, so whatever the new processor starts out
        // with has to be replaced by Unserialize.
        std::unique_ptr<BlockProcessor> loaded(CreateBlockProcessor(original->GetType()));
        ASSERT_NE(nullptr, loaded);
        MemoryInputArchive in(out.GetBuffer(), out.Size());
        loaded->Unserialize(in);
        // Reading must use up exactly what was written; stopping short or running on would
        // misplace whatever follows in a save.
        EXPECT_EQ(out.Size(), in.Tell());
        // Saving the loaded processor again and comparing bytes checks each saved field without
        // needing access to it. The sizes are asserted first so that memcmp stays within both
        // buffers.
        MemoryOutputArchive again(16);
        loaded->Serialize(again);
        ASSERT_EQ(out.Size(), again.Size());
        EXPECT_EQ(0, std::memcmp(out.GetBuffer(), again.GetBuffer(), static_cast<size_t>(out.Size())))
            << original->GetType();
    }
}

TEST_F(BlockProcessorKindsTest, PausingStopsEveryKind)
{
    std::unique_ptr<OrthoCamera> camera(ENGINE_NEW OrthoCamera(10.0f, 10.0f));
    GameView::SetCameraOverride(camera.get());
    GameManager::Create();
    GameManager* game = GameManager::GetInstance();
    // The factories take the grid because the meat ring needs it on construction; the other kinds
    // ignore it.
    const std::function<BlockProcessor*(BlockGridObject*)> kinds[] = {
        [](BlockGridObject*) { return ENGINE_NEW BlockHealBlockProcessor(1.0f); },
        [](BlockGridObject*) { return ENGINE_NEW DeformAroundCircleBlockProcessor(IntVector2(3, 3)); },
        [](BlockGridObject*) { return ENGINE_NEW ExplodingBlockProcessor(); },
        [](BlockGridObject* grid) { return ENGINE_NEW GenerateMeatRingBlockProcessor(IntVector2(3, 3), grid); },
        [](BlockGridObject*) { return ENGINE_NEW MeatToDirtBlockProcessor(); },
        [](BlockGridObject*) { return ENGINE_NEW RandomBlockMoveBlockProcessor(); },
    };
    for (const auto& make : kinds)
    {
        // A new grid for each kind, because the resumed half of the test changes it.
        BlockGridObject* grid = MakeBareGrid(6, 6, false);
        ASSERT_NE(nullptr, grid);
        // Ruins, meat and open cells in diagonal stripes, a dirt block and a crater.
        const uint8_t stripes[3] = {RuinBlockType, MeatBlockType, ForegroundEmptyType};
        // The stripes put ruin, meat and open cells side by side, so that the kinds find something
        // to work on: (0, 0) is ruin, (1, 0) meat, (2, 0) open.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                Set(grid, IntVector2(x, y), stripes[(x + y) % 3], BackgroundMeatBlockType);
        // Earth for the rot: the neighbours (1, 0) and (0, 1) are meat. The destroyed steel plate
        // at (2, 2) is there for the healing.
        Set(grid, IntVector2(0, 0), DirtType);
        Set(grid, IntVector2(2, 2), SteelPlateType);
        grid->DestroyBlock(IntVector2(2, 2), true, false);
        ASSERT_TRUE(grid->GetBlockInstance(IntVector2(2, 2)).IsForegroundDestroyed());
        // The grid's crumbling keeps the processor from here on; the test does not delete it.
        grid->GetCrumbling().SetBlockProcessor(make(grid));
        // Takes each cell's whole value, so a change to either layer or to a flag is noticed, not
        // just a change of block type.
        const auto cells = [grid] {
            std::vector<uint32_t> values;
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 6; ++x)
                    values.push_back(grid->GetBlockInstance(IntVector2(x, y)).GetValue());
            return values;
        };
        const std::vector<uint32_t> before = cells();
        // 300 frames of 0.05 seconds make 15 seconds of effects, the same span as the resumed run
        // below. That second run shows that the pause, and not a lack of work, kept the cells
        // unchanged.
        game->SetPaused(true);
        for (int frame = 0; frame < 300; ++frame)
            grid->GetCrumbling().UpdateBlockEffects(0.05f);
        EXPECT_EQ(before, cells()) << grid->GetCrumbling().GetBlockProcessor()->GetType();
        // Resumed, the same frames change the grid (the explosions aside, which leave it).
        game->SetPaused(false);
        for (int frame = 0; frame < 300; ++frame)
            grid->GetCrumbling().UpdateBlockEffects(0.05f);
        // An explosion is a separate object and leaves the block itself alone, and its draw is so
        // rare that 300 frames promise nothing; the cells therefore cannot show that this kind
        // resumed.
        if (grid->GetCrumbling().GetBlockProcessor()->GetType() != BlockProcessor_Exploding)
        {
            EXPECT_NE(before, cells()) << grid->GetCrumbling().GetBlockProcessor()->GetType();
        }
    }
}
