#pragma once
// Ruin blocks are pushed into a swirl around a centre cell (the player's, when it starts)
// and arrive as iron plate: near a radius of 40 cells a block moves along the circle, far
// from it straight toward it. Cells beyond 60 cells count as handled, so loose blocks
// there do not crumble while it runs.

#include "Game/GameObject/Island/Processors/BlockProcessor.h"

class DeformAroundCircleBlockProcessor : public BlockProcessor
{
public:
    static constexpr float MoveChance = 0.5f;
    static constexpr float CircleRadius = 40.0f;
    static constexpr int32_t ReachSquared = 3600;

    // The centre is the current area's cell under the world's first player character;
    // (0, 0) without a world, an area or a player.
    DeformAroundCircleBlockProcessor();
    explicit DeformAroundCircleBlockProcessor(const IntVector2& centre)
        : BlockProcessor(BlockProcessor_DeformAroundCircle), m_centre(centre)
    {
    }

    bool ProcessCell(BlockGridObject& grid, const IntVector2& coords) override;
    // The centre cell.
    void Serialize(OutputArchive& archive) const override;
    void Unserialize(InputArchive& archive) override;

    const IntVector2& GetCentre() const { return m_centre; }

private:
    IntVector2 m_centre;
};
