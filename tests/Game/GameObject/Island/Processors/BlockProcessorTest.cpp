// The block processor framework: the factory, the grid's processor slot (replacement from
// inside a processor's own operation), the driving by the grid's block effects and the
// pause.

#include "../GridTestSupport.h"

#include "Game/GameManager.h"
#include "Game/GameObject/Island/Processors/BlockHealBlockProcessor.h"
#include "Game/GameObject/Island/Processors/BlockProcessor.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/World/GameView.h"
#include "Render/OrthoCamera.h"

#include <memory>
#include <vector>

namespace
{
// What the recording processors saw, shared by every processor of a test.
struct ProcessorLog
{
    int updates = 0;
    std::vector<int> cellsBy; // the id of the processor that handled each cell
    int deleted = 0;
};

class RecordingProcessor : public BlockProcessor
{
public:
    RecordingProcessor(ProcessorLog& log, int id, bool result = true)
        : BlockProcessor(BlockProcessor_Exploding), m_log(log), m_id(id), m_result(result)
    {
    }
    ~RecordingProcessor() override { ++m_log.deleted; }
    void Update(float) override { ++m_log.updates; }
    bool ProcessCell(BlockGridObject&, const IntVector2&) override
    {
        m_log.cellsBy.push_back(m_id);
        return m_result;
    }

protected:
    ProcessorLog& m_log;
    int m_id;
    bool m_result;
};

// Installs a successor on the grid from inside its first cell, as a script started by an
// object it creates would, then goes on using its own members.
class SelfReplacingProcessor : public RecordingProcessor
{
public:
    SelfReplacingProcessor(ProcessorLog& log, int id) : RecordingProcessor(log, id) {}
    bool ProcessCell(BlockGridObject& grid, const IntVector2& coords) override
    {
        if (!m_replaced)
        {
            m_replaced = true;
            grid.GetCrumbling().SetBlockProcessor(ENGINE_NEW RecordingProcessor(m_log, m_id + 1));
            deletedDuringOperation = m_log.deleted;
        }
        return RecordingProcessor::ProcessCell(grid, coords);
    }

    int deletedDuringOperation = -1;

private:
    bool m_replaced = false;
};

class BlockProcessorTest : public GridWorldTest
{
protected:
    void TearDown() override
    {
        GameView::SetCameraOverride(nullptr);
        if (GameManager::Find())
            GameManager::Destroy();
        GridWorldTest::TearDown();
    }

    // Outlives the grids, which delete their processors in TearDown.
    ProcessorLog log;
};
} // namespace

TEST_F(BlockProcessorTest, FactoryMakesEachKnownKindEmptyAndRefusesOtherTypes)
{
    for (int32_t type : {1, 2, 3, 4, 6, 7})
    {
        std::unique_ptr<BlockProcessor> processor(CreateBlockProcessor(type));
        ASSERT_NE(nullptr, processor) << type;
        EXPECT_EQ(type, processor->GetType());
    }
    std::unique_ptr<BlockProcessor> heal(CreateBlockProcessor(BlockProcessor_BlockHeal));
    EXPECT_FLOAT_EQ(0.0f, static_cast<BlockHealBlockProcessor*>(heal.get())->GetHealChance());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    for (int32_t type : {0, -1, 11, 1000})
        EXPECT_EQ(nullptr, CreateBlockProcessor(type)) << type;
    EXPECT_EQ(4, ErrorLogCount("Failed to create BlockProccessor, invalid type."));
}

TEST_F(BlockProcessorTest, ReplacingDeletesAtOnceOutsideAnOperationAndAfterItInside)
{
    BlockGridObject* grid = MakeBareGrid(3, 1, false);
    ASSERT_NE(nullptr, grid);

    // Between passes the old processor goes at once.
    grid->GetCrumbling().SetBlockProcessor(ENGINE_NEW RecordingProcessor(log, 1));
    grid->GetCrumbling().SetBlockProcessor(ENGINE_NEW RecordingProcessor(log, 2));
    EXPECT_EQ(1, log.deleted);
    // Setting the same one again keeps it.
    grid->GetCrumbling().SetBlockProcessor(grid->GetCrumbling().GetBlockProcessor());
    EXPECT_EQ(1, log.deleted);

    // Replaced during its own cell: it lives until the cell is done, and the pass goes on
    // with its successor for the next cells.
    grid->GetCrumbling().SetBlockProcessor(ENGINE_NEW SelfReplacingProcessor(log, 10));
    EXPECT_EQ(2, log.deleted);
    grid->GetCrumbling().RunCrumblePass(IntVector2(0, 0), IntVector2(3, 1));
    EXPECT_EQ(3, log.deleted);
    EXPECT_EQ((std::vector<int>{10, 11, 11}), log.cellsBy);
    ASSERT_NE(nullptr, grid->GetCrumbling().GetBlockProcessor());

    // Replaced during its update the same way.
    class ReplacingOnUpdate : public RecordingProcessor
    {
    public:
        ReplacingOnUpdate(ProcessorLog& log, BlockGridObject& grid) : RecordingProcessor(log, 20), m_grid(grid) {}
        void Update(float dt) override
        {
            m_grid.GetCrumbling().SetBlockProcessor(nullptr);
            seenDeleted = m_log.deleted;
            RecordingProcessor::Update(dt);
        }
        int seenDeleted = -1;

    private:
        BlockGridObject& m_grid;
    };
    ReplacingOnUpdate* updating = ENGINE_NEW ReplacingOnUpdate(log, *grid);
    grid->GetCrumbling().SetBlockProcessor(updating);
    EXPECT_EQ(4, log.deleted);
    grid->GetCrumbling().RunBlockProcessorUpdate(0.1f);
    EXPECT_EQ(5, log.deleted);
    EXPECT_EQ(nullptr, grid->GetCrumbling().GetBlockProcessor());
    EXPECT_FALSE(grid->GetCrumbling().RunBlockProcessorCell(IntVector2(0, 0)));

    // Clearing the grid ends its processor; so does destroying it.
    grid->GetCrumbling().SetBlockProcessor(ENGINE_NEW RecordingProcessor(log, 30));
    grid->ClearContents();
    EXPECT_EQ(6, log.deleted);
    EXPECT_EQ(nullptr, grid->GetCrumbling().GetBlockProcessor());
    grid->GetCrumbling().SetBlockProcessor(ENGINE_NEW RecordingProcessor(log, 31));
    grid->Uninitialize();
    delete grid;
    grids.clear();
    EXPECT_EQ(7, log.deleted);
}

TEST_F(BlockProcessorTest, SelfReplacementLeavesTheOldProcessorAliveForTheRestOfItsCell)
{
    BlockGridObject* grid = MakeBareGrid(2, 1, false);
    ASSERT_NE(nullptr, grid);
    // The count of deletions seen inside the cell, after the successor was installed.
    int deletedDuring = -1;
    class Probe : public SelfReplacingProcessor
    {
    public:
        Probe(ProcessorLog& log, int& out) : SelfReplacingProcessor(log, 1), m_out(out) {}
        bool ProcessCell(BlockGridObject& grid, const IntVector2& coords) override
        {
            const bool result = SelfReplacingProcessor::ProcessCell(grid, coords);
            m_out = deletedDuringOperation;
            return result;
        }

    private:
        int& m_out;
    };
    grid->GetCrumbling().SetBlockProcessor(ENGINE_NEW Probe(log, deletedDuring));
    EXPECT_TRUE(grid->GetCrumbling().RunBlockProcessorCell(IntVector2(0, 0)));
    EXPECT_EQ(0, deletedDuring);
    EXPECT_EQ(1, log.deleted);
    EXPECT_TRUE(grid->GetCrumbling().RunBlockProcessorCell(IntVector2(1, 0)));
    EXPECT_EQ((std::vector<int>{1, 2}), log.cellsBy);
}

TEST_F(BlockProcessorTest, BlockEffectsDriveTheProcessorNearTheViewAndPauseStopsEverything)
{
    // A 60 x 1 grid; a camera 4 units wide over x = 2..6 reaches 25 cells beyond that.
    BlockGridObject* grid = MakeBareGrid(60, 1, false);
    ASSERT_NE(nullptr, grid);
    grid->SetPosition(Vector3(30.0f, 0.5f, 0.0f));
    std::unique_ptr<OrthoCamera> camera(ENGINE_NEW OrthoCamera(4.0f, 4.0f));
    Matrix44 view;
    view.m[12] = 4.0f;
    view.m[13] = 0.5f;
    camera->SetTransform(view);
    GameView::SetCameraOverride(camera.get());
    grid->GetCrumbling().SetBlockProcessor(ENGINE_NEW RecordingProcessor(log, 1, false));

    GameManager::Create();
    GameManager* game = GameManager::GetInstance();
    game->SetPaused(true);
    for (int i = 0; i < 10; ++i)
        grid->GetCrumbling().UpdateBlockEffects(0.05f);
    EXPECT_EQ(0, log.updates);
    EXPECT_TRUE(log.cellsBy.empty());

    // Resumed: no time was carried over, the first frame passes at once.
    game->SetPaused(false);
    grid->GetCrumbling().UpdateBlockEffects(0.01f);
    EXPECT_EQ(1, log.updates);
    const size_t firstPass = log.cellsBy.size();
    EXPECT_GT(firstPass, 25u);
    EXPECT_LT(firstPass, 60u);
    // Within 1/30 s only the update runs.
    grid->GetCrumbling().UpdateBlockEffects(0.01f);
    EXPECT_EQ(2, log.updates);
    EXPECT_EQ(firstPass, log.cellsBy.size());
}

TEST_F(BlockProcessorTest, ACellTheProcessorHandlesIsNotTestedForCrumbling)
{
    // Loose sand over an open cell always crumbles, unless the processor took the cell.
    WriteText("Crumble.lua", "objectType = \"VisiblePhysicalObject\"\nname = \"Crumbled\"\n"
                             "physics = { objectType = \"b2_dynamicBody\", fixtures = { { shapeType = \"box\","
                             " halfExtentX = 0.45, halfExtentY = 0.45, density = 1 } } }\n");
    SharedBlockInfo* sand = gameWorld->GetSharedBlockInfo(SandType, false);
    ASSERT_NE(nullptr, sand);
    sand->SetCrumbleObject(WidePath("Crumble.lua"));
    sand->SetChanceToCrumble(1.0f);
    BlockGridObject* grid = MakeBareGrid(1, 3, false);
    ASSERT_NE(nullptr, grid);
    grid->SetBlockType(IntVector2(0, 2), SandType, 0, true, false, false);

    grid->GetCrumbling().SetBlockProcessor(ENGINE_NEW RecordingProcessor(log, 1, true));
    for (int pass = 0; pass < 5; ++pass)
        grid->GetCrumbling().RunCrumblePass(IntVector2(0, 0), IntVector2(1, 3));
    EXPECT_EQ(SandType, grid->GetBlockInstance(IntVector2(0, 2)).GetForegroundType());
    EXPECT_EQ(15u, log.cellsBy.size());

    grid->GetCrumbling().SetBlockProcessor(ENGINE_NEW RecordingProcessor(log, 2, false));
    grid->GetCrumbling().RunCrumblePass(IntVector2(0, 0), IntVector2(1, 3));
    EXPECT_EQ(ForegroundEmptyType, grid->GetBlockInstance(IntVector2(0, 2)).GetForegroundType());
    EXPECT_NE(nullptr, gameWorld->FindAnyObjectByName(L"Crumbled"));
}
