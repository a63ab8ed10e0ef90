#include "b2RasterContact.h"

#include "b2RasterShape.h"

#include "box2d/b2_block_allocator.h"
#include "box2d/b2_body.h"
#include "box2d/b2_collision.h"
#include "box2d/b2_contact_manager.h"
#include "box2d/b2_fixture.h"
#include "box2d/b2_polygon_shape.h"

#include "Core/Assert.h"
#include "Core/STL/STLTypes.h"
#include "Platform/PlatformSimd.h"

#include <algorithm>
#include <new>

namespace
{
const b2RasterShape* RasterOf(const b2Fixture* fixture)
{
    return static_cast<const b2RasterShape*>(fixture->GetShape());
}

// The cells of a raster (minimum corner m, cell size cs) under a world box, clamped to the
// grid: x from x0 while x < x1, likewise for y.
struct CellRange
{
    int32 x0, y0, x1, y1;
};

CellRange CellsUnderBox(const b2RasterShape* raster, const b2Vec2& m, const b2AABB& box)
{
    const float cs = raster->m_cellSize;
    const int32 numCellsX = raster->GetNumCellsX();
    const int32 numCellsY = raster->GetNumCellsY();
    CellRange range;
    range.x0 = b2Clamp(b2RasterShape::ToCellIndex((box.lowerBound.x - m.x) / cs), 0, numCellsX);
    range.y0 = b2Clamp(b2RasterShape::ToCellIndex((box.lowerBound.y - m.y) / cs), 0, numCellsY);
    range.x1 = b2Clamp(b2RasterShape::ToCellIndex((box.upperBound.x - m.x) / cs) + 1, 0, numCellsX);
    range.y1 = b2Clamp(b2RasterShape::ToCellIndex((box.upperBound.y - m.y) / cs) + 1, 0, numCellsY);
    return range;
}

b2Vec2 MinCorner(const b2RasterShape* raster, const b2Transform& xf)
{
    b2AABB box;
    raster->ComputeAABB(&box, xf, 0);
    return box.lowerBound;
}

// The cells of one existing contact between two fixtures: the cell on fixture 1's side, then
// the one on fixture 2's side.
struct CellPair
{
    int32 x1, y1, x2, y2;

    bool operator<(const CellPair& other) const
    {
        if (x1 != other.x1)
            return x1 < other.x1;
        if (y1 != other.y1)
            return y1 < other.y1;
        if (x2 != other.x2)
            return x2 < other.x2;
        return y2 < other.y2;
    }
};

// Calls visit (cell on fixture 1's side, cell on fixture 2's side) for every contact that
// joins the two fixtures, in either order, until visit returns true. True when it did.
template <typename Visit>
bool VisitCellPairs(b2Fixture* fixture1, b2Fixture* fixture2, Visit visit)
{
    const b2Body* body1 = fixture1->GetBody();
    for (b2ContactEdge* edge = fixture2->GetBody()->GetContactList(); edge; edge = edge->next)
    {
        if (edge->other != body1)
            continue;
        const b2Contact* contact = edge->contact;
        const b2RasterCell& a = contact->GetCellA();
        const b2RasterCell& b = contact->GetCellB();
        if (contact->GetFixtureA() == fixture1 && contact->GetFixtureB() == fixture2 && visit(a, b))
            return true;
        if (contact->GetFixtureA() == fixture2 && contact->GetFixtureB() == fixture1 && visit(b, a))
            return true;
    }
    return false;
}

// The cell pairs of every contact that already joins the two fixtures (in either order),
// sorted. A pair routine looks each of its cells up here instead of walking the body's
// contacts once per cell, which grows with the square of the contacts when two grids (or a
// large polygon and a grid) overlap over many cells. The cells a routine adds need not go in:
// it visits each cell (pair of cells) once.
void CollectCellPairs(b2Fixture* fixture1, b2Fixture* fixture2, Vector<CellPair>* pairs)
{
    VisitCellPairs(fixture1, fixture2, [pairs](const b2RasterCell& cell1, const b2RasterCell& cell2) {
        pairs->push_back({cell1.x, cell1.y, cell2.x, cell2.y});
        return false;
    });
    std::sort(pairs->begin(), pairs->end());
}

bool HasCellPair(const Vector<CellPair>& pairs, const b2RasterCell& cell1, const b2RasterCell& cell2)
{
    return std::binary_search(pairs.begin(), pairs.end(), CellPair{cell1.x, cell1.y, cell2.x, cell2.y});
}
} // namespace

// --- Contact classes -------------------------------------------------------------------

b2Contact* b2RasterAndPolygonContact::Create(b2Fixture* fixtureA, int32, b2Fixture* fixtureB, int32,
                                             b2BlockAllocator* allocator)
{
    void* mem = allocator->Allocate(sizeof(b2RasterAndPolygonContact));
    return new (mem) b2RasterAndPolygonContact(fixtureA, fixtureB);
}

void b2RasterAndPolygonContact::Destroy(b2Contact* contact, b2BlockAllocator* allocator)
{
    static_cast<b2RasterAndPolygonContact*>(contact)->~b2RasterAndPolygonContact();
    allocator->Free(contact, sizeof(b2RasterAndPolygonContact));
}

b2RasterAndPolygonContact::b2RasterAndPolygonContact(b2Fixture* fixtureA, b2Fixture* fixtureB)
    : b2Contact(fixtureA, 0, fixtureB, 0)
{
    b2Assert(m_fixtureA->GetType() == b2Shape::e_raster);
    b2Assert(m_fixtureB->GetType() == b2Shape::e_polygon);
}

void b2RasterAndPolygonContact::Evaluate(b2Manifold* manifold, const b2Transform& xfA, const b2Transform& xfB)
{
    const b2RasterShape* raster = RasterOf(m_fixtureA);
    const b2PolygonShape* polygon = static_cast<const b2PolygonShape*>(m_fixtureB->GetShape());
    // A cell contact lives for as long as the two fixtures' boxes overlap, so a body that has
    // moved on across a grid keeps a contact for every cell it has touched, and each is
    // evaluated on every step. One that was apart last time is first given the cheap test,
    // which spares the far ones the polygon collision; touching ones go straight to it. The
    // fixture's box in the broad phase holds the polygon where it is now (it covers the whole
    // of the body's last move), so it stands in for the polygon's own box.
    if (!IsTouching() && b2IsBoxFarFromCell(raster, xfA, m_cellA, m_fixtureB->GetAABB(0), polygon->m_radius))
    {
        manifold->pointCount = 0;
        return;
    }
    b2CollideRasterAndPolygon(manifold, raster, xfA, m_cellA, polygon, xfB);
}

b2Contact* b2RasterContact::Create(b2Fixture* fixtureA, int32, b2Fixture* fixtureB, int32, b2BlockAllocator* allocator)
{
    void* mem = allocator->Allocate(sizeof(b2RasterContact));
    return new (mem) b2RasterContact(fixtureA, fixtureB);
}

void b2RasterContact::Destroy(b2Contact* contact, b2BlockAllocator* allocator)
{
    static_cast<b2RasterContact*>(contact)->~b2RasterContact();
    allocator->Free(contact, sizeof(b2RasterContact));
}

b2RasterContact::b2RasterContact(b2Fixture* fixtureA, b2Fixture* fixtureB) : b2Contact(fixtureA, 0, fixtureB, 0)
{
    b2Assert(m_fixtureA->GetType() == b2Shape::e_raster);
    b2Assert(m_fixtureB->GetType() == b2Shape::e_raster);
}

void b2RasterContact::Evaluate(b2Manifold* manifold, const b2Transform& xfA, const b2Transform& xfB)
{
    b2CollideRasters(manifold, RasterOf(m_fixtureA), xfA, m_cellA, RasterOf(m_fixtureB), xfB, m_cellB);
}

b2Contact* b2RasterAndCircleContact::Create(b2Fixture* fixtureA, int32, b2Fixture* fixtureB, int32,
                                            b2BlockAllocator* allocator)
{
    void* mem = allocator->Allocate(sizeof(b2RasterAndCircleContact));
    return new (mem) b2RasterAndCircleContact(fixtureA, fixtureB);
}

void b2RasterAndCircleContact::Destroy(b2Contact* contact, b2BlockAllocator* allocator)
{
    static_cast<b2RasterAndCircleContact*>(contact)->~b2RasterAndCircleContact();
    allocator->Free(contact, sizeof(b2RasterAndCircleContact));
}

b2RasterAndCircleContact::b2RasterAndCircleContact(b2Fixture* fixtureA, b2Fixture* fixtureB)
    : b2Contact(fixtureA, 0, fixtureB, 0)
{
    b2Assert(m_fixtureA->GetType() == b2Shape::e_raster);
    b2Assert(m_fixtureB->GetType() == b2Shape::e_circle);
}

void b2RasterAndCircleContact::Evaluate(b2Manifold*, const b2Transform&, const b2Transform&)
{
    ASSERT(false, L"This function has not been implemented.");
}

// --- Cell collision --------------------------------------------------------------------

void b2MakeCellBox(b2PolygonShape* box, const b2RasterShape* raster, int32 x, int32 y)
{
    // The box SetAsBox makes with angle 0, written out: every contact builds its cell box on
    // every step, and the unrotated corners and normals need no sine, cosine or transform.
    // The values are the same to the bit (a zero rotation adds and multiplies exact zeros
    // and ones).
    const float half = 0.5f * raster->m_cellSize;
    const b2Vec2 centre = raster->GetCellCentre(x, y);
    box->m_count = 4;
    box->m_vertices[0].Set(centre.x - half, centre.y - half);
    box->m_vertices[1].Set(centre.x + half, centre.y - half);
    box->m_vertices[2].Set(centre.x + half, centre.y + half);
    box->m_vertices[3].Set(centre.x - half, centre.y + half);
    box->m_normals[0].Set(0.0f, -1.0f);
    box->m_normals[1].Set(1.0f, 0.0f);
    box->m_normals[2].Set(0.0f, 1.0f);
    box->m_normals[3].Set(-1.0f, 0.0f);
    box->m_centroid = centre;
}

namespace
{
// A polygon seen from an unturned grid: its vertices and face normals in the grid's body
// frame, coordinates in separate rows so that four are worked at once, with their bounds.
// Rows are padded to a multiple of four with copies of the last vertex and normal, which
// change neither the bounds nor the deepest face (a copy never beats the face it copies).
// The transform takes the polygon's frame to the grid's frame.
struct GridPolygon
{
    alignas(16) float vx[b2_maxPolygonVertices + 3];
    alignas(16) float vy[b2_maxPolygonVertices + 3];
    alignas(16) float nx[b2_maxPolygonVertices + 3];
    alignas(16) float ny[b2_maxPolygonVertices + 3];
    b2Transform xf;
    int32 count;
    b2Vec2 lower;
    b2Vec2 upper;
};

// The x and y rows of four points from an array of points, starting at first; where fewer
// than four remain, the last is repeated.
inline void LoadFourPoints(const b2Vec2* points, int32 first, int32 count, __m128* xs, __m128* ys)
{
    if (count - first >= 4)
    {
        const __m128 a = _mm_loadu_ps(&points[first].x);
        const __m128 b = _mm_loadu_ps(&points[first + 2].x);
        *xs = _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0));
        *ys = _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1));
        return;
    }
    const int32 last = count - 1;
    const b2Vec2& p0 = points[first];
    const b2Vec2& p1 = points[b2Min(first + 1, last)];
    const b2Vec2& p2 = points[b2Min(first + 2, last)];
    const b2Vec2& p3 = points[b2Min(first + 3, last)];
    *xs = _mm_setr_ps(p0.x, p1.x, p2.x, p3.x);
    *ys = _mm_setr_ps(p0.y, p1.y, p2.y, p3.y);
}

float LowestLane(__m128 v)
{
    v = _mm_min_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = _mm_min_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_cvtss_f32(v);
}

float HighestLane(__m128 v)
{
    v = _mm_max_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = _mm_max_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_cvtss_f32(v);
}

void ToGridFrame(GridPolygon* grid, const b2PolygonShape* polygon, const b2Transform& xfGrid,
                 const b2Transform& xfPolygon)
{
    // The grid is unturned, so the polygon's rotation carries over unchanged.
    grid->xf.q = xfPolygon.q;
    grid->xf.p = xfPolygon.p - xfGrid.p;
    const int32 count = polygon->m_count;
    grid->count = count;
    const __m128 c = _mm_set1_ps(grid->xf.q.c);
    const __m128 s = _mm_set1_ps(grid->xf.q.s);
    const __m128 px = _mm_set1_ps(grid->xf.p.x);
    const __m128 py = _mm_set1_ps(grid->xf.p.y);
    __m128 lowerX = _mm_set1_ps(b2_maxFloat);
    __m128 lowerY = lowerX;
    __m128 upperX = _mm_set1_ps(-b2_maxFloat);
    __m128 upperY = upperX;
    for (int32 i = 0; i < count; i += 4)
    {
        __m128 x, y, nx, ny;
        LoadFourPoints(polygon->m_vertices, i, count, &x, &y);
        LoadFourPoints(polygon->m_normals, i, count, &nx, &ny);
        // b2Mul(xf, vertex) and b2Mul(xf.q, normal), lane by lane.
        const __m128 vx = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(c, x), _mm_mul_ps(s, y)), px);
        const __m128 vy = _mm_add_ps(_mm_add_ps(_mm_mul_ps(s, x), _mm_mul_ps(c, y)), py);
        _mm_store_ps(grid->vx + i, vx);
        _mm_store_ps(grid->vy + i, vy);
        _mm_store_ps(grid->nx + i, _mm_sub_ps(_mm_mul_ps(c, nx), _mm_mul_ps(s, ny)));
        _mm_store_ps(grid->ny + i, _mm_add_ps(_mm_mul_ps(s, nx), _mm_mul_ps(c, ny)));
        lowerX = _mm_min_ps(lowerX, vx);
        lowerY = _mm_min_ps(lowerY, vy);
        upperX = _mm_max_ps(upperX, vx);
        upperY = _mm_max_ps(upperY, vy);
    }
    grid->lower.Set(LowestLane(lowerX), LowestLane(lowerY));
    grid->upper.Set(HighestLane(upperX), HighestLane(upperY));
}

// The index of the first of count values, in two rows of four (the second read only when
// count is above four), that is the highest, with that value. Rows are padded with copies of
// their last value, which never come first.
int32 FirstHighest(__m128 row0, __m128 row1, int32 count, float* highest)
{
    __m128 best = count > 4 ? _mm_max_ps(row0, row1) : row0;
    best = _mm_max_ps(best, _mm_shuffle_ps(best, best, _MM_SHUFFLE(1, 0, 3, 2)));
    best = _mm_max_ps(best, _mm_shuffle_ps(best, best, _MM_SHUFFLE(2, 3, 0, 1)));
    *highest = _mm_cvtss_f32(best);
    const int mask0 = _mm_movemask_ps(_mm_cmpeq_ps(row0, best));
    if (mask0 != 0)
        return __builtin_ctz(static_cast<unsigned>(mask0));
    const int mask1 = count > 4 ? _mm_movemask_ps(_mm_cmpeq_ps(row1, best)) : 0;
    if (mask1 != 0)
        return 4 + __builtin_ctz(static_cast<unsigned>(mask1));
    // Only a value that is not a number gets here.
    return 0;
}

// The polygon's faces' separations from a cell box, four at a time: each face's separation
// is that of the cell corner deepest beyond it, which the signs of its normal name.
__m128 PolygonSeparations(const GridPolygon& grid, int32 first, const b2Vec2& lower, const b2Vec2& upper)
{
    const __m128 zero = _mm_setzero_ps();
    const __m128 nx = _mm_load_ps(grid.nx + first);
    const __m128 ny = _mm_load_ps(grid.ny + first);
    const __m128 takeLowerX = _mm_cmpgt_ps(nx, zero);
    const __m128 takeLowerY = _mm_cmpgt_ps(ny, zero);
    const __m128 cornerX =
        _mm_or_ps(_mm_and_ps(takeLowerX, _mm_set1_ps(lower.x)), _mm_andnot_ps(takeLowerX, _mm_set1_ps(upper.x)));
    const __m128 cornerY =
        _mm_or_ps(_mm_and_ps(takeLowerY, _mm_set1_ps(lower.y)), _mm_andnot_ps(takeLowerY, _mm_set1_ps(upper.y)));
    return _mm_add_ps(_mm_mul_ps(nx, _mm_sub_ps(cornerX, _mm_load_ps(grid.vx + first))),
                      _mm_mul_ps(ny, _mm_sub_ps(cornerY, _mm_load_ps(grid.vy + first))));
}

// The deepest of the polygon's faces against a cell box.
float FindPolygonMaxSeparation(int32* edgeIndex, const GridPolygon& grid, const b2Vec2& lower, const b2Vec2& upper)
{
    const __m128 row0 = PolygonSeparations(grid, 0, lower, upper);
    const __m128 row1 = grid.count > 4 ? PolygonSeparations(grid, 4, lower, upper) : row0;
    float maxSeparation;
    *edgeIndex = FirstHighest(row0, row1, grid.count, &maxSeparation);
    return maxSeparation;
}

// The polygon face whose normal points most against a cell face's normal (the first such):
// the normal is an axis, so its dot with each face normal is one coordinate of it, signed.
int32 FindIncidentPolygonFace(const GridPolygon& grid, int32 cellFace)
{
    // Faces 0 and 2 have normals along y, 1 and 3 along x; faces 1 and 2 point up the axis,
    // so the lowest dot is the highest coordinate negated.
    const float* row = (cellFace & 1) != 0 ? grid.nx : grid.ny;
    const __m128 sign = _mm_set1_ps(cellFace == 1 || cellFace == 2 ? -1.0f : 1.0f);
    const __m128 row0 = _mm_mul_ps(sign, _mm_load_ps(row));
    const __m128 row1 = grid.count > 4 ? _mm_mul_ps(sign, _mm_load_ps(row + 4)) : row0;
    float highest;
    return FirstHighest(row0, row1, grid.count, &highest);
}

// The library's clipping of a segment to the inner side of a line (normal, offset), for a
// line along an axis or not: the points behind the line, and where the segment crosses it.
inline int32 ClipSegmentToLine(b2ClipVertex out[2], const b2ClipVertex in[2], const b2Vec2& normal, float offset,
                               int32 vertexIndexA)
{
    int32 count = 0;
    const float distance0 = b2Dot(normal, in[0].v) - offset;
    const float distance1 = b2Dot(normal, in[1].v) - offset;
    if (distance0 <= 0.0f)
        out[count++] = in[0];
    if (distance1 <= 0.0f)
        out[count++] = in[1];
    if (distance0 * distance1 < 0.0f)
    {
        const float interp = distance0 / (distance0 - distance1);
        out[count].v = in[0].v + interp * (in[1].v - in[0].v);
        out[count].id.cf.indexA = static_cast<uint8>(vertexIndexA);
        out[count].id.cf.indexB = in[0].id.cf.indexB;
        out[count].id.cf.typeA = b2ContactFeature::e_vertex;
        out[count].id.cf.typeB = b2ContactFeature::e_face;
        ++count;
    }
    return count;
}

// The four faces of a cell box in the library's order (bottom, right, top, left): each
// runs from corner i to corner i + 1 counterclockwise, so its tangent and outward normal
// are axes.
const b2Vec2 CellTangents[4] = {b2Vec2(1.0f, 0.0f), b2Vec2(0.0f, 1.0f), b2Vec2(-1.0f, 0.0f), b2Vec2(0.0f, -1.0f)};
const b2Vec2 CellNormals[4] = {b2Vec2(0.0f, -1.0f), b2Vec2(1.0f, 0.0f), b2Vec2(0.0f, 1.0f), b2Vec2(-1.0f, 0.0f)};

void FillClipVertex(b2ClipVertex* vertex, const b2Vec2& v, int32 face, int32 corner)
{
    vertex->v = v;
    vertex->id.cf.indexA = static_cast<uint8>(face);
    vertex->id.cf.indexB = static_cast<uint8>(corner);
    vertex->id.cf.typeA = b2ContactFeature::e_face;
    vertex->id.cf.typeB = b2ContactFeature::e_vertex;
}

// The cell face (0 bottom, 1 right, 2 top, 3 left) that a direction in the grid's frame
// points out of most: the first of equals.
int32 FaceAlong(const b2Vec2& direction)
{
    int32 face = 0;
    float best = b2Dot(direction, CellNormals[0]);
    for (int32 i = 1; i < 4; ++i)
    {
        const float along = b2Dot(direction, CellNormals[i]);
        if (along > best)
        {
            best = along;
            face = i;
        }
    }
    return face;
}

// The faces of a cell (bit i for face i: bottom, right, top, left) whose neighbouring cell
// holds nothing the polygon collides with; the grid's outside counts as open. A platform
// over or under a cell that is no platform covers neither face: platforms hold only from
// above, and what stands inside one on the cell under it stands on that cell's top.
uint8 OpenFaces(const b2RasterShape* raster, const b2RasterCell& cell, uint8 rasterMask)
{
    const int32 dx[4] = {0, 1, 0, -1};
    const int32 dy[4] = {-1, 0, 1, 0};
    uint8 open = 0;
    const bool platform = (raster->GetCell(cell.x, cell.y) & RasterCellPlatform) != 0;
    for (int32 i = 0; i < 4; ++i)
    {
        uint8 covering = rasterMask;
        if (!platform && (i & 1) == 0)
            covering = static_cast<uint8>(covering & ~RasterCellPlatform);
        if ((raster->GetCell(cell.x + dx[i], cell.y + dy[i]) & covering) == 0)
            open = static_cast<uint8>(open | (1u << i));
    }
    return open;
}

// Every kind of cell: two rasters collide wherever both cells hold anything.
const uint8 AnyCell = 0xff;

// Two boxes apart (apart, the largest of their faces' separations, above zero), within the
// skins only across faces that neighbours cover, while the chosen open face lies deep under
// the other box, touch at a covered face or corner: the neighbours there hold them, and the
// pair gives no contact. Pushing them apart through a far open face would drive one into the
// grid (a body pressed into the foot of a wall that stands on a floor one cell thick, where
// the cell under the wall is open only below, sank into the floor).
bool IsHeldByNeighbours(float apart, float openFaceSeparation, float totalRadius)
{
    return apart > 0.0f && openFaceSeparation < -totalRadius;
}

// Collides a cell box (corners lower, upper in the grid's frame, skin b2_polygonRadius) with
// a polygon seen from the grid, giving the manifold of the library's polygon collision with
// the cell box as polygon A. Every search works on axes: the deepest polygon vertex beyond a
// cell face is one of the polygon's bounds, the cell corner deepest beyond a polygon face is
// named by the signs of its normal, and a cell face clips along one coordinate.
void CollideCell(b2Manifold* manifold, const b2Vec2& lower, const b2Vec2& upper, const b2PolygonShape* polygon,
                 const GridPolygon& grid, const b2RasterShape* raster, const b2RasterCell& cell)
{
    manifold->pointCount = 0;
    const float totalRadius = b2_polygonRadius + polygon->m_radius;

    // The cell's faces: how far the polygon lies beyond each.
    const float cellSeparations[4] = {lower.y - grid.upper.y, grid.lower.x - upper.x, grid.lower.y - upper.y,
                                      lower.x - grid.upper.x};
    float apart = cellSeparations[0];
    for (int32 i = 1; i < 4; ++i)
        apart = b2Max(apart, cellSeparations[i]);
    if (apart > totalRadius)
        return;
    // The reference face on the cell's side is the shallowest of its open faces: a face that
    // a neighbouring cell covers lies inside the grid's solid, and pushing the polygon out
    // through it would stand a body sliding down a wall on the seam between two of its cells.
    // A cell buried on every side pushes through whichever face is shallowest, as alone.
    // The neighbours are read only here, for a polygon within the skins of the cell.
    uint8 openFaces = OpenFaces(raster, cell, polygon->m_rasterMask);
    if (openFaces == 0)
        openFaces = 0x0f;
    int32 edgeA = 0;
    float separationA = -b2_maxFloat;
    for (int32 i = 0; i < 4; ++i)
    {
        if ((openFaces & (1u << i)) != 0 && cellSeparations[i] > separationA)
        {
            separationA = cellSeparations[i];
            edgeA = i;
        }
    }
    // A polygon outside the cell's box while every open face lies deep under it.
    if (IsHeldByNeighbours(apart, separationA, totalRadius))
        return;

    // The polygon's faces: how far the cell's deepest corner lies beyond each.
    int32 edgeB = 0;
    const float separationB = FindPolygonMaxSeparation(&edgeB, grid, lower, upper);
    if (separationB > totalRadius)
        return;

    const b2Vec2 corners[4] = {lower, b2Vec2(upper.x, lower.y), upper, b2Vec2(lower.x, upper.y)};
    const float k_tol = 0.1f * b2_linearSlop;
    b2ClipVertex incident[2];
    b2Vec2 tangent, normal, v11, v12;
    int32 iv1, iv2;
    // A polygon face is the reference when it is clearly the shallower, unless the contact's
    // normal (from the cell towards the polygon) would then leave through a covered face.
    const bool flip = separationB > separationA + k_tol &&
                      (openFaces & (1u << FaceAlong(-b2Vec2(grid.nx[edgeB], grid.ny[edgeB])))) != 0;
    if (flip)
    {
        // A polygon face is the reference; the incident face is the cell face most against it.
        manifold->type = b2Manifold::e_faceB;
        iv1 = edgeB;
        iv2 = edgeB + 1 < polygon->m_count ? edgeB + 1 : 0;
        const b2Vec2 referenceNormal(grid.nx[edgeB], grid.ny[edgeB]);
        int32 index = 0;
        float minDot = b2_maxFloat;
        for (int32 i = 0; i < 4; ++i)
        {
            const float dot = b2Dot(referenceNormal, CellNormals[i]);
            if (dot < minDot)
            {
                minDot = dot;
                index = i;
            }
        }
        FillClipVertex(&incident[0], corners[index], edgeB, index);
        FillClipVertex(&incident[1], corners[(index + 1) & 3], edgeB, (index + 1) & 3);

        const b2Vec2& local11 = polygon->m_vertices[iv1];
        const b2Vec2& local12 = polygon->m_vertices[iv2];
        b2Vec2 localTangent = local12 - local11;
        localTangent.Normalize();
        manifold->localNormal = b2Cross(localTangent, 1.0f);
        manifold->localPoint = 0.5f * (local11 + local12);
        tangent = b2Mul(grid.xf.q, localTangent);
        normal = b2Cross(tangent, 1.0f);
        v11.Set(grid.vx[iv1], grid.vy[iv1]);
        v12.Set(grid.vx[iv2], grid.vy[iv2]);
    }
    else
    {
        // A cell face is the reference; the incident face is the polygon face most against it.
        manifold->type = b2Manifold::e_faceA;
        iv1 = edgeA;
        iv2 = (edgeA + 1) & 3;
        const int32 index = FindIncidentPolygonFace(grid, edgeA);
        const int32 next = index + 1 < grid.count ? index + 1 : 0;
        FillClipVertex(&incident[0], b2Vec2(grid.vx[index], grid.vy[index]), edgeA, index);
        FillClipVertex(&incident[1], b2Vec2(grid.vx[next], grid.vy[next]), edgeA, next);

        tangent = CellTangents[edgeA];
        normal = CellNormals[edgeA];
        v11 = corners[iv1];
        v12 = corners[iv2];
        manifold->localNormal = normal;
        manifold->localPoint = 0.5f * (v11 + v12);
    }

    // The incident face clipped to the reference face's sides (widened by both skins), and
    // its points kept where they lie within the skins of the reference face.
    const float frontOffset = b2Dot(normal, v11);
    const float sideOffset1 = -b2Dot(tangent, v11) + totalRadius;
    const float sideOffset2 = b2Dot(tangent, v12) + totalRadius;
    b2ClipVertex clipPoints1[2];
    b2ClipVertex clipPoints2[2];
    if (ClipSegmentToLine(clipPoints1, incident, -tangent, sideOffset1, iv1) < 2)
        return;
    if (ClipSegmentToLine(clipPoints2, clipPoints1, tangent, sideOffset2, iv2) < 2)
        return;

    int32 pointCount = 0;
    for (int32 i = 0; i < b2_maxManifoldPoints; ++i)
    {
        const float separation = b2Dot(normal, clipPoints2[i].v) - frontOffset;
        if (separation > totalRadius)
            continue;
        b2ManifoldPoint* cp = manifold->points + pointCount;
        cp->id = clipPoints2[i].id;
        if (flip)
        {
            // The points lie on the cell box, whose frame is the grid's.
            cp->localPoint = clipPoints2[i].v;
            const b2ContactFeature cf = cp->id.cf;
            cp->id.cf.indexA = cf.indexB;
            cp->id.cf.indexB = cf.indexA;
            cp->id.cf.typeA = cf.typeB;
            cp->id.cf.typeB = cf.typeA;
        }
        else
        {
            cp->localPoint = b2MulT(grid.xf, clipPoints2[i].v);
        }
        ++pointCount;
    }
    manifold->pointCount = pointCount;
}

bool IsUnturned(const b2Transform& xf)
{
    return xf.q.s == 0.0f && xf.q.c == 1.0f;
}
} // namespace

void b2CollideRasterAndPolygon(b2Manifold* manifold, const b2RasterShape* raster, const b2Transform& xfA,
                               const b2RasterCell& cell, const b2PolygonShape* polygon, const b2Transform& xfB)
{
    manifold->pointCount = 0;
    // A polygon without vertices (never set) touches nothing.
    if ((raster->GetCell(cell.x, cell.y) & polygon->m_rasterMask) == 0 || polygon->m_count <= 0)
        return;
    if (!IsUnturned(xfA))
    {
        b2PolygonShape box;
        b2MakeCellBox(&box, raster, cell.x, cell.y);
        b2CollidePolygons(manifold, &box, xfA, polygon, xfB);
        // As on an unturned grid, no cell pushes through a face its neighbour covers; here
        // such a contact is simply dropped, and the open faces hold the polygon.
        if (manifold->pointCount > 0)
        {
            b2WorldManifold world;
            world.Initialize(manifold, xfA, box.m_radius, xfB, polygon->m_radius);
            const uint8 open = OpenFaces(raster, cell, polygon->m_rasterMask);
            if (open != 0 && (open & (1u << FaceAlong(b2MulT(xfA.q, world.normal)))) == 0)
                manifold->pointCount = 0;
        }
        return;
    }

    // The corners as the cell box has them.
    const float half = 0.5f * raster->m_cellSize;
    const b2Vec2 centre = raster->GetCellCentre(cell.x, cell.y);
    GridPolygon grid;
    ToGridFrame(&grid, polygon, xfA, xfB);
    CollideCell(manifold, b2Vec2(centre.x - half, centre.y - half), b2Vec2(centre.x + half, centre.y + half), polygon,
                grid, raster, cell);
}

// When the grid's body is not turned, the cell box's faces are the world axes: a gap of g
// between the polygon's box (which includes its skin) and the cell's core box means that the
// polygon lies at least g + its skin beyond one of the cell box's faces. The polygon test
// measures that same face, so it finds a separation above the two skins whenever g is
// clearly larger than they are: g is four skins (never less than four times the library's
// slop, for shapes without a skin), which leaves far more room than the rounding of either
// computation. A turned grid is never called far.
bool b2IsPolygonFarFromCell(const b2RasterShape* raster, const b2Transform& xfR, const b2RasterCell& cell,
                            const b2PolygonShape* polygon, const b2Transform& xfP)
{
    if (xfR.q.s != 0.0f || xfR.q.c != 1.0f)
        return false;

    b2AABB box;
    polygon->ComputeAABB(&box, xfP, 0);
    return b2IsBoxFarFromCell(raster, xfR, cell, box, polygon->m_radius);
}

bool b2IsBoxFarFromCell(const b2RasterShape* raster, const b2Transform& xfR, const b2RasterCell& cell,
                        const b2AABB& box, float radius)
{
    if (xfR.q.s != 0.0f || xfR.q.c != 1.0f)
        return false;

    const float half = 0.5f * raster->m_cellSize;
    const b2Vec2 centre = raster->GetCellCentre(cell.x, cell.y) + xfR.p;
    const float gap = 4.0f * b2Max(raster->m_radius + radius, b2_linearSlop);
    return box.lowerBound.x - (centre.x + half) >= gap || (centre.x - half) - box.upperBound.x >= gap ||
           box.lowerBound.y - (centre.y + half) >= gap || (centre.y - half) - box.upperBound.y >= gap;
}

void b2CollideRasters(b2Manifold* manifold, const b2RasterShape* rasterA, const b2Transform& xfA,
                      const b2RasterCell& cellA, const b2RasterShape* rasterB, const b2Transform& xfB,
                      const b2RasterCell& cellB)
{
    manifold->pointCount = 0;
    if (rasterA->GetCell(cellA.x, cellA.y) == 0 || rasterB->GetCell(cellB.x, cellB.y) == 0)
        return;

    b2PolygonShape boxA;
    b2MakeCellBox(&boxA, rasterA, cellA.x, cellA.y);
    b2PolygonShape boxB;
    b2MakeCellBox(&boxB, rasterB, cellB.x, cellB.y);
    if (!IsUnturned(xfA) || !IsUnturned(xfB))
    {
        b2CollidePolygons(manifold, &boxA, xfA, &boxB, xfB);
        // As with a polygon on a turned grid, a contact that pushes through a face that a
        // neighbouring cell covers (on either side) is dropped; the open faces hold.
        if (manifold->pointCount > 0)
        {
            b2WorldManifold world;
            world.Initialize(manifold, xfA, boxA.m_radius, xfB, boxB.m_radius);
            const uint8 openA = OpenFaces(rasterA, cellA, AnyCell);
            const uint8 openB = OpenFaces(rasterB, cellB, AnyCell);
            if ((openA != 0 && (openA & (1u << FaceAlong(b2MulT(xfA.q, world.normal)))) == 0) ||
                (openB != 0 && (openB & (1u << FaceAlong(b2MulT(xfB.q, -world.normal)))) == 0))
                manifold->pointCount = 0;
        }
        return;
    }

    // The library's search for the deepest face of either box.
    const float totalRadius = boxA.m_radius + boxB.m_radius;
    int32 edgeA = 0;
    const float separationA = b2FindMaxSeparation(&edgeA, &boxA, xfA, &boxB, xfB);
    if (separationA > totalRadius)
        return;
    int32 edgeB = 0;
    const float separationB = b2FindMaxSeparation(&edgeB, &boxB, xfB, &boxA, xfA);
    if (separationB > totalRadius)
        return;

    // Both grids unturned: every face is an axis, and face i of A meets face (i + 2) & 3 of B.
    // A face that a neighbouring cell covers lies inside its grid's solid. Where two cells
    // meet near their corners, as a box pressed against a wall does at each seam of the wall
    // it slides along, the library may take such a face for the reference: the contact then
    // stands against the slide, its cells a little less than the skins apart along it, and
    // holds the box on the seam for as long as it is pressed. The reference is then the
    // shallowest face open on both sides. A cell buried on every side counts as open all
    // round, as alone; where no face is open on both sides, the library's choice stays.
    const float k_tol = 0.1f * b2_linearSlop;
    const bool flip = separationB > separationA + k_tol;
    const int32 faceA = flip ? (edgeB + 2) & 3 : edgeA;
    uint8 openA = OpenFaces(rasterA, cellA, AnyCell);
    uint8 openB = OpenFaces(rasterB, cellB, AnyCell);
    if (openA == 0)
        openA = 0x0f;
    if (openB == 0)
        openB = 0x0f;
    // B's open faces, named by the face of A that meets each.
    const uint8 openBAsA = static_cast<uint8>(((openB >> 2) | (openB << 2)) & 0x0f);
    const uint8 openBoth = openA & openBAsA;
    if (openBoth == 0 || (openBoth & (1u << faceA)) != 0)
    {
        b2CollidePolygonFaces(manifold, &boxA, xfA, edgeA, separationA, &boxB, xfB, edgeB, separationB);
        return;
    }

    const b2Vec2 lowerA = xfA.p + boxA.m_vertices[0];
    const b2Vec2 upperA = xfA.p + boxA.m_vertices[2];
    const b2Vec2 lowerB = xfB.p + boxB.m_vertices[0];
    const b2Vec2 upperB = xfB.p + boxB.m_vertices[2];
    const float separations[4] = {lowerA.y - upperB.y, lowerB.x - upperA.x, lowerB.y - upperA.y,
                                  lowerA.x - upperB.x};
    int32 face = -1;
    for (int32 i = 0; i < 4; ++i)
        if ((openBoth & (1u << i)) != 0 && (face < 0 || separations[i] > separations[face]))
            face = i;
    // Cells apart while every face open on both sides lies deep.
    const float apart = b2Max(b2Max(separations[0], separations[1]), b2Max(separations[2], separations[3]));
    if (IsHeldByNeighbours(apart, separations[face], totalRadius))
        return;
    // The same separation on both sides keeps A's face the reference.
    b2CollidePolygonFaces(manifold, &boxA, xfA, face, separations[face], &boxB, xfB, (face + 2) & 3,
                          separations[face]);
}

bool b2IsRasterCellOccupied(const b2Contact* contact)
{
    const b2Fixture* fixtureA = contact->GetFixtureA();
    const b2Fixture* fixtureB = contact->GetFixtureB();
    const bool rasterA = fixtureA->GetType() == b2Shape::e_raster;
    const bool rasterB = fixtureB->GetType() == b2Shape::e_raster;
    if (!rasterA && !rasterB)
        return true;

    const b2RasterCell& cellA = contact->GetCellA();
    const b2RasterCell& cellB = contact->GetCellB();
    if (!rasterB)
        return RasterOf(fixtureA)->GetCell(cellA.x, cellA.y) != 0;
    if (!rasterA)
        return RasterOf(fixtureB)->GetCell(cellB.x, cellB.y) != 0;

    const b2RasterShape* shapeA = RasterOf(fixtureA);
    const b2RasterShape* shapeB = RasterOf(fixtureB);
    if (shapeA->GetCell(cellA.x, cellA.y) == 0 || shapeB->GetCell(cellB.x, cellB.y) == 0)
        return false;

    const b2Vec2 centreA = b2Mul(fixtureA->GetBody()->GetTransform(), shapeA->GetCellCentre(cellA.x, cellA.y));
    const b2Vec2 centreB = b2Mul(fixtureB->GetBody()->GetTransform(), shapeB->GetCellCentre(cellB.x, cellB.y));
    const float reach = 3.0f * shapeA->m_cellSize;
    return b2Abs(centreA.x - centreB.x) <= reach && b2Abs(centreA.y - centreB.y) <= reach;
}

// --- Pairs from the broad phase --------------------------------------------------------

void b2ContactManager::AddRasterPair(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    b2Fixture* raster = fixtureA;
    b2Fixture* other = fixtureB;
    if (fixtureA->GetType() != b2Shape::e_raster)
    {
        ASSERT(fixtureB->GetType() == b2Shape::e_raster, L"Neither fixture is a raster.");
        raster = fixtureB;
        other = fixtureA;
    }
    if (raster->GetType() != b2Shape::e_raster)
        return;

    switch (other->GetType())
    {
    case b2Shape::e_circle:
        ASSERT(false, L"The circle-raster combination isn't implemented yet");
        break;
    case b2Shape::e_polygon:
        AddRasterPolygonPairs(raster, other);
        break;
    case b2Shape::e_raster:
        AddRasterRasterPairs(raster, other);
        break;
    default:
        ASSERT(false, L"Invalid fixture type.");
        break;
    }
}

void b2ContactManager::AddRasterPolygonPairs(b2Fixture* rasterFixture, b2Fixture* polygonFixture)
{
    const b2RasterShape* raster = RasterOf(rasterFixture);
    const b2PolygonShape* polygon = static_cast<const b2PolygonShape*>(polygonFixture->GetShape());
    if (raster->m_cellSize <= 0.0f)
        return;

    // Every cell under the polygon's fat box gets its contact now: the pair is not reported
    // again while the polygon moves inside that box, and a cell without a contact would let
    // it sink in. A sensor's cell contact touches wherever the sensor overlaps the raster's
    // rectangle, so a sensor only pairs with the cells it touches.
    const b2Transform& xfR = rasterFixture->GetBody()->GetTransform();
    const b2Transform& xfP = polygonFixture->GetBody()->GetTransform();
    const bool sensor = polygonFixture->IsSensor();
    b2AABB box;
    if (sensor)
        polygon->ComputeAABB(&box, xfP, 0);
    else
        box = m_broadPhase.GetFatAABB(polygonFixture->m_proxies[0].proxyId);
    const CellRange range = CellsUnderBox(raster, MinCorner(raster, xfR), box);
    const b2RasterCell noCell = {0, 0};
    Vector<CellPair> existing;
    CollectCellPairs(rasterFixture, polygonFixture, &existing);

    for (int32 x = range.x0; x < range.x1; ++x)
    {
        for (int32 y = range.y0; y < range.y1; ++y)
        {
            if ((raster->GetCell(x, y) & polygon->m_rasterMask) == 0)
                continue;

            const b2RasterCell cell = {x, y};
            if (HasCellPair(existing, cell, noCell))
                continue;

            if (sensor)
            {
                b2Manifold manifold;
                b2CollideRasterAndPolygon(&manifold, raster, xfR, cell, polygon, xfP);
                if (manifold.pointCount == 0)
                    continue;
            }

            b2Contact* contact = AddContactBetween(rasterFixture, 0, polygonFixture, 0);
            if (contact)
            {
                contact->m_cellA = cell;
                contact->m_cellB = noCell;
            }
        }
    }
}

void b2ContactManager::AddRasterRasterPairs(b2Fixture* fixture1, b2Fixture* fixture2)
{
    const b2RasterShape* raster1 = RasterOf(fixture1);
    const b2RasterShape* raster2 = RasterOf(fixture2);
    if (raster1->m_cellSize <= 0.0f || raster2->m_cellSize <= 0.0f)
        return;

    const b2Transform& xf1 = fixture1->GetBody()->GetTransform();
    const b2Transform& xf2 = fixture2->GetBody()->GetTransform();
    b2AABB box1;
    raster1->ComputeAABB(&box1, xf1, 0);
    b2AABB box2;
    raster2->ComputeAABB(&box2, xf2, 0);

    // As with a polygon, every pair of cells that can meet while both rasters stay inside
    // their fat boxes is paired now. A cell of the first raster reaches as far as both grids
    // can move towards each other inside those boxes.
    const b2AABB& fat1 = m_broadPhase.GetFatAABB(fixture1->m_proxies[0].proxyId);
    const b2AABB& fat2 = m_broadPhase.GetFatAABB(fixture2->m_proxies[0].proxyId);
    b2AABB overlap;
    overlap.lowerBound = b2Max(fat1.lowerBound, fat2.lowerBound);
    overlap.upperBound = b2Min(fat1.upperBound, fat2.upperBound);
    if (overlap.upperBound.x < overlap.lowerBound.x || overlap.upperBound.y < overlap.lowerBound.y)
        return;
    const b2Vec2 reachDown = (box1.lowerBound - fat1.lowerBound) + (fat2.upperBound - box2.upperBound);
    const b2Vec2 reachUp = (fat1.upperBound - box1.upperBound) + (box2.lowerBound - fat2.lowerBound);

    const float half1 = 0.5f * raster1->m_cellSize;
    Vector<CellPair> existing;
    CollectCellPairs(fixture1, fixture2, &existing);
    const CellRange range1 = CellsUnderBox(raster1, box1.lowerBound, overlap);
    for (int32 x1 = range1.x0; x1 < range1.x1; ++x1)
    {
        for (int32 y1 = range1.y0; y1 < range1.y1; ++y1)
        {
            if (raster1->GetCell(x1, y1) == 0)
                continue;

            const b2Vec2 centre = b2Mul(xf1, raster1->GetCellCentre(x1, y1));
            b2AABB reach;
            reach.lowerBound = b2Max(b2Vec2(centre.x - half1, centre.y - half1) - reachDown, overlap.lowerBound);
            reach.upperBound = b2Min(b2Vec2(centre.x + half1, centre.y + half1) + reachUp, overlap.upperBound);
            const CellRange range2 = CellsUnderBox(raster2, box2.lowerBound, reach);
            const b2RasterCell cell1 = {x1, y1};

            for (int32 x2 = range2.x0; x2 < range2.x1; ++x2)
            {
                for (int32 y2 = range2.y0; y2 < range2.y1; ++y2)
                {
                    if (raster2->GetCell(x2, y2) == 0)
                        continue;

                    const b2RasterCell cell2 = {x2, y2};
                    if (HasCellPair(existing, cell1, cell2))
                        continue;

                    b2Contact* contact = AddContactBetween(fixture1, 0, fixture2, 0);
                    if (contact)
                    {
                        contact->m_cellA = cell1;
                        contact->m_cellB = cell2;
                    }
                }
            }
        }
    }
}

namespace
{
// The world box of a raster cell; the grid never turns, so only the cell's centre moves.
b2AABB CellBox(const b2Fixture* fixture, const b2RasterCell& cell)
{
    const b2RasterShape* raster = RasterOf(fixture);
    const b2Vec2 centre = b2Mul(fixture->GetBody()->GetTransform(), raster->GetCellCentre(cell.x, cell.y));
    const b2Vec2 half(0.5f * raster->m_cellSize, 0.5f * raster->m_cellSize);
    b2AABB box;
    box.lowerBound = centre - half;
    box.upperBound = centre + half;
    return box;
}
} // namespace

b2ContactManager::RasterCellReach b2ContactManager::GetRasterCellReach(const b2Contact* contact) const
{
    const b2Fixture* fixtureA = contact->GetFixtureA();
    const b2Fixture* fixtureB = contact->GetFixtureB();
    const bool rasterA = fixtureA->GetType() == b2Shape::e_raster;
    const bool rasterB = fixtureB->GetType() == b2Shape::e_raster;
    if (!rasterA && !rasterB)
        return e_rasterCellNear;
    if (rasterA &&
        !b2TestOverlap(CellBox(fixtureA, contact->GetCellA()), m_broadPhase.GetFatAABB(fixtureB->m_proxies[0].proxyId)))
        return e_rasterCellOutOfReach;
    if (rasterB &&
        !b2TestOverlap(CellBox(fixtureB, contact->GetCellB()), m_broadPhase.GetFatAABB(fixtureA->m_proxies[0].proxyId)))
        return e_rasterCellOutOfReach;

    // A sensor touches by overlap, not by the cell collision: its contact is always
    // evaluated. The polygon's box in the broad phase holds it where it is now.
    if (rasterA && fixtureB->GetType() == b2Shape::e_polygon && !fixtureA->IsSensor() && !fixtureB->IsSensor() &&
        b2IsBoxFarFromCell(RasterOf(fixtureA), fixtureA->GetBody()->GetTransform(), contact->GetCellA(),
                           fixtureB->GetAABB(0), fixtureB->GetShape()->m_radius))
        return e_rasterCellApart;
    return e_rasterCellNear;
}

bool b2ContactManager::HasRasterContact(b2Fixture* fixture1, b2Fixture* fixture2, const b2RasterCell& cell1,
                                        const b2RasterCell& cell2)
{
    return VisitCellPairs(fixture1, fixture2, [&](const b2RasterCell& a, const b2RasterCell& b) {
        return a.x == cell1.x && a.y == cell1.y && b.x == cell2.x && b.y == cell2.y;
    });
}
