#include "Game/GameObject/Ship/AirshipGirders.h"

#include "Game/GameObject/Ship/Airship.h"

#include <algorithm>

namespace
{
// The four neighbours of a cell: left, right, below, above.
constexpr int Steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
} // namespace

bool AirshipGirders::IsConnectingCell(const IntVector2& coords) const
{
    if (!m_ship.IsValidCellCoords(coords))
        return false;
    const BlockInstance cell = m_ship.GetCellData()[m_ship.CellIndex(coords)];
    // The census's block cells: a non-connecting placeable cell holds nothing together.
    return !cell.IsEmptyEmpty() && cell.GetForegroundType() != NonConnectingSolidPlaceableType;
}

bool AirshipGirders::IsCellNeededForConnectivity(const IntVector2& coords)
{
    m_ship.FitCellArrays();
    StaticArray2D<bool>* mask = m_ship.m_outsideMask.IsInitialized() ? m_ship.m_outsideMask.GetArray() : nullptr;
    if (!mask || !m_ship.IsValidCellCoords(coords) || mask->GetWidth() != m_ship.GetWidth() || mask->GetHeight() != m_ship.GetHeight())
        return true;
    mask->SetAll(false);
    mask->Get(coords) = true;
    IntVector2 start(-1, -1);
    for (const auto& step : Steps)
    {
        const IntVector2 next(coords.x + step[0], coords.y + step[1]);
        if (IsConnectingCell(next))
        {
            start = next;
            break;
        }
    }
    if (start.x < 0)
        return false;

    const int32_t width = m_ship.GetWidth();
    int32_t count = 0;
    m_floodStack.clear();
    m_floodStack.push_back(start.y * width + start.x);
    mask->Get(start) = true;
    while (!m_floodStack.empty())
    {
        const int32_t index = m_floodStack.back();
        m_floodStack.pop_back();
        ++count;
        const IntVector2 at(index % width, index / width);
        for (const auto& step : Steps)
        {
            const IntVector2 next(at.x + step[0], at.y + step[1]);
            if (!IsConnectingCell(next) || mask->Get(next))
                continue;
            mask->Get(next) = true;
            m_floodStack.push_back(next.y * width + next.x);
        }
    }
    m_floodFillVisits += count;
    // The tested cell itself counts in the census when it is a block cell.
    const int32_t tested = IsConnectingCell(coords) ? 1 : 0;
    return count + tested != m_ship.GetBlockCellCount();
}

void AirshipGirders::FindJoiningCells()
{
    const int32_t width = m_ship.GetWidth();
    const int32_t height = m_ship.GetHeight();
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    m_walkOrder.assign(count, 0);
    m_walkLow.assign(count, 0);
    m_joinsParts.assign(count, 0);
    m_shipParts = 0;
    int32_t order = 0;
    for (size_t root = 0; root < count; ++root)
    {
        const IntVector2 rootCell(static_cast<int32_t>(root % width), static_cast<int32_t>(root / width));
        if (m_walkOrder[root] != 0 || !IsConnectingCell(rootCell))
            continue;
        ++m_shipParts;
        int32_t rootChildren = 0;
        m_walkStack.clear();
        m_walkOrder[root] = m_walkLow[root] = ++order;
        ++m_floodFillVisits;
        m_walkStack.emplace_back(static_cast<int32_t>(root), 0);
        // Depth first, each entry the cell and the next of its four steps to try; a cell's
        // lowest order is handed to its parent when it is left.
        while (!m_walkStack.empty())
        {
            const int32_t index = m_walkStack.back().first;
            const int32_t step = m_walkStack.back().second;
            if (step == 4)
            {
                m_walkStack.pop_back();
                if (m_walkStack.empty())
                    break;
                const int32_t parent = m_walkStack.back().first;
                m_walkLow[parent] = std::min(m_walkLow[parent], m_walkLow[index]);
                // A child that cannot reach above its parent hangs on the parent alone.
                if (parent != static_cast<int32_t>(root) && m_walkLow[index] >= m_walkOrder[parent])
                    m_joinsParts[parent] = 1;
                continue;
            }
            ++m_walkStack.back().second;
            const IntVector2 next(index % width + Steps[step][0], index / width + Steps[step][1]);
            if (!IsConnectingCell(next))
                continue;
            const int32_t nextIndex = next.y * width + next.x;
            if (m_walkOrder[nextIndex] != 0)
            {
                m_walkLow[index] = std::min(m_walkLow[index], m_walkOrder[nextIndex]);
                continue;
            }
            if (index == static_cast<int32_t>(root))
                ++rootChildren;
            m_walkOrder[nextIndex] = m_walkLow[nextIndex] = ++order;
            ++m_floodFillVisits;
            m_walkStack.emplace_back(nextIndex, 0);
        }
        // The first cell joins parts when the walk left it more than once.
        if (rootChildren > 1)
            m_joinsParts[root] = 1;
    }
}

bool AirshipGirders::IsNeededByWalk(const IntVector2& coords) const
{
    bool hasNeighbour = false;
    for (const auto& step : Steps)
        hasNeighbour = hasNeighbour || IsConnectingCell(IntVector2(coords.x + step[0], coords.y + step[1]));
    if (!hasNeighbour)
        return false;
    // Without the cell, the fill from a neighbour reaches one part at most: a ship of
    // several parts always misses some cells, one part misses cells exactly when the cell
    // joins them.
    if (m_shipParts > 1)
        return true;
    return IsConnectingCell(coords) && m_joinsParts[m_ship.CellIndex(coords)] != 0;
}

bool AirshipGirders::PruneGirders()
{
    // Nothing has changed since a scan that found nothing: the answer would be the same.
    if (m_pruneIdle && m_pruneRevision == m_ship.GetCellRevision())
        return false;
    const BlockInstance* cells = m_ship.GetCellData();
    bool walked = false;
    for (int32_t y = 0; y < m_ship.GetHeight(); ++y)
    {
        for (int32_t x = 0; x < m_ship.GetWidth(); ++x)
        {
            const IntVector2 coords(x, y);
            if (cells[m_ship.CellIndex(coords)].GetBackgroundType() != BackgroundGirderType)
                continue;
            if (!m_ship.IsCellMostlyExposed(coords) && !m_ship.IsCellExposedCorner(coords))
            {
                if (!walked)
                {
                    FindJoiningCells();
                    walked = true;
                }
                if (IsNeededByWalk(coords))
                    continue;
            }
            m_pruneIdle = false;
            m_ship.SetBlockType(coords, 0, BackgroundEmptyType, true, true, true);
            // The write bypasses DestroyBlock's check: a hull of girders alone ends here.
            m_ship.DestroyIfEmpty();
            return true;
        }
    }
    m_pruneIdle = true;
    m_pruneRevision = m_ship.GetCellRevision();
    return false;
}
