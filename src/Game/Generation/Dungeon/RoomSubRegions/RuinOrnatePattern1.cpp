/*
 * Cuts the rectangle into three along its longer side and lets other patterns draw the parts. The
 * two ends go to RuinBossRoomPattern1 and the square between them to RuinStainGlassPattern2, all
 * with this room's region and permission flags. The boss object comes last, once all three parts
 * have been drawn.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/RuinOrnatePattern1.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinBossRoomPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinStainGlassPattern2.h"

void RuinOrnatePattern1::DivideAroundSquare(const IntVector2& minimum, const IntVector2& maximum, IntVector2 parts[6])
{
    const int32_t w = maximum.x - minimum.x, h = maximum.y - minimum.y;
    if (w >= h)
    {
        // With minimum.x = 0, w = 21 and h = 8, a is 6 and b is 14: the ends get 6 and 7 cells,
        // the odd cell going to the last one. When w equals h, both ends have zero width.
        const int32_t a = minimum.x + (w - h) / 2, b = a + h;
        parts[0] = minimum;
        parts[1] = IntVector2(a, maximum.y);
        parts[2] = IntVector2(a, minimum.y);
        parts[3] = IntVector2(b, maximum.y);
        parts[4] = IntVector2(b, minimum.y);
        parts[5] = maximum;
    }
    else
    {
        // The same cut turned upright: the parts are stacked along y, and the square spans the
        // full width.
        const int32_t a = minimum.y + (h - w) / 2, b = a + w;
        parts[0] = minimum;
        parts[1] = IntVector2(maximum.x, a);
        parts[2] = IntVector2(minimum.x, a);
        parts[3] = IntVector2(maximum.x, b);
        parts[4] = IntVector2(minimum.x, b);
        parts[5] = maximum;
    }
}

void RuinOrnatePattern1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world)
{
    IntVector2 parts[6];
    DivideAroundSquare(m_min, m_max, parts);
    RuinBossRoomPattern1 first(m_region, parts[0], parts[1], m_allowPlatforms, m_allowTurrets);
    first.Generate(settings, grid, world);
    RuinBossRoomPattern1 last(m_region, parts[4], parts[5], m_allowPlatforms, m_allowTurrets);
    last.Generate(settings, grid, world);
    RuinStainGlassPattern2 window(m_region, parts[2], parts[3], m_allowPlatforms, m_allowTurrets);
    window.Generate(settings, grid, world);
    // Halving is in whole cells, so a square from 6 to 14 gives 10. An empty boss file leaves the
    // hall without a boss.
    const IntVector2 centre((parts[2].x + parts[3].x) / 2, (parts[2].y + parts[3].y) / 2);
    if (!settings.m_bossObjectFile.empty())
        CreateObjectAtCell(world, centre, Vector2(0.0f, 1.0f), settings.m_bossObjectFile, grid);
}
