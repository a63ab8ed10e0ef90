#pragma once
// The passes that tie a carved dungeon into its island and age it: extra doors in outer
// walls where the ground outside is high enough (before the connections are cut), a tunnel
// dug from the entrance outward until it reaches open air (after the rooms), damage that
// lowers the blocks' hit points by a noise field, and roof objects along the top edge.

#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/GenerationUtilities.h"

class BlockGridObject;
class DungeonGenerationSettings;
class GameWorld;

class DungeonFinishingPasses
{
public:
    // What the passes did, for tools and measurements.
    struct Counts
    {
        int32_t extraDoors = 0;
        int32_t tunnelSquares = 0;
        int64_t damagedCells = 0;
        int32_t roofs = 0;
    };

    // Outer walls (vertical, a region on one side only) with ground within four columns
    // outside get a door right above that ground.
    static void AddExtraEntranceDoors(const DungeonGenerationSettings& settings, const BlockGridObject* area,
                                      RegionConnectionList& connections, Counts* counts = nullptr);
    // From the entrance connection outward, square by square, until a square holds enough
    // open cells; turns a quarter where a structure lies ahead. Widens box over the squares.
    static void DigEntranceTunnel(const DungeonGenerationSettings& settings, BlockGridObject* area,
                                  const RegionConnection* entrance, CellRect& box, Counts* counts = nullptr);
    // Scales the hit points of every block of the box by a noise field: whole where the
    // noise is 0, down to damageNoiseMax where it is 0.2 or more; blocks at 0 are destroyed.
    static void ApplyDamageNoise(const DungeonGenerationSettings& settings, BlockGridObject* area, const CellRect& box,
                                 Counts* counts = nullptr);
    // Roofs (some with chimneys) along the top walls of rooms under the open sky, where no
    // other object stands and no opening leads into a room above.
    static void PlaceRoofs(const DungeonGenerationSettings& settings, const GenerationRegionList& leaves,
                           BlockGridObject* area, GameWorld* world, Counts* counts = nullptr);

    // A foreground or background of the ruins: a tunnel never digs through them.
    static bool HasRuinBlock(BlockInstance cell);
};
