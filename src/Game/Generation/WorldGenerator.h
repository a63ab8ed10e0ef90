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

#include <cstdint>

class AreaDescriptor;
class GameWorld;
class WorldArea;

class WorldGenerator
{
public:
    // The share of the rows, from the bottom, that a generated area fills with ground.
    static constexpr int32_t GroundRowsDivisor = 3;

    WorldGenerator() {}
    virtual ~WorldGenerator() {}

    // A new world area set up from the descriptor and added to the world; null ("World
    // area is not an WorldArea class" when the file gives another class) when none is made.
    WorldArea* CreateWorldArea(GameWorld* world, const AreaDescriptor& descriptor);
    // Fills the area's cells. Buildings are off while the cells are written and rebuilt
    // once at the end, with the reveal state.
    void Generate(GameWorld* world, WorldArea* area, const AreaDescriptor& descriptor);
    // Puts in what the area holds besides its blocks: the sky object the descriptor
    // names, and its object spawners, each waiting its initial time.
    void PopulateArea(GameWorld* world, WorldArea* area, const AreaDescriptor& descriptor);

private:
    WorldGenerator(const WorldGenerator&) = delete;
    WorldGenerator& operator=(const WorldGenerator&) = delete;
};
