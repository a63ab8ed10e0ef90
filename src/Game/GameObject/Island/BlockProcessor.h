#pragma once
// A long-running, randomised rewrite of the cells of one block grid (craters healing,
// ruins decaying, meat spreading). A grid holds at most one; the grid drives it: Update
// every frame and ProcessCell for the cells around the camera every 1/30 s.

#include "Core/Math/IntVector2.h"

#include <cstdint>

class BlockGridObject;
class InputArchive;
class OutputArchive;

enum BlockProcessorType : int32_t
{
    BlockProcessor_BlockHeal = 1,
    BlockProcessor_DeformAroundCircle = 2,
    BlockProcessor_Exploding = 3,
    BlockProcessor_GenerateMeatRing = 4,
    BlockProcessor_GrowBlocks = 5,
    BlockProcessor_MeatToDirt = 6,
    BlockProcessor_RandomBlockMove = 7,
    BlockProcessor_RuinToDirt = 8,
    BlockProcessor_RuinToFloorSpikes = 9,
    BlockProcessor_TeleportFlower = 10,
};

class BlockProcessor
{
public:
    explicit BlockProcessor(int32_t type) : m_type(type) {}
    virtual ~BlockProcessor() {}

    int32_t GetType() const { return m_type; }

    // The per-frame step.
    virtual void Update(float dt) { (void)dt; }
    // The per-cell rule. True: the cell was handled this pass, and the grid skips its own
    // crumbling test for it.
    virtual bool ProcessCell(BlockGridObject& grid, const IntVector2& coords) = 0;
    // The kind's state, written and read back in the same order.
    virtual void Serialize(OutputArchive& archive) const { (void)archive; }
    virtual void Unserialize(InputArchive& archive) { (void)archive; }

private:
    BlockProcessor(const BlockProcessor&) = delete;
    BlockProcessor& operator=(const BlockProcessor&) = delete;

    int32_t m_type;
};
