/*
 * Draws a round window whose colours depend on how many of four random circles cover a cell.
 * DrawRoseWindow first settles the radius, then picks the colours and the circles, then visits the
 * cells, where the first matching rule wins. Generate uses the framed form, while the circular
 * form swaps the frame for plain rings and a central disc. All random choices are made before the
 * cell loop.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/RuinStainGlassPattern2.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/GenerationUtilities.h"

#include "Core/Math/RandomSelector.h"

#include <cmath>

namespace
{
// Compares squared distances, which saves a square root per cell. Both edges count: r = 10 and t =
// 2 accept d2 from 64 to 100.
bool OnRing(float d2, float r, float t)
{
    return (r - t) * (r - t) <= d2 && d2 <= r * r;
}
} // namespace

void RuinStainGlassPattern2::DrawRoseWindow(const DungeonGenerationSettings& settings, BlockGridObject* grid,
                                            const IntVector2& minimum, const IntVector2& maximum, bool circularBossRoom)
{
    int32_t x0 = minimum.x, y0 = minimum.y, x1 = maximum.x, y1 = maximum.y;
    const float cx = static_cast<float>(x0 + x1) / 2.0f, cy = static_cast<float>(y0 + y1) / 2.0f;
    float r;
    if (circularBossRoom)
        r = static_cast<float>(x1 - x0) / 2.0f;
    else
    {
        // The frame takes the outermost cells, so the bounds shrink by one afterwards and the
        // loops never paint over it. The radius already allows for this.
        DrawBlockRectFrame(1, grid, settings.m_backgroundBlockFancy2, settings.m_backgroundBlockFancy2, x0, y0, x1, y1);
        r = static_cast<float>(x1 - x0 - 2) / 2.0f;
        ++x0;
        ++y0;
        --x1;
        --y1;
    }
    // 1. The colours: five picks, the first dropped.
    RandomSelector<uint8_t> glass;
    glass.AddSelection(BackgroundStainGlassPurpleType, 1.0f);
    glass.AddSelection(BackgroundStainGlassBlueType, 3.0f);
    glass.AddSelection(BackgroundStainGlassCyanType, 3.0f);
    glass.AddSelection(BackgroundStainGlassGreenType, 1.0f);
    glass.AddSelection(BackgroundStainGlassRedType, 0.5f);
    glass.AddSelection(BackgroundStainGlassYellowType, 1.0f);
    glass.UpdateProbabilities();
    glass.Select();
    // Indexed by the number of lobes covering a cell, 0 to 3; entry 3 also colours the central
    // disc of the circular form. Nothing here forces the four to differ.
    BlockInstance colours[4];
    for (BlockInstance& colour : colours)
        colour = MakeRoomCell(ForegroundEmptyType, glass.Select());
    // 2. The lobes.
    auto lobe = [r]() { return r / 2.0f + (1.5f * r - r / 2.0f) * DungeonUnitDraw(); };
    // Each call gives r / 2 plus a random share of r: for r = 10, a draw of 0.5 gives 10. The
    // calls must stay in this order for the same draws to give the same window.
    const float ra = lobe();
    const float a = lobe();
    const float rb = lobe();
    const float b = lobe();
    // Left and right lobes share ra and a, upper and lower share rb and b, which makes the pattern
    // mirror itself across both axes.
    const float lx[4] = {cx - a, cx + a, cx, cx};
    const float ly[4] = {cy, cy, cy + b, cy - b};
    const float lr[4] = {ra, ra, rb, rb};
    const BlockInstance outside = circularBossRoom ? MakeRoomCell(ForegroundEmptyType, BackgroundEmptyType)
                                                   : MakeRoomCell(ForegroundEmptyType, BackgroundIronBlockType);
    const BlockInstance rim = circularBossRoom ? settings.m_backgroundBlockPlain : settings.m_backgroundBlockFancy2;
    const float inner = r / 3.0f;
    // 3. Each cell, row by row from the bottom.
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x)
        {
            const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
            const float d2 = dx * dx + dy * dy;
            if (d2 > r * r)
            {
                WriteRoomCell(grid, x, y, outside);
                continue;
            }
            if (!circularBossRoom && OnRing(d2, r, 2.0f))
            {
                WriteRoomCell(grid, x, y, settings.m_backgroundBlockFancy2);
                continue;
            }
            if (circularBossRoom)
            {
                // For r = 30 the plain rings cover distances 9 to 10 and 25 to 30. In a small
                // circle the wide band would reach the middle: for r = 5 it starts at 0, and the
                // test against inner keeps the centre cell for the disc.
                if (OnRing(d2, inner, 1.0f) || (d2 > inner * inner && OnRing(d2, r, 5.0f)))
                {
                    WriteRoomCell(grid, x, y, settings.m_backgroundBlockPlain);
                    continue;
                }
                if (d2 <= inner * inner)
                {
                    WriteRoomCell(grid, x, y, colours[3]);
                    continue;
                }
            }
            // Lobe outlines, one cell thick, take precedence over the glass. Elsewhere a cell
            // covered by two lobes gets colours[2]. A cell inside all four has no entry in colours
            // and keeps what it held.
            int32_t inside = 0;
            bool onLobeRing = false;
            for (int32_t i = 0; i < 4; ++i)
            {
                const float ex = static_cast<float>(x) - lx[i], ey = static_cast<float>(y) - ly[i];
                const float e2 = ex * ex + ey * ey;
                if (OnRing(e2, lr[i], 1.0f))
                    onLobeRing = true;
                if (e2 <= lr[i] * lr[i])
                    ++inside;
            }
            if (onLobeRing)
                WriteRoomCell(grid, x, y, rim);
            else if (inside < 4)
                WriteRoomCell(grid, x, y, colours[inside]);
        }
}

// Places no boss; RuinOrnatePattern1 adds its own after calling this.
void RuinStainGlassPattern2::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid,
                                      GameWorld* world)
{
    (void)world;
    DrawRoseWindow(settings, grid, m_min, m_max, false);
}
