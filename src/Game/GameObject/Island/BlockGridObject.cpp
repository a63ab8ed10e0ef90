#include "Game/GameObject/Island/BlockGridObject.h"

#include "Core/Assert.h"

#include <cmath>

void BlockGridObject::SetGridSize(int32_t width, int32_t height)
{
    m_width = width > 0 ? width : 0;
    m_height = height > 0 ? height : 0;
    m_cells.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), BlockInstance());
}

bool BlockGridObject::GetCellCoords(const Vector3& position, IntVector2& cell) const
{
    // Rounded down rather than toward zero: the half cell left of the grid is cell -1,
    // not cell 0.
    const float x = std::floor(position.x - m_collisionOffset.x - m_minimumCorner.x);
    const float y = std::floor(position.y - m_collisionOffset.y - m_minimumCorner.y);
    const float limit = 2147483520.0f;
    cell.x = static_cast<int32_t>(std::isfinite(x) ? std::fmax(-limit, std::fmin(limit, x)) : -1.0f);
    cell.y = static_cast<int32_t>(std::isfinite(y) ? std::fmax(-limit, std::fmin(limit, y)) : -1.0f);
    return IsValidCellCoords(cell);
}

bool BlockGridObject::IsValidCellCoords(const IntVector2& cell) const
{
    return cell.x >= 0 && cell.y >= 0 && cell.x < m_width && cell.y < m_height;
}

BlockInstance BlockGridObject::GetBlockInstance(const IntVector2& cell) const
{
    if (!IsValidCellCoords(cell))
    {
        ASSERT(false, L"Invalid BlockGrid coords: (%d, %d)", cell.x, cell.y);
        return BlockInstance();
    }
    return m_cells[static_cast<size_t>(cell.y) * static_cast<size_t>(m_width) + static_cast<size_t>(cell.x)];
}

void BlockGridObject::SetBlockInstance(const IntVector2& cell, BlockInstance block)
{
    if (!IsValidCellCoords(cell))
    {
        ASSERT(false, L"Invalid BlockGrid coords: (%d, %d)", cell.x, cell.y);
        return;
    }
    m_cells[static_cast<size_t>(cell.y) * static_cast<size_t>(m_width) + static_cast<size_t>(cell.x)] = block;
}
