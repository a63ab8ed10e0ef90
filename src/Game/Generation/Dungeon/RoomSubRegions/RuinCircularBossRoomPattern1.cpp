/*
 * Draws the rose window of RuinStainGlassPattern2 over the whole rectangle, then places the boss
 * object on top of the finished drawing.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/RuinCircularBossRoomPattern1.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinStainGlassPattern2.h"

void RuinCircularBossRoomPattern1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid,
                                            GameWorld* world)
{
    RuinStainGlassPattern2::DrawRoseWindow(settings, grid, m_min, m_max, true);
    // An empty file name means a room without a boss; the window stays. The centre is rounded down
    // by integer division, so x from 10 to 25 gives cell 17.
    if (!settings.m_bossObjectFile.empty())
        CreateObjectAtCell(world, IntVector2((m_min.x + m_max.x) / 2, (m_min.y + m_max.y) / 2), Vector2(0.0f, 1.0f),
                       settings.m_bossObjectFile, grid);
}
