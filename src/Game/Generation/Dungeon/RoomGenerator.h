#pragma once
// Turns one leaf region into a room: empties its cells, lets the room pattern of its type
// draw the room, and covers it with a room occluder (open and outside regions stay
// uncovered). The patterns known so far are the empty one and the plain ruin room (a fill
// with concentric frames); every other pattern type draws the plain ruin room.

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

    // The pattern type the factory builds for a wanted type.
    static int32_t ResolvePattern(int32_t patternType);
};
