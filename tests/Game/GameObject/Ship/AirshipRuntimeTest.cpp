// The airship's own work in a physics world: girder pruning (one girder per update, those
// that hold something stay, a scan that found nothing waits for a changed cell, a hull of
// girders alone ends), the ship's end when its last cell or placeable goes, the wind's push,
// the gas carried in the hull (cleared and written on arrival, carried when the ship moves,
// written back after an area transition), whether the ship can fly, its faction and captain,
// the post-load steps and the game director's registration.

#include "ShipWorldFixture.h"

#include "GameObjectTestSupport.h"
#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Game/AI/GameDirector/GameDirector.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"

#include <box2d/b2_body.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
class AirshipRuntimeTest : public ShipWorldTest
{
protected:
    GameBringUp::Set BringUpSet() const override
    {
        return ShipWorldTest::BringUpSet().With(GameBringUp::Entry::FactionManager);
    }
    void SetUp() override
    {
        ShipWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        WriteText("Crate.lua", "objectType = \"PlaceableObject\"\n" + ShipStandIns::PartFile("Crate"));
        ClearErrorLog();
    }
    void TearDown() override
    {
        if (gameWorld)
            gameWorld->SetCurrentArea(nullptr);
        delete area;
        area = nullptr;
        ShipWorldTest::TearDown();
    }

    // The current area: 100 x 100 cells round the origin, with the wind given, and with gas
    // at the level given (none below 0).
    WorldArea* MakeArea(const Vector3& wind, float windForce, float gasLevel)
    {
        char text[512];
        std::snprintf(text, sizeof(text),
                      "seed = 1\nworldMaxTilesX = 10\nworldMaxTilesY = 10\ncellsPerTile = 10\n"
                      "boundarySize = {0, 0}\nwindVelocity = {%f, %f, 0}\nwindForce = %f\n",
                      wind.x, wind.y, windForce);
        WriteText("Area.lua", text);
        area = ENGINE_NEW WorldArea(L"Area");
        EXPECT_NE(nullptr, area);
        if (!area)
            return nullptr;
        area->InitFromDescriptor(AreaDescriptor(WidePath("Area.lua")));
        if (gasLevel >= 0.0f)
            area->CreateGasGrid(1.0f, GasType_Poison, gasLevel, gasLevel, 0.0f);
        gameWorld->SetCurrentArea(area);
        ClearErrorLog();
        return area;
    }

    // A kinematic ship of the rows ('m' steel plate), with a girder background (and no
    // foreground) in every cell marked '+', and steel plate over a girder in every '%'.
    Airship* MakeGirderShip(const std::vector<std::string>& rows, const Vector3& corner)
    {
        std::vector<std::string> blocks = rows;
        for (std::string& row : blocks)
            for (char& c : row)
                c = c == '+' ? '.' : c == '%' ? 'm' : c;
        Airship* ship = MakeShip(blocks, corner);
        if (!ship)
            return nullptr;
        const int height = static_cast<int>(rows.size());
        for (int r = 0; r < height; ++r)
            for (int x = 0; x < static_cast<int>(rows[r].size()); ++x)
                if (rows[r][x] == '+' || rows[r][x] == '%')
                    ship->SetBlockInstance(
                        IntVector2(x, height - 1 - r),
                        BlockInstance(BackgroundGirderType, rows[r][x] == '+' ? ForegroundEmptyType : SteelPlateType));
        return ship;
    }
    static int CountGirders(const Airship& ship)
    {
        int count = 0;
        for (int32_t y = 0; y < ship.GetHeight(); ++y)
            for (int32_t x = 0; x < ship.GetWidth(); ++x)
                count += ship.GetBlockInstance(IntVector2(x, y)).GetBackgroundType() == BackgroundGirderType ? 1 : 0;
        return count;
    }

    // A placeable of the world's own class standing on the ship's cell.
    PlaceableObject* PlaceCrate(Airship* ship, const IntVector2& cell)
    {
        PlaceableObject* crate = gameWorld->CreateObjectOfType<PlaceableObject>(WidePath("Crate.lua"), nullptr, 0.0f);
        EXPECT_NE(nullptr, crate) << ReadErrorLog();
        if (!crate)
            return nullptr;
        crate->PlaceOnGrid(cell, Vector2(0.0f, 1.0f), ship, -0.5f, false);
        EXPECT_EQ(ship, crate->GetGrid());
        return crate;
    }

    // The gas cell under a ship cell's body.
    static IntVector2 GasCellOf(const Airship& ship, const GasGrid& gas, const IntVector2& cell)
    {
        IntVector2 at;
        EXPECT_TRUE(gas.GetCellCoords(at, ship.GetCellCentre(cell) + ship.GetCollisionOffset()));
        return at;
    }
    static float Carried(const Airship& ship, const IntVector2& cell)
    {
        return ship.GetCellGas().GetArray()->Get(cell);
    }

    WorldArea* area = nullptr;
};

TEST_F(AirshipRuntimeTest, GirdersThatHoldNothingGoOnePerUpdateAndThoseThatHoldStay)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> rows;
        std::vector<bool> removals; // what each update does, until one removes nothing
        int girdersLeft;
        bool destroyed;
    };
    const Case cases[] = {
        {"a girder between two halves holds them", {"m+m"}, {false}, 1, false},
        {"a girder under a bridge of girders holds its end", {"m++m"}, {false}, 2, false},
        {"a girder with three open sides", {"m+."}, {true, false}, 0, false},
        {"a loose chain goes from its end, one per update", {"m++"}, {true, true, false}, 0, false},
        {"a girder that joins nothing else", {"mm", "+."}, {true, false}, 0, false},
        {"an exposed corner", {"+m", "mm"}, {true, false}, 0, false},
        {"a hull of girders alone ends with its last girder", {"++"}, {true, true}, 0, true},
    };
    float x = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Airship* ship = MakeGirderShip(c.rows, Vector3(x, 20.0f, 0.0f));
        x += 20.0f;
        ASSERT_NE(nullptr, ship);
        for (size_t i = 0; i < c.removals.size(); ++i)
            EXPECT_EQ(c.removals[i], ship->PruneGirders()) << "update " << i;
        EXPECT_EQ(c.girdersLeft, CountGirders(*ship));
        EXPECT_EQ(c.destroyed, ship->IsDestroyed());
        // A pruned cell keeps its foreground and is marked as built by the player.
        for (int32_t y = 0; y < ship->GetHeight() && !c.destroyed; ++y)
            for (int32_t cx = 0; cx < ship->GetWidth(); ++cx)
            {
                const BlockInstance cell = ship->GetBlockInstance(IntVector2(cx, y));
                if (cell.IsEmptyEmpty())
                {
                    EXPECT_TRUE(cell.IsPlayerBuilt() || c.rows[c.rows.size() - 1 - y][cx] == '.');
                }
            }
    }
    gameWorld->ProcessPendingDestruction();
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

// The scan answers for all its girders from one walk; its choice must be the girder that
// the cell-by-cell tests (exposed, exposed corner, the flood fill) pick first, on ships of
// random plates, girders, plates over girders and gaps, several parts among them.
TEST_F(AirshipRuntimeTest, TheScanPrunesTheGirderTheCellByCellTestsPickFirst)
{
    std::mt19937 random(20261213);
    const char kinds[] = {'m', 'm', 'm', '+', '+', '%', '.', '.'};
    int pruned = 0;
    int keptBecauseNeeded = 0;
    for (int shipNumber = 0; shipNumber < 40; ++shipNumber)
    {
        SCOPED_TRACE(shipNumber);
        std::vector<std::string> rows(8, std::string(10, '.'));
        for (std::string& row : rows)
            for (char& c : row)
                c = kinds[random() % sizeof(kinds)];
        Airship* ship = MakeGirderShip(rows, Vector3(20.0f * static_cast<float>(shipNumber), 40.0f, 0.0f));
        ASSERT_NE(nullptr, ship);
        for (int step = 0; step < 100 && !ship->IsDestroyed(); ++step)
        {
            // The cell-by-cell choice, before the scan changes anything.
            IntVector2 expected(-1, -1);
            for (int32_t y = 0; y < ship->GetHeight() && expected.x < 0; ++y)
                for (int32_t x = 0; x < ship->GetWidth() && expected.x < 0; ++x)
                {
                    const IntVector2 cell(x, y);
                    if (ship->GetBlockInstance(cell).GetBackgroundType() != BackgroundGirderType)
                        continue;
                    if (ship->IsCellMostlyExposed(cell) || ship->IsCellExposedCorner(cell) ||
                        !ship->IsCellNeededForConnectivity(cell))
                        expected = cell;
                    else
                        ++keptBecauseNeeded;
                }
            std::vector<uint8_t> before;
            for (int32_t y = 0; y < ship->GetHeight(); ++y)
                for (int32_t x = 0; x < ship->GetWidth(); ++x)
                    before.push_back(ship->GetBlockInstance(IntVector2(x, y)).GetBackgroundType());
            const bool removed = ship->PruneGirders();
            ASSERT_EQ(expected.x >= 0, removed) << "step " << step;
            if (!removed)
                break;
            ++pruned;
            if (ship->IsDestroyed())
                break;
            IntVector2 changed(-1, -1);
            for (int32_t y = 0; y < ship->GetHeight(); ++y)
                for (int32_t x = 0; x < ship->GetWidth(); ++x)
                    if (before[static_cast<size_t>(y * ship->GetWidth() + x)] !=
                        ship->GetBlockInstance(IntVector2(x, y)).GetBackgroundType())
                        changed = IntVector2(x, y);
            ASSERT_EQ(expected.x, changed.x) << "step " << step;
            ASSERT_EQ(expected.y, changed.y) << "step " << step;
        }
    }
    // The ships exercise both answers.
    EXPECT_GT(pruned, 100);
    EXPECT_GT(keptBecauseNeeded, 100);
    gameWorld->ProcessPendingDestruction();
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

TEST_F(AirshipRuntimeTest, AScanThatFoundNothingRunsAgainOnlyAfterACellChanged)
{
    Airship* ship = MakeGirderShip({"m+m", "mmm"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    // The girder is neither exposed nor loose: it is tested by the flood fill.
    const IntVector2 girder(1, 1);
    EXPECT_FALSE(ship->IsCellNeededForConnectivity(girder));
    ship->SetBlockInstance(IntVector2(1, 0), BlockInstance());
    EXPECT_TRUE(ship->IsCellNeededForConnectivity(girder));

    EXPECT_FALSE(ship->PruneGirders());
    const int64_t visits = ship->GetFloodFillVisits();
    EXPECT_GT(visits, 0);
    // The world's updates scan no more while the cells stay as they are.
    Frames(3);
    EXPECT_FALSE(ship->PruneGirders());
    EXPECT_EQ(visits, ship->GetFloodFillVisits());
    EXPECT_EQ(1, CountGirders(*ship));

    // The row below is rebuilt: the girder holds nothing now and goes in the next update.
    ship->SetBlockInstance(IntVector2(1, 0), BlockInstance(BackgroundEmptyType, SteelPlateType));
    Frames(1);
    EXPECT_GT(ship->GetFloodFillVisits(), visits);
    EXPECT_EQ(0, CountGirders(*ship));
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

TEST_F(AirshipRuntimeTest, TheShipGoesWithItsLastCellWhetherBlockOrPlaceable)
{
    struct Case
    {
        const char* what;
        bool clearBlocksFirst; // the blocks are written away before the crate leaves
        bool destroyBlocks;    // the blocks are destroyed after the crate left
        bool destroyedAfterCrate;
        bool destroyedAtEnd;
    };
    const Case cases[] = {
        {"the crate leaves a ship with blocks", false, false, false, false},
        {"the crate was the last thing", true, false, true, true},
        {"the last block destroyed after the crate left", false, true, false, true},
    };
    float x = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Airship* ship = MakeShip({"..", "mm"}, Vector3(x, 20.0f, 0.0f));
        x += 20.0f;
        ASSERT_NE(nullptr, ship);
        const GameObjectId id = ship->GetId();
        PlaceableObject* crate = PlaceCrate(ship, IntVector2(0, 1));
        ASSERT_NE(nullptr, crate);
        if (c.clearBlocksFirst)
            for (int32_t cx = 0; cx < 2; ++cx)
                ship->SetBlockInstance(IntVector2(cx, 0), BlockInstance());
        EXPECT_FALSE(ship->IsDestroyed());
        crate->RemoveFromGrid();
        EXPECT_EQ(c.destroyedAfterCrate, ship->IsDestroyed());
        if (c.destroyBlocks)
            for (int32_t cx = 0; cx < 2; ++cx)
                ship->DestroyBlock(IntVector2(cx, 0), false, false);
        // Destroyed steel leaves girders, which the pruning takes away.
        for (int i = 0; i < 4 && !ship->IsDestroyed(); ++i)
            ship->Update(Dt);
        EXPECT_EQ(c.destroyedAtEnd, ship->IsDestroyed());
        GameWorld::DiscardObject(crate);
        gameWorld->ProcessPendingDestruction();
        EXPECT_EQ(c.destroyedAtEnd, gameWorld->GetObjectAs<Airship>(id) == nullptr);
    }
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

TEST_F(AirshipRuntimeTest, AShipEmptiedWhileTheWorldDeletesObjectsGoesInItsNextUpdate)
{
    Airship* ship = MakeShip({"..", "mm"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    const GameObjectId id = ship->GetId();
    PlaceableObject* crate = PlaceCrate(ship, IntVector2(0, 1));
    ASSERT_NE(nullptr, crate);
    for (int32_t cx = 0; cx < 2; ++cx)
        ship->SetBlockInstance(IntVector2(cx, 0), BlockInstance());
    // An object whose end takes the crate off the ship: the crate leaves while the world
    // deletes objects, and the crate's removal still uses the ship afterwards.
    auto* remover = ENGINE_NEW TestObjectOf<SerializeObject>(L"Remover");
    ASSERT_NE(nullptr, remover);
    remover->Initialize(gameWorld->GetNextId(), gameWorld, nullptr, 0.0f);
    gameWorld->SetNextId(gameWorld->GetNextId() + 1);
    remover->onUninitialize = [crate](TestObjectOf<SerializeObject>&) { crate->RemoveFromGrid(); };
    ASSERT_TRUE(gameWorld->AddObject(remover));
    gameWorld->DestroyObject(remover);
    gameWorld->ProcessPendingDestruction();
    EXPECT_EQ(nullptr, crate->GetGrid());
    ASSERT_EQ(ship, gameWorld->GetObjectAs<Airship>(id));
    EXPECT_FALSE(ship->IsDestroyed());
    Frames(1);
    gameWorld->ProcessPendingDestruction();
    EXPECT_EQ(nullptr, gameWorld->GetObjectAs<Airship>(id));
    GameWorld::DiscardObject(crate);
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

TEST_F(AirshipRuntimeTest, TheWindPushesOnlyAShipSlowerThanTheWindAlongIt)
{
    struct Case
    {
        const char* what;
        Vector3 wind;
        float force;
        float startX;
        float expectedChangeX;
    };
    const Case cases[] = {
        {"a standing ship is pushed along the wind", Vector3(10, 0, 0), 0.5f, 0.0f, 0.5f},
        {"a ship slower than the wind", Vector3(10, 0, 0), 0.5f, 9.0f, 0.5f},
        {"a ship as fast as the wind", Vector3(10, 0, 0), 0.5f, 10.0f, 0.0f},
        {"a ship faster than the wind", Vector3(10, 0, 0), 0.5f, 12.0f, 0.0f},
        {"a ship against the wind", Vector3(-10, 0, 0), 0.25f, 5.0f, -0.25f},
        {"no wind force", Vector3(10, 0, 0), 0.0f, 0.0f, 0.0f},
        {"a force but no wind", Vector3(0, 0, 0), 0.5f, 0.0f, 0.0f},
    };
    float x = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        delete area;
        area = nullptr;
        ASSERT_NE(nullptr, MakeArea(c.wind, c.force, -1.0f));
        Airship* ship = MakeFreeShip({"mm"}, Vector3(x, 20.0f, 0.0f));
        x += 20.0f;
        ASSERT_NE(nullptr, ship);
        b2Body* body = BodyOf(ship);
        ASSERT_NE(nullptr, body);
        body->SetLinearVelocity(b2Vec2(c.startX, 0.0f));
        // The impulse changes the velocity at once; the weight is a force for the next step.
        ship->Update(Dt);
        EXPECT_NEAR(c.startX + c.expectedChangeX, body->GetLinearVelocity().x, 1e-4f);
        EXPECT_NEAR(0.0f, body->GetLinearVelocity().y, 1e-4f);
    }

    // A paused world holds its ships: no push however many updates pass.
    delete area;
    area = nullptr;
    ASSERT_NE(nullptr, MakeArea(Vector3(10, 0, 0), 0.5f, -1.0f));
    Airship* paused = MakeFreeShip({"mm"}, Vector3(x, 20.0f, 0.0f));
    ASSERT_NE(nullptr, paused);
    b2Body* body = BodyOf(paused);
    ASSERT_NE(nullptr, body);
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    gameWorld->SetPaused(true);
    for (int i = 0; i < 5; ++i)
        paused->Update(Dt);
    gameWorld->SetPaused(false);
    EXPECT_NEAR(0.0f, body->GetLinearVelocity().x, 1e-4f);
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

TEST_F(AirshipRuntimeTest, TheHullClearsItsGasOnArrivalAndCarriesItsAirAlong)
{
    ASSERT_NE(nullptr, MakeArea(Vector3(), 0.0f, 1.0f));
    GasGrid* gas = area->GetGas().GetGrid();
    ASSERT_NE(nullptr, gas);
    Airship* ship = MakeShip({"mmm", "m.m", "mmm"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ship->SetAnchored(true);
    const IntVector2 inside(1, 1);
    const IntVector2 wall(0, 1);
    auto amount = [&](const IntVector2& cell) { return gas->GetCells().Get(GasCellOf(*ship, *gas, cell)).amount; };

    // The first two updates clear the gas under the blocks and write the empty hull's air.
    EXPECT_EQ(Airship::GasFrames, ship->GetGasClearFrames());
    ship->Update(Dt);
    EXPECT_FLOAT_EQ(0.0f, amount(inside));
    EXPECT_FLOAT_EQ(0.0f, amount(wall));
    EXPECT_FLOAT_EQ(-1.0f, Carried(*ship, wall)) << "solid cells carry no gas";
    EXPECT_EQ(GasBlocked, gas->GetCells().Get(GasCellOf(*ship, *gas, wall)).kind);
    ship->Update(Dt);
    EXPECT_FLOAT_EQ(-1.0f, amount(wall));
    EXPECT_EQ(0, ship->GetGasClearFrames());
    EXPECT_EQ(0, ship->GetGasRestoreFrames());
    EXPECT_FLOAT_EQ(-1.0f, gas->GetNextCells().Get(GasCellOf(*ship, *gas, wall)).amount) << "both buffers";

    // From then on the hull's air takes the area's gas ...
    gas->GetCells().Get(GasCellOf(*ship, *gas, inside)).amount = 0.6f;
    ship->Update(Dt);
    EXPECT_FLOAT_EQ(0.6f, Carried(*ship, inside));
    // ... and carries it where the ship goes: the gas there is the gas the hull held.
    const IntVector2 oldCell = GasCellOf(*ship, *gas, inside);
    ship->SetPosition(ship->GetPosition() + Vector3(3.0f, -2.0f, 0.0f));
    const IntVector2 newCell = GasCellOf(*ship, *gas, inside);
    ASSERT_EQ(oldCell.x + 3, newCell.x);
    EXPECT_FLOAT_EQ(1.0f, gas->GetCells().Get(newCell).amount);
    ship->Update(Dt);
    EXPECT_FLOAT_EQ(0.6f, gas->GetCells().Get(newCell).amount);
    EXPECT_FLOAT_EQ(0.6f, Carried(*ship, inside));
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

TEST_F(AirshipRuntimeTest, AfterAnAreaTransitionTheCarriedGasIsWrittenInTwoUpdatesWithTheHullWhollyInside)
{
    ASSERT_NE(nullptr, MakeArea(Vector3(), 0.0f, 1.0f));
    GasGrid* gas = area->GetGas().GetGrid();
    ASSERT_NE(nullptr, gas);
    Airship* ship = MakeShip({"mmm", "m.m", "mmm"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ship->SetAnchored(true);
    const IntVector2 inside(1, 1);
    for (int i = 0; i < 2; ++i)
        ship->Update(Dt);
    gas->GetCells().Get(GasCellOf(*ship, *gas, inside)).amount = 0.3f;
    ship->Update(Dt);
    ASSERT_FLOAT_EQ(0.3f, Carried(*ship, inside));

    ship->OnAreaTransition();
    EXPECT_EQ(Airship::GasFrames, ship->GetGasRestoreFrames());
    // Half outside the lattice (its right edge is at x = 50): the inside cell is written,
    // but the count waits.
    ship->SetPosition(Vector3(50.0f, 0.0f, 0.0f));
    ship->Update(Dt);
    EXPECT_EQ(Airship::GasFrames, ship->GetGasRestoreFrames());

    // Wholly inside: written in two updates, then the hull takes the area's gas again.
    ship->SetPosition(Vector3(-20.0f, 0.0f, 0.0f));
    const IntVector2 cell = GasCellOf(*ship, *gas, inside);
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        gas->GetCells().Get(cell).amount = 0.9f;
        ship->Update(Dt);
        EXPECT_FLOAT_EQ(0.3f, gas->GetCells().Get(cell).amount);
        EXPECT_FLOAT_EQ(0.3f, gas->GetNextCells().Get(cell).amount);
    }
    EXPECT_EQ(0, ship->GetGasRestoreFrames());
    gas->GetCells().Get(cell).amount = 0.9f;
    ship->Update(Dt);
    EXPECT_FLOAT_EQ(0.9f, gas->GetCells().Get(cell).amount);
    EXPECT_FLOAT_EQ(0.9f, Carried(*ship, inside));
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

TEST_F(AirshipRuntimeTest, AGrowingHullKeepsTheGasItCarriesInTheCellsThatHeldIt)
{
    ASSERT_NE(nullptr, MakeArea(Vector3(), 0.0f, 1.0f));
    GasGrid* gas = area->GetGas().GetGrid();
    ASSERT_NE(nullptr, gas);
    Airship* ship = MakeShip({"mmm", "m.m", "mmm"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ship->SetAnchored(true);
    for (int i = 0; i < 2; ++i)
        ship->Update(Dt);
    gas->GetCells().Get(GasCellOf(*ship, *gas, IntVector2(1, 1))).amount = 0.4f;
    ship->Update(Dt);
    ASSERT_FLOAT_EQ(0.4f, Carried(*ship, IntVector2(1, 1)));

    // Growing to the right keeps the cells where they were; growing left and down moves
    // them by the shift. Either way the carried gas moves with its cell.
    struct Growth
    {
        IntVector2 min, max;
    };
    for (const Growth& growth : {Growth{IntVector2(0, 0), IntVector2(5, 3)}, Growth{IntVector2(-2, -1), IntVector2(5, 3)}})
    {
        ship->ExpandToInclude(growth.min, growth.max);
        ASSERT_EQ(ship->GetWidth(), ship->GetCellGas().GetWidth());
        ASSERT_EQ(ship->GetHeight(), ship->GetCellGas().GetHeight());
    }
    // The hull cell that held the gas is now at (1 + 2, 1 + 1).
    const IntVector2 moved(3, 2);
    EXPECT_EQ(SteelPlateType, ship->GetBlockInstance(IntVector2(2, 1)).GetForegroundType());
    EXPECT_FLOAT_EQ(0.4f, Carried(*ship, moved));
    EXPECT_FLOAT_EQ(0.0f, Carried(*ship, IntVector2(0, 0))) << "new cells carry nothing";
    ship->Update(Dt);
    EXPECT_FLOAT_EQ(0.4f, gas->GetCells().Get(GasCellOf(*ship, *gas, moved)).amount)
        << "the area's gas there is still the hull's";
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

TEST_F(AirshipRuntimeTest, AShipCanFlyWithSideThrustAndMoreUpThrustThanItsUncarriedWeight)
{
    struct Case
    {
        const char* what;
        float horizontal;
        float verticalOverSupport; // vertical force less the weight the lift leaves
        float liftShareOfWeight;
        bool canFly;
    };
    const Case cases[] = {
        {"no parts", 0.0f, -1e9f, 0.0f, false},
        {"lift only", 0.0f, -1e9f, 2.0f, false},
        {"enough up, nothing sideways", 0.0f, 1.0f, 0.0f, false},
        {"sideways, up just short", 5.0f, -1.0f, 0.0f, false},
        {"sideways, up exactly the weight", 5.0f, 0.0f, 0.0f, false},
        {"sideways, up above the weight", 5.0f, 1.0f, 0.0f, true},
        {"sideways, half lift, up above the rest", 5.0f, 1.0f, 0.5f, true},
        {"sideways, lift above the weight, a little up", 5.0f, 0.5f, 2.0f, true},
    };
    float x = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Airship* ship = MakeFreeShip({"mm"}, Vector3(x, 20.0f, 0.0f));
        x += 20.0f;
        ASSERT_NE(nullptr, ship);
        ConnectedComponentCluster* cluster = ship->GetCluster();
        ASSERT_NE(nullptr, cluster);
        const float weight = std::fabs(ship->GetMassSum() * -70.0f) - ship->GetBuoyancySum();
        ASSERT_GT(weight, 0.0f);
        const float lift = weight * c.liftShareOfWeight;
        if (lift > 0.0f)
            cluster->AddPlaceable(MakePart<StandInPropulsion>("Part.lua", Vector2(0, 1), 0.0f, 0.0f, lift, 0.0f,
                                                              ShipComponent_Balloon));
        const float support = std::max(weight - lift, 0.0f);
        if (c.verticalOverSupport > -1e8f && support + c.verticalOverSupport > 0.0f)
            cluster->AddPlaceable(MakePart<StandInPropulsion>("Part.lua", Vector2(0, 1),
                                                              support + c.verticalOverSupport, 0.0f, 0.0f, 0.0f));
        if (c.horizontal > 0.0f)
            cluster->AddPlaceable(MakePart<StandInPropulsion>("Part.lua", Vector2(1, 0), c.horizontal, 0.0f, 0.0f, 0.0f));
        cluster->Update(Dt);
        EXPECT_EQ(c.canFly, ship->CanFly());
    }
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

TEST_F(AirshipRuntimeTest, AFactionHostileToThePlayerBringsACaptainAndEveryFactionInheritsItsRelations)
{
    Airship* ship = MakeShip({"mm"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    EXPECT_EQ(nullptr, ship->GetCaptain());
    struct Step
    {
        FactionType faction;
        bool captain;
    };
    // In this order: a captain is made, replaced, and dropped.
    const Step steps[] = {
        {FactionType::Neutral, false}, {FactionType::Cultist, true},  {FactionType::Aggressive, true},
        {FactionType::Player, false},  {FactionType::Whalers, false}, {FactionType::Cultist, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(static_cast<int>(step.faction));
        ship->SetFaction(step.faction);
        EXPECT_EQ(step.faction, ship->GetFaction().GetFactionId());
        EXPECT_EQ(step.captain, ship->GetCaptain() != nullptr);
        for (int32_t other = 0; other < FactionCount; ++other)
            EXPECT_EQ(RelationInherit, ship->GetFaction().GetOwnRelation(other)) << other;
    }
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

TEST_F(AirshipRuntimeTest, AfterLoadingTheShipStandsStillAndTakesItsFactionAgain)
{
    Airship* ship = MakeFreeShip({"mm"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    // A faction record with relations of its own, read into a neutral ship.
    Faction saved;
    saved.SetFactionId(FactionType::Cultist);
    saved.SetRelation(static_cast<int32_t>(FactionType::Player), RelationFriendly);
    MemoryOutputArchive out(64);
    saved.Serialize(out);
    MemoryInputArchive in(out.GetBuffer(), out.Tell());
    ship->UnserializeProperty(in, SerialProperty::Faction);
    EXPECT_EQ(FactionType::Cultist, ship->GetFaction().GetFactionId());
    EXPECT_EQ(nullptr, ship->GetCaptain());
    ship->SetVelocity(Vector3(4.0f, -3.0f, 0.0f));

    ship->PostLoad();
    EXPECT_FLOAT_EQ(0.0f, ship->GetVelocity().x);
    EXPECT_FLOAT_EQ(0.0f, ship->GetVelocity().y);
    EXPECT_EQ(RelationInherit, ship->GetFaction().GetOwnRelation(static_cast<int32_t>(FactionType::Player)));
    EXPECT_NE(nullptr, ship->GetCaptain());
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

TEST_F(AirshipRuntimeTest, AShipRegistersWithTheDirectorOfItsWorldAtItsSpawnTime)
{
    std::unique_ptr<GameDirector> director(ENGINE_NEW GameDirector(gameWorld));
    ASSERT_NE(nullptr, director);
    Frames(30);
    const float now = gameWorld->GetWorldTime();
    ASSERT_GT(now, 0.0f);
    Airship* ship = MakeShip({"mm"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    EXPECT_FLOAT_EQ(now, ship->GetSpawnTime());
    EXPECT_FLOAT_EQ(now, ship->GetSecondaryDangerLevel());
    ASSERT_EQ(1u, director->GetShips().size());
    EXPECT_EQ(ship, director->GetShips()[0].object);
    EXPECT_EQ(ship->GetId(), director->GetShips()[0].id);
    EXPECT_FLOAT_EQ(now, director->GetShips()[0].lastSeen);

    // A director of another world hears nothing of this world's ships.
    GameWorld other;
    std::unique_ptr<GameDirector> elsewhere(ENGINE_NEW GameDirector(&other));
    ASSERT_NE(nullptr, MakeShip({"mm"}, Vector3(20.0f, 20.0f, 0.0f)));
    EXPECT_TRUE(elsewhere->GetShips().empty());
    EXPECT_EQ(1u, director->GetShips().size());
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}
} // namespace
