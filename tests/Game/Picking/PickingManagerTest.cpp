// What a picking record names in the main game state's world, without drawing: the object,
// a grid's placeable, the grid itself, and nothing for empty, stale or unknown records. The
// manager's pass: made without GL it picks nothing, and a second one replaces the first.

#include "GameObjectTestSupport.h"
#include "PlainCreature.h"
#include "TestSupport.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Picking/PickingManager.h"
#include "Game/Picking/PickingRenderTask.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"
#include "Render/TransparentSortRenderQueue.h"

namespace
{
typedef TestObjectOf<PlainCreature> TestCreature;

class PickingManagerTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        bringUp.Start(GameBringUp::Files().With(GameBringUp::Entry::GameManager).With(GameBringUp::Entry::PickingManager));
        MainGameState* state = GameManager::GetInstance()->GetMainGameState();
        ASSERT_NE(nullptr, state);
        world = state->GetWorld();
        ASSERT_NE(nullptr, world);

        const GameObjectId id = world->GetNextId();
        world->SetNextId(id + 2);
        creature = ENGINE_NEW TestCreature(L"Creature");
        ASSERT_NE(nullptr, creature);
        creature->Initialize(id, world, nullptr, 0.0f);
        ASSERT_TRUE(world->AddObject(creature));
        grid = ENGINE_NEW BlockGridObject(L"Grid");
        ASSERT_NE(nullptr, grid);
        grid->Initialize(id + 1, world, nullptr, 0.0f);
        grid->Resize(4, 4);
        ASSERT_TRUE(world->AddObject(grid));
        ClearErrorLog();
    }
    void TearDown() override
    {
        bringUp.TakeDown();
        SingletonTest::TearDown();
    }

    static PickingInfo Record(int32_t objectId, int16_t placeableIndex = -1, int32_t cellX = -1, int32_t cellY = -1)
    {
        PickingInfo info;
        info.objectId = objectId;
        info.placeableIndex = placeableIndex;
        info.cellX = cellX;
        info.cellY = cellY;
        return info;
    }

    GameWorld* world = nullptr;
    TestCreature* creature = nullptr;
    BlockGridObject* grid = nullptr;
};
} // namespace

TEST_F(PickingManagerTest, RecordsNameTheirObjectOrGridAndNothingElse)
{
    const GameObjectId missing = world->GetNextId() + 100;
    struct Case
    {
        const char* what;
        PickingInfo info;
        GameObject* object;
        BlockGridObject* grid;
    };
    const Case cases[] = {
        {"empty record", PickingInfo(), nullptr, nullptr},
        {"negative id", Record(-7), nullptr, nullptr},
        {"unknown id", Record(missing), nullptr, nullptr},
        {"object", Record(creature->GetId()), creature, nullptr},
        {"object with a cell", Record(creature->GetId(), -1, 2, 3), creature, nullptr},
        {"grid", Record(grid->GetId()), grid, grid},
        // The grid has no placeables: any index is out of range. The grid is still named.
        {"grid, placeable out of range", Record(grid->GetId(), 3), nullptr, grid},
        {"grid, other negative index", Record(grid->GetId(), -2, 1, 1), nullptr, grid},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.object, PickingManager::GetPickedObject(c.info));
        EXPECT_EQ(c.grid, PickingManager::GetPickedBlockGrid(c.info));
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(PickingManagerTest, APlaceableIndexOnAnObjectThatIsNoGridIsReportedAndTheObjectNamed)
{
    EXPECT_EQ(creature, PickingManager::GetPickedObject(Record(creature->GetId(), 0)));
    EXPECT_EQ(std::vector<std::string>{"Picking info has a placeable id, but the object isn't a block grid."},
              ErrorLogMessages());
    EXPECT_EQ(nullptr, PickingManager::GetPickedBlockGrid(Record(creature->GetId(), 0)));
}

TEST_F(PickingManagerTest, ADestroyedObjectIsNamedNoMore)
{
    const PickingInfo onCreature = Record(creature->GetId());
    const PickingInfo onGrid = Record(grid->GetId(), 0);
    world->DestroyObject(creature);
    world->DestroyObject(grid);
    // Marked for destruction, not yet deleted.
    EXPECT_EQ(nullptr, PickingManager::GetPickedObject(onCreature));
    EXPECT_EQ(nullptr, PickingManager::GetPickedObject(onGrid));
    EXPECT_EQ(nullptr, PickingManager::GetPickedBlockGrid(onGrid));
    world->ProcessPendingDestruction();
    EXPECT_EQ(nullptr, PickingManager::GetPickedObject(onCreature));
    EXPECT_EQ(nullptr, PickingManager::GetPickedBlockGrid(onGrid));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(PickingManagerTest, WithoutAWorldNothingIsNamed)
{
    bringUp.TakeDown(GameBringUp::Set().With(GameBringUp::Entry::GameManager));
    EXPECT_EQ(nullptr, PickingManager::GetPickedObject(Record(1)));
    EXPECT_EQ(nullptr, PickingManager::GetPickedBlockGrid(Record(1)));
}

TEST_F(PickingManagerTest, APassMadeWithoutGLPicksNothingAndASecondReplacesTheFirst)
{
    PickingManager* manager = PickingManager::GetInstance();
    // No renderer with a context: the main game state made no scene queue and no pass.
    EXPECT_EQ(nullptr, manager->GetPickingRenderTask());
    EXPECT_TRUE(manager->GetPickingInfo().IsEmpty());

    TransparentSortRenderQueue* queue = ENGINE_NEW TransparentSortRenderQueue();
    ASSERT_NE(nullptr, queue);
    manager->CreatePickingRenderTask(queue);
    PickingRenderTask* first = manager->GetPickingRenderTask();
    ASSERT_NE(nullptr, first);
    first->AddReference();
    manager->CreatePickingRenderTask(queue);
    ASSERT_NE(nullptr, manager->GetPickingRenderTask());
    EXPECT_NE(first, manager->GetPickingRenderTask());
    // The manager let go of the first pass: only the test's reference is left.
    EXPECT_EQ(1, first->GetReferenceCount());
    first->RemoveReference();

    // No player in the world: nothing is gathered, nothing drawn.
    PickingRenderTask* task = manager->GetPickingRenderTask();
    task->BuildQueue();
    task->Render();
    EXPECT_TRUE(task->GetPickingInfo().IsEmpty());
    EXPECT_TRUE(task->GetOpaqueCandidates().empty());
    EXPECT_EQ(0u, task->GetQueryCount());

    manager->Shutdown();
    EXPECT_EQ(nullptr, manager->GetPickingRenderTask());
    EXPECT_EQ(1, queue->GetReferenceCount());
    queue->RemoveReference();
    // Each pass's region of the back buffer says that it cannot be used.
    EXPECT_EQ(2, ErrorLogCount("FBO extension not supported on this computer"));
    EXPECT_EQ(2u, ErrorLogMessages().size()) << ReadErrorLog();
}
