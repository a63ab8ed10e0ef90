#pragma once
// Turns one leaf region into a room: empties its cells, lets the room pattern that the
// region's type selects draw the room, and covers it with a room occluder (open and
// outside regions stay uncovered, reading as open sky). A pattern type that no class is
// built for leaves the room empty.

#include "Game/Generation/Descriptors/DungeonTypeNames.h"

class DungeonGenerationSettings;
class GameWorld;
class GenerationRegion;
class BlockGridObject;

class RoomGenerator
{
public:
    virtual ~RoomGenerator() {}

    void Generate(const DungeonGenerationSettings& settings, GenerationRegion& region, BlockGridObject* area,
                  GameWorld* world) const;
};
