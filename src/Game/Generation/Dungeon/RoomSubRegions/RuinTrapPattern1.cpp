/*
 * Draws a framed background and then walks the bottom row, setting spikes wherever the cell
 * underneath can carry them. That supporting row lies outside the rectangle, so its blocks must be
 * in the grid before this pattern runs.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/RuinTrapPattern1.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/GenerationUtilities.h"

// Works by exclusion: a foreground type outside the listed ones counts as support. The destroyed
// flag is tested first, so a destroyed block is refused whatever its type.
bool RuinTrapPattern1::IsTrapSupport(BlockInstance cell)
{
    if (cell.IsForegroundDestroyed())
        return false;
    const uint8_t t = cell.GetForegroundType();
    if (t == ForegroundEmptyType || (t >= 5 && t <= 15) || t == 20 || t == 21 || (t >= 52 && t <= 57) ||
        (t >= 41 && t <= 49) || t == 51 || t == IronSpikesType)
        return false;
    return true;
}

void RuinTrapPattern1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world)
{
    const int32_t x0 = m_min.x, y0 = m_min.y, x1 = m_max.x, y1 = m_max.y;
    (void)world;
    FillBlockRect(grid, settings.m_backgroundBlockPlain, settings.m_backgroundBlockPlain, true, x0, y0, x1, y1);
    DrawConcentricFrames(grid, settings.m_backgroundBlockFancy2, x0, y0, x1, y1, 2);
    for (int32_t x = x0; x < x1; ++x)
    {
        const IntVector2 cell(x, y0), below(x, y0 - 1);
        if (!grid->IsValidCellCoords(cell) || !grid->IsValidCellCoords(below) ||
            !IsTrapSupport(grid->GetBlockInstance(below)))
            continue;
        // Changes a copy of the cell and writes it back, replacing only the two types and keeping
        // whatever else the instance holds.
        BlockInstance spikes = grid->GetBlockInstance(cell);
        spikes.SetForegroundType(IronSpikesType);
        spikes.SetBackgroundType(BackgroundRuinBlockCType);
        grid->SetBlockInstance(cell, spikes, false);
    }
}
