#include "Game/GameObject/Ship/AirshipGas.h"

#include "Box2D/b2RasterShape.h"
#include "Core/Assert.h"
#include "Core/Math/AABB.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/GameWorld.h"

#include <algorithm>
#include <cmath>

namespace
{
// The gas cells a hull cell of a raster kind marks, relative to the gas cell under it, and
// the blocking kind they get at least. False for a kind that marks nothing.
bool GasBoxOfKind(uint8_t kind, IntVector2& first, IntVector2& size, int32_t& blocking)
{
    switch (kind)
    {
    case RasterCellSolid:
    case RasterCellSeeThroughSolid:
        first = IntVector2(0, -1);
        size = IntVector2(3, 2);
        blocking = GasBlocked;
        return true;
    case RasterCellPlatform:
        first = IntVector2(0, -1);
        size = IntVector2(2, 2);
        blocking = GasEnclosedOther;
        return true;
    case RasterCellFurnitureOrLadder:
    case RasterCellBackground:
        first = IntVector2(0, 0);
        size = IntVector2(1, 1);
        blocking = GasEnclosed;
        return true;
    default:
        return false;
    }
}

constexpr uint8_t SkippedGasKind = 0xFF;
} // namespace

void AirshipGas::ExchangeGas()
{
    GameWorld* world = m_ship.GetWorld();
    GasGrid* gas = world ? world->GetCurrentAreaGasGrid() : nullptr;
    if (!gas || gas->GetWidth() <= 0 || gas->GetHeight() <= 0)
        return;
    m_ship.FitCellArrays();
    const int32_t width = m_ship.GetWidth();
    const int32_t height = m_ship.GetHeight();
    if (!m_ship.m_cellGas.IsInitialized() || m_ship.m_cellGas.GetWidth() != width || m_ship.m_cellGas.GetHeight() != height)
        return;
    StaticArray2D<GasCell>& lattice = gas->GetCells();
    StaticArray2D<GasCell>& nextLattice = gas->GetNextCells();
    const int32_t gasWidth = lattice.GetWidth();
    const int32_t gasHeight = lattice.GetHeight();
    // Both lattices have cells of one unit: hull cell (x, y) lies over gas cell base + (x, y).
    IntVector2 base;
    gas->GetCellCoords(base, m_ship.GetCellCentre(IntVector2(0, 0)) + m_ship.GetCollisionOffset());
    const bool wholeHullInside =
        base.x >= 0 && base.y >= 0 && base.x + width <= gasWidth && base.y + height <= gasHeight;
    // The displacement since the last update, in whole gas cells: the gas a hull cell
    // covered before the move is the one at its cell now plus this.
    const Vector3 moved = m_ship.m_lastPosition - m_ship.GetPosition();
    const IntVector2 shift(static_cast<int32_t>(std::lround(moved.x)), static_cast<int32_t>(std::lround(moved.y)));
    const bool hasMoved = shift.x != 0 || shift.y != 0;
    // Far from the lattice (its boxes reach 2 cells right and 1 below): nothing to exchange.
    const bool nearLattice = base.x + width + 2 > 0 && base.y + height > 0 && base.x < gasWidth &&
                             base.y - 1 < gasHeight;

    const BlockInstance* cells = m_ship.GetCellData();
    m_gasKinds.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    m_gasMoves.clear();
    GasCell* current = lattice.GetData();
    // Per hull row, the blocking kind each gas cell of the row under the hull row and of the
    // one below it gets from the boxes of the row's cells (boxes reach 2 cells right).
    const size_t span = static_cast<size_t>(width) + 2;
    m_gasRowBlocking.assign(2 * span, 0);
    int32_t* sameRow = m_gasRowBlocking.data();
    int32_t* rowBelow = sameRow + span;
    for (int32_t y = 0; y < height; ++y)
    {
        std::fill(sameRow, sameRow + 2 * span, 0);
        bool any = false;
        for (int32_t x = 0; x < width; ++x)
        {
            const size_t index = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            const BlockInstance cell = cells[index];
            uint8_t kind = cell.GetRasterCellFlags();
            if (m_gasClearFrames > 0 && nearLattice && !cell.IsEmptyEmpty())
            {
                const Vector3 centre = m_ship.GetCellCentre(IntVector2(x, y)) + m_ship.GetCollisionOffset();
                gas->RemoveGas(AABB(centre - Vector3(0.5f, 0.5f, 0.0f), centre + Vector3(0.5f, 0.5f, 0.0f)), 1.0f);
            }
            IntVector2 first;
            IntVector2 size;
            int32_t blocking = 0;
            if (kind != 0 && !GasBoxOfKind(kind, first, size, blocking))
            {
                LogError(L"Invalid raster cell type: %d", static_cast<int>(kind));
                kind = SkippedGasKind;
            }
            m_gasKinds[index] = kind;
            if (kind == 0 || kind == SkippedGasKind)
                continue;
            any = true;
            for (int32_t k = 0; k < size.x; ++k)
            {
                int32_t& same = sameRow[x + k];
                same = same < blocking ? blocking : same;
                if (size.y > 1)
                {
                    int32_t& below = rowBelow[x + k];
                    below = below < blocking ? blocking : below;
                }
            }
        }
        if (!any || !nearLattice)
            continue;
        // The two gas rows, clipped to the lattice.
        for (int32_t row = 0; row < 2; ++row)
        {
            const int32_t* marks = row == 0 ? sameRow : rowBelow;
            const int32_t ty = base.y + y - row;
            if (ty < 0 || ty >= gasHeight)
                continue;
            const int32_t firstX = std::max(0, -base.x);
            const int32_t endX = std::min(static_cast<int32_t>(span), gasWidth - base.x);
            // Indexed from the row's start: base.x may lie left of the lattice.
            const size_t rowStart = static_cast<size_t>(ty) * gasWidth;
            for (int32_t k = firstX; k < endX; ++k)
            {
                const int32_t blocking = marks[k];
                if (blocking == 0)
                    continue;
                GasCell& target = current[rowStart + static_cast<size_t>(base.x + k)];
                if (target.kind < blocking)
                    target.kind = blocking;
                if (!hasMoved)
                    continue;
                const int32_t tx = base.x + k;
                const int32_t sx = tx + shift.x;
                const int32_t sy = ty + shift.y;
                if (sx >= 0 && sy >= 0 && sx < gasWidth && sy < gasHeight)
                    m_gasMoves.emplace_back(ty * gasWidth + tx, current[static_cast<size_t>(sy) * gasWidth + sx].amount);
            }
        }
    }
    // The gas follows the hull (applied after the walk, so that no cell reads a value
    // written in the same walk); then each cell's carried value is written or refreshed.
    for (const auto& move : m_gasMoves)
        current[move.first].amount = move.second;
    GasCell* next = nextLattice.GetData();
    float* carriedGas = m_ship.m_cellGas.GetArray()->GetData();
    const bool restore = m_gasRestoreFrames >= 1;
    for (int32_t y = 0; y < height; ++y)
    {
        const int32_t gy = base.y + y;
        for (int32_t x = 0; x < width; ++x)
        {
            const int32_t gx = base.x + x;
            if (gx < 0 || gy < 0 || gx >= gasWidth || gy >= gasHeight)
                continue;
            const size_t index = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            const uint8_t kind = m_gasKinds[index];
            if (kind == SkippedGasKind)
                continue;
            const size_t at = static_cast<size_t>(gy) * gasWidth + gx;
            float& carried = carriedGas[index];
            GasCell& cell = current[at];
            if (restore)
            {
                cell.amount = carried;
                next[at].amount = carried;
            }
            if (kind == 0)
                carried = cell.amount;
            else if (kind == RasterCellSolid || kind == RasterCellSeeThroughSolid)
                carried = -1.0f;
            else if (cell.kind == GasEnclosed || cell.kind == GasEnclosedOther)
                carried = cell.amount;
        }
    }
    if (m_gasClearFrames > 0)
        --m_gasClearFrames;
    // The carried gas is written back until the whole hull has been inside for long enough.
    if (wholeHullInside && m_gasRestoreFrames > 0)
        --m_gasRestoreFrames;
}

