#include "b2RasterTimeOfImpact.h"

#include "b2RasterContact.h"
#include "b2RasterShape.h"

#include "box2d/b2_body.h"
#include "box2d/b2_contact.h"
#include "box2d/b2_fixture.h"
#include "box2d/b2_polygon_shape.h"

#include <cstring>

namespace
{
void CellRangeUnderBox(const b2AABB& box, const b2Vec2& corner, const b2RasterShape* raster, int32* x0, int32* y0,
                       int32* x1, int32* y1)
{
    const float cs = raster->m_cellSize;
    const int32 numCellsX = raster->GetNumCellsX();
    const int32 numCellsY = raster->GetNumCellsY();
    *x0 = b2Clamp(b2RasterShape::ToCellIndex((box.lowerBound.x - corner.x) / cs), 0, numCellsX);
    *y0 = b2Clamp(b2RasterShape::ToCellIndex((box.lowerBound.y - corner.y) / cs), 0, numCellsY);
    *x1 = b2Clamp(b2RasterShape::ToCellIndex((box.upperBound.x - corner.x) / cs) + 1, 0, numCellsX);
    *y1 = b2Clamp(b2RasterShape::ToCellIndex((box.upperBound.y - corner.y) / cs) + 1, 0, numCellsY);
}
} // namespace

bool AnyRasterCellUnderBox(const b2AABB& box, const b2Vec2& referenceCorner, const b2RasterShape* raster)
{
    return AnyRasterCellUnderBox(box, referenceCorner, raster, 0xFF);
}

bool AnyRasterCellUnderBox(const b2AABB& box, const b2Vec2& referenceCorner, const b2RasterShape* raster,
                           uint8 mask)
{
    if (raster->m_cellSize <= 0.0f)
        return false;
    int32 x0, y0, x1, y1;
    CellRangeUnderBox(box, referenceCorner, raster, &x0, &y0, &x1, &y1);
    for (int32 y = y0; y < y1; ++y)
    {
        for (int32 x = x0; x < x1; ++x)
        {
            if ((raster->GetCell(x, y) & mask) != 0)
                return true;
        }
    }
    return false;
}

bool RasterOverlap(const b2Transform& xfA, const b2RasterShape* rasterA, const b2Transform& xfB,
                   const b2RasterShape* rasterB, float inset)
{
    if (rasterA->m_cellSize <= 0.0f || rasterB->m_cellSize <= 0.0f)
        return false;

    b2AABB boxA;
    rasterA->ComputeAABB(&boxA, xfA, 0);
    b2AABB boxB;
    rasterB->ComputeAABB(&boxB, xfB, 0);
    b2AABB overlap;
    overlap.lowerBound = b2Max(boxA.lowerBound, boxB.lowerBound);
    overlap.upperBound = b2Min(boxA.upperBound, boxB.upperBound);
    if (overlap.upperBound.x < overlap.lowerBound.x || overlap.upperBound.y < overlap.lowerBound.y)
        return false;

    const float half = 0.5f * rasterA->m_cellSize - b2Max(inset, 0.0f);
    if (half <= 0.0f)
        return false;
    int32 x0, y0, x1, y1;
    CellRangeUnderBox(overlap, boxA.lowerBound, rasterA, &x0, &y0, &x1, &y1);
    for (int32 y = y0; y < y1; ++y)
    {
        for (int32 x = x0; x < x1; ++x)
        {
            if (rasterA->GetCell(x, y) == 0)
                continue;
            const b2Vec2 centre = b2Mul(xfA, rasterA->GetCellCentre(x, y));
            b2AABB cellBox;
            cellBox.lowerBound.Set(centre.x - half, centre.y - half);
            cellBox.upperBound.Set(centre.x + half, centre.y + half);
            if (AnyRasterCellUnderBox(cellBox, boxB.lowerBound, rasterB))
                return true;
        }
    }
    return false;
}

void SolveRasterTOI(b2TOIOutput* output, const b2TOIInput* input, const b2RasterShape* rasterA,
                    const b2RasterShape* rasterB)
{
    output->state = b2TOIOutput::e_separated;
    output->t = input->tMax;
    if (rasterA->m_cellSize <= 0.0f)
        return;

    b2Transform startA, endA, startB, endB;
    input->sweepA.GetTransform(&startA, 0.0f);
    input->sweepA.GetTransform(&endA, 1.0f);
    input->sweepB.GetTransform(&startB, 0.0f);
    input->sweepB.GetTransform(&endB, 1.0f);
    const b2Vec2 d = (endA.p - startA.p) - (endB.p - startB.p);

    int32 n = b2RasterShape::ToCellIndex(d.Length() / rasterA->m_cellSize);
    n = b2Min(n, 10);
    if (n <= 0)
        return;

    // Cells that already overlap at the start, deeper than a cell's skin (cells resting on
    // each other stay apart by more than that), give no time of impact: the first sample
    // would find that same overlap and stop both where they started, step after step, so
    // the cell contacts could never push them apart (a grid set into another would be held
    // there for good). As with the library's overlapped shapes, the contacts take them.
    const float skin = b2Min(b2_polygonRadius, 0.25f * rasterA->m_cellSize);
    if (RasterOverlap(startA, rasterA, startB, rasterB, skin))
    {
        output->state = b2TOIOutput::e_overlapped;
        output->t = 0.0f;
        return;
    }

    const float step = 1.0f / static_cast<float>(n);
    for (float t = step; t <= 1.0f; t += step)
    {
        b2Transform xfA, xfB;
        input->sweepA.GetTransform(&xfA, t);
        input->sweepB.GetTransform(&xfB, t);
        if (RasterOverlap(xfA, rasterA, xfB, rasterB))
        {
            output->state = b2TOIOutput::e_touching;
            output->t = t - step;
            return;
        }
    }
}

namespace
{
// The polygon's box in the frame of the raster's cells at time t of both sweeps: relative to
// the raster's minimum corner, which moves with the raster's body (the grid never turns).
b2AABB PolygonBoxOverCells(const b2TOIInput* input, const b2RasterShape* raster, const b2PolygonShape* polygon,
                           float t)
{
    b2Transform xfRaster, xfPolygon;
    input->sweepA.GetTransform(&xfRaster, t);
    input->sweepB.GetTransform(&xfPolygon, t);
    b2AABB rasterBox;
    raster->ComputeAABB(&rasterBox, xfRaster, 0);
    b2AABB box;
    polygon->ComputeAABB(&box, xfPolygon, 0);
    box.lowerBound -= rasterBox.lowerBound;
    box.upperBound -= rasterBox.lowerBound;
    return box;
}

// False when the two sweeps certainly move the bodies' origins apart by less than the
// distance; told without a sine or cosine, since nearly every cell contact of a step asks. An
// origin moves at most as far as the centre of mass plus the turn (in radians) times its
// distance from the centre.
bool MayMoveFarther(const b2TOIInput* input, float distance)
{
    const b2Sweep& a = input->sweepA;
    const b2Sweep& b = input->sweepB;
    const float reach = (a.c - a.c0).Length() + b2Abs(a.a - a.a0) * a.localCenter.Length() + (b.c - b.c0).Length() +
                        b2Abs(b.a - b.a0) * b.localCenter.Length();
    return !(reach < 0.999f * distance);
}

// How far a polygon may move against the cells in one step and be left to the cell contacts.
// A polygon that sinks into a cell deeper than the part of its width over that cell is pushed
// out sideways, not back up: one straddling two cells of a floor evenly, each pushing it aside
// in turn, falls through the floor at little more than half its width a step, well below a
// cell a step. A quarter of the smaller of a cell and the polygon's narrowest side keeps the
// way out the way in.
float MotionLeftToContacts(const b2RasterShape* raster, const b2PolygonShape* polygon)
{
    b2Vec2 lower = polygon->m_vertices[0];
    b2Vec2 upper = polygon->m_vertices[0];
    for (int32 i = 1; i < polygon->m_count; ++i)
    {
        lower = b2Min(lower, polygon->m_vertices[i]);
        upper = b2Max(upper, polygon->m_vertices[i]);
    }
    const b2Vec2 size = upper - lower;
    const float narrowest = b2Min(size.x, size.y) + 2.0f * polygon->m_radius;
    return 0.25f * b2Min(raster->m_cellSize, narrowest);
}
} // namespace

void SolveRasterPolygonTOI(b2TOIOutput* output, const b2TOIInput* input, const b2RasterShape* raster,
                           const b2PolygonShape* polygon)
{
    output->state = b2TOIOutput::e_separated;
    output->t = input->tMax;
    if (raster->m_cellSize <= 0.0f || polygon->m_count <= 0 || polygon->m_rasterMask == 0)
        return;
    const float leftToContacts = MotionLeftToContacts(raster, polygon);
    if (!MayMoveFarther(input, leftToContacts))
        return;

    b2Transform startA, endA, startB, endB;
    input->sweepA.GetTransform(&startA, 0.0f);
    input->sweepA.GetTransform(&endA, 1.0f);
    input->sweepB.GetTransform(&startB, 0.0f);
    input->sweepB.GetTransform(&endB, 1.0f);
    const b2Vec2 d = (endA.p - startA.p) - (endB.p - startB.p);

    // Less than a cell, but more than the cell contacts can be trusted with: one sample, at the
    // end of the step, over the whole box the polygon sweeps.
    const float length = d.Length();
    int32 n = b2RasterShape::ToCellIndex(length / raster->m_cellSize);
    n = b2Min(n, 10);
    if (n <= 0 && length >= leftToContacts)
        n = 1;
    if (n <= 0)
        return;

    // The samples are i / n, not a running sum: with ten of them the sum passes 1 before the
    // last, and a floor met only in the last tenth of the step would be missed.
    const b2Vec2 origin(0.0f, 0.0f);
    const float step = 1.0f / static_cast<float>(n);
    b2AABB previous = PolygonBoxOverCells(input, raster, polygon, 0.0f);
    for (int32 i = 1; i <= n; ++i)
    {
        const float t = i == n ? 1.0f : static_cast<float>(i) / static_cast<float>(n);
        const b2AABB current = PolygonBoxOverCells(input, raster, polygon, t);
        b2AABB swept;
        swept.Combine(previous, current);
        if (AnyRasterCellUnderBox(swept, origin, raster, polygon->m_rasterMask))
        {
            output->state = b2TOIOutput::e_touching;
            output->t = b2Max(t - step, 0.0f);
            return;
        }
        previous = current;
    }
}

bool SolveRasterCellTOI(b2TOIOutput* output, const b2TOIInput* input, const b2RasterShape* raster,
                        const b2RasterCell& cell, const b2PolygonShape* polygon, const b2TOIOutput& pairOutput)
{
    output->state = b2TOIOutput::e_separated;
    output->t = input->tMax;
    if (pairOutput.state != b2TOIOutput::e_touching || (raster->GetCell(cell.x, cell.y) & polygon->m_rasterMask) == 0)
        return false;

    // Only a cell under the box the polygon sweeps over the whole step can be met. The cell's
    // box (in the frame of the raster's cells) is widened by its skin.
    b2AABB swept;
    swept.Combine(PolygonBoxOverCells(input, raster, polygon, 0.0f), PolygonBoxOverCells(input, raster, polygon, 1.0f));
    const float cs = raster->m_cellSize;
    const float skin = b2_polygonRadius;
    b2AABB cellBox;
    cellBox.lowerBound.Set(cell.x * cs - skin, cell.y * cs - skin);
    cellBox.upperBound.Set((cell.x + 1) * cs + skin, (cell.y + 1) * cs + skin);
    if (!b2TestOverlap(swept, cellBox))
        return false;

    // The cell's box lives here for as long as the library reads the proxy's vertices.
    b2PolygonShape box;
    b2MakeCellBox(&box, raster, cell.x, cell.y);
    b2TOIInput cellInput = *input;
    cellInput.proxyA.Set(&box, 0);
    b2TimeOfImpact(output, &cellInput);
    return true;
}

const b2TOIOutput* b2RasterTOICache::Find(const b2TOIInput* input, const b2Shape* shapeA, const b2Shape* shapeB) const
{
    for (int32 i = 0; i < m_count; ++i)
    {
        const Entry& entry = m_entries[i];
        if (entry.shapeA == shapeA && entry.shapeB == shapeB && entry.tMax == input->tMax &&
            std::memcmp(&entry.sweepA, &input->sweepA, sizeof(b2Sweep)) == 0 &&
            std::memcmp(&entry.sweepB, &input->sweepB, sizeof(b2Sweep)) == 0)
        {
            return &entry.output;
        }
    }
    return nullptr;
}

void b2RasterTOICache::Store(const b2TOIInput* input, const b2Shape* shapeA, const b2Shape* shapeB,
                             const b2TOIOutput& output)
{
    Entry& entry = m_entries[m_next];
    entry.shapeA = shapeA;
    entry.shapeB = shapeB;
    entry.sweepA = input->sweepA;
    entry.sweepB = input->sweepB;
    entry.tMax = input->tMax;
    entry.output = output;
    m_next = (m_next + 1) % Capacity;
    m_count = b2Min(m_count + 1, Capacity);
}

void b2RasterTOICache::Solve(b2TOIOutput* output, const b2TOIInput* input, const b2RasterShape* rasterA,
                             const b2RasterShape* rasterB)
{
    if (const b2TOIOutput* stored = Find(input, rasterA, rasterB))
    {
        *output = *stored;
        return;
    }
    SolveRasterTOI(output, input, rasterA, rasterB);
    Store(input, rasterA, rasterB, *output);
}

void b2RasterTOICache::SolveCell(b2TOIOutput* output, const b2TOIInput* input, const b2RasterShape* raster,
                                 const b2RasterCell& cell, const b2PolygonShape* polygon)
{
    output->state = b2TOIOutput::e_separated;
    output->t = input->tMax;
    if (m_cellSolves >= MaxCellSolvesPerStep || raster->m_cellSize <= 0.0f || polygon->m_count <= 0 ||
        !MayMoveFarther(input, MotionLeftToContacts(raster, polygon)))
        return;

    b2TOIOutput pairOutput;
    if (const b2TOIOutput* stored = Find(input, raster, polygon))
    {
        pairOutput = *stored;
    }
    else
    {
        SolveRasterPolygonTOI(&pairOutput, input, raster, polygon);
        Store(input, raster, polygon, pairOutput);
    }
    if (SolveRasterCellTOI(output, input, raster, cell, polygon, pairOutput))
        ++m_cellSolves;
}

bool b2IsRasterBody(const b2Body* body)
{
    const b2Fixture* head = body->GetFixtureList();
    return head != nullptr && head->GetType() == b2Shape::e_raster;
}
