// Block grids with the game's shared block information: cells written through the grid
// keep census, mass, buoyancy, shading, occupied box, raster bytes and body mass equal to
// a full recount; grids fall and rest as one raster body; placeable slots.

#include "../../../Box2D/PhysicsTestSupport.h"

#include "../../../Support/GameObjectTestSupport.h"
#include "Box2D/b2RasterShape.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/World/WorldLoot.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/World/GameWorld.h"

#include "box2d/b2_body.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/Audio/AudioGUID.h"
#include "Game/GameObject/Character/CharacterSoundEvents.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
const char* const GridFile = "../Data/Objects/BlockGrid.lua";
const float Dt = 1.0f / 60.0f;

class TestPlaceable : public TestObjectOf<PlaceableObject>
{
public:
    explicit TestPlaceable(float mass = 0.0f) : TestObjectOf<PlaceableObject>(L"Placeable")
    {
        SetMassAndBuoyancy(mass, mass * 0.5f);
    }
};

// A world holding the game's block information, in a physics world.
class BlockGridTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        if (HasFatalFailure())
            return;
        gameWorld = ENGINE_NEW GameWorld();
        ASSERT_NE(nullptr, gameWorld);
        gameWorld->RegisterObjectTypes();
        ContentWorldSetup::RegisterWith(*gameWorld);
        ClearErrorLog();
    }
    void TearDown() override
    {
        for (BlockGridObject* grid : grids)
        {
            grid->Uninitialize();
            delete grid;
        }
        grids.clear();
        delete gameWorld;
        gameWorld = nullptr;
        PhysicsTest::TearDown();
    }

    BlockGridObject* MakeGrid(int width, int height, const Vector3& position = Vector3())
    {
        // Grids are not cloned from cached prototypes: each is built from its object table.
        ScriptSpace space;
        EXPECT_TRUE(space.RunFile(GridFile));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        BlockGridObject* grid = ENGINE_NEW BlockGridObject(globals);
        EXPECT_NE(nullptr, grid);
        if (!grid)
            return nullptr;
        grids.push_back(grid);
        grid->SetPosition(position);
        grid->Resize(width, height);
        return grid;
    }

    // A grid in code without a body.
    BlockGridObject* MakeBareGrid(int width, int height)
    {
        BlockGridObject* grid = ENGINE_NEW BlockGridObject(L"Bare");
        grids.push_back(grid);
        grid->Resize(width, height);
        return grid;
    }

    static b2Body* BodyOf(const BlockGridObject* grid)
    {
        Box2DController* controller = dynamic_cast<Box2DController*>(grid->GetController());
        return controller ? controller->GetBody() : nullptr;
    }

    const SharedBlockInfo& Info(uint8_t type, bool background) const
    {
        return *gameWorld->GetSharedBlockInfo(type, background);
    }

    GameWorld* gameWorld = nullptr;
    std::vector<BlockGridObject*> grids;
};

TEST_F(BlockGridTest, WritesKeepTheRasterBytesAndTheBodyMass)
{
    BlockGridObject* grid = MakeGrid(8, 4);
    ASSERT_NE(nullptr, grid);
    b2RasterShape* raster = grid->GetGridBody().FindRasterShape(true);
    ASSERT_NE(nullptr, raster);
    EXPECT_EQ(8, raster->GetNumCellsX());
    EXPECT_EQ(4, raster->GetNumCellsY());
    EXPECT_FLOAT_EQ(0.0f, grid->GetMassSum());

    const IntVector2 cell(2, 1);
    grid->SetBlockType(cell, DirtType, BackgroundEmptyType, true, false, false);
    EXPECT_EQ(RasterCellSolid, raster->GetCell(2, 1));
    EXPECT_EQ(Info(DirtType, false).GetHitPoints(), grid->GetBlockInstance(cell).GetHitPoints());
    EXPECT_FLOAT_EQ(Info(DirtType, false).GetMass(), grid->GetMassSum());
    EXPECT_FLOAT_EQ(Info(DirtType, false).GetMass(), BodyOf(grid)->GetMass());
    EXPECT_FLOAT_EQ(0.0f, BodyOf(grid)->GetInertia());

    // Dirt to sand: the same raster byte, so neither the raster nor the body is touched,
    // though the sum follows the cell.
    const float dirtMass = BodyOf(grid)->GetMass();
    grid->SetBlockType(cell, SandType, 0, true, false, false);
    EXPECT_FLOAT_EQ(Info(SandType, false).GetMass(), grid->GetMassSum());
    EXPECT_FLOAT_EQ(dirtMass, BodyOf(grid)->GetMass());

    // A steel plate over an iron background, destroyed into a crater: the background rule.
    grid->SetBlockType(cell, SteelPlateType, BackgroundIronBlockType, true, true, true);
    EXPECT_TRUE(grid->GetBlockInstance(cell).IsPlayerBuilt());
    BlockInstance crater = grid->GetBlockInstance(cell);
    crater.SetForegroundDestroyed(true);
    grid->SetBlockInstance(cell, crater, true);
    EXPECT_EQ(RasterCellBackground, raster->GetCell(2, 1));
    EXPECT_FLOAT_EQ(Info(BackgroundIronBlockType, true).GetMass(), grid->GetMassSum());
    EXPECT_FLOAT_EQ(grid->GetMassSum(), BodyOf(grid)->GetMass());
    grid->SetBlockType(cell, 0, BackgroundGirderType, true, false, false);
    EXPECT_EQ(0, raster->GetCell(2, 1));

    // Placeable cells weigh nothing of their own; only their background counts.
    grid->SetBlockType(IntVector2(5, 0), SolidPlaceableType, BackgroundIronBlockType, true, false, false);
    EXPECT_FLOAT_EQ(Info(BackgroundGirderType, true).GetMass() + Info(BackgroundIronBlockType, true).GetMass(),
                    grid->GetMassSum());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // An empty grid builds an empty raster and no mass.
    grid->Resize(0, 0);
    EXPECT_EQ(0, raster->GetNumCellsX());
    EXPECT_FLOAT_EQ(0.0f, grid->GetMassSum());
}

TEST_F(BlockGridTest, RandomWritesMatchAFullRecount)
{
    // The types a write may bring, markers included: those must be refused.
    const uint8_t foregrounds[] = {1, 5, 7, 8, 9, 10, 11, 12, 20, 23, 24, 33, 36, 41, 54, 61, 65, 84, 90, 63};
    const uint8_t backgrounds[] = {1, 2, 3, 6, 13, 25, 28, 29};
    BlockGridObject* grid = MakeGrid(24, 20);
    ASSERT_NE(nullptr, grid);
    RandomSeed(12345);
    for (int round = 0; round < 60; ++round)
    {
        for (int write = 0; write < 40; ++write)
        {
            // Writes bunch in a corner now and then, so that whole edges of the occupied
            // box empty out.
            const bool corner = round % 3 == 0;
            const IntVector2 at(RandomNext() % (corner ? 4 : 24), RandomNext() % (corner ? 4 : 20));
            const uint8_t foreground = foregrounds[RandomNext() % 20];
            const uint8_t background = backgrounds[RandomNext() % 8];
            switch (RandomNext() % 4)
            {
            case 0:
                grid->SetBlockType(at, foreground, background, true, false, false);
                break;
            case 1:
            {
                BlockInstance cell(static_cast<uint32_t>(RandomNext()) << 17 | static_cast<uint32_t>(RandomNext()));
                cell.SetRoomMark(false);
                const uint32_t types = foreground | (static_cast<uint32_t>(background) << 7);
                grid->SetBlockInstance(at, BlockInstance((cell.GetValue() & ~(0x7Fu | (0x3Fu << 7))) | types), true);
                break;
            }
            default:
                grid->SetBlockInstance(at, BlockInstance(), true);
                break;
            }
        }

        // What the writes kept up (the shading current throughout, so each write shaded
        // only below it)...
        EXPECT_TRUE(grid->GetShading().IsCurrent());
        std::vector<uint32_t> cells;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 24; ++x)
                cells.push_back(grid->GetBlockInstance(IntVector2(x, y)).GetValue());
        const float mass = grid->GetMassSum(), buoyancy = grid->GetBuoyancySum();
        const int blockCells = grid->GetBlockCellCount();
        std::vector<int> census;
        for (int t = 0; t < 90; ++t)
            census.push_back(grid->GetForegroundCount(static_cast<uint8_t>(t)));
        for (int t = 0; t < 29; ++t)
            census.push_back(grid->GetBackgroundCount(static_cast<uint8_t>(t)));
        const AABB bounds = grid->GetOccupiedBounds();

        // ...equals the full recount.
        AABB scanned;
        bool any = false;
        for (int y = 0; y < 20; ++y)
        {
            for (int x = 0; x < 24; ++x)
            {
                const BlockInstance cell = grid->GetBlockInstance(IntVector2(x, y));
                ASSERT_TRUE(IsStorableBlockType(cell.GetForegroundType()));
                ASSERT_TRUE(IsStorableBackgroundBlockType(cell.GetBackgroundType()));
                if (cell.IsEmptyEmpty())
                    continue;
                any = true;
                scanned.AddPoint(Vector3(x - 12.0f, y - 10.0f, 0.0f));
                scanned.AddPoint(Vector3(x - 11.0f, y - 9.0f, 0.0f));
            }
        }
        if (!any)
            scanned = AABB(Vector3(-12.0f, -10.0f, 0.0f), Vector3(-11.0f, -9.0f, 0.0f));
        EXPECT_EQ(scanned.min.x, bounds.min.x) << round;
        EXPECT_EQ(scanned.min.y, bounds.min.y) << round;
        EXPECT_EQ(scanned.max.x, bounds.max.x) << round;
        EXPECT_EQ(scanned.max.y, bounds.max.y) << round;

        grid->GetShading().UpdateAll();
        grid->RecountBlocks();
        grid->UpdateBodyMass(true);
        for (int y = 0, i = 0; y < 20; ++y)
            for (int x = 0; x < 24; ++x, ++i)
                ASSERT_EQ(cells[static_cast<size_t>(i)], grid->GetBlockInstance(IntVector2(x, y)).GetValue())
                    << "shade of " << x << ", " << y << " in round " << round;
        EXPECT_NEAR(grid->GetMassSum(), mass, 1e-3f) << round;
        EXPECT_NEAR(grid->GetBuoyancySum(), buoyancy, 1e-3f) << round;
        EXPECT_GE(grid->GetMassSum(), 0.0f);
        EXPECT_EQ(blockCells, grid->GetBlockCellCount()) << round;
        for (int t = 0; t < 90; ++t)
            EXPECT_EQ(census[static_cast<size_t>(t)], grid->GetForegroundCount(static_cast<uint8_t>(t))) << t;
        for (int t = 0; t < 29; ++t)
            EXPECT_EQ(census[static_cast<size_t>(90 + t)], grid->GetBackgroundCount(static_cast<uint8_t>(t))) << t;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 24; ++x)
                ASSERT_EQ(grid->GetBlockInstance(IntVector2(x, y)).GetRasterCellFlags(),
                          grid->GetGridBody().FindRasterShape(true)->GetCell(x, y));
    }
    EXPECT_EQ(0, ErrorLogCountStartingWith("Block census skipped"));
    EXPECT_GT(ErrorLogCountStartingWith("Refused foreground block type"), 0);
}

TEST_F(BlockGridTest, CensusShadingAndCellQueries)
{
    BlockGridObject* grid = MakeBareGrid(4, 4);
    grid->SetBlockType(IntVector2(1, 1), DirtType, 0, true, false, false);
    grid->RecountBlocks();
    EXPECT_EQ(1, grid->GetForegroundCount(DirtType));
    EXPECT_EQ(-1, grid->GetForegroundCount(ForegroundEmptyType));
    EXPECT_EQ(1, grid->GetBlockCellCount());
    EXPECT_FALSE(grid->IsEmpty());

    // A solid block at the top of a column over backgrounds: shades 3, 2, 1 below it.
    BlockGridObject* column = MakeBareGrid(1, 5);
    for (int y = 0; y < 4; ++y)
        column->SetBlockType(IntVector2(0, y), 0, BackgroundIronBlockType, true, false, false);
    column->SetBlockType(IntVector2(0, 4), StoneBrickType, 0, true, false, false);
    const int expected[] = {0, 1, 2, 3};
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(expected[y], column->GetBlockInstance(IntVector2(0, y)).GetShadeLevel()) << y;

    // Cells and coordinates: the grid's 4 x 4 cells span (-2, -2) to (2, 2).
    EXPECT_EQ(129u, grid->GetBlockInstanceOrEmpty(IntVector2(-1, 0)).GetValue());
    IntVector2 coords;
    EXPECT_TRUE(grid->GetCellCoords(Vector3(-1.5f, 1.5f, 0.0f), coords));
    EXPECT_EQ(IntVector2(0, 3), coords);
    EXPECT_FALSE(grid->GetCellCoords(Vector3(-2.5f, 0.0f, 0.0f), coords));
    EXPECT_EQ(-1, coords.x);
    EXPECT_FLOAT_EQ(-0.5f, grid->GetCellCentre(IntVector2(1, 1)).x);

    // Blocked areas ignore ladders, platforms, supports and spikes, not placeable solids.
    const uint8_t passable[] = {LadderPlaceableType, WoodPlatformType, WoodSupportsType, IronSpikesType};
    const AABB box(Vector3(0.1f, 0.1f, 0.0f), Vector3(1.9f, 1.9f, 0.0f)); // cells (2, 2) to (3, 3)
    for (uint8_t type : passable)
    {
        grid->SetBlockType(IntVector2(2, 2), type, 0, true, false, false);
        EXPECT_FALSE(grid->IsAreaBlocked(box)) << static_cast<int>(type);
    }
    grid->SetBlockType(IntVector2(2, 2), SolidPlaceableType, 0, true, false, false);
    EXPECT_TRUE(grid->IsAreaBlocked(box));
    // A box reaches every cell it overlaps, the dirt cell (1, 1) at (-1, -1) to (0, 0) here:
    // from inside it, or with only its max corner in it; a box ending where it begins does not.
    const struct
    {
        float minX, minY, maxX, maxY;
        bool blocked;
    } reaches[] = {
        {-0.8f, -0.8f, -0.2f, -0.2f, true},
        {-1.9f, -1.9f, -0.9f, -0.9f, true},
        {-1.9f, -0.5f, -0.9f, -0.4f, true},
        {-1.9f, -1.9f, -1.0f, -1.0f, false},
        {-1.9f, -0.5f, -1.0f, -0.4f, false},
    };
    for (const auto& c : reaches)
        EXPECT_EQ(c.blocked, grid->IsAreaBlocked(AABB(Vector3(c.minX, c.minY, 0.0f), Vector3(c.maxX, c.maxY, 0.0f))))
            << c.minX << ", " << c.minY << " to " << c.maxX << ", " << c.maxY;

    // Writes out of the grid are reported and change nothing.
    grid->SetBlockType(IntVector2(4, 0), DirtType, 0, true, false, false);
    EXPECT_EQ(1, ErrorLogCount("Invalid block coords"));
}

TEST_F(BlockGridTest, WritesShadeTheColumnWhetherItsShadingIsCurrentOrNot)
{
    // A column of iron backgrounds, cells that take shade; its shades read top down.
    BlockGridObject* column = MakeBareGrid(1, 12);
    for (int y = 0; y < 12; ++y)
        column->SetBlockType(IntVector2(0, y), 0, BackgroundIronBlockType, true, false, false);
    const auto shades = [&]() {
        std::string text;
        for (int y = 11; y >= 0; --y)
            text += static_cast<char>('0' + column->GetBlockInstance(IntVector2(0, y)).GetShadeLevel());
        return text;
    };
    const auto fullPass = [&]() {
        const std::string kept = shades();
        column->GetShading().UpdateAll();
        return kept;
    };
    EXPECT_TRUE(column->GetShading().IsCurrent());

    // A direct write that leaves the types, the destroyed bit and the shade as they were
    // keeps the shading current; one that changes them does not.
    BlockInstance revealed = column->GetBlockInstance(IntVector2(0, 2));
    revealed.SetRevealed(true);
    column->WriteCellDirectly(IntVector2(0, 2), revealed);
    EXPECT_TRUE(column->GetShading().IsCurrent());
    const BlockInstance stone(BackgroundIronBlockType, StoneBrickType);
    column->WriteCellDirectly(IntVector2(0, 10), stone);
    EXPECT_FALSE(column->GetShading().IsCurrent());
    EXPECT_EQ("000000000000", shades());

    // Out of date, a write shades the seven rows around it, the three above included.
    column->SetBlockType(IntVector2(0, 6), 0, BackgroundIronBlockType, true, false, false);
    EXPECT_EQ("003210000000", shades());
    EXPECT_EQ("003210000000", fullPass());
    EXPECT_TRUE(column->GetShading().IsCurrent());

    // Current, a write shades its cell and what it changes below, as the full pass does:
    // a block casting shade, a crater that does not, and the crater made whole again.
    column->SetBlockInstance(IntVector2(0, 5), stone, true);
    EXPECT_EQ("003210032100", shades());
    BlockInstance crater = stone;
    crater.SetForegroundDestroyed(true);
    column->SetBlockInstance(IntVector2(0, 5), crater, true);
    EXPECT_EQ("003210000000", shades());
    EXPECT_EQ(shades(), fullPass());
    column->GetBlockDamage().ResetBlockHitPoints(IntVector2(0, 5));
    EXPECT_EQ("003210032100", shades());
    EXPECT_EQ(shades(), fullPass());
    // A written cell that brings shade bits of its own gets its shade from the column.
    BlockInstance bright(BackgroundIronBlockType, ForegroundEmptyType);
    bright.SetShadeLevel(3);
    column->SetBlockInstance(IntVector2(0, 0), bright, true);
    EXPECT_EQ("003210032100", shades());
    EXPECT_TRUE(column->GetShading().IsCurrent());
}

TEST_F(BlockGridTest, PlaceableSlotsAreReusedAndAFullListRefuses)
{
    BlockGridObject* grid = MakeGrid(4, 4);
    ASSERT_NE(nullptr, grid);
    std::vector<std::unique_ptr<TestPlaceable>> placeables;
    for (int i = 0; i < 5; ++i)
    {
        placeables.emplace_back(new TestPlaceable(2.0f));
        EXPECT_EQ(i, grid->AddPlaceable(placeables.back().get(), -1));
    }
    EXPECT_FLOAT_EQ(10.0f, grid->GetMassSum());
    EXPECT_FLOAT_EQ(10.0f, BodyOf(grid)->GetMass());
    grid->RemovePlaceable(placeables[2].get());
    EXPECT_FLOAT_EQ(8.0f, grid->GetMassSum());
    EXPECT_EQ(2, grid->AddPlaceable(placeables[2].get(), -1));
    EXPECT_EQ(5u, grid->GetPlaceableSlots().GetSlots().size());

    // The hit points of a placeable cell are its placeable's while it stands.
    grid->SetBlockType(IntVector2(1, 1), SolidPlaceableType, 0, true, false, false);
    grid->GetPlaceableSlots().SetIndex(IntVector2(1, 1), 3);
    placeables[3]->SetHitPoints(77.0f);
    EXPECT_FLOAT_EQ(77.0f, grid->GetBlockHitPoints(IntVector2(1, 1)));
    placeables[3]->SetHealthState(PlaceableObject::Destroyed);
    EXPECT_FLOAT_EQ(0.0f, grid->GetBlockHitPoints(IntVector2(1, 1)));
    EXPECT_EQ(nullptr, grid->GetPlaceableSlots().GetAt(IntVector2(0, 0)));

    // A full list: the next placeable is refused, not appended. It is filled slot by slot
    // (a search for a free slot in each add would cross the growing list every time).
    TestPlaceable filler;
    for (int32_t slot = static_cast<int32_t>(grid->GetPlaceableSlots().GetSlots().size()); slot < BlockGridObject::MaxPlaceables;
         ++slot)
        grid->AddPlaceable(&filler, slot);
    TestPlaceable extra(1.0f);
    const float before = grid->GetMassSum();
    EXPECT_EQ(BlockGridObject::NoPlaceableSlot, grid->AddPlaceable(&extra, -1));
    EXPECT_EQ(BlockGridObject::NoPlaceableSlot, grid->AddPlaceable(&extra, 32767));
    EXPECT_EQ(32767u, grid->GetPlaceableSlots().GetSlots().size());
    EXPECT_FLOAT_EQ(before, grid->GetMassSum());
    EXPECT_EQ(2, ErrorLogCount("Too many placeables placed on block grid."));
    // Slots are not owned here: the test's placeables are not the grid's to delete.
    grid->GetPlaceableSlots().GetSlots().clear();
}

TEST_F(BlockGridTest, ASmallGridFallsOntoAnotherAndRests)
{
    BlockGridObject* ground = MakeGrid(20, 2, Vector3(0.0f, 0.0f, 0.0f));
    BlockGridObject* falling = MakeGrid(3, 2, Vector3(0.5f, 6.0f, 0.0f));
    ASSERT_NE(nullptr, ground);
    ASSERT_NE(nullptr, falling);
    BodyOf(ground)->SetType(b2_staticBody);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 2; ++y)
            ground->SetBlockType(IntVector2(x, y), IslandRock1Type, 0, true, false, false);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y)
            falling->SetBlockType(IntVector2(x, y), StoneBrickType, 0, true, false, false);
    ground->RebuildDerivedState();
    falling->RebuildDerivedState();
    const Vector3 origin;
    ground->Initialize(0, gameWorld, &origin, 0.0f);
    const Vector3 start(0.5f, 6.0f, 0.0f);
    falling->Initialize(1, gameWorld, &start, 0.0f);
    falling->SetApplyGravity(true);
    EXPECT_FLOAT_EQ(6 * Info(StoneBrickType, false).GetMass(), BodyOf(falling)->GetMass());

    for (int i = 0; i < 240; ++i)
    {
        manager->Update(Dt);
        falling->Update(Dt);
        ground->Update(Dt);
    }
    // The ground's top is y = 1, the falling grid's half height is 1: it rests at 2, upright.
    EXPECT_NEAR(2.0f, falling->GetPosition().y, 0.1f);
    EXPECT_NEAR(0.5f, falling->GetPosition().x, 0.1f);
    EXPECT_NEAR(0.0f, BodyOf(falling)->GetAngle(), 1e-4f);
    EXPECT_NEAR(0.0f, falling->GetVelocity().y, 0.05f);
    // Its box follows it: the occupied box is where the bodies are, on the ground's top; the
    // cell rectangle lies the collision offset away from it.
    EXPECT_NEAR(ground->GetWorldAABB().max.y, falling->GetWorldAABB().min.y, 0.1f);
    EXPECT_NEAR(1.0f, falling->GetWorldBounds().min.y, 0.1f);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(BlockGridTest, WorldBoxesFindTheCellsWhereTheirBodiesAre)
{
    // The grid file shifts the bodies away from the cell centres; a box over a body finds
    // its cell, one over the plain cell centre does not.
    BlockGridObject* grid = MakeGrid(4, 4, Vector3(10.0f, 5.0f, 0.0f));
    ASSERT_NE(nullptr, grid);
    const Vector3 offset = grid->GetCollisionOffset();
    ASSERT_GT(std::fabs(offset.x), 1.0f);
    grid->SetBlockType(IntVector2(0, 0), DirtType, 0, true, false, false);
    grid->SetBlockType(IntVector2(3, 3), DirtType, 0, true, false, false);
    const Vector3 small(0.1f, 0.1f, 0.0f);
    for (const IntVector2& cell : {IntVector2(0, 0), IntVector2(3, 3)})
    {
        SCOPED_TRACE(std::to_string(cell.x) + ", " + std::to_string(cell.y));
        const Vector3 body = grid->GetCellCentre(cell) + offset;
        EXPECT_TRUE(grid->OverlapsAABB(AABB(body - small, body + small)));
        EXPECT_TRUE(grid->OverlapsAABB(AABB(body, body)));
        const Vector3 plain = grid->GetCellCentre(cell);
        EXPECT_FALSE(grid->OverlapsAABB(AABB(plain - small, plain + small)));
    }
    // The occupied box spans both bodies.
    const AABB box = grid->GetWorldAABB();
    EXPECT_FLOAT_EQ(grid->GetCellCentre(IntVector2(0, 0)).x + offset.x - 0.5f, box.min.x);
    EXPECT_FLOAT_EQ(grid->GetCellCentre(IntVector2(3, 3)).y + offset.y + 0.5f, box.max.y);
}

TEST_F(BlockGridTest, ExpandingKeepsWorldPositionsAndPlaceables)
{
    BlockGridObject* grid = MakeGrid(4, 4, Vector3(10.0f, 5.0f, 0.0f));
    ASSERT_NE(nullptr, grid);
    grid->SetResizable(true);
    grid->SetBlockType(IntVector2(0, 0), DirtType, 0, true, false, false);
    TestPlaceable placeable(3.0f);
    placeable.SetBottomLeftCoords(IntVector2(1, 1));
    grid->AddPlaceable(&placeable, -1);
    grid->GetPlaceableSlots().SetIndex(IntVector2(1, 1), 0);
    const Vector3 before = grid->GetCellCentre(IntVector2(0, 0));
    const float mass = grid->GetMassSum();

    EXPECT_EQ(IntVector2(0, 0), grid->ExpandToInclude(IntVector2(1, 1), IntVector2(4, 4)));
    EXPECT_EQ(4, grid->GetWidth());

    EXPECT_EQ(IntVector2(-2, 0), grid->ExpandToInclude(IntVector2(-2, 0), IntVector2(3, 3)));
    EXPECT_EQ(6, grid->GetWidth());
    EXPECT_EQ(4, grid->GetHeight());
    const Vector3 after = grid->GetCellCentre(IntVector2(2, 0));
    EXPECT_FLOAT_EQ(before.x, after.x);
    EXPECT_FLOAT_EQ(before.y, after.y);
    EXPECT_EQ(DirtType, grid->GetBlockInstance(IntVector2(2, 0)).GetForegroundType());
    EXPECT_EQ(ForegroundEmptyType, grid->GetBlockInstance(IntVector2(0, 0)).GetForegroundType());
    EXPECT_EQ(IntVector2(3, 1), placeable.GetBottomLeftCoords());
    EXPECT_EQ(&placeable, grid->GetPlaceableSlots().GetAt(IntVector2(3, 1)));
    EXPECT_FLOAT_EQ(mass, grid->GetMassSum());
    // The raster grew with the cells and the block kept its place in the body.
    b2RasterShape* raster = grid->GetGridBody().FindRasterShape(true);
    ASSERT_NE(nullptr, raster);
    EXPECT_EQ(6, raster->GetNumCellsX());
    EXPECT_EQ(RasterCellSolid, raster->GetCell(2, 0));
    // The occupied box is the square of the block's body.
    const AABB occupied = grid->GetWorldAABB();
    const Vector3 body = before + grid->GetCollisionOffset();
    EXPECT_FLOAT_EQ(body.x - 0.5f, occupied.min.x);
    EXPECT_FLOAT_EQ(body.y + 0.5f, occupied.max.y);
    grid->GetPlaceableSlots().GetSlots().clear();
}

// A grid grown on every side keeps its occupied box as counting every cell afresh gives it,
// also as its edges later empty and fill: the counts move with the cells.
TEST_F(BlockGridTest, AGrownGridsOccupiedBoxIsTheOneACountOfItsCellsGives)
{
    BlockGridObject* grown = MakeGrid(5, 4);
    BlockGridObject* counted = MakeGrid(10, 8);
    ASSERT_TRUE(grown && counted);
    grown->SetResizable(true);
    const IntVector2 shift(-3, -2);
    // A cell by its place in the grown grid (before the growth, the grown grid's own cells
    // lie shift away from there).
    bool isGrown = false;
    const auto both = [&](const IntVector2& cell, bool fill) {
        for (BlockGridObject* grid : {grown, counted})
        {
            const IntVector2 at = grid == grown && !isGrown ? cell + shift : cell;
            if (fill)
                grid->SetBlockType(at, DirtType, 0, true, false, false);
            else
                grid->SetBlockInstance(at, BlockInstance());
        }
    };
    // Cells in the grid's corners and middle; the far corner emptied, so the box's edge is
    // found again on the next query.
    both(IntVector2(3, 2), true);
    both(IntVector2(7, 5), true);
    both(IntVector2(5, 3), true);
    both(IntVector2(7, 5), false);
    ASSERT_EQ(shift, grown->ExpandToInclude(IntVector2(-3, -2), IntVector2(7, 6)));
    ASSERT_EQ(10, grown->GetWidth());
    ASSERT_EQ(8, grown->GetHeight());
    isGrown = true;
    const auto inCells = [](const BlockGridObject* grid) {
        const AABB box = grid->GetOccupiedBounds();
        const Vector3 corner = grid->GetLocalGridCenter() - grid->GetHalfExtents();
        return AABB(box.min - corner, box.max - corner);
    };
    const auto expectAlike = [&](const char* when) {
        const AABB a = inCells(grown), b = inCells(counted);
        EXPECT_FLOAT_EQ(b.min.x, a.min.x) << when;
        EXPECT_FLOAT_EQ(b.min.y, a.min.y) << when;
        EXPECT_FLOAT_EQ(b.max.x, a.max.x) << when;
        EXPECT_FLOAT_EQ(b.max.y, a.max.y) << when;
    };
    expectAlike("grown");
    both(IntVector2(9, 7), true);
    expectAlike("a cell in the new part");
    both(IntVector2(3, 2), false);
    both(IntVector2(9, 7), false);
    expectAlike("the edges emptied");
    both(IntVector2(5, 3), false);
    expectAlike("empty");
}

TEST_F(BlockGridTest, MarkingCellsAndFindingGridsInTheWorld)
{
    BlockGridObject* grid = ENGINE_NEW BlockGridObject(L"Marked");
    grid->Resize(4, 4);
    grid->Initialize(gameWorld->GetNextId(), gameWorld, nullptr, 0.0f);
    gameWorld->SetNextId(grid->GetId() + 1);
    ASSERT_TRUE(gameWorld->AddObject(grid));
    grid->SetBlockType(IntVector2(0, 0), DirtType, 0, true, false, false);
    grid->SetBlockType(IntVector2(1, 0), SteelPlateType, 0, true, false, false);

    CellMarkRequest request;
    request.grid = ObjectReference(grid->GetId(), grid);
    request.min = IntVector2(0, 0);
    request.max = IntVector2(2, 1);
    request.onlyConstructed = true;
    BlockGridMarks::SetRequestMarked(gameWorld, request, true);
    EXPECT_FALSE(grid->GetBlockInstance(IntVector2(0, 0)).IsMarked()) << "dirt is not constructed";
    EXPECT_TRUE(grid->GetBlockInstance(IntVector2(1, 0)).IsMarked());

    // A one-cell range on the grid's edge marks that cell.
    request.min = request.max = IntVector2(3, 3);
    request.onlyConstructed = false;
    BlockGridMarks::SetRequestMarked(gameWorld, request, true);
    EXPECT_TRUE(grid->GetBlockInstance(IntVector2(3, 3)).IsMarked());
    BlockGridMarks::SetRequestMarked(gameWorld, request, false);
    EXPECT_FALSE(grid->GetBlockInstance(IntVector2(3, 3)).IsMarked());

    // The world's grid lookups: the grid spans (-2, -2) to (2, 2); dirt is at cell (0, 0).
    const BlockCellPredicate solid = [](BlockInstance cell) { return cell.IsSolid(); };
    Vector<BlockGridObject*> found;
    FindBlockGridsAtPoint(gameWorld, Vector3(-1.5f, -1.5f, 0.0f), solid, found);
    EXPECT_EQ(1u, found.size());
    found.clear();
    FindBlockGridsAtPoint(gameWorld, Vector3(1.5f, 1.5f, 0.0f), solid, found);
    EXPECT_TRUE(found.empty());
    FindBlockGridsInRect(gameWorld, Vector3(-1.9f, -1.9f, 0.0f), Vector3(1.9f, 1.9f, 0.0f), solid, found);
    EXPECT_EQ(1u, found.size());
    found.clear();
    FindBlockGridsInAABB(gameWorld, AABB(Vector3(1.1f, 1.1f, 0.0f), Vector3(1.9f, 1.9f, 0.0f)), found);
    EXPECT_TRUE(found.empty()) << "outside the occupied cells";
    FindBlockGridsInAABB(gameWorld, AABB(Vector3(-1.9f, -1.9f, 0.0f), Vector3(-1.1f, -1.1f, 0.0f)), found);
    EXPECT_EQ(1u, found.size());
}

// Remembers what the stamp asked to drop.
class StampLoot : public WorldLoot
{
public:
    void SpawnLoot(const wchar_t* sourceName, const Vector3& position) override
    {
        ++calls;
        lastSource = sourceName;
        lastPosition = position;
    }
    int calls = 0;
    std::wstring lastSource;
    Vector3 lastPosition;
};

class IslandStampTest : public BlockGridTest
{
protected:
    void SetUp() override
    {
        BlockGridTest::SetUp();
        if (HasFatalFailure())
            return;
        ScriptSpace space;
        ASSERT_TRUE(space.RunFile("../Data/Objects/IslandStamps/SmallStamp.lua"));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        stamp.reset(ENGINE_NEW IslandStamp(globals));
        ASSERT_TRUE(stamp->HasCollisionPicture());
        foreground.push_back(gameWorld->GetSharedBlockInfo(IslandRock1Type, false));
        background.push_back(gameWorld->GetSharedBlockInfo(BackgroundIronBlockType, true));
        WorldLoot::Register(&loot);
    }
    void TearDown() override
    {
        stamp.reset();
        WorldLoot::Register(nullptr);
        BlockGridTest::TearDown();
    }

    std::unique_ptr<IslandStamp> stamp;
    Vector<SharedBlockInfo*> foreground;
    Vector<SharedBlockInfo*> background;
    StampLoot loot;
};

TEST_F(IslandStampTest, RedGreenAndBlueCellsWithALootSpot)
{
    // 20 x 20 cells from (-10, -10); the 8 x 8 stamp at the origin covers cells 6..14, and
    // its picture is sampled two units to the right: red columns 8..11, green 12..13, blue
    // 14, rows 6..13.
    BlockGridObject* grid = MakeBareGrid(20, 20);
    grid->SetBlockType(IntVector2(9, 9), DirtType, 0, true, false, false);
    const Vector3 origin;
    stamp->Initialize(0, gameWorld, &origin, 0.0f);
    stamp->StampIntoGrid(*grid, foreground, background, L"SmallStamp", true, false);

    for (int y = 5; y <= 14; ++y)
    {
        for (int x = 5; x <= 15; ++x)
        {
            const BlockInstance cell = grid->GetBlockInstance(IntVector2(x, y));
            const bool painted = y >= 6 && y <= 13 && x >= 8 && x <= 14;
            if (x == 9 && y == 9)
            {
                EXPECT_EQ(DirtType, cell.GetForegroundType()) << "a block already there stays";
                continue;
            }
            EXPECT_EQ(painted, cell.IsIsland()) << x << ", " << y;
            if (!painted)
                EXPECT_EQ(129u, cell.GetValue()) << x << ", " << y;
            else if (x <= 11)
                EXPECT_EQ(IslandRock1Type, cell.GetForegroundType()) << x << ", " << y;
            else if (x <= 13)
                EXPECT_EQ(BackgroundIronBlockType, cell.GetBackgroundType()) << x << ", " << y;
            else
                EXPECT_TRUE(cell.IsEmptyIslandCell()) << x << ", " << y;
        }
    }
    // Written through the grid: the census saw the blocks.
    EXPECT_EQ(31, grid->GetForegroundCount(IslandRock1Type));

    // The stamp's loot was asked for once, at the blue cells' average centre.
    ASSERT_EQ(1, loot.calls);
    EXPECT_EQ(L"SmallStamp", loot.lastSource);
    EXPECT_FLOAT_EQ(4.5f, loot.lastPosition.x);
    EXPECT_NEAR(0.0f, loot.lastPosition.y, 1e-5f);
}

TEST_F(IslandStampTest, TheRangeStaysInTheGridAndEmptyListsPlaceNothing)
{
    // 12 x 12 cells from (-6, -6): the stamp at (2, 0) reaches column 12, one past the last.
    BlockGridObject* grid = MakeBareGrid(12, 12);
    const Vector3 place(2.0f, 0.0f, 0.0f);
    stamp->Initialize(0, gameWorld, &place, 0.0f);
    stamp->StampIntoGrid(*grid, foreground, background, nullptr, false, false);
    EXPECT_EQ(BackgroundIronBlockType, grid->GetBlockInstance(IntVector2(11, 5)).GetBackgroundType());
    EXPECT_TRUE(grid->GetBlockInstance(IntVector2(11, 5)).IsIsland());
    EXPECT_EQ(IslandRock1Type, grid->GetBlockInstance(IntVector2(7, 5)).GetForegroundType());
    // Written directly: the derived state waits for the rebuild.
    EXPECT_EQ(0, grid->GetForegroundCount(IslandRock1Type));
    grid->RebuildDerivedState();
    EXPECT_EQ(4 * 8, grid->GetForegroundCount(IslandRock1Type));

    // Red pixels without foreground records leave their cells alone, with a log line.
    BlockGridObject* other = MakeBareGrid(12, 12);
    Vector<SharedBlockInfo*> none;
    stamp->StampIntoGrid(*other, none, background, nullptr, true, false);
    EXPECT_EQ(129u, other->GetBlockInstance(IntVector2(7, 5)).GetValue());
    EXPECT_EQ(BackgroundIronBlockType, other->GetBlockInstance(IntVector2(11, 5)).GetBackgroundType());
    EXPECT_EQ(1, ErrorLogCount("Island stamp has block pixels but no block records to place: SmallStamp"));
    EXPECT_EQ(nullptr, IslandStamp::PickRandomBlockInfo(none));
    EXPECT_EQ(0, loot.calls) << "no loot name, no loot";
}
} // namespace

// Cell arithmetic for rays and boxes.
class GridCellTest : public SingletonTest
{
protected:
    // 10 x 6 cells from (-5, -3) to (5, 3); cell (2, 1) holds 0x2234.
    void SetUp() override
    {
        SingletonTest::SetUp();
        gridObject.reset(ENGINE_NEW TestObjectOf<BlockGridObject>(L"Grid"));
        gridObject->Resize(10, 6);
        gridObject->SetBlockInstance(IntVector2(2, 1), BlockInstance(0x2234));
    }
    void TearDown() override
    {
        gridObject.reset();
        SingletonTest::TearDown();
    }

    std::unique_ptr<TestObjectOf<BlockGridObject>> gridObject;
};

TEST_F(GridCellTest, CellsBehindHitsAndUnderBoxes)
{
    BlockGridObject& grid = *gridObject;
    // The cell half a unit behind the surface that was hit.
    struct HitCase
    {
        Vector2 point, normal;
        IntVector2 cell;
        uint32_t value;
    };
    const HitCase hits[] = {
        {Vector2(-2.5f, -1.0f), Vector2(0.0f, 1.0f), IntVector2(2, 1), 0x2234},   // top face
        {Vector2(-3.0f, -1.5f), Vector2(-1.0f, 0.0f), IntVector2(2, 1), 0x2234},  // left face
        {Vector2(-2.0f, -1.5f), Vector2(1.0f, 0.0f), IntVector2(2, 1), 0x2234},   // right face
        {Vector2(-2.5f, -2.0f), Vector2(0.0f, -1.0f), IntVector2(2, 1), 0x2234},  // bottom face
        {Vector2(4.2f, 2.6f), Vector2(0.0f, 1.0f), IntVector2(9, 5), 0x81},       // last cell, empty
        // Half a cell outside the grid is outside, not cell 0.
        {Vector2(-5.0f, 0.2f), Vector2(1.0f, 0.0f), IntVector2(-1, -1), 0x81},
        {Vector2(0.0f, 3.0f), Vector2(0.0f, -1.0f), IntVector2(-1, -1), 0x81},
    };
    for (const HitCase& c : hits)
    {
        EXPECT_EQ(grid.GetCellBehindSurface(c.point, c.normal), c.cell) << c.point.x << ", " << c.point.y;
        ClosestObjectRayCastCallback hit;
        hit.hitPoint = c.point;
        hit.hitNormal = c.normal;
        EXPECT_EQ(grid.GetCellAtRayHit(hit).GetValue(), c.value) << c.point.x << ", " << c.point.y;
    }

    // The cell range under a box grown by the margin; end is exclusive.
    struct BoxCase
    {
        AABB box;
        int32_t margin;
        bool any;
        IntVector2 first, end;
    };
    const BoxCase boxes[] = {
        {AABB(Vector3(-4.5f, -2.5f, 0), Vector3(-1.5f, -0.5f, 0)), 0, true, IntVector2(0, 0), IntVector2(3, 2)},
        {AABB(Vector3(-5.5f, -3.5f, 0), Vector3(-4.5f, -2.5f, 0)), 1, true, IntVector2(0, 0), IntVector2(1, 1)},
        {AABB(Vector3(-10, -10, 0), Vector3(10, 10, 0)), 2, true, IntVector2(0, 0), IntVector2(10, 6)},
        {AABB(Vector3(-9, -1, 0), Vector3(-7, 1, 0)), 0, false, IntVector2(0, 2), IntVector2(-2, 4)},   // left
        {AABB(Vector3(6, 0, 0), Vector3(8, 1, 0)), 0, false, IntVector2(11, 3), IntVector2(10, 4)},     // right
    };
    for (const BoxCase& c : boxes)
    {
        IntVector2 first, end;
        EXPECT_EQ(grid.GetCellRangeForAABB(c.box, c.margin, first, end), c.any) << c.box.min.x;
        EXPECT_EQ(first, c.first) << c.box.min.x;
        EXPECT_EQ(end, c.end) << c.box.min.x;
    }

    // Clamping a range into the grid.
    struct ClampCase
    {
        IntVector2 first, end;
        bool any;
        IntVector2 clampedFirst, clampedEnd;
    };
    const ClampCase clamps[] = {
        {IntVector2(-3, -3), IntVector2(20, 20), true, IntVector2(0, 0), IntVector2(10, 6)},
        {IntVector2(4, 2), IntVector2(4, 5), false, IntVector2(4, 2), IntVector2(4, 5)},
        {IntVector2(12, 1), IntVector2(15, 2), false, IntVector2(10, 1), IntVector2(10, 2)},
        {IntVector2(1, 1), IntVector2(2, 2), true, IntVector2(1, 1), IntVector2(2, 2)},
    };
    for (const ClampCase& c : clamps)
    {
        IntVector2 first = c.first, end = c.end;
        EXPECT_EQ(grid.ClampCellRange(first, end), c.any) << c.first.x;
        EXPECT_EQ(first, c.clampedFirst) << c.first.x;
        EXPECT_EQ(end, c.clampedEnd) << c.first.x;
    }

    // The grid's collision offset moves every cell with it.
    grid.SetCollisionOffset(Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(grid.GetCellBehindSurface(Vector2(-1.5f, -1.0f), Vector2(0.0f, 1.0f)), IntVector2(2, 1));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

namespace
{
std::string g_lastSoundName;
AudioGUID RecordSoundName(const std::wstring& name)
{
    g_lastSoundName = std::string(name.begin(), name.end());
    AudioGUID out;
    out.bytes[0] = 1;
    return out;
}
} // namespace

TEST_F(GridCellTest, SurfaceOfCellsAndTheirCharacterSounds)
{
    BlockGridObject& grid = *gridObject;
    struct Case
    {
        IntVector2 cell;
        uint32_t value;
        uint32_t above; // 0: leave the cell above as it is
        int32_t surface;
    };
    const uint32_t background = 1u << 7;
    const Case cases[] = {
        {IntVector2(0, 0), background | 20, 0, Surface_Metal},
        {IntVector2(1, 0), background | 61, 0, Surface_Metal},
        {IntVector2(2, 0), background | 62, 0, Surface_Dirt},
        {IntVector2(3, 0), background | 41, 0, Surface_Wood},
        {IntVector2(4, 0), background | 59, 0, Surface_Meat},
        {IntVector2(5, 0), background | 44, 0, Surface_Stone},
        {IntVector2(6, 0), background | 68, background | 1, Surface_Grass},
        {IntVector2(7, 0), background | 69, background | 1 | (1u << 30), Surface_Dirt},
        {IntVector2(8, 5), background | 70, 0, Surface_Dirt}, // top row: nothing above
        {IntVector2(-1, 0), 0, 0, Surface_None},
        {IntVector2(0, 6), 0, 0, Surface_None},
    };
    for (const Case& c : cases)
    {
        if (grid.IsValidCellCoords(c.cell))
            grid.SetBlockInstance(c.cell, BlockInstance(c.value));
        if (c.above)
            grid.SetBlockInstance(IntVector2(c.cell.x, c.cell.y + 1), BlockInstance(c.above));
    }
    for (const Case& c : cases)
        EXPECT_EQ(GetCellSurfaceType(grid, c.cell), c.surface) << c.cell.x << ", " << c.cell.y;

    AudioManager::Create();
    AudioManager::GetInstance()->SetGuidConversionFunction(&RecordSoundName);
    GetSurfaceSoundGUID(Surface_Grass);
    EXPECT_EQ(g_lastSoundName, "AUDIO_EVENT_SOUND_CHARACTER_FOOTSTEPS_FOOTSTEP_GRASS");
    GetJumpSoundGUID(Surface_Meat);
    EXPECT_EQ(g_lastSoundName, "AUDIO_EVENT_SOUND_CHARACTER_JUMPING_JUMP_FROM_MEAT");
    GetCrawlSoundGUID(Surface_Metal);
    EXPECT_EQ(g_lastSoundName, "AUDIO_EVENT_SOUND_CHARACTER_CRAWLING_CRAWL_ON_METAL");
    GetLandSoundGUID(Surface_Wood);
    EXPECT_EQ(g_lastSoundName, "AUDIO_EVENT_SOUND_CHARACTER_LANDINGS_LAND_ON_WOOD");
    EXPECT_EQ(GetLandSoundGUID(Surface_Wood).bytes[0], 1);
    // No surface, and values out of range, give the all-zero identifier.
    EXPECT_EQ(GetSurfaceSoundGUID(Surface_None), AudioGUID());
    EXPECT_EQ(GetSurfaceSoundGUID(7), AudioGUID());
    EXPECT_EQ(GetJumpSoundGUID(-1), AudioGUID());
    AudioManager::Destroy();
    EXPECT_EQ(ErrorLogCountStartingWith("Invalid surface type:"), 2) << ReadErrorLog();
}
