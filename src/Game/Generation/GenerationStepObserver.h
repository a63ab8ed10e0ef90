#pragma once
// Watches WorldGenerator::Generate step by step: after each step that ran, the generator
// calls OnStepFinished with the step's number (1 to 13, see WorldGenerator) and the area
// as that step left it. Tools and tests use it to hash or picture every step; the game
// sets none.

#include <cstdint>

class GameWorld;
class WorldArea;

class GenerationStepObserver
{
public:
    virtual ~GenerationStepObserver() {}

    virtual void OnStepFinished(int32_t step, GameWorld& world, WorldArea& area) = 0;
};
