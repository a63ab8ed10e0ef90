/*
 * Fills the hall, frames it two cells thick, and winds a corridor through the plain background
 * left inside.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/RuinHallToBossTreasureRoomPattern1.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/GenerationUtilities.h"

void RuinHallToBossTreasureRoomPattern1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid,
                                                  GameWorld* world)
{
    const int32_t x0 = m_min.x, y0 = m_min.y, x1 = m_max.x, y1 = m_max.y;
    (void)world;
    FillBlockRect(grid, settings.m_backgroundBlockPlain, settings.m_backgroundBlockPlain, true, x0, y0, x1, y1);
    DrawBlockRectFrame(2, grid, settings.m_backgroundBlockFancy1, settings.m_backgroundBlockFancy1, x0, y0, x1, y1);
    const uint8_t followed = settings.m_backgroundBlockPlain.GetBackgroundType();
    // Just the background types are compared, because the walk follows a background type: two
    // blocks that differ in other ways still count as equal. The fill and the frame are already
    // drawn and stay.
    if (settings.m_backgroundBlockFancy2.GetBackgroundType() == followed)
    {
        // The walk would find its own trail still to follow.
        LogError(L"The corridor of a hall paints the background it follows (%d): no corridor", followed);
        return;
    }
    // The walk starts in the lower left corner inside the frame, heading right, and its bounds
    // leave the frame out: for x from 0 to 20 they are 2 and 18.
    WalkBlockCorridor(grid, IntVector2(x0 + 2, y0 + 2), IntVector2(1, 0), settings.m_backgroundBlockFancy2,
                      settings.m_backgroundBlockFancy2, followed, x0 + 2, y0 + 2, x1 - 2, y1 - 2);
}
