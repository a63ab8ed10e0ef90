#include "Game/Generation/Dungeon/RoomGenerator.h"

#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/GenerationUtilities.h"

int32_t RoomGenerator::ResolvePattern(int32_t patternType)
{
    return patternType == NullSubRegionPatternType ? NullSubRegionPatternType : RuinPattern1Type;
}

void RoomGenerator::Generate(const DungeonGenerationSettings& settings, GenerationRegion& region, BlockGridObject* area,
                             GameWorld*) const
{
    if (!area)
        return;
    const int32_t x0 = region.m_minX, y0 = region.m_minY, x1 = region.m_maxX, y1 = region.m_maxY;
    // 1. Empty the room.
    ClearRectToEmpty(area, x0, y0, x1, y1);

    // 2, 3. The pattern.
    const int32_t pattern = ResolvePattern(settings.GetPatternForRegionType(region.m_type));
    if (pattern == RuinPattern1Type)
    {
        FillBlockRect(area, settings.m_backgroundBlockPlain, settings.m_backgroundBlockPlain, true, x0, y0, x1, y1);
        for (int32_t inset = 0; x0 + inset < x1 - inset && y0 + inset < y1 - inset; inset += 2)
            DrawBlockRectFrame(1, area, settings.m_backgroundBlockFancy1, settings.m_backgroundBlockFancy1, x0 + inset,
                               y0 + inset, x1 - inset, y1 - inset);
    }

    // 4. The occluder.
    if (region.m_type != OutsideType && region.m_type != OpenType && settings.m_createRegionOccluders)
        AddRoomOccluderForRect(area, IntVector2(x0, y0), IntVector2(x1, y1), settings.m_occluderMaterial);

    // 5. No gas inside.
    if (GasGrid* gas = area->GetGasGrid())
    {
        if (x1 > x0 && y1 > y0)
            gas->RemoveGas(AABB(area->GetCellCentre(IntVector2(x0, y0)), area->GetCellCentre(IntVector2(x1 - 1, y1 - 1))),
                           1.0e9f);
    }
}
