#pragma once
// The roles of a dungeon's rooms, stored as their region types: a boss area grown from the
// largest free room, then by their connections inaccessible rooms, halls, shafts and hubs,
// and among the dead ends traps (entered from above), treasure rooms, storage rooms and
// interesting rooms; some halls become outside space. Last, once the walls are adjusted,
// the largest piece of the boss area becomes the ornate boss hall. The roles choose the
// room patterns and steer the connection adjuster.

#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/GenerationUtilities.h"

class DungeonGenerationSettings;

class DungeonRegionRoles
{
public:
    // The unassigned leaf of the largest area (any leaf, reported unless allowAnyBossRegion,
    // when none is unassigned) becomes the boss region and grows over free neighbours
    // until it is large enough or the steps run out. Null for an empty list.
    static GenerationRegion* ChooseBossRegion(const DungeonGenerationSettings& settings,
                                              const GenerationRegionList& leaves);
    // Types the unassigned leaves by their passable interior connections; the dead ends
    // become traps, treasure, storage and interesting rooms; halls may become outside.
    static void AssignRegionTypes(const DungeonGenerationSettings& settings, const CellRect& dungeonBox,
                                  const GenerationRegionList& leaves);
    // The boss leaf of the largest area becomes the ornate boss region.
    static void ChooseOrnateBossRegion(const GenerationRegionList& leaves);

    // The number of treasure rooms a dungeon box asks for, before the dead ends limit it.
    static int32_t TreasureRoomCount(const DungeonGenerationSettings& settings, const CellRect& dungeonBox);
};
