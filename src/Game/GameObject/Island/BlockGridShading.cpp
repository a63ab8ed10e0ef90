#include "Game/GameObject/Island/BlockGridShading.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"

#include <algorithm>

namespace
{
// What the shading asks of a foreground type, worked out once per type: the shading runs
// over several cells for every cell written.
enum ShadingTrait : uint8_t
{
    ShadingSolid = 1,    // a solid block type
    ShadingPlatform = 2, // a platform
    ShadingShowsBack = 4 // no foreground, or a placeable cell: the background shows
};

const uint8_t* ShadingTraits()
{
    static const struct Table
    {
        uint8_t traits[256];
        Table()
        {
            for (int type = 0; type < 256; ++type)
            {
                const uint8_t t = static_cast<uint8_t>(type);
                uint8_t bits = 0;
                if (IsSolidBlockType(t))
                    bits |= ShadingSolid;
                if (IsPlatformBlockType(t))
                    bits |= ShadingPlatform;
                // No foreground, and the placeable and first reserved cells (5..12).
                if (t == ForegroundEmptyType || (t >= 5 && t <= 12))
                    bits |= ShadingShowsBack;
                traits[type] = bits;
            }
        }
    } table;
    return table.traits;
}

// A cell takes shade when its foreground is a platform, or when it shows a background
// with no foreground other than a placeable cell in front of it.
bool ShadingTakesShade(const uint8_t* traits, BlockInstance cell)
{
    const uint8_t bits = traits[cell.GetForegroundType()];
    if (bits & ShadingPlatform)
        return true;
    return cell.GetBackgroundType() != BackgroundEmptyType && (bits & ShadingShowsBack) != 0;
}

// An intact solid block or a platform: the cells below it start again from full shade.
bool ShadingCastsShade(const uint8_t* traits, BlockInstance cell)
{
    const uint8_t bits = traits[cell.GetForegroundType()];
    return ((bits & ShadingSolid) && !cell.IsForegroundDestroyed()) || (bits & ShadingPlatform);
}

// The shade carried below a cell: 3 under an intact solid block or a platform, else one
// less than above.
int ShadingBelow(const uint8_t* traits, BlockInstance cell, int n)
{
    if (ShadingCastsShade(traits, cell))
        return 3;
    return n > 0 ? n - 1 : 0;
}
} // namespace

bool BlockGridShading::IsCurrent() const
{
    return m_grid.m_shadingCurrent;
}

void BlockGridShading::ShadeColumn(int32_t x, int32_t top, int32_t bottom, int n)
{
    if (top < bottom)
        return;
    const uint8_t* traits = ShadingTraits();
    ++m_grid.m_cellRevision;
    const size_t stride = static_cast<size_t>(m_grid.m_width);
    size_t index = m_grid.CellIndex(IntVector2(x, top));
    for (int32_t y = top;; --y, index -= stride)
    {
        BlockInstance& cell = m_grid.m_cells[index];
        cell.SetShadeLevel(ShadingTakesShade(traits, cell) ? n : 0);
        n = ShadingBelow(traits, cell, n);
        if (y == bottom)
            break;
    }
}

void BlockGridShading::UpdateAll()
{
    for (int32_t x = 0; x < m_grid.m_width; ++x)
        ShadeColumn(x, m_grid.m_height - 1, 0, 0);
    m_grid.m_shadingCurrent = true;
}

int BlockGridShading::ShadeEntering(const IntVector2& coords) const
{
    // From the nearest cell above that casts shade: 3 right under it, one less a row
    // further down, nothing from further than three rows up.
    const uint8_t* traits = ShadingTraits();
    const int32_t top = std::min(coords.y + 3, m_grid.m_height - 1);
    const size_t stride = static_cast<size_t>(m_grid.m_width);
    size_t index = m_grid.CellIndex(coords);
    for (int32_t y = coords.y + 1; y <= top; ++y)
    {
        index += stride;
        if (ShadingCastsShade(traits, m_grid.m_cells[index]))
            return 3 - (y - coords.y - 1);
    }
    return 0;
}

void BlockGridShading::AfterWrite(const IntVector2& coords, BlockInstance old)
{
    if (!m_grid.m_shadingCurrent)
    {
        UpdateNear(coords);
        return;
    }
    // The cells above are unchanged and shaded, so the written cell's shade needs only the
    // shade entering it. Below it, the old and the new cell each carry their own shade
    // down the column; the cells' shades change only while the two differ, which ends
    // within three rows (a cell casting shade sets both to 3, three rows without one wear
    // both down to 0).
    const uint8_t* traits = ShadingTraits();
    // An old cell that took shade holds the shade entering it; else the cells above tell.
    const int n = ShadingTakesShade(traits, old) ? old.GetShadeLevel() : ShadeEntering(coords);
    size_t index = m_grid.CellIndex(coords);
    BlockInstance& cell = m_grid.m_cells[index];
    cell.SetShadeLevel(ShadingTakesShade(traits, cell) ? n : 0);
    int oldBelow = ShadingBelow(traits, old, n);
    int newBelow = ShadingBelow(traits, cell, n);
    const size_t stride = static_cast<size_t>(m_grid.m_width);
    for (int32_t y = coords.y - 1; y >= 0 && oldBelow != newBelow; --y)
    {
        index -= stride;
        BlockInstance& below = m_grid.m_cells[index];
        below.SetShadeLevel(ShadingTakesShade(traits, below) ? newBelow : 0);
        oldBelow = ShadingBelow(traits, below, oldBelow);
        newBelow = ShadingBelow(traits, below, newBelow);
    }
}

void BlockGridShading::UpdateNear(const IntVector2& coords)
{
    if (!m_grid.IsValidCellCoords(coords))
        return;
    if (m_grid.m_shadingCurrent)
    {
        // The cell and the three below it are all a change of the cell can reach.
        ShadeColumn(coords.x, coords.y, std::max(coords.y - 3, 0), ShadeEntering(coords));
        return;
    }
    const int32_t top = std::min(coords.y + 3, m_grid.m_height - 1);
    const int32_t bottom = std::max(coords.y - 3, 0);
    if (top - bottom < 1)
        return;
    // The shade entering the window comes from the three rows above it (a block further
    // up has faded to 0 by then); the stored bits cannot be used, since cells that take
    // no shade keep none.
    const uint8_t* traits = ShadingTraits();
    int n = 0;
    for (int32_t y = std::min(top + 3, m_grid.m_height - 1); y > top; --y)
        n = ShadingBelow(traits, m_grid.m_cells[m_grid.CellIndex(IntVector2(coords.x, y))], n);
    ShadeColumn(coords.x, top, bottom, n);
}
