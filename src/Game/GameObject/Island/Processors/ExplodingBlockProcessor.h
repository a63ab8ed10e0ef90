#pragma once
// Random explosions in the area: now and then a cell near the player that holds anything
// (but a placeable or the dreadnaught's hull) sets off the area explosion, which craters
// the cells around it.

#include "Game/GameObject/Island/Processors/BlockProcessor.h"

class ExplodingBlockProcessor : public BlockProcessor
{
public:
    static constexpr float ExplodeChance = 0.0001f;
    static constexpr const wchar_t* ExplosionFile = L"../Data/GameEffects/ExplodingAreaExplosion.lua";

    ExplodingBlockProcessor() : BlockProcessor(BlockProcessor_Exploding) {}

    // True whenever the explosion was due, made or not.
    bool ProcessCell(BlockGridObject& grid, const IntVector2& coords) override;
};
