/*
 * Runs a grid's block effects and settles loose blocks. UpdateBlockEffects steps the processor on
 * each unpaused call and, once the timer has run out, sends the cells in view through
 * RunCrumblePass, where TryCrumbleBlock gets only cells the processor did not handle. The running
 * and retired pointers let a processor be replaced from inside its own call. SettleLooseBlocks
 * uses neither timer nor processor and moves the cells directly.
 */
#include "Game/GameObject/Island/BlockGridCrumbling.h"

#include "Core/Math/AABB.h"
#include "Core/Math/Random.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/Processors/BlockProcessor.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayControl.h"

BlockGridCrumbling::~BlockGridCrumbling()
{
    DeleteProcessors();
}

void BlockGridCrumbling::DeleteProcessors()
{
    delete m_blockProcessor;
    // Both pointers may name the same processor, which must be deleted only once.
    if (m_retiredProcessor != m_blockProcessor)
        delete m_retiredProcessor;
    m_blockProcessor = nullptr;
    m_retiredProcessor = nullptr;
}

void BlockGridCrumbling::SetBlockProcessor(BlockProcessor* processor)
{
    // Without this test, setting the present processor again would delete the very object being
    // stored.
    if (processor == m_blockProcessor)
        return;
    // A processor replaced from inside its own operation must outlive that operation.
    if (m_blockProcessor && m_blockProcessor == m_runningProcessor)
        m_retiredProcessor = m_blockProcessor;
    else
        delete m_blockProcessor;
    m_blockProcessor = processor;
}

void BlockGridCrumbling::RunBlockProcessorUpdate(float dt)
{
    // The member may change during the call, so the local keeps naming the processor that is
    // actually running.
    BlockProcessor* processor = m_blockProcessor;
    if (!processor)
        return;
    BlockProcessor* outer = m_runningProcessor;
    m_runningProcessor = processor;
    processor->Update(dt);
    m_runningProcessor = outer;
    // Calls can nest, for instance when Update leads to RunBlockProcessorCell. The inner call
    // finds outer equal to processor and leaves the deletion to the outermost one, whose frames
    // still use the object.
    if (m_retiredProcessor == processor && outer != processor)
    {
        m_retiredProcessor = nullptr;
        delete processor;
    }
}

bool BlockGridCrumbling::RunBlockProcessorCell(const IntVector2& coords)
{
    BlockProcessor* processor = m_blockProcessor;
    if (!processor)
        return false;
    BlockProcessor* outer = m_runningProcessor;
    m_runningProcessor = processor;
    const bool handled = processor->ProcessCell(m_grid, coords);
    m_runningProcessor = outer;
    if (m_retiredProcessor == processor && outer != processor)
    {
        m_retiredProcessor = nullptr;
        delete processor;
    }
    return handled;
}

void BlockGridCrumbling::UpdateBlockEffects(float dt)
{
    if (PlayControl::IsPlayPaused())
        return;
    RunBlockProcessorUpdate(dt);
    // The call that brings the timer to zero or below only counts down; the pass comes with the
    // next call. The interval then starts afresh, without the overshoot.
    if (m_crumbleTimer > 0.0f)
    {
        m_crumbleTimer -= dt;
        return;
    }
    m_crumbleTimer = BlockGridObject::CrumbleInterval;
    AABB view;
    if (!GameView::GetViewRect(view))
        return;
    IntVector2 first, end;
    if (m_grid.GetCellRangeForAABB(view, BlockGridObject::CrumbleMargin, first, end))
        RunCrumblePass(first, end);
}

void BlockGridCrumbling::RunCrumblePass(const IntVector2& first, const IntVector2& end)
{
    // Clamping changes its arguments, hence the copies; a range that misses the grid ends the
    // pass.
    IntVector2 from = first, to = end;
    if (!m_grid.ClampCellRange(from, to))
        return;
    for (int32_t y = from.y; y < to.y; ++y)
    {
        for (int32_t x = from.x; x < to.x; ++x)
        {
            const IntVector2 coords(x, y);
            // Read again for every cell: a processor may be replaced during the pass.
            if (RunBlockProcessorCell(coords))
                continue;
            // Read after the processor has had the cell. Rows go upwards, so a block that falls
            // from row y can free the one in row y + 1 within the same pass.
            const uint8_t foreground = m_grid.CellAt(coords).GetForegroundType();
            if (IsLooseBlockType(foreground))
                TryCrumbleBlock(coords, foreground);
        }
    }
}

void BlockGridCrumbling::TryCrumbleBlock(const IntVector2& coords, uint8_t type)
{
    const SharedBlockInfo* info = BlockInstance::LookUpInfo(type, false);
    if (!info || info->GetCrumbleObject().empty())
        return;
    // Rolled anew on each pass: a chance of 0.25 lets about one try in four through, so a low
    // chance delays the fall more than it prevents it.
    const float r = static_cast<float>(RandomNext()) / static_cast<float>(RandomMax);
    if (r > info->GetChanceToCrumble())
        return;
    // The bottom row has no cell below it, and this keeps the read at y - 1 inside the grid.
    if (coords.y <= 0 || !m_grid.IsValidCellCoords(coords))
        return;
    if (m_grid.CellAt(IntVector2(coords.x, coords.y - 1)).GetForegroundType() != ForegroundEmptyType)
        return;
    // The block goes first, so it is gone even when there is no world or its object cannot be
    // created.
    m_grid.DestroyBlock(coords, false, false);
    GameWorld* world = m_grid.GetWorld();
    if (!world)
        return;
    const Vector3 position = m_grid.GetCellCentre(coords) + m_grid.m_collisionOffset;
    GameObject* object = world->CreateObject(info->GetCrumbleObject(), &position, 0.0f);
    // An object the world did not take still belongs to this method, which has to dispose of it.
    if (object && !world->AddObject(object))
    {
        object->Uninitialize();
        delete object;
    }
}

void BlockGridCrumbling::SettleLooseBlocks()
{
    // Bottom row first, so that lower blocks have landed before higher ones look for support. Over
    // a floor at y = 1, loose blocks at 4 and 6 land at 2 and 3.
    for (int32_t y = 0; y < m_grid.m_height; ++y)
    {
        for (int32_t x = 0; x < m_grid.m_width; ++x)
        {
            BlockInstance& cell = m_grid.CellAt(IntVector2(x, y));
            ++m_grid.m_cellRevision;
            if (!IsLooseBlockType(cell.GetForegroundType()))
                continue;
            int32_t support = y - 1;
            while (support >= 0 && m_grid.CellAt(IntVector2(x, support)).GetForegroundType() == ForegroundEmptyType)
                --support;
            if (y == 0 || support == y - 1)
                continue;
            // A copy, because cell is a reference and the next line empties it.
            const BlockInstance moving = cell;
            cell.SetForegroundType(ForegroundEmptyType);
            m_grid.MarkShadingOutOfDate();
            if (support < 0)
                continue; // it falls out of the grid
            BlockInstance& target = m_grid.CellAt(IntVector2(x, support + 1));
            ++m_grid.m_cellRevision;
            if (target.IsIsland())
                continue; // lost in the island body
            // Only the block travels: the target keeps its own background, and the cell left
            // behind keeps the one it had.
            BlockInstance moved = moving;
            moved.SetBackgroundType(target.GetBackgroundType());
            target = moved;
        }
    }
}
