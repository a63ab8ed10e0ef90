#pragma once
// The block effects of a grid: its block processor (owned) and the crumble pass, which runs
// 30 times a second over the camera's view widened by BlockGridObject::CrumbleMargin cells
// and gives each cell first to the processor's rule and otherwise lets a loose block over
// an empty cell fall out as its crumble object; and the settling of loose blocks onto the
// first block below them for world generation. Callers reach it through
// BlockGridObject::GetCrumbling.
//
// A processor replaced (or the grid's processor cleared) from inside one of the
// processor's own operations is kept until that operation has returned.

#include "Core/Math/IntVector2.h"

#include <cstdint>

class BlockGridObject;
class BlockProcessor;

class BlockGridCrumbling
{
public:
    explicit BlockGridCrumbling(BlockGridObject& grid) : m_grid(grid) {}
    BlockGridCrumbling(const BlockGridCrumbling&) = delete;
    BlockGridCrumbling& operator=(const BlockGridCrumbling&) = delete;
    ~BlockGridCrumbling();

    // Deletes the processor and one retired meanwhile; the grid's destructor calls it
    // before it lets go of its room occluders and its gas grid.
    void DeleteProcessors();

    // Block effects: the block processor, then (30 times a second, over the camera's view
    // widened by CrumbleMargin cells) the processor's per-cell work and crumbling of loose
    // blocks. Nothing while the game is paused.
    void UpdateBlockEffects(float dt);
    // The crumble pass over the cells of first..end (exclusive), row by row.
    void RunCrumblePass(const IntVector2& first, const IntVector2& end);
    // A loose block over an empty cell falls out as its crumble object, by its type's chance.
    void TryCrumbleBlock(const IntVector2& coords, uint8_t type);
    // Moves loose blocks down onto the first block below them (world generation).
    void SettleLooseBlocks();

    // The grid's block processor (owned; null for none). Setting one deletes the previous,
    // or, while the previous one is inside one of its own operations (run through the two
    // calls below), once that operation has returned.
    BlockProcessor* GetBlockProcessor() const { return m_blockProcessor; }
    void SetBlockProcessor(BlockProcessor* processor);
    // The processor's per-frame step and its rule for one cell (false without a processor).
    void RunBlockProcessorUpdate(float dt);
    bool RunBlockProcessorCell(const IntVector2& coords);
    float GetCrumbleTimer() const { return m_crumbleTimer; }
    void SetCrumbleTimer(float seconds) { m_crumbleTimer = seconds; }

private:
    BlockGridObject& m_grid;
    BlockProcessor* m_blockProcessor = nullptr;
    // The processor inside one of its operations, and the one replaced meanwhile, deleted
    // when that operation returns.
    BlockProcessor* m_runningProcessor = nullptr;
    BlockProcessor* m_retiredProcessor = nullptr;
    float m_crumbleTimer = 0.0f;
};
