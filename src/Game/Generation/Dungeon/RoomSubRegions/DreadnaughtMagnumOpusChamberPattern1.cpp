/*
 * Splits the room into three rectangles and runs a boss hall, the pedestal room and a second boss
 * hall on them in turn. The patterns live on the stack just for their own step.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/DreadnaughtMagnumOpusChamberPattern1.h"

#include "Game/Generation/Dungeon/RoomSubRegions/DreadnaughtMagnumOpusPedestalPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinBossRoomPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinOrnatePattern1.h"

void DreadnaughtMagnumOpusChamberPattern1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid,
                                                    GameWorld* world)
{
    // Three pairs of minimum and maximum corner: 0 and 1 the first hall, 2 and 3 the square, 4 and
    // 5 the last hall.
    IntVector2 parts[6];
    RuinOrnatePattern1::DivideAroundSquare(m_min, m_max, parts);
    RuinBossRoomPattern1 first(m_region, parts[0], parts[1], m_allowPlatforms, m_allowTurrets);
    first.Generate(settings, grid, world);
    DreadnaughtMagnumOpusPedestalPattern1 pedestal(m_region, parts[2], parts[3], m_allowPlatforms, m_allowTurrets);
    pedestal.Generate(settings, grid, world);
    RuinBossRoomPattern1 last(m_region, parts[4], parts[5], m_allowPlatforms, m_allowTurrets);
    last.Generate(settings, grid, world);
}
