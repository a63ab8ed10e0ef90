/*
 * Builds one room in a fixed order: the cells are emptied, the pattern chosen by the region's type
 * draws into them, then the occluder is added and the gas removed. Emptying has to come first,
 * since it would wipe out what the pattern draws.
 */
#include "Game/Generation/Dungeon/RoomGenerator.h"

#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegionFactory.h"
#include "Game/Generation/GenerationUtilities.h"

void RoomGenerator::Generate(const DungeonGenerationSettings& settings, GenerationRegion& region, BlockGridObject* area,
                             GameWorld* world) const
{
    if (!area)
        return;
    const int32_t x0 = region.m_minX, y0 = region.m_minY, x1 = region.m_maxX, y1 = region.m_maxY;
    // 1. Empty the room.
    ClearRectToEmpty(area, x0, y0, x1, y1);

    // 2, 3. The pattern.
    const int32_t type = settings.GetPatternForRegionType(region.m_type);
    // The factory may return null, and the room then stays empty. The pattern belongs to this
    // method, which deletes it after its single use.
    if (RoomSubRegion* pattern = RoomSubRegionFactory::CreateRoomSubRegion(&region, IntVector2(x0, y0), IntVector2(x1, y1),
                                                                          type, settings, true, true))
    {
        pattern->Generate(settings, area, world);
        delete pattern;
    }

    // 4. The occluder.
    if (region.m_type != OutsideType && region.m_type != OpenType && settings.m_createRegionOccluders)
        AddRoomOccluderForRect(area, IntVector2(x0, y0), IntVector2(x1, y1), settings.m_occluderMaterial);

    // 5. No gas inside.
    if (GasGrid* gas = area->GetGas().GetGrid())
    {
        // The maximum is exclusive, so the last cell is x1 - 1: a range from 4 to 10 spans the
        // centres of cells 4 and 9. An empty region would give an inverted box and is skipped.
        if (x1 > x0 && y1 > y0)
            gas->RemoveGas(AABB(area->GetCellCentre(IntVector2(x0, y0)), area->GetCellCentre(IntVector2(x1 - 1, y1 - 1))),
                           1.0e9f);
    }
}
