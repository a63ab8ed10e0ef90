// The gas of a world area: one step of a cell by its kind, spreading into caves and meeting
// the ambient level under open sky, the simulated range around the camera, removing gas,
// the flood fill's pass limit, and the archive form (round trip, stable bytes, refusals).

#include "TestSupport.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/IO/GameFileSystem.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Lua/GlobalScriptConfig.h"
#include "Render/OrthoCamera.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
const float Dt = 1.0f / 60.0f;

BlockInstance Cell(uint8_t foreground, uint8_t background, uint32_t extra = 0)
{
    return BlockInstance(static_cast<uint32_t>(foreground) | (static_cast<uint32_t>(background) << 7) | extra);
}

const BlockInstance Empty = Cell(ForegroundEmptyType, BackgroundEmptyType);
const BlockInstance Dirt = Cell(DirtType, BackgroundEmptyType);
const BlockInstance Walled = Cell(ForegroundEmptyType, BackgroundIronBlockType);

// A world holding the game's block information and one area whose cells a test writes.
class GasGridTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        GlobalScriptConfig::Create();
        GameFileSystem::Create();
        world = ENGINE_NEW GameWorld();
        ASSERT_NE(nullptr, world);
        world->RegisterObjectTypes();
        ContentWorldSetup::RegisterWith(*world);
        RandomSeed(7);
        ClearErrorLog();
    }
    void TearDown() override
    {
        GameView::SetCameraOverride(nullptr);
        for (WorldArea* area : areas)
            delete area;
        areas.clear();
        delete world;
        world = nullptr;
        GameFileSystem::Destroy();
        GlobalScriptConfig::Destroy();
        SingletonTest::TearDown();
    }

    // An area of width x height empty cells around the origin, with that margin.
    WorldArea* MakeArea(int width, int height, IntVector2 margin = IntVector2(0, 0))
    {
        WorldArea* area = ENGINE_NEW WorldArea(L"Area");
        EXPECT_NE(nullptr, area);
        areas.push_back(area);
        area->SetBoundarySize(margin);
        area->Resize(width, height);
        return area;
    }

    // Writes rows of text, the top row first: '.' empty, '#' dirt, 'w' an iron background.
    static void Paint(WorldArea* area, const std::vector<std::string>& rows)
    {
        const int height = static_cast<int>(rows.size());
        for (int row = 0; row < height; ++row)
        {
            for (int x = 0; x < static_cast<int>(rows[row].size()); ++x)
            {
                const char c = rows[row][x];
                area->WriteCellDirectly(IntVector2(x, height - 1 - row), c == '#' ? Dirt : c == 'w' ? Walled : Empty);
            }
        }
        area->RebuildDerivedState();
    }

    static GasGrid* MakeGas(WorldArea* area, float initial, float target = 1.0f, float rate = 0.0f)
    {
        area->CreateGasGrid(1.0f, GasType_Poison, initial, target, rate);
        return area->GetGas().GetGrid();
    }

    GameWorld* world = nullptr;
    std::vector<WorldArea*> areas;
};

TEST_F(GasGridTest, OneStepOfACellByItsKind)
{
    // The middle cell of three in a row; its neighbours hold 0.4 and are open.
    struct Case
    {
        const char* name;
        const char* row;
        float own;
        float expected;
    };
    const Case cases[] = {
        // Own, ambient 1.0 and both neighbours.
        {"open cell among open cells", "...", 0.4f, (0.4f + 1.0f + 0.4f + 0.4f) / 4.0f},
        // A blocked cell just opened: an open one starts from the ambient level ...
        {"opened cell under the sky", "...", -1.0f, (1.0f + 0.4f + 0.4f) / 3.0f},
        // ... an enclosed one averages its own -1 with its neighbours.
        {"opened cell behind a wall", ".w.", -1.0f, (-1.0f + 0.4f + 0.4f) / 3.0f},
        {"solid block holds no gas", ".#.", 0.4f, -1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WorldArea* area = MakeArea(3, 1);
        Paint(area, {c.row});
        GasGrid* gas = MakeGas(area, 0.4f);
        ASSERT_NE(nullptr, gas);
        gas->SetLevel(1.0f);
        gas->GetCells().Get(1, 0).amount = c.own;
        gas->Step(Dt);
        EXPECT_NEAR(c.expected, gas->GetCells().Get(1, 0).amount, 1e-5f);
    }

    // A lone open cell has no neighbours: 0.4 under a level of 1.0 becomes 0.7.
    WorldArea* single = MakeArea(1, 1);
    GasGrid* lone = MakeGas(single, 0.4f);
    lone->SetLevel(1.0f);
    lone->Step(Dt);
    EXPECT_NEAR(0.7f, lone->GetCells().Get(0, 0).amount, 1e-6f);
    EXPECT_EQ(GasOpen, lone->GetCells().Get(0, 0).kind);
    EXPECT_TRUE(lone->GetDisplay().Get(0, 0).visible);
}

TEST_F(GasGridTest, AnOpenCellUnderIslandQuadsGetsNoAmbientGasAndIsHidden)
{
    // Gas cell (3, 0): the block cells (0..2, 0..1) are drawn over it. Solid at (0, 1)
    // takes the ambient level away; solid at (4, 1), outside that window, does not.
    struct Case
    {
        std::vector<std::string> rows;
        float expected;
        bool visible;
    };
    const Case cases[] = {
        {{"#....", "....."}, (0.5f + 0.0f + 0.5f + 0.5f + 0.5f) / 5.0f, false},
        {{"....#", "....."}, (0.5f + 1.0f + 0.5f + 0.5f + 0.5f) / 5.0f, true},
    };
    for (const Case& c : cases)
    {
        WorldArea* area = MakeArea(5, 2);
        Paint(area, c.rows);
        GasGrid* gas = MakeGas(area, 0.5f);
        gas->SetLevel(1.0f);
        gas->Step(Dt);
        EXPECT_NEAR(c.expected, gas->GetCells().Get(3, 0).amount, 1e-5f) << c.rows[0];
        EXPECT_EQ(c.visible, gas->GetDisplay().Get(3, 0).visible) << c.rows[0];
    }
}

TEST_F(GasGridTest, GasSpreadsIntoACaveAndMeetsTheAmbientLevelUnderTheSky)
{
    // An open sky above a cave behind walls, reached through a shaft; a solid floor.
    WorldArea* area = MakeArea(8, 7, IntVector2(2, 2));
    Paint(area, {"........",
                 "........",
                 "###w####",
                 "###w####",
                 "#wwwwww#",
                 "#wwwwww#",
                 "########"});
    GasGrid* gas = MakeGas(area, 0.0f, 1.0f, 100.0f);
    ASSERT_NE(nullptr, gas);
    EXPECT_EQ(12, gas->GetWidth());
    EXPECT_EQ(11, gas->GetHeight());
    const IntVector2 margin = gas->GetMargin();
    auto amount = [&](int bx, int by) { return gas->GetAmount(IntVector2(bx + margin.x, by + margin.y)); };

    for (int i = 0; i < 20; ++i)
    {
        gas->Step(Dt);
        gas->ResetKinds();
    }
    EXPECT_NEAR(1.0f, gas->GetLevel(), 1e-6f);
    const float sky = amount(4, 6);
    const float cave = amount(6, 2);
    EXPECT_GT(sky, 0.9f);
    EXPECT_GT(cave, 0.0f);
    EXPECT_LT(cave, sky);
    EXPECT_FLOAT_EQ(-1.0f, amount(0, 0));

    for (int i = 0; i < 3000; ++i)
    {
        gas->Step(Dt);
        gas->ResetKinds();
    }
    for (int x = 1; x <= 6; ++x)
        EXPECT_NEAR(1.0f, amount(x, 2), 0.01f) << x;
    EXPECT_NEAR(1.0f, amount(4, 6), 0.01f);
    EXPECT_FLOAT_EQ(-1.0f, amount(0, 0));
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(GasGridTest, TheAreaStepsItsGasWhileGasIsEnabledAndOwnsIt)
{
    WorldArea* area = MakeArea(1, 1);
    GasGrid* gas = MakeGas(area, 0.4f);
    gas->SetLevel(1.0f);
    area->Update(Dt);
    EXPECT_FLOAT_EQ(0.4f, gas->GetAmount(IntVector2(0, 0)));
    area->GetGas().SetEnabled(true);
    area->Update(Dt);
    EXPECT_NEAR(0.7f, gas->GetAmount(IntVector2(0, 0)), 1e-6f);
    // A new gas grid replaces the old one; leaving the world deletes it.
    area->CreateGasGrid(2.0f, GasType_Mist, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(nullptr, area->GetGas().GetGrid());
    EXPECT_FLOAT_EQ(1.0f, area->GetGas().GetGrid()->GetStrength());
    EXPECT_EQ(GasType_Mist, area->GetGas().GetGrid()->GetGasType());
    area->Uninitialize();
    EXPECT_EQ(nullptr, area->GetGas().GetGrid());
}

TEST_F(GasGridTest, OnlyTheCellsNearTheCameraAreSimulated)
{
    WorldArea* area = MakeArea(200, 100);
    GasGrid* gas = MakeGas(area, 0.0f);
    gas->SetLevel(1.0f);
    // Without a camera the whole lattice runs.
    gas->Step(Dt);
    EXPECT_EQ(IntVector2(0, 0), gas->GetActiveMin());
    EXPECT_EQ(IntVector2(200, 100), gas->GetActiveMax());

    // A 100 x 50 pixel view at 0.04 units a pixel: 4 x 2 units around the origin, which is
    // the lattice's centre (cell 100, 50).
    OrthoCamera camera(100.0f, 50.0f);
    GameView::SetCameraOverride(&camera);
    gas->GetCells().SetAll(GasCell{0.0f, GasOpen, 0, {0, 0, 0}});
    gas->Step(Dt);
    EXPECT_EQ(IntVector2(98 - 25, 49 - 25), gas->GetActiveMin());
    EXPECT_EQ(IntVector2(102 + 25, 51 + 25), gas->GetActiveMax());
    // The buffers swapped: the new state is in range, the rest kept by the other buffer.
    EXPECT_GT(gas->GetAmount(IntVector2(100, 50)), 0.0f);
    EXPECT_GT(gas->GetAmount(IntVector2(73, 26)), 0.0f);
    EXPECT_FLOAT_EQ(0.0f, gas->GetAmount(IntVector2(72, 26)));
    EXPECT_FLOAT_EQ(0.0f, gas->GetAmount(IntVector2(127, 76)));

    // A view wholly outside the lattice simulates nothing and swaps nothing.
    Matrix44 away;
    away.m[12] = 1000.0f;
    camera.SetTransform(away);
    const int32_t buffer = gas->GetCurrentBuffer();
    gas->Step(Dt);
    EXPECT_EQ(buffer, gas->GetCurrentBuffer());
}

TEST_F(GasGridTest, RemovingGasSparesBlockedCellsAndStopsAtZero)
{
    WorldArea* area = MakeArea(4, 1);
    Paint(area, {"..#."});
    GasGrid* gas = MakeGas(area, 0.5f);
    gas->Step(Dt); // classifies (2, 0) as blocked
    ASSERT_EQ(GasBlocked, gas->GetCells().Get(2, 0).kind);
    for (int x : {0, 1, 2, 3})
        gas->GetCells().Get(x, 0).amount = 0.5f;
    // The area spans x -2..2: cell x covers [x - 2, x - 1).
    struct Case
    {
        const char* name;
        AABB box;
        float amount;
        float expected[4];
    };
    const Case cases[] = {
        // A box inside one cell still reaches that cell.
        {"inside cell 1", AABB(Vector3(-0.8f, 0.2f, 0), Vector3(-0.6f, 0.4f, 0)), 0.2f, {0.5f, 0.3f, 0.5f, 0.5f}},
        // A box edge on a cell boundary does not take the next cell; never below zero.
        {"cells 0 and 1", AABB(Vector3(-2.0f, 0.0f, 0), Vector3(0.0f, 1.0f, 0)), 0.4f, {0.1f, 0.0f, 0.5f, 0.5f}},
        // The blocked cell keeps what it holds.
        {"everything", AABB(Vector3(-5.0f, -5.0f, 0), Vector3(5.0f, 5.0f, 0)), 0.3f, {0.0f, 0.0f, 0.5f, 0.2f}},
    };
    for (const Case& c : cases)
    {
        gas->RemoveGas(c.box, c.amount);
        for (int x = 0; x < 4; ++x)
            EXPECT_NEAR(c.expected[x], gas->GetCells().Get(x, 0).amount, 1e-6f) << c.name << " cell " << x;
    }
}

TEST_F(GasGridTest, ClearingACircleEmptiesTheGasOverTheClearedCell)
{
    // Solid dirt with gas over it, the cells' bodies shifted as the area file shifts them:
    // the gas cell over the cleared cell is emptied, whatever the shift.
    WorldArea* area = MakeArea(6, 6, IntVector2(2, 1));
    area->SetCollisionOffset(Vector3(-2.5f, 0.5f, 0.0f));
    Paint(area, {"######", "######", "######", "######", "######", "######"});
    GasGrid* gas = MakeGas(area, 0.6f);
    ASSERT_NE(nullptr, gas);
    const IntVector2 margin = gas->GetMargin();
    ASSERT_EQ(IntVector2(2, 1), margin);
    const Vector3 centre = area->GetCellCentre(IntVector2(3, 2));
    area->ClearForegroundInCircle(centre, 0.0f);
    ASSERT_EQ(ForegroundEmptyType, area->GetBlockInstance(IntVector2(3, 2)).GetForegroundType());
    for (int y = 0; y < gas->GetHeight(); ++y)
        for (int x = 0; x < gas->GetWidth(); ++x)
        {
            const bool cleared = x == 3 + margin.x && y == 2 + margin.y;
            EXPECT_FLOAT_EQ(cleared ? 0.0f : 0.6f, gas->GetAmount(IntVector2(x, y))) << x << ", " << y;
        }
}

TEST_F(GasGridTest, TheFloodFillStopsAfterAHundredPasses)
{
    // A sealed corridor open only at its right end: each pass fills one more cell leftward.
    const int length = 205;
    WorldArea* area = MakeArea(length, 3);
    std::string wall(length, '#');
    std::string corridor = "#" + std::string(length - 1, '.');
    Paint(area, {wall, corridor, wall});
    GasGrid* gas = MakeGas(area, 0.0f);
    gas->FloodFillFromOutside();
    EXPECT_FLOAT_EQ(1.0f, gas->GetAmount(IntVector2(length - 1, 1)));
    EXPECT_FLOAT_EQ(1.0f, gas->GetAmount(IntVector2(length - 100, 1)));
    EXPECT_FLOAT_EQ(0.0f, gas->GetAmount(IntVector2(length - 101, 1)));
    EXPECT_FLOAT_EQ(0.0f, gas->GetAmount(IntVector2(1, 1)));
    // Solid cells are left alone.
    EXPECT_FLOAT_EQ(0.0f, gas->GetAmount(IntVector2(10, 0)));
}

class GasArchiveTest : public GasGridTest
{
protected:
    static std::vector<uint8_t> Save(const GasGrid& gas)
    {
        MemoryOutputArchive out(64);
        gas.Save(out);
        return std::vector<uint8_t>(out.GetBuffer(), out.GetBuffer() + out.Size());
    }
};

TEST_F(GasArchiveTest, RoundTripKeepsCellsAndFlagsWithStableBytes)
{
    WorldArea* area = MakeArea(6, 4, IntVector2(1, 1));
    Paint(area, {"......", "..##..", ".wwww.", "......"});
    GasGrid* gas = MakeGas(area, 0.25f, 0.75f, 0.5f);
    gas->SetStrength(0.6f);
    for (int i = 0; i < 5; ++i)
        gas->Step(Dt);
    gas->GetCells().Get(2, 2).locked = 1;
    // Whatever the pad bytes hold in memory, they are saved as zeros.
    for (int y = 0; y < gas->GetHeight(); ++y)
        for (int x = 0; x < gas->GetWidth(); ++x)
            std::memset(gas->GetCells().Get(x, y).pad, 0xAB, 3);
    // Constructed cells share one hole size.
    const float scale = gas->GetDisplay().Get(0, 0).holeScale;
    EXPECT_GE(scale, 0.75f);
    EXPECT_LE(scale, 3.0f);
    EXPECT_FLOAT_EQ(scale, gas->GetDisplay().Get(5, 3).holeScale);

    const std::vector<uint8_t> bytes = Save(*gas);
    const size_t cells = 8 * 6;
    ASSERT_EQ(28u + cells * 12 + cells, bytes.size());
    for (size_t i = 0; i < cells; ++i)
        for (int pad = 9; pad < 12; ++pad)
            ASSERT_EQ(0, bytes[28 + i * 12 + pad]) << i;

    WorldArea* other = MakeArea(6, 4, IntVector2(1, 1));
    GasGrid* loaded = MakeGas(other, 1.0f);
    MemoryInputArchive in(bytes.data(), static_cast<int32_t>(bytes.size()));
    ASSERT_TRUE(loaded->Load(in));
    EXPECT_EQ(static_cast<int32_t>(bytes.size()), in.Tell());
    EXPECT_EQ(GasType_Poison, loaded->GetGasType());
    EXPECT_FLOAT_EQ(0.6f, loaded->GetStrength());
    EXPECT_FLOAT_EQ(gas->GetLevel(), loaded->GetLevel());
    EXPECT_FLOAT_EQ(0.75f, loaded->GetTargetLevel());
    EXPECT_FLOAT_EQ(0.5f, loaded->GetLevelRate());
    bool scalesDiffer = false;
    for (int y = 0; y < gas->GetHeight(); ++y)
    {
        for (int x = 0; x < gas->GetWidth(); ++x)
        {
            const GasCell& a = gas->GetCells().Get(x, y);
            const GasCell& b = loaded->GetCells().Get(x, y);
            EXPECT_EQ(a.amount, b.amount);
            EXPECT_EQ(a.kind, b.kind);
            EXPECT_EQ(a.locked, b.locked);
            EXPECT_EQ(b.amount, loaded->GetNextCells().Get(x, y).amount);
            const GasDisplayCell& shown = loaded->GetDisplay().Get(x, y);
            EXPECT_EQ(gas->GetDisplay().Get(x, y).visible, shown.visible);
            const float target = (b.kind == GasBlocked || !shown.visible) ? loaded->GetLevel() : b.amount;
            EXPECT_NEAR(b.amount + (target - b.amount) * 0.035f, shown.displayAmount, 1e-6f);
            scalesDiffer |= shown.holeScale != loaded->GetDisplay().Get(0, 0).holeScale;
        }
    }
    // Loaded cells draw a hole size each.
    EXPECT_TRUE(scalesDiffer);
    EXPECT_EQ(bytes, Save(*loaded));
}

TEST_F(GasArchiveTest, ALatticeThatDoesNotFitItsGridIsRefused)
{
    WorldArea* source = MakeArea(6, 4, IntVector2(1, 1));
    GasGrid* sourceGas = MakeGas(source, 0.25f);
    std::vector<uint8_t> bytes = Save(*sourceGas);
    // A value that follows the record in the archive.
    const uint8_t sentinel[4] = {0x78, 0x56, 0x34, 0x12};
    bytes.insert(bytes.end(), sentinel, sentinel + 4);

    struct Case
    {
        const char* name;
        int width, height;
        IntVector2 margin;
        size_t keep;
        bool sentinelReadable;
    };
    const Case cases[] = {
        {"narrower grid", 5, 4, IntVector2(1, 1), bytes.size(), true},
        {"taller grid", 6, 5, IntVector2(1, 1), bytes.size(), true},
        {"no margin", 6, 4, IntVector2(0, 0), bytes.size(), true},
        {"cut short", 6, 4, IntVector2(1, 1), bytes.size() - 30, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClearErrorLog();
        WorldArea* area = MakeArea(c.width, c.height, c.margin);
        GasGrid* gas = MakeGas(area, 0.9f);
        const std::vector<uint8_t> before = Save(*gas);
        MemoryInputArchive in(bytes.data(), static_cast<int32_t>(c.keep));
        EXPECT_FALSE(gas->Load(in));
        EXPECT_EQ(before, Save(*gas));
        if (c.sentinelReadable)
        {
            EXPECT_EQ(1u, ErrorLogEntries().size());
            EXPECT_EQ(1, ErrorLogCountStartingWith("Gas grid of 8 x 6 cells does not fit its block grid"));
            EXPECT_EQ(0x12345678, in.ReadInt32());
        }
        else
        {
            EXPECT_TRUE(ErrorLogHas("Gas grid record is cut short; the gas grid is left as it was"));
        }
    }
}

// The size of a lattice is a saved number: a size whose cells would overflow any product,
// or that is negative, or larger than the archive, never turns the skip over the cells into
// a move backwards (which made the property reader loop for ever). The reader is left at
// the end with an error, and the record is refused.
TEST_F(GasArchiveTest, ALatticeSizeFromADamagedRecordNeverMovesTheReaderBackwards)
{
    WorldArea* source = MakeArea(6, 4, IntVector2(1, 1));
    const std::vector<uint8_t> saved = Save(*MakeGas(source, 0.25f));
    const int32_t sizes[][2] = {
        {0x7FFFFFFF, 0x7FFFFFFF}, {0x40000000, 0x40000000}, {0x7FFFFFFF, 3}, {-1, 6},
        {8, -0x7FFFFFFF}, {100000, 100000},
    };
    for (const auto& size : sizes)
    {
        SCOPED_TRACE(std::to_string(size[0]) + " x " + std::to_string(size[1]));
        std::vector<uint8_t> bytes = saved;
        std::memcpy(&bytes[20], &size[0], 4);
        std::memcpy(&bytes[24], &size[1], 4);
        WorldArea* area = MakeArea(6, 4, IntVector2(1, 1));
        GasGrid* gas = MakeGas(area, 0.9f);
        const std::vector<uint8_t> before = Save(*gas);
        MemoryInputArchive in(bytes.data(), static_cast<int32_t>(bytes.size()));
        EXPECT_FALSE(gas->Load(in));
        // Asked first: Tell and Size clear the status.
        EXPECT_EQ(ArchiveError, in.GetStatus());
        EXPECT_EQ(in.Size(), in.Tell());
        EXPECT_EQ(before, Save(*gas));
    }
}

TEST_F(GasArchiveTest, AGridBuiltForLoadingEndsAsAFreshGridWhenTheRecordIsRefused)
{
    WorldArea* source = MakeArea(6, 4, IntVector2(1, 1));
    const std::vector<uint8_t> bytes = Save(*MakeGas(source, 0.25f));
    WorldArea* area = MakeArea(6, 4, IntVector2(1, 1));
    const std::vector<uint8_t> fresh = Save(*MakeGas(area, 0.9f));
    // A record cut inside its cells, and one for another lattice.
    WorldArea* wider = MakeArea(7, 4, IntVector2(1, 1));
    const std::vector<uint8_t> misfit = Save(*MakeGas(wider, 0.25f));
    const std::vector<uint8_t> records[] = {std::vector<uint8_t>(bytes.begin(), bytes.end() - 30), misfit};
    for (const std::vector<uint8_t>& record : records)
    {
        GasGrid pending(area, GasType_Poison, 0.9f, 1.0f, 0.0f, GasGrid::ToBeLoaded());
        MemoryInputArchive in(record.data(), static_cast<int32_t>(record.size()));
        EXPECT_FALSE(pending.Load(in));
        EXPECT_EQ(fresh, Save(pending));
        const float scale = pending.GetDisplay().Get(0, 0).holeScale;
        EXPECT_GE(scale, 0.75f);
        EXPECT_LE(scale, 3.0f);
        for (int y = 0; y < pending.GetHeight(); ++y)
        {
            for (int x = 0; x < pending.GetWidth(); ++x)
            {
                EXPECT_EQ(0.9f, pending.GetNextCells().Get(x, y).amount);
                EXPECT_EQ(0.9f, pending.GetDisplay().Get(x, y).displayAmount);
                EXPECT_EQ(scale, pending.GetDisplay().Get(x, y).holeScale);
            }
        }
    }
    // A record that loads leaves nothing of the pending fill.
    GasGrid loaded(source, GasType_Poison, 0.9f, 1.0f, 0.0f, GasGrid::ToBeLoaded());
    MemoryInputArchive in(bytes.data(), static_cast<int32_t>(bytes.size()));
    ASSERT_TRUE(loaded.Load(in));
    EXPECT_EQ(bytes, Save(loaded));
    EXPECT_EQ(0.25f, loaded.GetNextCells().Get(0, 0).amount);
}

TEST_F(GasArchiveTest, DamagedCellsAreRepairedOnLoad)
{
    WorldArea* area = MakeArea(2, 1);
    GasGrid* gas = MakeGas(area, 0.5f);
    std::vector<uint8_t> bytes = Save(*gas);
    const float nan = std::nanf("");
    std::memcpy(&bytes[28], &nan, 4);
    const int32_t kind = 77;
    std::memcpy(&bytes[28 + 12 + 4], &kind, 4);
    MemoryInputArchive in(bytes.data(), static_cast<int32_t>(bytes.size()));
    ASSERT_TRUE(gas->Load(in));
    EXPECT_FLOAT_EQ(0.0f, gas->GetCells().Get(0, 0).amount);
    EXPECT_EQ(GasEnclosed, gas->GetCells().Get(1, 0).kind);
    EXPECT_TRUE(ErrorLogHas("Gas grid record held 2 damaged cells; they were reset"));
    gas->Step(Dt);
    EXPECT_FALSE(ErrorLogHas("Invalid gas cell type: 77"));

    // The grid's own values: a strength past 1 is clamped, a level that is not a number
    // is refused and the grid keeps what it had.
    const float level = gas->GetLevel();
    std::vector<uint8_t> levels = Save(*gas);
    const float strong = 7.0f;
    std::memcpy(&levels[4], &strong, 4);
    MemoryInputArchive strongIn(levels.data(), static_cast<int32_t>(levels.size()));
    ASSERT_TRUE(gas->Load(strongIn));
    EXPECT_FLOAT_EQ(1.0f, gas->GetStrength());
    std::memcpy(&levels[8], &nan, 4);
    MemoryInputArchive nanIn(levels.data(), static_cast<int32_t>(levels.size()));
    ASSERT_TRUE(gas->Load(nanIn));
    EXPECT_FLOAT_EQ(level, gas->GetLevel());
    EXPECT_TRUE(ErrorLogHas("Gas grid record holds a strength or level that is not a number; the grid keeps its own"));
}

TEST(GasTypeTest, NamesMatchExactly)
{
    EXPECT_EQ(GasType_None, StringToGasType(L"None"));
    EXPECT_EQ(GasType_Mist, StringToGasType(L"Mist"));
    EXPECT_EQ(GasType_Poison, StringToGasType(L"Poison"));
}

TEST_F(GasGridTest, UnknownGasTypeNamesAreLogged)
{
    EXPECT_EQ(GasType_None, StringToGasType(L"poison"));
    EXPECT_TRUE(ErrorLogHas("Type not found for: poison"));
}
} // namespace
