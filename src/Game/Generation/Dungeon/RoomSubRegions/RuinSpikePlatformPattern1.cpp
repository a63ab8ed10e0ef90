/*
 * Builds the room by painting layers over each other: wall floor, background, frames, pit, spikes.
 * The order matters, because the pit is cut out of the finished wall and the spikes replace part
 * of the pit.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/RuinSpikePlatformPattern1.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/GenerationUtilities.h"

#include <algorithm>

void RuinSpikePlatformPattern1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid,
                                         GameWorld* world)
{
    const int32_t x0 = m_min.x, y0 = m_min.y, x1 = m_max.x, y1 = m_max.y;
    (void)world;
    // Shared edge of floor and room: the wall ends where the background and its frames begin.
    const int32_t top = std::min(y0 + 3, y1);
    FillBlockRect(grid, settings.m_generatedWallBlock, settings.m_nonGeneratedWallBlock, true, x0, y0, x1, top);
    FillBlockRect(grid, settings.m_backgroundBlockPlain, settings.m_backgroundBlockPlain, true, x0, top, x1, y1);
    DrawConcentricFrames(grid, settings.m_backgroundBlockFancy2, x0, top, x1, y1, 2);
    const BlockInstance pit = MakeRoomCell(ForegroundEmptyType, BackgroundRuinBlockCType);
    // For x from 0 to 10 and y0 = 0, the pit covers columns 1 to 8 in rows 1 and 2, leaving wall
    // below and at both sides. The spikes then fill only its lower row, from column 2 to 8.
    FillBlockRect(grid, pit, pit, true, x0 + 1, y0 + 1, x1 - 1, std::min(y0 + 3, y1));
    const BlockInstance spikes = MakeRoomCell(IronSpikesType, BackgroundRuinBlockAType);
    FillBlockRect(grid, spikes, spikes, true, x0 + 2, y0 + 1, x1 - 1, std::min(y0 + 2, y1));
}
