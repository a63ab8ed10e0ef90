/*
 * Lays a wall floor and then has RuinPattern1 draw the room above it, with the same region and
 * permission flags.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/RuinSolidPlatformPattern1.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinPattern1.h"

#include <algorithm>

void RuinSolidPlatformPattern1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid,
                                         GameWorld* world)
{
    const int32_t x0 = m_min.x, y0 = m_min.y, x1 = m_max.x, y1 = m_max.y;
    // With y0 = 4 the wall takes rows 4 and 5 and the room starts at row 6, so its background fill
    // leaves the floor alone. The clamp to y1 keeps the wall inside a shallow rectangle.
    FillBlockRect(grid, settings.m_generatedWallBlock, settings.m_nonGeneratedWallBlock, true, x0, y0, x1,
                  std::min(y0 + 2, y1));
    RuinPattern1 room(m_region, IntVector2(x0, y0 + 2), m_max, m_allowPlatforms, m_allowTurrets);
    room.Generate(settings, grid, world);
}
