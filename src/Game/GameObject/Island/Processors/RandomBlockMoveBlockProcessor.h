#pragma once
// Blocks near the player now and then swap places with a neighbour. Placeables are hit
// instead of moved, and the dreadnaught's hull never moves.

#include "Game/GameObject/Island/Processors/BlockProcessor.h"

class RandomBlockMoveBlockProcessor : public BlockProcessor
{
public:
    static constexpr float MoveChance = 0.01f;

    RandomBlockMoveBlockProcessor() : BlockProcessor(BlockProcessor_RandomBlockMove) {}

    bool ProcessCell(BlockGridObject& grid, const IntVector2& coords) override;
};
