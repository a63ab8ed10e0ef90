#pragma once
// Builds the generated parts of an area for the world: a new world area from a descriptor,
// its blocks, and what the descriptor adds to any area however it was loaded (its sky, its
// spawners). The generator implements it and the flow registers it with the world; a world
// without one generates no area.

class AreaDescriptor;
class GameWorld;
class WorldArea;

class AreaBuilder
{
public:
    virtual ~AreaBuilder() {}

    // A new world area of the descriptor, added to the world; null when it cannot be made.
    virtual WorldArea* CreateWorldArea(GameWorld* world, const AreaDescriptor& descriptor) = 0;
    // Fills the area's blocks from the descriptor.
    virtual void Generate(GameWorld* world, WorldArea* area, const AreaDescriptor& descriptor) = 0;
    // Adds what the descriptor puts into the area besides its blocks.
    virtual void PopulateArea(GameWorld* world, WorldArea* area, const AreaDescriptor& descriptor) = 0;
};
