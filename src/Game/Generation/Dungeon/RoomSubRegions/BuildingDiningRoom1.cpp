/*
 * Draws a dining room by running two other patterns on the same region: first the windowed walls
 * over the whole rectangle, then the furniture in a band along the bottom. Both are local objects
 * that live only for this call.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/BuildingDiningRoom1.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegionFactory.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Generation/Dungeon/RoomSubRegions/BuildingWindowRoom1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/ConnectionAwareDivideSubRegion.h"

void BuildingDiningRoom1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world)
{
    const int32_t y0 = m_min.y, x1 = m_max.x, y1 = m_max.y;
    BuildingWindowRoom1 walls(m_region, m_min, m_max, m_allowPlatforms, m_allowTurrets);
    walls.Generate(settings, grid, world);
    // The band reaches up to y0 + 10, so a room starting at row 20 is furnished up to 30. The null
    // pattern goes where the bottom side has connections, the table and chairs elsewhere.
    ConnectionAwareDivideSubRegion floor(m_region, m_min, IntVector2(x1, y0 + 10), m_allowPlatforms, m_allowTurrets,
                                         NullSubRegionPatternType, TableChairArrangementType,
                                         ConnectionAwareDivideSubRegion::BottomSide, 1);
    floor.Generate(settings, grid, world);
    (void)y1;
}
