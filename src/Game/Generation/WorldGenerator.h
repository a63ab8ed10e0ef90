#pragma once
// Builds generated areas. Made on the stack for one area:
//
//   WorldGenerator generator;
//   WorldArea* area = generator.CreateWorldArea(world, descriptor);   // added to the world
//   generator.Generate(world, area, descriptor);                      // the blocks
//   generator.PopulateArea(world, area, descriptor);                  // sky and spawners
//
// So far the blocks of a generated area are the ground of its primary block type over
// the lower third of the grid; island shapes, caves and placements come with the
// generation of islands.

#include "Game/World/AreaBuilder.h"

#include <cstdint>

class AreaDescriptor;
class GameWorld;
class WorldArea;

class WorldGenerator : public AreaBuilder
{
public:
    // The share of the rows, from the bottom, that a generated area fills with ground.
    static constexpr int32_t GroundRowsDivisor = 3;

    WorldGenerator() {}
    ~WorldGenerator() override {}

    // A new world area set up from the descriptor and added to the world; null ("World
    // area is not an WorldArea class" when the file gives another class) when none is made.
    WorldArea* CreateWorldArea(GameWorld* world, const AreaDescriptor& descriptor) override;
    // Fills the area's cells. Buildings are off while the cells are written and rebuilt
    // once at the end, with the reveal state.
    void Generate(GameWorld* world, WorldArea* area, const AreaDescriptor& descriptor) override;
    // Puts in what the area holds besides its blocks: the sky object the descriptor
    // names, and its object spawners, each waiting its initial time.
    void PopulateArea(GameWorld* world, WorldArea* area, const AreaDescriptor& descriptor) override;

private:
    WorldGenerator(const WorldGenerator&) = delete;
    WorldGenerator& operator=(const WorldGenerator&) = delete;
};
