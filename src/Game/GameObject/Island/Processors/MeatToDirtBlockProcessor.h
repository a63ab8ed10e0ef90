#pragma once
// Meat and blubber rot back into dirt: a meat or blubber block touching dirt or island
// rock becomes dirt, and a meat or blubber background touching an open background goes.

#include "Game/GameObject/Island/Processors/BlockProcessor.h"

class MeatToDirtBlockProcessor : public BlockProcessor
{
public:
    static constexpr float RotChance = 0.2f;

    MeatToDirtBlockProcessor() : BlockProcessor(BlockProcessor_MeatToDirt) {}

    bool ProcessCell(BlockGridObject& grid, const IntVector2& coords) override;
};
