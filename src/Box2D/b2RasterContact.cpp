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
// The library's search over an unturned cell box's faces (in the polygon's frame, as the
// library measures them), with the four faces in the lanes of one register: lane i holds
// face i, and each polygon vertex is measured against all four at once. The same operations
// in the same order as the library's scalar ones, so the same bits.
float FindCellMaxSeparation(int32* edgeIndex, const b2PolygonShape& box, const b2Transform& xfBox,
                            const b2PolygonShape* polygon, const b2Transform& xfPolygon)
{
    const b2Transform xf = b2MulT(xfPolygon, xfBox);
    alignas(16) float nx[4], ny[4], vx[4], vy[4];
    for (int32 i = 0; i < 4; ++i)
    {
        const b2Vec2 n = b2Mul(xf.q, box.m_normals[i]);
        const b2Vec2 v = b2Mul(xf, box.m_vertices[i]);
        nx[i] = n.x;
        ny[i] = n.y;
        vx[i] = v.x;
        vy[i] = v.y;
    }
    const __m128 normalX = _mm_load_ps(nx);
    const __m128 normalY = _mm_load_ps(ny);
    const __m128 cornerX = _mm_load_ps(vx);
    const __m128 cornerY = _mm_load_ps(vy);
    __m128 deepest = _mm_set1_ps(b2_maxFloat);
    for (int32 j = 0; j < polygon->m_count; ++j)
    {
        const __m128 dx = _mm_sub_ps(_mm_set1_ps(polygon->m_vertices[j].x), cornerX);
        const __m128 dy = _mm_sub_ps(_mm_set1_ps(polygon->m_vertices[j].y), cornerY);
        const __m128 s = _mm_add_ps(_mm_mul_ps(normalX, dx), _mm_mul_ps(normalY, dy));
        // s where s < deepest, as the library's "if (sij < si) si = sij".
        deepest = _mm_min_ps(s, deepest);
    }
    alignas(16) float separations[4];
    _mm_store_ps(separations, deepest);

    int32 bestIndex = 0;
    float maxSeparation = -b2_maxFloat;
    for (int32 i = 0; i < 4; ++i)
    {
        if (separations[i] > maxSeparation)
        {
            maxSeparation = separations[i];
            bestIndex = i;
        }
    }
    *edgeIndex = bestIndex;
    return maxSeparation;
}

// The search over the polygon's faces against an unturned cell box (in the cell's frame),
// four faces at a time: each face's separation is that of the cell corner deepest along its
// normal, which the signs of the normal name.
float FindPolygonMaxSeparation(int32* edgeIndex, const b2PolygonShape* polygon, const b2Transform& xfPolygon,
                               const b2PolygonShape& box, const b2Transform& xfBox)
{
    const b2Transform xf = b2MulT(xfBox, xfPolygon);
    const __m128 zero = _mm_setzero_ps();
    const __m128 c = _mm_set1_ps(xf.q.c);
    const __m128 s = _mm_set1_ps(xf.q.s);
    const __m128 px = _mm_set1_ps(xf.p.x);
    const __m128 py = _mm_set1_ps(xf.p.y);
    const __m128 lowerX = _mm_set1_ps(box.m_vertices[0].x);
    const __m128 lowerY = _mm_set1_ps(box.m_vertices[0].y);
    const __m128 upperX = _mm_set1_ps(box.m_vertices[2].x);
    const __m128 upperY = _mm_set1_ps(box.m_vertices[2].y);

    const int32 count = polygon->m_count;
    alignas(16) float nx[b2_maxPolygonVertices + 3], ny[b2_maxPolygonVertices + 3];
    alignas(16) float wx[b2_maxPolygonVertices + 3], wy[b2_maxPolygonVertices + 3];
    alignas(16) float separations[b2_maxPolygonVertices + 3];
    for (int32 i = 0; i < count; ++i)
    {
        nx[i] = polygon->m_normals[i].x;
        ny[i] = polygon->m_normals[i].y;
        wx[i] = polygon->m_vertices[i].x;
        wy[i] = polygon->m_vertices[i].y;
    }
    for (int32 i = count; i < ((count + 3) & ~3); ++i)
    {
        nx[i] = ny[i] = wx[i] = wy[i] = 0.0f;
    }
    for (int32 i = 0; i < count; i += 4)
    {
        const __m128 n0x = _mm_load_ps(nx + i);
        const __m128 n0y = _mm_load_ps(ny + i);
        const __m128 w0x = _mm_load_ps(wx + i);
        const __m128 w0y = _mm_load_ps(wy + i);
        // b2Mul(xf.q, normal) and b2Mul(xf, vertex), lane by lane.
        const __m128 nX = _mm_sub_ps(_mm_mul_ps(c, n0x), _mm_mul_ps(s, n0y));
        const __m128 nY = _mm_add_ps(_mm_mul_ps(s, n0x), _mm_mul_ps(c, n0y));
        const __m128 vX = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(c, w0x), _mm_mul_ps(s, w0y)), px);
        const __m128 vY = _mm_add_ps(_mm_add_ps(_mm_mul_ps(s, w0x), _mm_mul_ps(c, w0y)), py);
        // The lower coordinate where the normal's component is above zero, else the upper.
        const __m128 takeLowerX = _mm_cmpgt_ps(nX, zero);
        const __m128 takeLowerY = _mm_cmpgt_ps(nY, zero);
        const __m128 cornerX = _mm_or_ps(_mm_and_ps(takeLowerX, lowerX), _mm_andnot_ps(takeLowerX, upperX));
        const __m128 cornerY = _mm_or_ps(_mm_and_ps(takeLowerY, lowerY), _mm_andnot_ps(takeLowerY, upperY));
        const __m128 separation =
            _mm_add_ps(_mm_mul_ps(nX, _mm_sub_ps(cornerX, vX)), _mm_mul_ps(nY, _mm_sub_ps(cornerY, vY)));
        _mm_store_ps(separations + i, separation);
    }

    int32 bestIndex = 0;
    float maxSeparation = -b2_maxFloat;
    for (int32 i = 0; i < count; ++i)
    {
        if (separations[i] > maxSeparation)
        {
            maxSeparation = separations[i];
            bestIndex = i;
        }
    }
    *edgeIndex = bestIndex;
    return maxSeparation;
}
} // namespace

void b2CollideRasterAndPolygon(b2Manifold* manifold, const b2RasterShape* raster, const b2Transform& xfA,
                               const b2RasterCell& cell, const b2PolygonShape* polygon, const b2Transform& xfB)
{
    manifold->pointCount = 0;
    if ((raster->GetCell(cell.x, cell.y) & polygon->m_rasterMask) == 0)
        return;

    b2PolygonShape box;
    b2MakeCellBox(&box, raster, cell.x, cell.y);
    if (xfA.q.s != 0.0f || xfA.q.c != 1.0f)
    {
        b2CollidePolygons(manifold, &box, xfA, polygon, xfB);
        return;
    }

    // Both searches do the library's arithmetic, four faces at a time. The search over the
    // cell's faces measures each polygon vertex against the four faces at once. The search over
    // the polygon's faces needs only one corner of the cell per face: the cell's faces lie on
    // the axes, so the signs of the face normal name the corner deepest along it, and since
    // rounding keeps the order of the four candidates, its separation is the library's minimum
    // to the bit. The faces found then build the manifold exactly as the library does.
    const float totalRadius = box.m_radius + polygon->m_radius;
    int32 edgeA = 0;
    const float separationA = FindCellMaxSeparation(&edgeA, box, xfA, polygon, xfB);
    if (separationA > totalRadius)
        return;

    int32 edgeB = 0;
    const float separationB = FindPolygonMaxSeparation(&edgeB, polygon, xfB, box, xfA);
    if (separationB > totalRadius)
        return;

    b2CollidePolygonFaces(manifold, &box, xfA, edgeA, separationA, polygon, xfB, edgeB, separationB);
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
    b2CollidePolygons(manifold, &boxA, xfA, &boxB, xfB);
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

bool b2ContactManager::IsRasterCellInReach(const b2Contact* contact) const
{
    const b2Fixture* fixtureA = contact->GetFixtureA();
    const b2Fixture* fixtureB = contact->GetFixtureB();
    if (fixtureA->GetType() == b2Shape::e_raster &&
        !b2TestOverlap(CellBox(fixtureA, contact->GetCellA()),
                       m_broadPhase.GetFatAABB(fixtureB->m_proxies[0].proxyId)))
        return false;
    if (fixtureB->GetType() == b2Shape::e_raster &&
        !b2TestOverlap(CellBox(fixtureB, contact->GetCellB()),
                       m_broadPhase.GetFatAABB(fixtureA->m_proxies[0].proxyId)))
        return false;
    return true;
}

bool b2ContactManager::HasRasterContact(b2Fixture* fixture1, b2Fixture* fixture2, const b2RasterCell& cell1,
                                        const b2RasterCell& cell2)
{
    return VisitCellPairs(fixture1, fixture2, [&](const b2RasterCell& a, const b2RasterCell& b) {
        return a.x == cell1.x && a.y == cell1.y && b.x == cell2.x && b.y == cell2.y;
    });
}
