#pragma once
// Craters close again: a destroyed foreground (or, without one, a destroyed background)
// next to an intact cell is restored, with a small chance per pass, with 10 hit points.

#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/GameObject/Island/Processors/BlockProcessor.h"

class BlockHealBlockProcessor : public BlockProcessor
{
public:
    static constexpr float DefaultHealChance = 0.05f;
    // The hit points of a healed block.
    static constexpr int16_t HealedHitPoints = 10;

    explicit BlockHealBlockProcessor(float healChance = DefaultHealChance)
        : BlockProcessor(BlockProcessor_BlockHeal), m_healChance(healChance)
    {
    }

    // Placeable cells are left alone (false); other cells go through HealCell.
    bool ProcessCell(BlockGridObject& grid, const IntVector2& coords) override;
    void Serialize(OutputArchive& archive) const override;
    void Unserialize(InputArchive& archive) override;

    // The heal step: true when the cell was healed.
    static bool HealCell(BlockGridObject& grid, const IntVector2& coords, BlockInstance cell, float healChance);
    bool HealCell(BlockGridObject& grid, const IntVector2& coords, BlockInstance cell) const
    {
        return HealCell(grid, coords, cell, m_healChance);
    }

    float GetHealChance() const { return m_healChance; }

private:
    float m_healChance;
};
