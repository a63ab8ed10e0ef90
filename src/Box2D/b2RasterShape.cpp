/*
 * Keeps a grid of one-byte cells as a Box2D shape and answers point, ray, bounds and mass queries
 * on it. The cells are laid out from the minimum corner, m_centre minus m_halfExtents. World
 * queries take that corner from ComputeAABB, divide by the cell size to get an index, and test the
 * cell's byte against a mask. A new shape has no cell size, so Set must succeed before Grow can
 * add room or a query can hit. Set, Grow and Clone finish by rebuilding the corners.
 */
#include "b2RasterShape.h"

#include "box2d/b2_block_allocator.h"
#include "box2d/b2_collision.h"

#include "Core/Assert.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <new>

b2RasterShape::b2RasterShape()
{
    m_type = e_raster;
    m_radius = b2_polygonRadius;
    m_halfExtents.SetZero();
    m_centre.SetZero();
    // Zero marks a shape that is not set up: Grow refuses it, GetCellOfPoint answers (-1, -1) and
    // RayCast misses.
    m_cellSize = 0.0f;
    m_cells.Resize(0, 0);
    UpdateCorners();
}

b2RasterShape::~b2RasterShape()
{
}

// The corners are derived data in the body frame, stale after a change to m_centre or
// m_halfExtents until this runs.
void b2RasterShape::UpdateCorners()
{
    const float cx = m_centre.x;
    const float cy = m_centre.y;
    const float hx = m_halfExtents.x;
    const float hy = m_halfExtents.y;
    m_corners[0].Set(cx - hx, cy + hy);
    m_corners[1].Set(cx - hx, cy - hy);
    m_corners[2].Set(cx + hx, cy - hy);
    m_corners[3].Set(cx + hx, cy + hy);
}

void b2RasterShape::Set(const b2Vec2& centre, const b2Vec2& halfExtents, float cellSize, int32 numCellsX, int32 numCellsY)
{
    if (!CHECK(cellSize > 0.0f && std::isfinite(cellSize), L"Invalid raster cell size %f", cellSize))
        return;
    if (!CHECK(numCellsX >= 0 && numCellsY >= 0, L"Invalid raster size %d x %d", numCellsX, numCellsY))
        return;
    // All checks come before the first write, so a rejected call changes nothing. Zero extents
    // pass.
    if (!CHECK(centre.IsValid() && halfExtents.IsValid() && halfExtents.x >= 0.0f && halfExtents.y >= 0.0f,
               L"Invalid raster extents"))
        return;

    m_centre = centre;
    m_halfExtents = halfExtents;
    m_cellSize = cellSize;
    m_cells.Resize(numCellsX, numCellsY);
    UpdateCorners();
}

void b2RasterShape::Grow(const IntVector2& minCell, const IntVector2& maxCell)
{
    if (!CHECK(m_cellSize > 0.0f, L"Cannot grow a raster without a cell size"))
        return;

    const int32 oldX = GetNumCellsX();
    const int32 oldY = GetNumCellsY();
    const IntVector2 shift = m_cells.Expand(minCell, maxCell);
    // Without growth the extents given to Set are kept, even where they do not match the cells.
    if (GetNumCellsX() == oldX && GetNumCellsY() == oldY)
        return;

    const b2Vec2 oldHalfExtents = m_halfExtents;
    // With cell size 1, four columns centred on 0 start at -2. Two more on the left give half
    // extent 3 and shift -2, so the centre becomes 0 + 1 - 2 = -1 and the corner -4; old column 0,
    // now column 2, still starts at -2.
    m_halfExtents.Set(GetNumCellsX() * m_cellSize * 0.5f, GetNumCellsY() * m_cellSize * 0.5f);
    // The minimum corner moves by shift * cellSize, so old cells stay where they were.
    m_centre.x += (m_halfExtents.x - oldHalfExtents.x) + shift.x * m_cellSize;
    m_centre.y += (m_halfExtents.y - oldHalfExtents.y) + shift.y * m_cellSize;
    UpdateCorners();
}

void b2RasterShape::SetCell(int32 x, int32 y, uint8 value)
{
    if (!CHECK(IsCellInside(x, y), L"Raster cell (%d, %d) is outside the grid", x, y))
        return;
    // Only the byte changes; mass data computed earlier does not follow.
    m_cells.GetArray()->Get(x, y) = value;
}

int32 b2RasterShape::ToCellIndex(float value)
{
    // Far beyond any grid (an array holds fewer than 2^31 cells on an axis).
    const float limit = 1073741824.0f;
    // Written as a negated test so that NaN, which fails every comparison, lands here too.
    // Converting NaN or an out-of-range float to int32 is undefined.
    if (!(value > -limit))
        return value != value ? 0 : -1073741824;
    if (value > limit)
        return 1073741824;
    return static_cast<int32>(value);
}

IntVector2 b2RasterShape::GetCellOfPoint(const b2Transform& xf, const b2Vec2& p) const
{
    b2AABB box;
    ComputeAABB(&box, xf, 0);
    // Avoids dividing by zero; (-1, -1) is outside every grid, so GetCell reads it as 0.
    if (m_cellSize <= 0.0f)
        return IntVector2(-1, -1);
    return IntVector2(ToCellIndex((p.x - box.lowerBound.x) / m_cellSize),
                      ToCellIndex((p.y - box.lowerBound.y) / m_cellSize));
}

b2Shape* b2RasterShape::Clone(b2BlockAllocator* allocator) const
{
    void* mem = allocator->Allocate(sizeof(b2RasterShape));
    // The constructor sets m_type; the other fields are copied below.
    b2RasterShape* clone = new (mem) b2RasterShape;
    clone->m_radius = m_radius;
    clone->m_halfExtents = m_halfExtents;
    clone->m_centre = m_centre;
    clone->m_cellSize = m_cellSize;
    const int32 numCellsX = GetNumCellsX();
    const int32 numCellsY = GetNumCellsY();
    clone->m_cells.Resize(numCellsX, numCellsY);
    if (clone->GetNumCellsX() == numCellsX && clone->GetNumCellsY() == numCellsY && numCellsX > 0 && numCellsY > 0)
    {
        // One byte per cell makes the cell count the byte count. Widening before multiplying
        // matters: 50000 x 50000 overflows int32.
        std::memcpy(clone->m_cells.GetArray()->GetData(), m_cells.GetArray()->GetData(),
                    static_cast<size_t>(numCellsX) * static_cast<size_t>(numCellsY));
    }
    clone->UpdateCorners();
    return clone;
}

bool b2RasterShape::TestPoint(const b2Transform& xf, const b2Vec2& p, uint8 rasterMask) const
{
    const IntVector2 cell = GetCellOfPoint(xf, p);
    return (GetCell(cell.x, cell.y) & rasterMask) != 0;
}

void b2RasterShape::ComputeAABB(b2AABB* aabb, const b2Transform& xf, int32 childIndex) const
{
    B2_NOT_USED(childIndex);
    // Rotation moves the centre around the body origin but leaves the extents unturned. No skin
    // margin is added: GetCellOfPoint and RayCast use lowerBound as the origin of cell (0, 0), so
    // a margin would shift their lookups.
    const b2Vec2 centre = b2Mul(xf, m_centre);
    aabb->lowerBound = centre - m_halfExtents;
    aabb->upperBound = centre + m_halfExtents;
}

void b2RasterShape::ComputeMass(b2MassData* massData, float density) const
{
    const int32 numCellsX = GetNumCellsX();
    const int32 numCellsY = GetNumCellsY();
    int64_t count = 0;
    double sumX = 0.0;
    double sumY = 0.0;
    for (int32 y = 0; y < numCellsY; ++y)
    {
        for (int32 x = 0; x < numCellsX; ++x)
        {
            // Any non-zero byte weighs the same, whatever its kind. Eight such cells of size 0.5
            // at density 2 give 2 * 0.25 * 8 = 4.
            if (m_cells.GetArray()->Get(x, y) == 0)
                continue;
            const b2Vec2 centre = GetCellCentre(x, y);
            sumX += centre.x;
            sumY += centre.y;
            ++count;
        }
    }

    massData->mass = density * m_cellSize * m_cellSize * static_cast<float>(count);
    if (count > 0)
        massData->center.Set(static_cast<float>(sumX / count), static_cast<float>(sumY / count));
    else
        massData->center.SetZero();
    // No rotational inertia: a body built from a raster is not turned by its contacts.
    massData->I = 0.0f;
}

// Walks the grid cell by cell, each time crossing whichever grid line the ray meets first, and
// reports the fraction at which it enters the first matching cell.
bool b2RasterShape::RayCast(b2RayCastOutput* output, const b2RayCastInput& input, const b2Transform& xf,
                            int32 childIndex) const
{
    B2_NOT_USED(childIndex);
    const int32 numCellsX = GetNumCellsX();
    const int32 numCellsY = GetNumCellsY();
    if (numCellsX == 0 || numCellsY == 0 || m_cellSize <= 0.0f)
        return false;

    const b2Vec2 d = input.p2 - input.p1;
    if (b2Dot(d, d) < FLT_EPSILON)
        return false;

    b2AABB box;
    ComputeAABB(&box, xf, 0);
    // The cells lie from the minimum corner at a pitch of cellSize; the far edges are theirs,
    // not the outline's, which need not match them.
    const b2Vec2 lower = box.lowerBound;
    const float cs = m_cellSize;
    const uint8 mask = input.rasterMask;

    int32 x = ToCellIndex((input.p1.x - lower.x) / cs);
    int32 y = ToCellIndex((input.p1.y - lower.y) / cs);
    int32 endX = ToCellIndex((input.p2.x - lower.x) / cs);
    int32 endY = ToCellIndex((input.p2.y - lower.y) / cs);

    // A ray starting in a matching cell crosses no edge, so the normal is taken against its
    // direction.
    if ((GetCell(x, y) & mask) != 0)
    {
        output->fraction = 0.0f;
        output->normal = -d;
        output->normal.Normalize();
        return true;
    }

    const int32 stepX = std::fabs(d.x) < FLT_EPSILON ? 0 : (d.x > 0.0f ? 1 : -1);
    const int32 stepY = std::fabs(d.y) < FLT_EPSILON ? 0 : (d.y > 0.0f ? 1 : -1);
    // The length test above guarantees this: a squared length of at least FLT_EPSILON needs one
    // component far larger than FLT_EPSILON.
    b2Assert(stepX != 0 || stepY != 0);
    if (stepX == 0 && stepY == 0)
        return false;

    // Signed distance from p1 to the next vertical grid line; divided by d.x it is a fraction of
    // the ray.
    float nextX = 0.0f;
    if (stepX > 0)
    {
        if (x >= numCellsX)
            return false;
        // Skips the empty space before the grid. With lower.x 0, p1.x -5 and d.x 10, x becomes -1
        // and nextX 5, so column 0 is entered at fraction 0.5.
        if (x < 0)
        {
            x = -1;
            nextX = lower.x - input.p1.x;
        }
        else
            nextX = lower.x - input.p1.x + cs * (x + 1);
    }
    else if (stepX < 0)
    {
        if (x < 0)
            return false;
        if (x >= numCellsX)
        {
            x = numCellsX;
            nextX = lower.x + cs * numCellsX - input.p1.x;
        }
        else
            nextX = lower.x - input.p1.x + cs * x;
    }

    float nextY = 0.0f;
    if (stepY > 0)
    {
        if (y >= numCellsY)
            return false;
        if (y < 0)
        {
            y = -1;
            nextY = lower.y - input.p1.y;
        }
        else
            nextY = lower.y - input.p1.y + cs * (y + 1);
    }
    else if (stepY < 0)
    {
        if (y < 0)
            return false;
        if (y >= numCellsY)
        {
            y = numCellsY;
            nextY = lower.y + cs * numCellsY - input.p1.y;
        }
        else
            nextY = lower.y - input.p1.y + cs * y;
    }

    // The walk stays within one border cell of the grid, so a farther end would never count as
    // reached.
    endX = b2Clamp(endX, -1, numCellsX);
    endY = b2Clamp(endY, -1, numCellsY);

    // Each pass moves one cell on one axis; more passes than the grid has rows and columns
    // (plus the border cells) can only come from a cell size lost in the coordinates' precision.
    const int64_t maxPasses = static_cast<int64_t>(numCellsX) + numCellsY + 4;
    for (int64_t pass = 0; pass < maxPasses; ++pass)
    {
        const bool reachedX = stepX > 0 ? x >= endX : x <= endX;
        const bool reachedY = stepY > 0 ? y >= endY : y <= endY;
        // The current cell was tested on entry, so nothing is left to check. A ray along one axis
        // ends by its fraction or the pass limit instead.
        if (stepX != 0 && stepY != 0 && reachedX && reachedY)
            return false;

        const float tX = stepX != 0 ? nextX / d.x : FLT_MAX;
        const float tY = stepY != 0 ? nextY / d.y : FLT_MAX;
        // A tie steps on x first. From (0.5, 0.5) along (1, 1) with unit cells, the ray visits (1,
        // 0) and then (1, 1), never (0, 1).
        if (tY >= tX)
        {
            // The nearer crossing is already at or past p2, so no further cell can be hit.
            if (tX >= 1.0f)
                return false;
            x += stepX;
            if ((GetCell(x, y) & mask) != 0)
            {
                output->fraction = tX;
                // The edge crossed was vertical, so the normal points back along x.
                output->normal.Set(static_cast<float>(-stepX), 0.0f);
                return true;
            }
            nextX += stepX * cs;
        }
        else
        {
            if (tY >= 1.0f)
                return false;
            y += stepY;
            if ((GetCell(x, y) & mask) != 0)
            {
                output->fraction = tY;
                output->normal.Set(0.0f, static_cast<float>(-stepY));
                return true;
            }
            nextY += stepY * cs;
        }
    }
    return false;
}
