/*
 * Paints a round window cell by cell, choosing each cell's block from its distance and angle to
 * the rectangle's centre, and then places the boss there. The one-cell frame is drawn first and
 * the loops stay inside it. Only glass cells take a random draw.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/RuinStainGlassPattern1.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/GenerationUtilities.h"

#include <cmath>

void RuinStainGlassPattern1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid,
                                      GameWorld* world)
{
    const int32_t x0 = m_min.x, y0 = m_min.y, x1 = m_max.x, y1 = m_max.y;
    DrawBlockRectFrame(1, grid, settings.m_backgroundBlockFancy2, settings.m_backgroundBlockFancy2, x0, y0, x1, y1);
    const float cx = static_cast<float>(x0 + x1) / 2.0f, cy = static_cast<float>(y0 + y1) / 2.0f;
    // The radius comes from the width alone, less the frame's two columns: a width of 22 gives 10.
    const float r = static_cast<float>(x1 - x0 - 2) / 2.0f;
    const BlockInstance iron = MakeRoomCell(ForegroundEmptyType, BackgroundIronBlockType);
    const BlockInstance blue = MakeRoomCell(ForegroundEmptyType, BackgroundStainGlassBlueType);
    const BlockInstance cyan = MakeRoomCell(ForegroundEmptyType, BackgroundStainGlassCyanType);
    for (int32_t y = y0 + 1; y < y1 - 1; ++y)
        for (int32_t x = x0 + 1; x < x1 - 1; ++x)
        {
            const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
            // With r = 10, cells beyond 10 are iron and those from 8 to 10 are rim. Spokes are
            // cells whose angle, cut to whole degrees, is a multiple of 90, so 90.4 counts and 45
            // does not. Remaining cells turn blue when the draw exceeds d / 8: at distance 2 it
            // must exceed 0.25, at 6 it must exceed 0.75, so blue thins out towards the rim.
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > r)
                WriteRoomCell(grid, x, y, iron);
            else if (d >= r - 2.0f)
                WriteRoomCell(grid, x, y, settings.m_backgroundBlockFancy2);
            else if (static_cast<int32_t>(std::atan2(dy, dx) * 180.0f / 3.14159265f) % 90 == 0)
                WriteRoomCell(grid, x, y, settings.m_backgroundBlockFancy2);
            else
                WriteRoomCell(grid, x, y, d / (r - 2.0f) < DungeonUnitDraw() ? blue : cyan);
        }
    CreateObjectAtCell(world, IntVector2((x0 + x1) / 2, (y0 + y1) / 2), Vector2(0.0f, 1.0f), CultistBoss, grid);
}
