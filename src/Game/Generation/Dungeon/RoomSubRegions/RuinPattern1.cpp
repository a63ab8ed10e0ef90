/*
 * Draws an ordinary room in three passes over one rectangle: plain background, fancy frames, then
 * whatever FurnishRoomTail adds. The fill has to come first, since it covers every cell and would
 * wipe out the frames and furnishings.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/RuinPattern1.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/GenerationUtilities.h"

void RuinPattern1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world)
{
    const int32_t x0 = m_min.x, y0 = m_min.y, x1 = m_max.x, y1 = m_max.y;
    FillBlockRect(grid, settings.m_backgroundBlockPlain, settings.m_backgroundBlockPlain, true, x0, y0, x1, y1);
    DrawConcentricFrames(grid, settings.m_backgroundBlockFancy1, x0, y0, x1, y1, 2);
    FurnishRoomTail(*this, settings, grid, world);
}
