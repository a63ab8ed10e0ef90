/*
 * Grows a branching trail by moving a list of crawlers over one background type and repainting it
 * in another. Generate steps the crawlers in turn until the list is empty, and Step moves one of
 * them and may append a branch. They share nothing but the grid: painted cells no longer count as
 * free, which keeps trails apart. Every surviving step uses up a followed cell, so the crawl ends.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/RuinInterestingPattern1.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/GenerationUtilities.h"

namespace
{
// The turn count stands still on a step where the branch count runs out, so with 8 and 5 an
// unhindered crawler turns on its ninth step.
const int32_t TurnSteps = 8;
const int32_t BranchSteps = 5;

IntVector2 Turned(const IntVector2& d, bool turnSide)
{
    // With y upward, true turns clockwise: (1, 0) becomes (0, -1), and false gives (0, 1).
    return turnSide ? IntVector2(d.y, -d.x) : IntVector2(-d.y, d.x);
}

bool HasBackground(const BlockGridObject* grid, const IntVector2& cell, uint8_t type)
{
    return grid->IsValidCellCoords(cell) && grid->GetBlockInstance(cell).GetBackgroundType() == type;
}
} // namespace

bool RuinInterestingPattern1::IsFree(const BlockGridObject* grid, const IntVector2& p, const IntVector2& d,
                                     uint8_t follow)
{
    // From cell (5, 5) heading right, p is (6, 5), and the cells tested are x 6 and 7 with y 4 to
    // 6.
    const IntVector2 left(-d.y, d.x), right(d.y, -d.x);
    const IntVector2 next = p + d;
    return HasBackground(grid, p, follow) && HasBackground(grid, p + left, follow) &&
           HasBackground(grid, p + right, follow) && HasBackground(grid, next, follow) &&
           HasBackground(grid, next + left, follow) && HasBackground(grid, next + right, follow);
}

bool RuinInterestingPattern1::Step(BlockGridObject* grid, Vector<Crawler>& crawlers, size_t index)
{
    // Works on a copy, because appending a branch may move the vector's storage.
    Crawler c = crawlers[index];
    // 1. Paint the crawler's cell.
    if (!HasBackground(grid, c.cell, c.follow))
        return false;
    BlockInstance cell = grid->GetBlockInstance(c.cell);
    cell.SetBackgroundType(c.paint);
    grid->SetBlockInstance(c.cell, cell, false);
    // 2. The way ahead, else a turn.
    if (!IsFree(grid, c.cell + c.direction, c.direction, c.follow))
    {
        // One side alone is tried; if that is blocked too, the crawler dies with its cell painted.
        c.direction = Turned(c.direction, c.turnSide);
        c.turnCountdown = TurnSteps;
        if (!IsFree(grid, c.cell + c.direction, c.direction, c.follow))
            return false;
    }
    // 3. One cell on; a branch or a turn when their counts run out.
    c.cell = c.cell + c.direction;
    bool alive = true;
    Crawler branch{};
    bool branched = false;
    if (--c.branchCountdown == 0)
    {
        c.branchCountdown = BranchSteps;
        // The side away from the crawler's own turns; the branch then turns the opposite way.
        const IntVector2 side = c.turnSide ? IntVector2(-c.direction.y, c.direction.x)
                                           : IntVector2(c.direction.y, -c.direction.x);
        if (IsFree(grid, c.cell + side, side, c.follow))
        {
            branch = Crawler{c.cell + side, side, !c.turnSide, c.follow, c.paint, TurnSteps, BranchSteps};
            branched = true;
        }
    }
    else if (--c.turnCountdown == 0)
    {
        c.direction = Turned(c.direction, c.turnSide);
        c.turnCountdown = TurnSteps;
        alive = IsFree(grid, c.cell + c.direction, c.direction, c.follow);
    }
    // Stored before the append, while the index surely refers to this crawler.
    crawlers[index] = c;
    if (branched)
        crawlers.push_back(branch);
    return alive;
}

void RuinInterestingPattern1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld*)
{
    if (!grid)
        return;
    const int32_t x0 = m_min.x, y0 = m_min.y, x1 = m_max.x, y1 = m_max.y;
    // Without the fill, the centre must already have the followed background, or the first crawler
    // dies at once.
    if (m_fullFill)
    {
        FillBlockRect(grid, m_followBlock, m_followBlock, true, x0, y0, x1, y1);
        DrawBlockRectFrame(1, grid, settings.m_backgroundBlockFancy2, settings.m_backgroundBlockFancy2, x0, y0, x1, y1);
    }
    const uint8_t follow = m_followBlock.GetBackgroundType();
    const uint8_t paint = settings.m_backgroundBlockFancy2.GetBackgroundType();
    if (follow == paint)
    {
        // A crawler would find its own trail still to follow, and branch without end.
        LogError(L"The crawlers of a room paint the background they follow (%d): no crawl", follow);
        return;
    }
    Vector<Crawler> crawlers;
    crawlers.push_back(Crawler{IntVector2((x0 + x1) / 2, (y0 + y1) / 2), IntVector2(1, 0), false, follow, paint,
                               TurnSteps, BranchSteps});
    while (!crawlers.empty())
    {
        size_t i = 0;
        while (i < crawlers.size())
        {
            if (Step(grid, crawlers, i))
                ++i;
            else
            {
                // The last crawler takes the dead one's place and has not moved in this pass, so i
                // stays put.
                crawlers[i] = crawlers.back();
                crawlers.pop_back();
            }
        }
    }
}
