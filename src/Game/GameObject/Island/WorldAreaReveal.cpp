/*
 * Derives a reveal byte for each cell from the block grid and answers queries on it. A rebuild
 * starts with all cells hidden and walks the grid, sending revealed island cells through the same
 * RevealCell that handles single reveals. Without a built state RevealCell does nothing and the
 * query answers hidden.
 */
#include "Game/GameObject/Island/WorldAreaReveal.h"

#include "Core/Math/MathUtils.h"
#include "Game/GameObject/Island/WorldArea.h"

void WorldAreaReveal::RebuildRevealState()
{
    // Built before the walk below, because RevealCell adds cells to it.
    m_area.m_revealHierarchy.Build(&m_area);
    const int32_t width = m_area.GetWidth(), height = m_area.GetHeight();
    m_area.m_revealState.Resize(width, height);
    m_area.m_revealState.SetAll(WorldArea::RevealHidden);
    StaticArray2D<uint8_t>* states = m_area.m_revealState.GetArray();
    if (!states)
        return;
    // Read through the grid's reading view: the writable store would count as a change.
    const BlockInstance* cells = m_area.GetCellData();
    for (int32_t y = 0; y < height; ++y)
    {
        for (int32_t x = 0; x < width; ++x)
        {
            const IntVector2 cell(x, y);
            const BlockInstance value = cells[m_area.CellIndex(cell)];
            // Cells that are not island are written directly: they neither mark their neighbours
            // nor enter the hierarchy.
            if (!value.IsIsland())
                states->Get(cell) = WorldArea::RevealRevealed;
            else if (value.IsRevealed())
                RevealCell(cell);
        }
    }
}

void WorldAreaReveal::RevealCell(const IntVector2& cell)
{
    if (!m_area.IsValidCellCoords(cell) || !m_area.m_revealState.IsInitialized())
        return;
    StaticArray2D<uint8_t>* states = m_area.m_revealState.GetArray();
    if (!states || states->GetWidth() != m_area.GetWidth() || states->GetHeight() != m_area.GetHeight())
        return;
    // Taken before the write, so that revealing a cell twice adds it to the hierarchy once.
    const uint8_t old = states->Get(cell);
    states->Get(cell) = WorldArea::RevealRevealed;
    const int32_t width = m_area.GetWidth(), height = m_area.GetHeight();
    // The window is half-open: in a wide enough grid it covers 6 to 13 around x = 10, and around x
    // = 2 it is cut to 0 to 5.
    const int32_t x0 = Clamp(cell.x - 4, 0, width), x1 = Clamp(cell.x + 4, 0, width);
    const int32_t y0 = Clamp(cell.y - 4, 0, height), y1 = Clamp(cell.y + 4, 0, height);
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x)
            if (states->Get(x, y) == WorldArea::RevealHidden)
                states->Get(x, y) = WorldArea::RevealNextToRevealed;
    if (old != WorldArea::RevealRevealed)
        m_area.m_revealHierarchy.AddRevealedCell(cell);
}

uint8_t WorldAreaReveal::GetRevealStateAt(const IntVector2& cell) const
{
    if (!m_area.IsValidCellCoords(cell) || !m_area.m_revealState.IsInitialized())
        return WorldArea::RevealHidden;
    const StaticArray2D<uint8_t>* states = m_area.m_revealState.GetArray();
    if (!states || cell.x >= states->GetWidth() || cell.y >= states->GetHeight())
        return WorldArea::RevealHidden;
    return states->Get(cell);
}
