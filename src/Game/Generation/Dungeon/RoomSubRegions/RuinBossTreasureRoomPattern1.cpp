/*
 * Runs the inherited GenerateWith on the boss treasure object from the settings, together with the
 * flag that says whether it is placeable.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/RuinBossTreasureRoomPattern1.h"

#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"

void RuinBossTreasureRoomPattern1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid,
                                            GameWorld* world)
{
    GenerateWith(settings, grid, world, settings.m_bossTreasureObject, settings.m_bossTreasureIsPlaceable);
}
