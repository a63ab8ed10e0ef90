// A block grid with drawing objects of its own: the batches make room as blocks of their
// types are written, the attached object rides in front of the grid and goes with it,
// and the grid works without any of them.

#include "../../../Box2D/PhysicsTestSupport.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/GameObject/Island/BlockGridSceneObject.h"
#include "Game/GameObject/Island/SelectBlockGridObject.h"
#include "Game/World/GameWorld.h"

#include <string>
#include <vector>

namespace
{
// Records what the grid does to it.
class Rider : public GameObject
{
public:
    // The log is borrowed and must outlive the rider, because the destructor still writes to it.
    explicit Rider(std::vector<std::string>* log) : GameObject(L"Rider"), m_log(log) {}
    // Deletion has its own entry, so a test can tell a rider that was only uninitialized from one
    // that was also freed, and see which came first.
    ~Rider() override { m_log->push_back("delete"); }
    GameObject* Clone() const override { return nullptr; }
    void AddToRenderQueue(const Frustum&, RenderQueue*) override {}
    void Update(float) override { m_log->push_back("update"); }
    void Uninitialize() override { m_log->push_back("uninit"); }
    Vector3 GetPosition() const override { return m_position; }
    void SetPosition(const Vector3& position) override { m_position = position; }
    float GetRotation() const override { return 0.0f; }
    void SetRotation(float) override {}
    AABB GetAABB() const override { return AABB(m_position, m_position); }

private:
    std::vector<std::string>* m_log;
    Vector3 m_position;
};

class SelectBlockGridObjectTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before a world is built on top of it.
        if (HasFatalFailure())
            return;
        gameWorld = ENGINE_NEW GameWorld();
        ASSERT_NE(nullptr, gameWorld);
        gameWorld->RegisterObjectTypes();
        ContentWorldSetup::RegisterWith(*gameWorld);
        // Whatever building the world logged is dropped, so an empty log at the end of a test
        // speaks for the test's own steps.
        ClearErrorLog();
    }
    void TearDown() override
    {
        // The world goes before the base fixture it was built on. If SetUp stopped early the
        // pointer is still null, and deleting null does nothing.
        delete gameWorld;
        gameWorld = nullptr;
        PhysicsTest::TearDown();
    }

    // Takes the foreground first, while the BlockInstance constructor takes the background first.
    static BlockInstance Cell(uint8_t foreground, uint8_t background)
    {
        BlockInstance cell;
        cell.SetForegroundType(foreground);
        cell.SetBackgroundType(background);
        return cell;
    }

    GameWorld* gameWorld = nullptr;
};
} // namespace

TEST_F(SelectBlockGridObjectTest, BatchesGrowByDoublingForTheTypesInTheirRanges)
{
    SelectBlockGridObject grid(L"Select");
    grid.Resize(8, 8);
    // Batches of one quad each (six vertices); without a renderer the material stays empty
    // and only the capacities are kept.
    const std::wstring material = L"..\\Data\\Materials\\Textured.lua";
    auto* foreground = ENGINE_NEW BlockGridSceneObject<PosTexColorVertex>(Vector2(-2.65f, 0.55f), &grid,
                                                                         Vector2(4.61f, 2.7f), ForegroundBatch,
                                                                         nullptr, 0.0f);
    auto* background = ENGINE_NEW BlockGridSceneObject<PosTexColorVertex>(Vector2(-4.0f, 1.0f), &grid,
                                                                         Vector2(1.5f, 1.46f), BackgroundBatch,
                                                                         nullptr, 0.0f);
    // Types 5 and 65 get batches although they lie outside the drawn range of 19 to 62, so a
    // capacity that stays at 6 is due to the range and not to a missing batch.
    for (uint8_t type : {uint8_t(5), uint8_t(20), uint8_t(65)})
        foreground->AddBlockTypeBatch(type, 0.0f, 1, material);
    background->AddBlockTypeBatch(3, 0.0f, 1, material);
    // The drawing objects are attached before the first block is written, because the capacities
    // are expected to grow as SetBlockInstance is called.
    grid.SetSceneObjects(foreground, background);

    for (int x = 0; x < 3; ++x)
        grid.SetBlockInstance(IntVector2(x, 0), Cell(20, 3));
    // Three blocks of each: 18 vertices, reached by doubling from 6.
    EXPECT_EQ(24, foreground->GetBatchCapacity(20));
    // Six doubles to 12, which is still short of 18, and then to 24.
    EXPECT_EQ(24, background->GetBatchCapacity(3));
    grid.SetBlockInstance(IntVector2(0, 1), Cell(5, 3));
    grid.SetBlockInstance(IntVector2(1, 1), Cell(65, 3));
    EXPECT_EQ(6, foreground->GetBatchCapacity(5)) << "foreground types below 19 have no quads";
    EXPECT_EQ(6, foreground->GetBatchCapacity(65)) << "nor those above 62";
    // The two extra cells also have background 3, so the count is 3 + 2 = 5. The 30 vertices no
    // longer fit in 24, and one more doubling gives 48.
    EXPECT_EQ(48, background->GetBatchCapacity(3)) << "five blocks: 30 vertices";
    // A type without a batch is left alone.
    grid.SetBlockInstance(IntVector2(2, 1), Cell(21, 4));
    // Type 21 is inside the drawn range, so the missing batch is the one thing that keeps it from
    // being drawn. Writing it must not create a batch.
    EXPECT_FALSE(foreground->HasBatch(21));
    EXPECT_EQ(3, grid.GetForegroundCount(20));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(SelectBlockGridObjectTest, TheAttachedObjectRidesInFrontAndGoesWithTheGrid)
{
    std::vector<std::string> log;
    SelectBlockGridObject* grid = ENGINE_NEW SelectBlockGridObject(L"Select");
    grid->Resize(4, 4);
    const Vector3 place(3.0f, -2.0f, 0.0f);
    grid->Initialize(gameWorld->GetNextId(), gameWorld, &place, 0.0f);
    // Without anything attached or drawn, every operation still works.
    grid->Update(0.1f);
    grid->SetBlockInstance(IntVector2(1, 1), Cell(20, 3));

    // The grid takes the rider over: the test never deletes it, and the log later shows the grid
    // doing so.
    grid->SetAttachedObject(ENGINE_NEW Rider(&log));
    grid->Update(0.1f);
    EXPECT_EQ(std::vector<std::string>{"update"}, log);
    const Vector3 rider = grid->GetAttachedObject()->GetPosition();
    EXPECT_FLOAT_EQ(grid->GetPosition().x, rider.x);
    EXPECT_FLOAT_EQ(grid->GetPosition().y, rider.y);
    // The rider shares the grid's x and y and is moved by 1.999 along z, so at a grid depth of 0
    // it sits at 1.999.
    EXPECT_FLOAT_EQ(grid->GetPosition().z + 1.999f, rider.z);

    gameWorld->SetPaused(true);
    grid->Update(0.1f);
    EXPECT_EQ(1u, log.size()) << "a paused world leaves the rider alone";
    gameWorld->SetPaused(false);

    grid->Uninitialize();
    // The rider is uninitialized before it is deleted, and both happen in the grid's Uninitialize,
    // before the grid itself is deleted. The single update entry confirms that the paused frame
    // added none.
    EXPECT_EQ((std::vector<std::string>{"update", "uninit", "delete"}), log);
    EXPECT_EQ(nullptr, grid->GetAttachedObject());
    delete grid;
}
