/*
 * Counts revealed cells in square regions of growing size, so that one lookup can tell whether a
 * whole block of cells around a given cell is revealed. Build makes the levels from the area's
 * size with every count at zero, AddRevealedCell raises one count per level, and
 * IsInFullyRevealedRegion compares counts with the region's cell number. Counts only rise until
 * Clear or Build discards them, so cells revealed before a Build have to be added again after it.
 */
#include "Game/GameObject/Island/RevealedGridHierarchy.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"

namespace
{
int32_t CeilHalf(int32_t value)
{
    return (value + 1) / 2;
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
        // The counts come from Allocate and go back through FreeMemory, while the level itself
        // comes from ENGINE_NEW and is deleted.
        FreeMemory(level->counts);
        delete level;
    }
    m_levels.clear();
}

void RevealedGridHierarchy::Build(BlockGridObject* area)
{
    Clear();
    m_area = area;
    if (!area)
        return;
    // Two halvings divide the grid by four, rounding up, so BaseRegionSize has to agree with that
    // or RegionOf would misplace cells. A 100 by 60 grid gives levels of 25 by 15, 13 by 8, 7 by 4
    // and 4 by 2 regions; the next would be 2 by 1, which ends the loop.
    int32_t w = CeilHalf(CeilHalf(area->GetWidth()));
    int32_t h = CeilHalf(CeilHalf(area->GetHeight()));
    int32_t size = BaseRegionSize;
    while (w >= 2 && h >= 2)
    {
        RevealedGridLevel* level = ENGINE_NEW RevealedGridLevel();
        if (!level)
            break;
        const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * sizeof(int32_t);
        level->counts = static_cast<int32_t*>(Allocate(bytes));
        // Running out of memory leaves a shorter hierarchy whose finer levels still work.
        if (!level->counts)
        {
            delete level;
            break;
        }
        for (int32_t i = 0; i < w * h; ++i)
            level->counts[i] = 0;
        level->width = w;
        level->height = h;
        level->regionSize = size;
        m_levels.push_back(level);
        w = CeilHalf(w);
        h = CeilHalf(h);
        size *= 2;
    }
}

const RevealedGridLevel* RevealedGridHierarchy::GetLevel(int32_t index) const
{
    if (index < 0 || index >= GetLevelCount())
        return nullptr;
    return m_levels[static_cast<size_t>(index)];
}

// Writes region even when it returns false, so callers must test the result before indexing. With
// a region size of 8, cell (17, 5) lies in region (2, 0).
bool RevealedGridHierarchy::RegionOf(const RevealedGridLevel& level, const IntVector2& cell, IntVector2& region)
{
    // Cells left of or below the grid must not round toward zero into region 0.
    region = IntVector2(cell.x >= 0 ? cell.x / level.regionSize : -1, cell.y >= 0 ? cell.y / level.regionSize : -1);
    const bool valid = region.x >= 0 && region.y >= 0 && region.x < level.width && region.y < level.height;
    ASSERT(valid, L"gridCoords are invalid.");
    return valid;
}

// Must be called once per newly revealed cell: nothing here notices a repeat, and a cell counted
// twice would hide one that is still unrevealed.
void RevealedGridHierarchy::AddRevealedCell(const IntVector2& cell)
{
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

// Goes from the smallest regions to the largest and stops at the first full one. A cell outside a
// level gives false.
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

struct RevealedGridHierarchy::DrawContext
{
};

void RevealedGridHierarchy::DrawHoles(const Camera*, MaterialVertexBatcher<PosVertex>*,
                                      BlockGridSceneObject<PosTexVertex>*, BlockGridSceneObject<PosTexVertex>*)
{
}

void RevealedGridHierarchy::DrawRegion(DrawContext&, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void RevealedGridHierarchy::AddCellHoles(DrawContext&, const IntVector2&, const IntVector2&) {}
void RevealedGridHierarchy::AddCraterQuads(DrawContext&, const IntVector2&) {}
void RevealedGridHierarchy::AddSolidRegionQuad(DrawContext&, const IntVector2&, const IntVector2&) {}
void RevealedGridHierarchy::AddRegionBorderHoles(DrawContext&, const IntVector2&, const IntVector2&) {}
bool RevealedGridHierarchy::IsFullyRevealedOrOutside(const IntVector2&) const
{
    return false;
}
