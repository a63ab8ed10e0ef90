/*
 * Simulates gas spreading over a lattice that covers a block grid and a margin around it. Step
 * averages each active cell with its neighbours, reading amounts from the current buffer and
 * writing the other before the two swap roles, while a third array eases the shown amounts after
 * them. Open cells also mix in a global level that ramps to its target, which ties the lattice to
 * the outside; an amount of -1 marks a cell without gas. A grid constructed for loading must go
 * through Load before use, which fills it from the record or with the starting level.
 */
#include "Game/GameObject/Island/GasGrid.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Random.h"
#include "Core/STL/STLTypes.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/GameView.h"
#include "Render/Camera.h"

#include <cmath>
#include <cstring>
#include <type_traits>

static_assert(std::is_trivially_copyable<GasCell>::value, "gas cells are copied as bytes");

namespace
{
// Gas display amounts follow the cell amounts at this rate per second.
const float DisplayFollowRate = 3.5f;
// How far a loaded display amount starts toward its target.
const float LoadedDisplayBlend = 0.035f;
// The flood fill gives up after this many passes.
const int MaxFloodFillPasses = 100;

// Foreground types gas passes through: the two empty ones, platforms, supports and the
// other see-through kinds.
struct OpenForegroundTable
{
    // Indexed by the low seven bits of a foreground type, which is why 128 entries cover every
    // lookup.
    bool open[128] = {};
    OpenForegroundTable()
    {
        const int singles[] = {1, 7, 8, 9, 20, 21, 61};
        for (int type : singles)
            open[type] = true;
        for (int type = 12; type <= 15; ++type)
            open[type] = true;
        for (int type = 41; type <= 49; ++type)
            open[type] = true;
        for (int type = 51; type <= 57; ++type)
            open[type] = true;
    }
};
const OpenForegroundTable OpenForegrounds;

// A destroyed foreground lets gas through whatever type is still recorded in the cell.
bool IsOpenBlock(BlockInstance block)
{
    return block.IsForegroundDestroyed() || GasGrid::IsOpenForeground(block.GetForegroundType());
}

bool IsSupportForeground(uint8_t foreground)
{
    return (foreground >= 41 && foreground <= 49) || foreground == 51;
}

// A background that stands behind the cell: not destroyed and not one of the empty kinds.
bool HasRealBackground(BlockInstance block)
{
    const uint8_t background = block.GetBackgroundType();
    return !block.IsBackgroundDestroyed() && background != 1 && background != 2 && background != 3;
}

// Converting a float beyond the int32 range is undefined, so the value is first held to
// 2147483520, the largest float below 2^31. Infinite and not-a-number inputs become -1, which lies
// outside any lattice.
int32_t FloorToCell(float value)
{
    const float cell = std::floor(value);
    const float limit = 2147483520.0f;
    if (!std::isfinite(cell))
        return -1;
    return static_cast<int32_t>(std::fmax(-limit, std::fmin(limit, cell)));
}

// A lattice of margin cells around the owner: a world area's boundary size.
IntVector2 MarginOf(const BlockGridObject* owner)
{
    const WorldArea* area = dynamic_cast<const WorldArea*>(owner);
    return area ? area->GetBoundarySize() : IntVector2(0, 0);
}
} // namespace

GasType StringToGasType(const std::wstring& name)
{
    if (name == L"None")
        return GasType_None;
    if (name == L"Mist")
        return GasType_Mist;
    if (name == L"Poison")
        return GasType_Poison;
    LogError(L"Type not found for: %s", name);
    return GasType_None;
}

bool GasGrid::IsOpenForeground(uint8_t foreground)
{
    return OpenForegrounds.open[foreground & 0x7F];
}

GasGrid::GasGrid(BlockGridObject* owner, int32_t gasType, float initialLevel, float targetLevel, float levelRate)
    : m_owner(owner), m_gasType(gasType), m_level(initialLevel), m_targetLevel(targetLevel), m_levelRate(levelRate)
{
    Build(initialLevel, true);
}

// Leaves both cell buffers and the display without their starting values, so Load has to follow
// before the cells are used: it either writes them all from the record or calls FillPending.
GasGrid::GasGrid(BlockGridObject* owner, int32_t gasType, float initialLevel, float targetLevel, float levelRate,
                 ToBeLoaded)
    : m_owner(owner), m_gasType(gasType), m_level(initialLevel), m_targetLevel(targetLevel), m_levelRate(levelRate)
{
    Build(initialLevel, false);
}

// Sizes the arrays, notes the starting level for FillPending and places the lattice in the world.
// With a 100 x 50 owner and a margin of (10, 5) the lattice is 120 x 60 and its cell (10, 5) lies
// over block (0, 0); block lookups elsewhere subtract the margin for this reason.
void GasGrid::Build(float initialLevel, bool fill)
{
    BlockGridObject* owner = m_owner;
    ASSERT(owner != nullptr, L"GasGrid created without an owning BlockGridObject");
    if (!owner)
        return;
    m_margin = MarginOf(owner);
    if (m_margin.x < 0 || m_margin.y < 0)
    {
        LogError(L"Gas grid margin (%d, %d) is negative; no margin is used", m_margin.x, m_margin.y);
        m_margin = IntVector2(0, 0);
    }
    const int32_t width = owner->GetWidth() + 2 * m_margin.x;
    const int32_t height = owner->GetHeight() + 2 * m_margin.y;
    for (StaticArray2D<GasCell>& buffer : m_cells)
        buffer.Resize(width, height);
    m_display.Resize(width, height);
    // One hole size for the whole fresh lattice.
    m_pendingLevel = initialLevel;
    m_pendingHoleScale = NewHoleScale();
    m_fillPending = true;
    if (fill)
        FillPending();
    m_activeMin = IntVector2(0, 0);
    m_activeMax = IntVector2(owner->GetWidth(), owner->GetHeight());
    // The lattice lies over the grid's cell rectangle, grown by the margin; position
    // lookups subtract the collision offset as the grid's own do.
    const AABB& bounds = owner->GetWorldBounds();
    const Vector3 grow(static_cast<float>(m_margin.x), static_cast<float>(m_margin.y), 0.0f);
    if (bounds.max.x >= bounds.min.x && bounds.max.y >= bounds.min.y)
    {
        m_worldBox = AABB(bounds.min - grow, bounds.max + grow);
    }
    else
    {
        const Vector3 centre = owner->GetPosition();
        const Vector3 half(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f, 0.0f);
        m_worldBox = AABB(centre - half, centre + half);
    }
}

// The flag makes this a one-time fill: a second call, or one after a successful Load, changes
// nothing. Both buffers get the same cells, so the first Step starts from equal contents whichever
// is current.
void GasGrid::FillPending()
{
    if (!m_fillPending)
        return;
    m_fillPending = false;
    GasCell cell;
    cell.amount = m_pendingLevel;
    for (StaticArray2D<GasCell>& buffer : m_cells)
        buffer.SetAll(cell);
    GasDisplayCell display;
    display.displayAmount = m_pendingLevel;
    display.visible = false;
    display.holeScale = m_pendingHoleScale;
    m_display.SetAll(display);
}

// A draw of 0 gives 0.75 and a draw of RandomMax gives 3.0.
float GasGrid::NewHoleScale()
{
    return static_cast<float>(RandomNext()) / static_cast<float>(RandomMax) * 2.25f + 0.75f;
}

void GasGrid::SetStrength(float strength)
{
    m_strength = Clamp(strength, 0.0f, 1.0f);
}

// Outside the lattice the answer is 0, but blocked cells inside it give the -1 that Step stores
// for them, so callers must allow for a negative amount.
float GasGrid::GetAmount(const IntVector2& cell) const
{
    const StaticArray2D<GasCell>& cells = m_cells[m_current];
    return cells.IsInBounds(cell) ? cells.Get(cell).amount : 0.0f;
}

// The cell is written even when the result is false; GetCellRangeForAABB and RemoveGas rely on
// this to clip boxes that reach past the lattice.
bool GasGrid::GetCellCoords(IntVector2& cell, const Vector3& position) const
{
    const Vector3 offset = m_owner ? m_owner->GetCollisionOffset() : Vector3();
    cell.x = FloorToCell(position.x - offset.x - m_worldBox.min.x);
    cell.y = FloorToCell(position.y - offset.y - m_worldBox.min.y);
    return m_cells[m_current].IsInBounds(cell);
}

Vector3 GasGrid::GetCellCentre(const IntVector2& cell) const
{
    return Vector3(m_worldBox.min.x + static_cast<float>(cell.x) + 0.5f,
                   m_worldBox.min.y + static_cast<float>(cell.y) + 0.5f, 0.0f);
}

// The range is half open: min belongs to it, max does not, so growMax must be at least 1 to
// include the cell of the box's far corner. Corner cells 4 and 9 grown by 2 both ways give 2 and
// 11, which means columns 2 to 10. The sums are made in 64 bits because a clamped coordinate can
// lie close to the int32 limits.
bool GasGrid::GetCellRangeForAABB(const AABB& box, int32_t growMax, int32_t growMin, IntVector2& min,
                                  IntVector2& max) const
{
    IntVector2 low;
    IntVector2 high;
    GetCellCoords(low, box.min);
    GetCellCoords(high, box.max);
    const int64_t width = GetWidth();
    const int64_t height = GetHeight();
    const int64_t x0 = static_cast<int64_t>(low.x) - growMin;
    const int64_t y0 = static_cast<int64_t>(low.y) - growMin;
    const int64_t x1 = static_cast<int64_t>(high.x) + growMax;
    const int64_t y1 = static_cast<int64_t>(high.y) + growMax;
    min.x = static_cast<int32_t>(x0 < 0 ? 0 : x0);
    min.y = static_cast<int32_t>(y0 < 0 ? 0 : y0);
    max.x = static_cast<int32_t>(x1 > width ? width : x1);
    max.y = static_cast<int32_t>(y1 > height ? height : y1);
    return min.x < max.x && min.y < max.y;
}

bool GasGrid::UpdateActiveRange()
{
    m_activeMin = IntVector2(0, 0);
    m_activeMax = IntVector2(GetWidth(), GetHeight());
    AABB view;
    if (GameView::GetCameraViewRect(GameView::GetCamera(), view))
        return GetCellRangeForAABB(view, ActiveRangeMargin, ActiveRangeMargin, m_activeMin, m_activeMax);
    return m_activeMin.x < m_activeMax.x && m_activeMin.y < m_activeMax.y;
}

// Looks at the three columns left of the cell in its own row and the one above: for (10, 5)
// columns 7 to 9 of rows 5 and 6. The ends are clamped separately, so at bx = 0 the range is empty
// and the answer false, while right of a 20-wide grid, at bx = 25, the last column, 19, is still
// examined.
bool GasGrid::HasSolidBlockNear(int32_t bx, int32_t by) const
{
    if (!m_owner)
        return false;
    const int32_t width = m_owner->GetWidth();
    const int32_t height = m_owner->GetHeight();
    if (width <= 0 || height <= 0)
    {
        ASSERT(false, L"Cannot clamp if the minimum value is greater than the maximum value");
        return false;
    }
    const int32_t x0 = Clamp(bx - 3, 0, width - 1);
    const int32_t x1 = Clamp(bx, 0, width);
    const int32_t y0 = Clamp(by, 0, height - 1);
    const int32_t y1 = Clamp(by + 2, 0, height);
    for (int32_t y = y0; y < y1; ++y)
    {
        for (int32_t x = x0; x < x1; ++x)
        {
            if (!IsOpenForeground(m_owner->GetBlockInstanceOrEmpty(IntVector2(x, y)).GetForegroundType()))
                return true;
        }
    }
    return false;
}

void GasGrid::Step(float dt)
{
    if (!m_owner)
        return;
    // The level moves even when the lattice is out of view and Step ends early. fmin and fmax stop
    // it on the target: from 0.95 towards 1.0 with a change of 0.1 it lands on 1.0, not 1.05.
    if (m_level != m_targetLevel)
    {
        const float change = m_levelRate * dt;
        if (m_level < m_targetLevel)
            m_level = std::fmin(m_level + change, m_targetLevel);
        else
            m_level = std::fmax(m_level - change, m_targetLevel);
    }
    StaticArray2D<GasCell>& cur = m_cells[m_current];
    StaticArray2D<GasCell>& next = m_cells[1 - m_current];
    if (!UpdateActiveRange())
        return;

    const int32_t width = cur.GetWidth();
    const int32_t height = cur.GetHeight();
    // Held to 1 so that a long frame cannot overshoot: 0.1 seconds close 0.35 of the remaining
    // gap, and anything above about 0.29 seconds closes it entirely.
    const float follow = Clamp(DisplayFollowRate * dt, 0.0f, 1.0f);
    for (int32_t y = m_activeMin.y; y < m_activeMax.y; ++y)
    {
        for (int32_t x = m_activeMin.x; x < m_activeMax.x; ++x)
        {
            const IntVector2 blockCell(x - m_margin.x, y - m_margin.y);
            const BlockInstance block = m_owner->GetBlockInstanceOrEmpty(blockCell);
            GasCell& cell = cur.Get(x, y);
            GasCell& out = next.Get(x, y);
            GasDisplayCell& display = m_display.Get(x, y);

            // Kinds are updated in the current buffer and copied to the next one below. This step
            // never returns a cell to GasOpen; ResetKinds does. An enclosed cell therefore stays
            // enclosed when its background goes, and a blocked cell whose block opens leaves that
            // kind here only if the block is island.
            if (!IsOpenBlock(block))
            {
                cell.kind = GasBlocked;
            }
            else if (IsSupportForeground(block.GetForegroundType()) || HasRealBackground(block))
            {
                if (cell.kind != GasBlocked || block.IsIsland())
                    cell.kind = GasEnclosed;
            }
            else if (block.IsIsland())
            {
                cell.kind = GasEnclosed;
            }

            display.visible = (block.IsEmptyEmpty() && !block.IsIsland()) || block.IsRevealed();

            float sum;
            int32_t count;
            if (cell.locked)
            {
                out.amount = -1.0f;
                sum = 0.0f;
                count = 0;
            }
            else
            {
                sum = cell.amount;
                count = 1;
            }

            int32_t kind = cell.kind;
            if (kind < GasOpen || kind > GasBlocked)
            {
                LogError(L"Invalid gas cell type: %d", kind);
                kind = GasEnclosed;
            }
            if (kind == GasBlocked)
            {
                out.amount = -1.0f;
                out.kind = GasBlocked;
                out.locked = cell.locked;
                display.displayAmount += (m_level - display.displayAmount) * follow;
                continue;
            }
            // An open cell counts the global level as one more neighbour, or 0 when a solid block
            // is near, which thins its gas. With amount 0.4, level 1.0, neighbours of 0.6 and 0.2
            // and the other two blocked, the result is (0.4 + 1.0 + 0.6 + 0.2) / 4 = 0.55.
            if (kind == GasOpen)
            {
                float ambient = m_level;
                if (HasSolidBlockNear(blockCell.x, blockCell.y))
                {
                    ambient = 0.0f;
                    display.visible = false;
                }
                if (!cell.locked && cell.amount >= 0.0f)
                {
                    sum += ambient;
                    ++count;
                }
                else
                {
                    // A negative amount is a mark, not gas. In an unlocked cell count already
                    // stands at 1 for it, so the ambient value replaces it in the sum instead of
                    // being added. The example above with -1 in place of 0.4 gives (1.0 + 0.6 +
                    // 0.2) / 3 = 0.6.
                    sum = ambient;
                }
            }

            const IntVector2 neighbours[4] = {IntVector2(x, y + 1), IntVector2(x - 1, y), IntVector2(x + 1, y),
                                              IntVector2(x, y - 1)};
            for (const IntVector2& n : neighbours)
            {
                if (n.x < 0 || n.y < 0 || n.x >= width || n.y >= height)
                    continue;
                // The pass leaves the amounts in this buffer untouched, but not the kinds: active
                // cells below and to the left have already been classified, those above and to the
                // right still have the kind from before the pass.
                const GasCell& other = cur.Get(n);
                if (other.kind == GasBlocked || other.locked || other.amount < 0.0f)
                    continue;
                sum += other.amount;
                ++count;
            }
            if (count > 0)
                out.amount = sum / static_cast<float>(count);
            out.kind = cell.kind;
            out.locked = cell.locked;

            const float target = display.visible ? out.amount : m_level;
            display.displayAmount += (target - display.displayAmount) * follow;
        }
    }
    m_current = 1 - m_current;
}

void GasGrid::RemoveGas(const AABB& box, float amount)
{
    StaticArray2D<GasCell>& cells = m_cells[m_current];
    if (cells.GetWidth() <= 0 || cells.GetHeight() <= 0 || !(box.max.x >= box.min.x) || !(box.max.y >= box.min.y))
        return;
    // Every cell the box overlaps, also a box that lies inside one cell; a box edge that
    // only touches a cell does not take it.
    IntVector2 first;
    IntVector2 last;
    GetCellCoords(first, box.min);
    GetCellCoords(last, box.max);
    const Vector3 offset = m_owner ? m_owner->GetCollisionOffset() : Vector3();
    const float farX = box.max.x - offset.x - m_worldBox.min.x;
    const float farY = box.max.y - offset.y - m_worldBox.min.y;
    // A far edge at exactly 5.0 has floor 5 but only touches that cell, so the last cell taken is
    // 4. When the box also starts in cell 5 the cell is kept, which lets a box without width still
    // act on one cell.
    if (std::floor(farX) == farX && last.x > first.x)
        --last.x;
    if (std::floor(farY) == farY && last.y > first.y)
        --last.y;
    const int32_t x0 = first.x < 0 ? 0 : first.x;
    const int32_t y0 = first.y < 0 ? 0 : first.y;
    const int32_t x1 = last.x >= cells.GetWidth() ? cells.GetWidth() - 1 : last.x;
    const int32_t y1 = last.y >= cells.GetHeight() ? cells.GetHeight() - 1 : last.y;
    for (int32_t y = y0; y <= y1; ++y)
    {
        for (int32_t x = x0; x <= x1; ++x)
        {
            GasCell& cell = cells.Get(x, y);
            if (cell.kind != GasBlocked && cell.amount > 0.0f)
                cell.amount = Clamp(cell.amount - amount, 0.0f, 1.0f);
        }
    }
}

// Raises to full the open cells that have an open path to the margin or the grid's edge, by
// repeated sweeps in place. An amount of exactly 1.0 doubles as the reached mark, so an open cell
// that was full before the call spreads as well. Because a sweep runs right and up, one pass can
// carry the fill far in those directions but only one cell left or down; winding passages
// therefore take several passes.
void GasGrid::FloodFillFromOutside()
{
    if (!m_owner)
        return;
    StaticArray2D<GasCell>& cells = m_cells[m_current];
    const int32_t width = cells.GetWidth();
    const int32_t height = cells.GetHeight();
    auto isOpenAt = [&](int32_t x, int32_t y) {
        return IsOpenBlock(m_owner->GetBlockInstanceOrEmpty(IntVector2(x - m_margin.x, y - m_margin.y)));
    };
    for (int pass = 0; pass < MaxFloodFillPasses; ++pass)
    {
        bool changed = false;
        for (int32_t y = 0; y < height; ++y)
        {
            for (int32_t x = 0; x < width; ++x)
            {
                GasCell& cell = cells.Get(x, y);
                if (cell.amount == 1.0f || !isOpenAt(x, y))
                    continue;
                const IntVector2 neighbours[4] = {IntVector2(x + 1, y), IntVector2(x - 1, y), IntVector2(x, y + 1),
                                                  IntVector2(x, y - 1)};
                for (const IntVector2& n : neighbours)
                {
                    const bool outsideLattice = !cells.IsInBounds(n);
                    const bool outsideGrid =
                        !m_owner->IsValidCellCoords(IntVector2(n.x - m_margin.x, n.y - m_margin.y));
                    if (outsideLattice || outsideGrid || (isOpenAt(n.x, n.y) && cells.Get(n).amount == 1.0f))
                    {
                        cell.amount = 1.0f;
                        changed = true;
                        break;
                    }
                }
            }
        }
        if (!changed)
            break;
    }
}

// Works on the stored active range, set by Build and renewed by each Step. The whole cell, amount
// included, is copied so that both buffers agree there; the next Step then sorts the cells it
// visits by their blocks afresh.
void GasGrid::ResetKinds()
{
    StaticArray2D<GasCell>& cur = m_cells[m_current];
    StaticArray2D<GasCell>& other = m_cells[1 - m_current];
    const int32_t x1 = m_activeMax.x < cur.GetWidth() ? m_activeMax.x : cur.GetWidth();
    const int32_t y1 = m_activeMax.y < cur.GetHeight() ? m_activeMax.y : cur.GetHeight();
    for (int32_t y = m_activeMin.y < 0 ? 0 : m_activeMin.y; y < y1; ++y)
    {
        for (int32_t x = m_activeMin.x < 0 ? 0 : m_activeMin.x; x < x1; ++x)
        {
            GasCell& cell = cur.Get(x, y);
            cell.kind = GasOpen;
            cell.locked = 0;
            other.Get(x, y) = cell;
        }
    }
}

// Must match ReadRecord field by field: seven header values, the cells, then one visibility byte
// per cell. Shown amounts and hole scales are left out, because loading derives the former and
// draws the latter anew.
void GasGrid::Save(OutputArchive& archive) const
{
    const StaticArray2D<GasCell>& cells = m_cells[m_current];
    const int32_t width = cells.GetWidth();
    const int32_t height = cells.GetHeight();
    archive.WriteInt32(m_gasType);
    archive.WriteFloat(m_strength);
    archive.WriteFloat(m_level);
    archive.WriteFloat(m_targetLevel);
    archive.WriteFloat(m_levelRate);
    archive.WriteInt32(width);
    archive.WriteInt32(height);
    const size_t count = static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0);
    if (count == 0)
        return;
    // The cells go out as one block of 12-byte records, pad bytes zero, so that the same
    // grid always saves to the same bytes.
    Vector<uint8_t> bytes(count * sizeof(GasCell), 0);
    const GasCell* source = cells.GetData();
    for (size_t i = 0; i < count; ++i)
    {
        uint8_t* record = bytes.data() + i * sizeof(GasCell);
        std::memcpy(record, &source[i].amount, 4);
        std::memcpy(record + 4, &source[i].kind, 4);
        record[8] = source[i].locked;
    }
    archive.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    Vector<uint8_t> visible(count, 0);
    const GasDisplayCell* display = m_display.GetData();
    for (size_t i = 0; i < count; ++i)
        visible[i] = display[i].visible ? 1 : 0;
    archive.Write(visible.data(), static_cast<int32_t>(visible.size()));
}

// After a failed read FillPending fills a grid whose fill was put off and does nothing to one
// already filled. After a good read the flag is cleared, so no later call can overwrite the loaded
// cells.
bool GasGrid::Load(InputArchive& archive)
{
    const bool loaded = ReadRecord(archive);
    if (loaded)
        m_fillPending = false;
    else
        FillPending();
    return loaded;
}

// Reads the header into locals first, so a record that is cut short or of the wrong size returns
// false with the members unchanged. The lattice never adapts to the record: the saved size must
// equal the owner's size plus the margin on both sides.
bool GasGrid::ReadRecord(InputArchive& archive)
{
    const int32_t gasType = archive.ReadInt32();
    const float strength = archive.ReadFloat();
    const float level = archive.ReadFloat();
    const float targetLevel = archive.ReadFloat();
    const float levelRate = archive.ReadFloat();
    const int32_t width = archive.ReadInt32();
    const int32_t height = archive.ReadInt32();
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"Gas grid record is cut short; the gas grid is left as it was");
        return false;
    }
    const int64_t expectedWidth = m_owner ? static_cast<int64_t>(m_owner->GetWidth()) + 2 * m_margin.x : 0;
    const int64_t expectedHeight = m_owner ? static_cast<int64_t>(m_owner->GetHeight()) + 2 * m_margin.y : 0;
    if (width != expectedWidth || height != expectedHeight)
    {
        LogError(L"Gas grid of %d x %d cells does not fit its block grid (%d x %d expected); the record is skipped",
                 width, height, static_cast<int32_t>(expectedWidth), static_cast<int32_t>(expectedHeight));
        // Step over the cells and flags when the record can hold them, so the properties
        // after it still read; otherwise nothing after it can be trusted, and the skip
        // leaves the archive at its end with an error. The sizes are saved numbers: each is
        // checked against what is left before anything is multiplied, so that no product
        // overflows into a skip backwards.
        const int64_t rest = static_cast<int64_t>(archive.Size()) - archive.Tell();
        const int64_t cellBytes = static_cast<int64_t>(sizeof(GasCell) + 1);
        int64_t bytes = -1;
        if (width >= 0 && height >= 0)
        {
            // Zero sizes are settled first, which keeps the division below from dividing by zero.
            // With 1300 bytes left and 13 per cell, 100 cells fit, so a height of 10 allows a
            // width of up to 10.
            if (width == 0 || height == 0)
                bytes = 0;
            else if (width <= rest / cellBytes / height)
                bytes = static_cast<int64_t>(width) * height * cellBytes;
        }
        archive.Skip(bytes);
        return false;
    }

    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The lattice fits its grid; a record cut short of it is refused before it is read.
    if (static_cast<int64_t>(count) * static_cast<int64_t>(sizeof(GasCell) + 1) >
        static_cast<int64_t>(archive.Size()) - archive.Tell())
    {
        LogError(L"Gas grid record is cut short; the gas grid is left as it was");
        archive.Skip(-1);
        return false;
    }
    Vector<uint8_t> bytes(count * sizeof(GasCell), 0);
    Vector<uint8_t> visible(count, 0);
    if (count > 0)
    {
        archive.Read(bytes.data(), static_cast<int32_t>(bytes.size()));
        archive.Read(visible.data(), static_cast<int32_t>(visible.size()));
    }
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"Gas grid record is cut short; the gas grid is left as it was");
        return false;
    }

    m_gasType = gasType;
    // A damaged record must not put a value that is not a number into every cell's step:
    // such levels are refused and the grid keeps its own.
    if (std::isfinite(strength) && std::isfinite(level) && std::isfinite(targetLevel) && std::isfinite(levelRate))
    {
        SetStrength(strength);
        m_level = level;
        m_targetLevel = targetLevel;
        m_levelRate = levelRate;
    }
    else
    {
        LogError(L"Gas grid record holds a strength or level that is not a number; the grid keeps its own");
    }
    // Every cell of both buffers and of the display is written below, so arrays of the
    // right size (those a fresh grid made) are kept as they are and only refilled.
    for (StaticArray2D<GasCell>& buffer : m_cells)
    {
        if (buffer.GetWidth() != width || buffer.GetHeight() != height)
            buffer.Resize(width, height);
    }
    if (m_display.GetWidth() != width || m_display.GetHeight() != height)
        m_display.Resize(width, height);
    if (count > 0 && (!m_cells[0].GetData() || !m_cells[1].GetData() || !m_display.GetData()))
    {
        LogError(L"Gas grid of %d x %d cells could not be allocated; the record is skipped", width, height);
        return false;
    }
    // The record is unpacked into buffer 0, so that one has to be current; buffer 1 becomes a copy
    // once the repairs are done.
    m_current = 0;
    GasCell* cells = m_cells[0].GetData();
    int32_t repaired = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const uint8_t* record = bytes.data() + i * sizeof(GasCell);
        GasCell& cell = cells[i];
        std::memcpy(&cell.amount, record, 4);
        std::memcpy(&cell.kind, record + 4, 4);
        cell.locked = record[8] != 0 ? 1 : 0;
        std::memset(cell.pad, 0, sizeof(cell.pad));
        if (!std::isfinite(cell.amount) || cell.kind < GasOpen || cell.kind > GasBlocked)
        {
            // Only the damaged part is replaced: a cell with a bad amount but a valid kind keeps
            // its kind, and a bad kind leaves a finite amount as it is.
            cell.amount = std::isfinite(cell.amount) ? cell.amount : 0.0f;
            cell.kind = cell.kind < GasOpen || cell.kind > GasBlocked ? GasEnclosed : cell.kind;
            ++repaired;
        }
    }
    if (repaired > 0)
        LogError(L"Gas grid record held %d damaged cells; they were reset", repaired);
    if (count > 0)
        std::memcpy(m_cells[1].GetData(), cells, count * sizeof(GasCell));

    GasDisplayCell* display = m_display.GetData();
    for (size_t i = 0; i < count; ++i)
    {
        const GasCell& cell = cells[i];
        GasDisplayCell& shown = display[i];
        shown.visible = visible[i] != 0;
        // Visible cells that are not blocked start exactly at their amount, the others a little
        // way towards the level. A hidden cell with amount 0.4 at level 1.0 begins at 0.4 + 0.6 *
        // 0.035 = 0.421, and Step moves it on from there.
        const float target = (cell.kind == GasBlocked || !shown.visible) ? m_level : cell.amount;
        shown.displayAmount = cell.amount + (target - cell.amount) * LoadedDisplayBlend;
        shown.holeScale = NewHoleScale();
    }
    return true;
}
