/*
 * Writes no block itself: the whole job goes to TryPlaceTurret, which gets this sub-region along
 * with the settings and grid, so any cell it leaves alone keeps its earlier content.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/RuinOpenPattern1.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/GenerationUtilities.h"

void RuinOpenPattern1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world)
{
    TryPlaceTurret(world, *this, settings, grid);
}
