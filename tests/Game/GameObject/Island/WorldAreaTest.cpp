// The world area: set-up from a descriptor, the reveal state and its window, the dock
// rectangle and its occupants, the border box, clearing circles of rock, the sky tint
// without a material, and the buildings that follow cell writes.

#include "GridTestSupport.h"

#include "../../../Support/GameObjectTestSupport.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/Building.h"
#include "Game/GameObject/Island/BuildingManager.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Core/Math/Frustum.h"
#include "Render/RenderQueue.h"

#include <cmath>

namespace
{
const wchar_t* const TestAreaFile = L"../Data/Areas/Tests/SmallTestArea.lua";

template <typename Base>
class BoxedObject : public TestObjectOf<Base>
{
public:
    explicit BoxedObject(const wchar_t* name) : TestObjectOf<Base>(name) {}
    AABB GetAABB() const override { return box; }
    AABB box;
};
typedef BoxedObject<PlayerCharacter> TestPlayer;
typedef BoxedObject<Airship> TestShip;

// A placeable that counts how often it is queued.
class CountedPlaceable : public TestObjectOf<PlaceableObject>
{
public:
    explicit CountedPlaceable(const wchar_t* name) : TestObjectOf<PlaceableObject>(name) {}
    void AddToRenderQueue(const Frustum&, RenderQueue*) override { ++queued; }
    int queued = 0;
};

// A queue that only counts what it is given.
class CountingQueue : public RenderQueue
{
public:
    void Add(RenderObject*, GraphicsMaterial*) override { ++added; }
    void Render() override {}
    void Clear() override {}
    int added = 0;
};

class WorldAreaTest : public GridWorldTest
{
protected:
    // An area from the game's area object file, in the test's world.
    WorldArea* MakeArea()
    {
        const Vector3 origin(0.0f, 0.0f, 0.0f);
        WorldArea* area = gameWorld->CreateObjectOfType<WorldArea>(WorldArea::ObjectFile, &origin, 0.0f);
        EXPECT_NE(nullptr, area);
        if (area)
            grids.push_back(area);
        return area;
    }
    // A w x h area of empty sky.
    WorldArea* MakeArea(int width, int height)
    {
        WorldArea* area = MakeArea();
        if (!area)
            return nullptr;
        AreaDescriptor descriptor;
        descriptor.m_cellsPerTile = 1;
        descriptor.m_worldMaxTilesX = width;
        descriptor.m_worldMaxTilesY = height;
        area->InitFromDescriptor(descriptor);
        return area;
    }
    template <typename T>
    T* AddObject(const wchar_t* name, const AABB& box)
    {
        T* object = ENGINE_NEW T(name);
        object->box = box;
        const GameObjectId id = gameWorld->GetNextId();
        gameWorld->SetNextId(id + 1);
        object->Initialize(id, gameWorld, nullptr, 0.0f);
        EXPECT_TRUE(gameWorld->AddObject(object));
        return object;
    }
    static BlockInstance Island(uint8_t foreground, bool revealed = false)
    {
        BlockInstance cell(BackgroundEmptyType, foreground);
        cell.SetIsland(true);
        cell.SetRevealed(revealed);
        return cell;
    }
};

TEST_F(WorldAreaTest, ADescriptorSizesTheAreaAndSetsItUp)
{
    WorldArea* area = MakeArea();
    ASSERT_NE(nullptr, area);
    EXPECT_EQ(L"WorldArea", area->GetSerializeId());
    EXPECT_FALSE(area->HasDockArea());
    EXPECT_TRUE(area->AreBuildingsEnabled());
    ASSERT_NE(nullptr, area->GetBuildingManager());
    EXPECT_EQ(area, area->GetBuildingManager()->GetOwner());

    AreaDescriptor descriptor(TestAreaFile);
    descriptor.m_townArea = true;
    area->InitFromDescriptor(descriptor);
    EXPECT_EQ(64, area->GetWidth());
    EXPECT_EQ(48, area->GetHeight());
    EXPECT_EQ(TestAreaFile, area->GetDescriptor().GetFilePath());
    EXPECT_EQ("../Data/EventScripts/WelcomeEnter.lua", area->GetStartupScript().GetScript());
    EXPECT_TRUE(area->GetStartupScript().IsRunOnce());
    EXPECT_TRUE(area->IsProtected()) << "a town's cells are restored on every visit";
    EXPECT_EQ(BlockInstance::EmptyValue, area->GetBlockInstance(IntVector2(63, 47)).GetValue());
    ASSERT_TRUE(area->GetRevealState().IsInitialized());
    EXPECT_EQ(64, area->GetRevealState().GetWidth());
    EXPECT_FALSE(area->GetGas().IsEnabled());
    EXPECT_EQ(nullptr, area->GetGas().GetGrid());

    // The border box widens the grid's box by the boundary size.
    const AABB bounds = area->GetWorldBounds();
    const AABB border = area->GetBoundsWithBorder();
    EXPECT_FLOAT_EQ(bounds.min.x - 10.0f, border.min.x);
    EXPECT_FLOAT_EQ(bounds.max.y + 10.0f, border.max.y);
    EXPECT_FLOAT_EQ(bounds.max.z, border.max.z);

    // A gas type gives the area its gas grid; a broken size gives an empty grid.
    descriptor.m_gasType = GasType_Poison;
    descriptor.m_worldMaxTilesX = 2;
    descriptor.m_worldMaxTilesY = 2;
    area->InitFromDescriptor(descriptor);
    EXPECT_TRUE(area->GetGas().IsEnabled());
    ASSERT_NE(nullptr, area->GetGas().GetGrid());
    EXPECT_EQ(GasType_Poison, area->GetGas().GetGrid()->GetGasType());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    descriptor.m_cellsPerTile = 100000;
    area->InitFromDescriptor(descriptor);
    EXPECT_EQ(0, area->GetWidth());
    EXPECT_TRUE(ErrorLogCountStartingWith("Area descriptor") == 1) << ReadErrorLog();
}

TEST_F(WorldAreaTest, RevealingACellMarksItsWindow)
{
    WorldArea* area = MakeArea(20, 20);
    ASSERT_NE(nullptr, area);
    // Set-up leaves every cell hidden until the rebuild; sky is then always revealed and
    // island cells start hidden.
    EXPECT_EQ(WorldArea::RevealHidden, area->GetRevealStateAt(IntVector2(5, 5)));
    area->RebuildRevealState();
    EXPECT_EQ(WorldArea::RevealRevealed, area->GetRevealStateAt(IntVector2(5, 5)));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            area->WriteCellDirectly(IntVector2(x, y), Island(IslandRock1Type));
    area->RebuildRevealState();
    EXPECT_EQ(WorldArea::RevealHidden, area->GetRevealStateAt(IntVector2(5, 5)));

    struct Case
    {
        IntVector2 cell;
        IntVector2 windowMin;
        IntVector2 windowMax; // inclusive
    };
    const Case cases[] = {
        {IntVector2(0, 0), IntVector2(0, 0), IntVector2(3, 3)},
        {IntVector2(10, 10), IntVector2(6, 6), IntVector2(13, 13)},
        {IntVector2(19, 2), IntVector2(15, 0), IntVector2(19, 5)},
    };
    for (const Case& c : cases)
    {
        area->RebuildRevealState();
        area->RevealCell(c.cell);
        for (int y = 0; y < 20; ++y)
        {
            for (int x = 0; x < 20; ++x)
            {
                const IntVector2 cell(x, y);
                const bool inWindow = x >= c.windowMin.x && x <= c.windowMax.x && y >= c.windowMin.y &&
                                      y <= c.windowMax.y;
                const uint8_t expected = cell == c.cell ? WorldArea::RevealRevealed
                                                        : (inWindow ? WorldArea::RevealNextToRevealed
                                                                    : WorldArea::RevealHidden);
                ASSERT_EQ(expected, area->GetRevealStateAt(cell)) << "reveal " << c.cell.x << "," << c.cell.y
                                                                  << " at " << x << "," << y;
            }
        }
    }

    // A revealed cell value written through the area reveals the cell; clearing the bit
    // leaves the state.
    area->RebuildRevealState();
    area->SetBlockInstance(IntVector2(8, 8), Island(IslandRock1Type, true));
    EXPECT_EQ(WorldArea::RevealRevealed, area->GetRevealStateAt(IntVector2(8, 8)));
    area->SetCellRevealed(true, IntVector2(2, 15));
    EXPECT_TRUE(area->GetBlockInstance(IntVector2(2, 15)).IsRevealed());
    EXPECT_EQ(WorldArea::RevealRevealed, area->GetRevealStateAt(IntVector2(2, 15)));
    area->SetCellRevealed(false, IntVector2(2, 15));
    EXPECT_FALSE(area->GetBlockInstance(IntVector2(2, 15)).IsRevealed());
    EXPECT_EQ(WorldArea::RevealRevealed, area->GetRevealStateAt(IntVector2(2, 15)));
    // The rebuild reveals from the revealed bits.
    area->RebuildRevealState();
    EXPECT_EQ(WorldArea::RevealRevealed, area->GetRevealStateAt(IntVector2(8, 8)));
    EXPECT_EQ(WorldArea::RevealNextToRevealed, area->GetRevealStateAt(IntVector2(4, 4)));
    EXPECT_EQ(WorldArea::RevealHidden, area->GetRevealStateAt(IntVector2(2, 15)));
}

TEST_F(WorldAreaTest, TheDockRectangleAndWhatLiesInIt)
{
    WorldArea* area = MakeArea(30, 20);
    ASSERT_NE(nullptr, area);
    Vector<GameObject*> found;
    EXPECT_EQ(nullptr, area->FindDockAreaOccupant());
    area->GetObjectsInDockArea(found);
    EXPECT_TRUE(found.empty());

    area->SetDockArea(IntVector2(10, 5), IntVector2(20, 15));
    // Minimum row and column inside, maximum outside.
    EXPECT_TRUE(area->IsInDockArea(IntVector2(10, 5)));
    EXPECT_TRUE(area->IsInDockArea(IntVector2(19, 14)));
    EXPECT_FALSE(area->IsInDockArea(IntVector2(20, 10)));
    EXPECT_FALSE(area->IsInDockArea(IntVector2(15, 15)));
    EXPECT_FALSE(area->IsInDockArea(IntVector2(9, 10)));
    // A block in the dock is placed all the same.
    area->SetBlockType(IntVector2(12, 6), WoodType, 0, true, false, false);
    EXPECT_EQ(WoodType, area->GetBlockInstance(IntVector2(12, 6)).GetForegroundType());

    // No player yet: ships only.
    const AABB dock = area->GetDockBox();
    const AABB inside(dock.min + Vector3(1.0f, 1.0f, 0.0f), dock.min + Vector3(2.0f, 2.0f, 0.0f));
    const AABB outside(dock.max + Vector3(5.0f, 5.0f, 0.0f), dock.max + Vector3(6.0f, 6.0f, 0.0f));
    TestShip* far = AddObject<TestShip>(L"Far", outside);
    TestShip* near = AddObject<TestShip>(L"Near", inside);
    EXPECT_EQ(near, area->FindDockAreaOccupant());
    TestPlayer* player = AddObject<TestPlayer>(L"Hero", outside);
    EXPECT_EQ(near, area->FindDockAreaOccupant());
    player->box = inside;
    EXPECT_EQ(player, area->FindDockAreaOccupant());
    area->GetObjectsInDockArea(found);
    EXPECT_EQ(Vector<GameObject*>({near}), found);
    (void)far;

    // The dock lies where the bodies of its cells are (the area file shifts them): someone
    // standing on its first column is in it.
    ASSERT_GT(std::fabs(area->GetCollisionOffset().x), 1.0f);
    const Vector3 firstColumn = area->GetCellCentre(IntVector2(10, 8)) + area->GetCollisionOffset();
    player->box = AABB(firstColumn - Vector3(0.1f, 0.1f, 0.0f), firstColumn + Vector3(0.1f, 0.1f, 0.0f));
    EXPECT_EQ(player, area->FindDockAreaOccupant());
}

TEST_F(WorldAreaTest, ClearingACircleEmptiesSolidRockAndRevealsCellsByOpenAir)
{
    WorldArea* area = MakeArea(12, 12);
    ASSERT_NE(nullptr, area);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            area->WriteCellDirectly(IntVector2(x, y), Island(IslandRock1Type));
    const Vector3 minimum = area->GetWorldBounds().min;
    auto centreOf = [&](int x, int y) { return minimum + Vector3(x + 0.5f, y + 0.5f, 0.0f); };

    // Radius 0 at a cell centre: a circle spanning one column and row clears that cell.
    area->ClearForegroundInCircle(centreOf(5, 5), 0.0f);
    EXPECT_EQ(ForegroundEmptyType, area->GetBlockInstance(IntVector2(5, 5)).GetForegroundType());
    EXPECT_TRUE(area->GetBlockInstance(IntVector2(5, 5)).IsIsland());
    EXPECT_FALSE(area->GetBlockInstance(IntVector2(5, 5)).IsRevealed()) << "deep in rock it stays hidden";
    EXPECT_EQ(IslandRock1Type, area->GetBlockInstance(IntVector2(6, 5)).GetForegroundType());

    // At the grid's edge a cleared cell sees open air outside the grid.
    area->ClearForegroundInCircle(centreOf(0, 8), 1.0f);
    EXPECT_EQ(ForegroundEmptyType, area->GetBlockInstance(IntVector2(0, 8)).GetForegroundType());
    EXPECT_TRUE(area->GetBlockInstance(IntVector2(0, 8)).IsRevealed());
    EXPECT_EQ(ForegroundEmptyType, area->GetBlockInstance(IntVector2(1, 8)).GetForegroundType());
    EXPECT_EQ(IslandRock1Type, area->GetBlockInstance(IntVector2(1, 9)).GetForegroundType())
        << "the corner cell lies outside the radius";
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(WorldAreaTest, TheSkyTintWaitsForItsMaterial)
{
    WorldArea* area = MakeArea(4, 4);
    ASSERT_NE(nullptr, area);
    area->SetSkyTint(Vector4(1.0f, 0.0f, 0.0f, 0.5f), true);
    EXPECT_FALSE(area->IsSkyTintEnabled());
    // Without a renderer the rebuild makes no material either.
    area->RebuildDerivedState();
    EXPECT_EQ(nullptr, area->GetSkyTintMaterial());
    area->SetSkyTint(Vector4(1.0f, 0.0f, 0.0f, 0.5f), true);
    EXPECT_FALSE(area->IsSkyTintEnabled());
}

TEST_F(WorldAreaTest, BuildingsFollowTheCellsWrittenThroughTheArea)
{
    WorldArea* area = MakeArea(10, 10);
    ASSERT_NE(nullptr, area);
    BuildingManager* buildings = area->GetBuildingManager();
    ASSERT_NE(nullptr, buildings);

    // Island rock is no building; built blocks are.
    area->SetBlockInstance(IntVector2(0, 0), Island(IslandRock1Type));
    EXPECT_TRUE(buildings->GetBuildings().empty());
    area->SetBlockType(IntVector2(2, 2), WoodType, 0, true, true, true);
    area->SetBlockType(IntVector2(4, 2), WoodType, 0, true, true, true);
    ASSERT_EQ(2u, buildings->GetBuildings().size());
    // A cell between the two joins the first and merges the second into it.
    Building* first = buildings->GetBuildings()[0];
    area->SetBlockType(IntVector2(3, 2), WoodType, 0, true, true, true);
    ASSERT_EQ(1u, buildings->GetBuildings().size());
    EXPECT_EQ(first, buildings->GetBuildings()[0]);
    EXPECT_EQ(3, first->GetCellCount());
    EXPECT_EQ(1u, buildings->GetPendingDelete().size());
    area->Update(0.0f);
    EXPECT_TRUE(buildings->GetPendingDelete().empty());

    // Emptying the middle cell splits the row: the left piece stays, the right one is new.
    area->SetBlockInstance(IntVector2(3, 2), BlockInstance());
    ASSERT_EQ(2u, buildings->GetBuildings().size());
    EXPECT_EQ(1, buildings->GetBuildings()[0]->GetCellCount());
    EXPECT_TRUE(buildings->GetBuildings()[0]->ContainsAreaCell(IntVector2(2, 2)));
    EXPECT_TRUE(buildings->GetBuildings()[1]->ContainsAreaCell(IntVector2(4, 2)));
    EXPECT_EQ(buildings->GetBuildings()[1], buildings->FindBuildingNextTo(IntVector2(5, 2)));
    EXPECT_EQ(nullptr, buildings->FindBuildingNextTo(IntVector2(8, 8)));

    // Rewriting a building's only cell keeps one building of one cell; with buildings off
    // nothing is reported; the rebuild finds them again from the cells.
    area->SetBlockType(IntVector2(2, 2), StoneBrickType, 0, true, true, true);
    EXPECT_EQ(1, buildings->GetBuildings()[0]->GetCellCount());
    area->SetBuildingsEnabled(false);
    area->SetBlockType(IntVector2(7, 7), WoodType, 0, true, true, true);
    EXPECT_EQ(2u, buildings->GetBuildings().size());
    area->SetBuildingsEnabled(true);
    buildings->RebuildBuildings();
    EXPECT_EQ(3u, buildings->GetBuildings().size());
}

TEST_F(WorldAreaTest, PlaceablesAreQueuedOncePerFrame)
{
    WorldArea* area = MakeArea(6, 6);
    ASSERT_NE(nullptr, area);
    CountedPlaceable* placeable = ENGINE_NEW CountedPlaceable(L"Lamp");
    ASSERT_NE(BlockGridObject::NoPlaceableSlot, area->AddPlaceable(placeable, -1));
    CountingQueue* queue = ENGINE_NEW CountingQueue();
    area->AddToRenderQueue(Frustum(), queue);
    EXPECT_EQ(1, placeable->queued) << "blended art drawn twice would show over itself";
    // Without render objects (no rebuild yet) nothing else is queued.
    EXPECT_EQ(0, queue->added);
    queue->RemoveReference();
    area->RemovePlaceable(placeable);
    delete placeable;
}
} // namespace
