/*
 * Keeps a pyramid of revealed-cell counts and walks it from the coarsest level down to emit hole
 * geometry. Build sizes the levels, and AddRevealedCell then adds one to a single region on each
 * of them, so whether a region is full is just a comparison of its count with its area. DrawHoles
 * turns the camera view into a cell range, and DrawHolesInRange starts the recursion in
 * DrawRegion, which skips empty regions, draws full ones whole and descends into the rest. Before
 * Build there are no levels, and drawing only empties the solid batch.
 */
#include "Game/GameObject/Island/Render/RevealedGridHierarchy.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/Render/BlockGridSceneObject.h"
#include "Game/World/GameView.h"
#include "Render/MaterialVertexBatcher.h"

#include <algorithm>
#include <climits>

namespace
{
// Rounds up for values of 0 or more: CeilDiv(5, 4) is 8 / 4 = 2.
int32_t CeilDiv(int32_t value, int32_t divisor)
{
    return (value + divisor - 1) / divisor;
}
} // namespace

RevealedGridHierarchy::~RevealedGridHierarchy()
{
    Clear();
}

void RevealedGridHierarchy::Clear()
{
    for (RevealedGridLevel* level : m_levels)
    {
        if (!level)
            continue;
        // The counts came from Allocate and the level from ENGINE_NEW, so each is released its own
        // way.
        FreeMemory(level->counts);
        delete level;
    }
    m_levels.clear();
}

// A 40 x 24 grid gets levels of 10 x 6, 5 x 3 and 3 x 2 regions with sides of 4, 8 and 16 cells;
// the next would be 2 x 1, which ends the loop. The revision also changes for a null area, so
// drawers notice that the holes are gone.
void RevealedGridHierarchy::Build(BlockGridObject* area)
{
    Clear();
    m_area = area;
    ++m_revision;
    if (!area)
        return;
    // Rounding up gives a partial last region its own column: 41 cells make 11 regions. That last
    // region holds only one column of real cells, so its count cannot reach 16 and it is never
    // drawn as full.
    int32_t w = CeilDiv(CeilDiv(area->GetWidth(), 2), 2);
    int32_t h = CeilDiv(CeilDiv(area->GetHeight(), 2), 2);
    int32_t size = BaseRegionSize;
    while (w >= 2 && h >= 2)
    {
        RevealedGridLevel* level = ENGINE_NEW RevealedGridLevel();
        if (!level)
            break;
        const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * sizeof(int32_t);
        level->counts = static_cast<int32_t*>(Allocate(bytes));
        if (!level->counts)
        {
            // Running out of memory only costs the coarser levels; drawing starts from whichever
            // level was made last. A level is added to m_levels only once it has its counts.
            delete level;
            break;
        }
        for (int32_t i = 0; i < w * h; ++i)
            level->counts[i] = 0;
        level->width = w;
        level->height = h;
        level->regionSize = size;
        m_levels.push_back(level);
        w = CeilDiv(w, 2);
        h = CeilDiv(h, 2);
        size *= 2;
    }
}

const RevealedGridLevel* RevealedGridHierarchy::GetLevel(int32_t index) const
{
    if (index < 0 || index >= GetLevelCount())
        return nullptr;
    return m_levels[static_cast<size_t>(index)];
}

// On level 0 cell (13, 6) falls in region (3, 1), on level 1 in region (1, 0). The test is against
// regions, not the grid: in a grid 41 cells wide, x = 43 still passes, so callers must check the
// grid's own bounds.
bool RevealedGridHierarchy::RegionOf(const RevealedGridLevel& level, const IntVector2& cell, IntVector2& region)
{
    // Cells left of or below the grid must not round toward zero into region 0.
    region = IntVector2(cell.x >= 0 ? cell.x / level.regionSize : -1, cell.y >= 0 ? cell.y / level.regionSize : -1);
    const bool valid = region.x >= 0 && region.y >= 0 && region.x < level.width && region.y < level.height;
    ASSERT(valid, L"gridCoords are invalid.");
    return valid;
}

// Only totals are stored, not which cells were counted, so reporting one cell twice could bring a
// region with a hidden cell up to its full count.
void RevealedGridHierarchy::AddRevealedCell(const IntVector2& cell)
{
    ++m_revision;
    for (RevealedGridLevel* level : m_levels)
    {
        IntVector2 region;
        if (!RegionOf(*level, cell, region))
            continue;
        int32_t& count = level->counts[region.y * level->width + region.x];
        const int32_t cells = level->regionSize * level->regionSize;
        if (count >= cells)
        {
            // Counting past the region's cells would make a partly revealed region look full.
            ASSERT(false, L"Invalid Block Count: %d / %d", count + 1, cells);
            continue;
        }
        ++count;
    }
}

// Searches from the finest level up and stops at the first full region. The answer is false when
// nothing has been built or the cell lies outside a level.
bool RevealedGridHierarchy::IsInFullyRevealedRegion(const IntVector2& cell) const
{
    for (const RevealedGridLevel* level : m_levels)
    {
        IntVector2 region;
        if (!RegionOf(*level, cell, region))
            return false;
        if (level->counts[region.y * level->width + region.x] >= level->regionSize * level->regionSize)
            return true;
    }
    return false;
}

// Carried through the recursion: the visible cells [first, end) and the three outputs, each of
// which may be null.
struct RevealedGridHierarchy::DrawContext
{
    IntVector2 first;
    IntVector2 end;
    MaterialVertexBatcher<PosVertex>* solid = nullptr;
    BlockGridSceneObject<PosTexVertex>* stencil = nullptr;
    BlockGridSceneObject<PosTexVertex>* rim = nullptr;
    // Set at the first attempt to map the solid batch, so a failed mapping is not tried again for
    // every full region.
    bool solidStarted = false;
};

void RevealedGridHierarchy::DrawHoles(const Camera* camera, MaterialVertexBatcher<PosVertex>* solidBatcher,
                                      BlockGridSceneObject<PosTexVertex>* craterStencil,
                                      BlockGridSceneObject<PosTexVertex>* craterRim)
{
    // The solid quads are rebuilt from nothing on every call: a view without a full region
    // must not keep the quads of an earlier one.
    if (solidBatcher)
    {
        ASSERT(solidBatcher->GetNumToRender() >= 0, L"Invalid numToRender");
        solidBatcher->SetNumToRender(0);
    }
    AABB view;
    // These returns never reach DrawHolesInRange, which is why the solid batch is already emptied
    // above.
    if (!m_area || !GameView::GetCameraViewRect(camera, view))
        return;
    IntVector2 first;
    IntVector2 end;
    if (!GetBlockViewCellRange(*m_area, view, first, end))
        return;
    DrawHolesInRange(first, end, solidBatcher, craterStencil, craterRim);
}

void RevealedGridHierarchy::DrawHolesInRange(const IntVector2& first, const IntVector2& end,
                                             MaterialVertexBatcher<PosVertex>* solidBatcher,
                                             BlockGridSceneObject<PosTexVertex>* craterStencil,
                                             BlockGridSceneObject<PosTexVertex>* craterRim)
{
    if (solidBatcher)
    {
        ASSERT(solidBatcher->GetNumToRender() >= 0, L"Invalid numToRender");
        solidBatcher->SetNumToRender(0);
    }
    if (!m_area || m_levels.empty() || first.x >= end.x || first.y >= end.y)
        return;
    DrawContext context;
    context.first = first;
    context.end = end;
    context.solid = solidBatcher;
    context.stencil = craterStencil;
    context.rim = craterRim;
    const RevealedGridLevel& top = *m_levels.back();
    // The coarsest level can be larger than one region, so all of it is passed in and DrawRegion
    // clips it to the view.
    DrawRegion(context, GetLevelCount() - 1, 0, 0, top.width, top.height);
    // The batch is mapped only when the first full region is met; without one there is nothing to
    // end.
    if (solidBatcher && solidBatcher->IsMapped())
        solidBatcher->VertexAddEnd();
}

// i and j are region indices on this level, with exclusive ends.
void RevealedGridHierarchy::DrawRegion(DrawContext& context, int32_t levelIndex, int32_t i0, int32_t j0, int32_t i1,
                                       int32_t j1)
{
    const RevealedGridLevel& level = *m_levels[static_cast<size_t>(levelIndex)];
    const int32_t s = level.regionSize;
    // The start rounds down and the end rounds up, so regions partly in view are kept: with s = 8
    // and cells 10 to 30, regions 1 to 3 are visited.
    i0 = std::max(i0, context.first.x / s);
    j0 = std::max(j0, context.first.y / s);
    i1 = std::min(i1, CeilDiv(context.end.x, s));
    j1 = std::min(j1, CeilDiv(context.end.y, s));
    // Sub-regions of a region at the level's edge may lie past it.
    i1 = std::min(i1, level.width);
    j1 = std::min(j1, level.height);
    if (i0 >= i1 || j0 >= j1)
        return;
    for (int32_t j = j0; j < j1; ++j)
    {
        for (int32_t i = i0; i < i1; ++i)
        {
            const int32_t n = level.counts[j * level.width + i];
            // An empty region ends the descent here, so none of its sub-regions is looked at.
            if (n <= 0)
                continue;
            // Region i covers regions 2i and 2i + 1 one level down. If that level is 5 wide, this
            // one is 3 wide, and its region 2 asks for 4 and 5; the clipping above drops 5.
            if (n < s * s)
            {
                if (levelIndex == 0)
                    AddCellHoles(context, IntVector2(i * s, j * s), IntVector2((i + 1) * s, (j + 1) * s));
                else
                    DrawRegion(context, levelIndex - 1, 2 * i, 2 * j, 2 * i + 2, 2 * j + 2);
                continue;
            }
            // A full region is drawn whole even if only part of it is in view.
            const IntVector2 min(i * s, j * s);
            const IntVector2 max((i + 1) * s, (j + 1) * s);
            AddSolidRegionQuad(context, min, max);
            AddRegionBorderHoles(context, min, max);
        }
    }
}

void RevealedGridHierarchy::AddCellHoles(DrawContext& context, const IntVector2& first, const IntVector2& end)
{
    // Regions at the right and top edges can stretch past the grid.
    const int32_t endX = std::min(end.x, m_area->GetWidth());
    const int32_t endY = std::min(end.y, m_area->GetHeight());
    for (int32_t y = first.y; y < endY; ++y)
    {
        for (int32_t x = first.x; x < endX; ++x)
        {
            // Marks go on a checkerboard, on cells whose x and y are both even or both odd: (0, 0)
            // and (1, 1) but not (1, 0). That is 8 of the 16 cells in a region.
            if (((x ^ y) & 1) != 0)
                continue;
            const BlockInstance cell = m_area->GetBlockInstanceOrEmpty(IntVector2(x, y));
            if (cell.IsIsland() && cell.IsRevealed())
                AddCraterQuads(context, IntVector2(x, y));
        }
    }
}

// Both objects get the same cell, so stencil and rim marks stay matched.
void RevealedGridHierarchy::AddCraterQuads(DrawContext& context, const IntVector2& cell)
{
    if (context.stencil)
        context.stencil->AddCraterQuad(cell);
    if (context.rim)
        context.rim->AddCraterQuad(cell);
}

void RevealedGridHierarchy::AddSolidRegionQuad(DrawContext& context, const IntVector2& min, const IntVector2& max)
{
    MaterialVertexBatcher<PosVertex>* solid = context.solid;
    if (!solid)
        return;
    if (!solid->IsMapped())
    {
        // The earlier mapping attempt failed, so this quad is left out; the region's border marks
        // are still added.
        if (context.solidStarted)
            return;
        context.solidStarted = true;
        solid->VertexAddBegin();
        ASSERT(solid->GetNumToRender() >= 0, L"Invalid numToRender");
        solid->SetNumToRender(0);
        if (!solid->IsMapped())
            return;
    }
    const Vector3 offset(IslandBlockQuadOffset.x, IslandBlockQuadOffset.y, 0.0f);
    // max is one past the last cell, so a region of cells 4 to 7 spans from the centre of cell 4
    // to the centre of cell 8, where the next region's quad begins, leaving no gap. At the grid's
    // edge max lies outside the grid, so GetCellCentre is asked for a cell that does not exist.
    const Vector3 a = m_area->GetCellCentre(min) + offset;
    const Vector3 b = m_area->GetCellCentre(max) + offset;
    const PosVertex vertices[6] = {{a.x, b.y, 0.0f, 1.0f}, {a.x, a.y, 0.0f, 1.0f}, {b.x, b.y, 0.0f, 1.0f},
                                   {a.x, a.y, 0.0f, 1.0f}, {b.x, a.y, 0.0f, 1.0f}, {b.x, b.y, 0.0f, 1.0f}};
    for (const PosVertex& vertex : vertices)
        solid->VertexAdd(vertex);
}

bool RevealedGridHierarchy::IsFullyRevealedOrOutside(const IntVector2& cell) const
{
    // Only cells of the grid can be fully revealed; ground beyond the edge is unrevealed.
    if (!m_area || !m_area->IsValidCellCoords(cell))
        return false;
    return IsInFullyRevealedRegion(cell);
}

// Looks at the cell just across each edge and marks the inner border cell when that neighbour is
// in no full region. The neighbour's region may be of any size, so a large region next to a small
// full one gets no marks along the shared part. A corner cell can be added twice, once for each of
// its edges.
void RevealedGridHierarchy::AddRegionBorderHoles(DrawContext& context, const IntVector2& min, const IntVector2& max)
{
    const int32_t spacing = BorderHoleSpacing;
    for (int32_t x = min.x; x < max.x; ++x)
    {
        // Tests the grid coordinate and not the distance from min, so the spacing carries on
        // across neighbouring regions: cells 0 to 3 give 0 and 3, cells 4 to 7 give 6, cells 8 to
        // 11 give 9.
        if (x % spacing != 0)
            continue;
        if (!IsFullyRevealedOrOutside(IntVector2(x, min.y - 1)))
            AddCraterQuads(context, IntVector2(x, min.y));
    }
    for (int32_t y = min.y; y < max.y; ++y)
    {
        if (y % spacing != 0)
            continue;
        if (!IsFullyRevealedOrOutside(IntVector2(min.x - 1, y)))
            AddCraterQuads(context, IntVector2(min.x, y));
        // max.x is exclusive, so it is already the neighbour's column, and max.x - 1 is the
        // region's last one.
        if (!IsFullyRevealedOrOutside(IntVector2(max.x, y)))
            AddCraterQuads(context, IntVector2(max.x - 1, y));
    }
    for (int32_t x = min.x; x < max.x; ++x)
    {
        if (x % spacing != 0)
            continue;
        if (!IsFullyRevealedOrOutside(IntVector2(x, max.y)))
            AddCraterQuads(context, IntVector2(x, max.y - 1));
    }
}
