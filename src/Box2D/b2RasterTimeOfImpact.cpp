#include "b2RasterTimeOfImpact.h"

#include "b2RasterShape.h"

#include "box2d/b2_body.h"
#include "box2d/b2_fixture.h"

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
    if (raster->m_cellSize <= 0.0f)
        return false;
    int32 x0, y0, x1, y1;
    CellRangeUnderBox(box, referenceCorner, raster, &x0, &y0, &x1, &y1);
    for (int32 y = y0; y < y1; ++y)
    {
        for (int32 x = x0; x < x1; ++x)
        {
            if (raster->GetCell(x, y) != 0)
                return true;
        }
    }
    return false;
}

bool RasterOverlap(const b2Transform& xfA, const b2RasterShape* rasterA, const b2Transform& xfB,
                   const b2RasterShape* rasterB)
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

    const float half = 0.5f * rasterA->m_cellSize;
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

void b2RasterTOICache::Solve(b2TOIOutput* output, const b2TOIInput* input, const b2RasterShape* rasterA,
                             const b2RasterShape* rasterB)
{
    for (int32 i = 0; i < m_count; ++i)
    {
        const Entry& entry = m_entries[i];
        if (entry.rasterA == rasterA && entry.rasterB == rasterB && entry.tMax == input->tMax &&
            std::memcmp(&entry.sweepA, &input->sweepA, sizeof(b2Sweep)) == 0 &&
            std::memcmp(&entry.sweepB, &input->sweepB, sizeof(b2Sweep)) == 0)
        {
            *output = entry.output;
            return;
        }
    }

    SolveRasterTOI(output, input, rasterA, rasterB);
    Entry& entry = m_entries[m_next];
    entry.rasterA = rasterA;
    entry.rasterB = rasterB;
    entry.sweepA = input->sweepA;
    entry.sweepB = input->sweepB;
    entry.tMax = input->tMax;
    entry.output = *output;
    m_next = (m_next + 1) % Capacity;
    m_count = b2Min(m_count + 1, Capacity);
}

bool b2IsRasterBody(const b2Body* body)
{
    const b2Fixture* head = body->GetFixtureList();
    return head != nullptr && head->GetType() == b2Shape::e_raster;
}
