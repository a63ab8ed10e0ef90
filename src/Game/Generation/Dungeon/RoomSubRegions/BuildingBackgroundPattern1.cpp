/*
 * Fills the whole rectangle with the plain background block, then passes itself to the shared
 * furnishing step, which reads the room from it.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/BuildingBackgroundPattern1.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegionFactory.h"
#include "Game/Generation/GenerationUtilities.h"

void BuildingBackgroundPattern1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid,
                                          GameWorld* world)
{
    const int32_t x0 = m_min.x, y0 = m_min.y, x1 = m_max.x, y1 = m_max.y;
    // The fill covers every column and row of the rectangle, so it runs before the furnishing
    // rather than over it.
    FillBlockRect(grid, settings.m_backgroundBlockPlain, settings.m_backgroundBlockPlain, true, x0, y0, x1, y1);
    FurnishRoomTail(*this, settings, grid, world);
}
