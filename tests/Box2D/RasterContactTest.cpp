// Raster fixtures in a world: per-cell contacts with polygons and with other rasters, masks,
// cell changes, sensors, ray casts, and the library's allocation hooks.

#include "RasterWorld.h"
#include "TestSupport.h"

#include "Box2D/b2RasterContact.h"
#include "Core/Memory/MemoryManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::pair<int32, int32>> CellList;

struct ClosestHit : public b2RayCastCallback
{
    float ReportFixture(b2Fixture* hit, const b2Vec2& p, const b2Vec2& n, float f) override
    {
        fixture = hit;
        point = p;
        normal = n;
        fraction = f;
        return f;
    }
    b2Fixture* fixture = nullptr;
    b2Vec2 point{0.0f, 0.0f};
    b2Vec2 normal{0.0f, 0.0f};
    float fraction = -1.0f;
};

// Counts the blocks handed out and given back while it is the current allocator.
class CountingAllocator : public MemoryAllocator
{
public:
    void* Alloc(uint32_t size, uint32_t, uint32_t) override
    {
        ++allocations;
        return std::malloc(size);
    }
    void* AllocAligned(uint32_t size, uint32_t, uint32_t hintA, uint32_t hintB) override
    {
        return Alloc(size, hintA, hintB);
    }
    void Free(void* pointer) override { std::free(pointer); }
    void EndFrame() override {}
    int allocations = 0;
};
} // namespace

class RasterContactTest : public AppDataTest
{
protected:
    RasterWorld w;
};

TEST_F(RasterContactTest, BoxAcrossTwoCellsHasOneContactPerCellUntilACellEmpties)
{
    b2Fixture* island = w.AddRaster(b2_staticBody, b2Vec2(0.0f, 0.0f), 8, 2, RasterCellSolid);
    b2Fixture* box = w.AddBox(b2Vec2(4.0f, 2.5f), 0.5f);
    w.Step(10);

    EXPECT_EQ(w.Cells(island, box, true), (CellList{{3, 1}, {4, 1}}));
    for (b2Contact* c = w.world.GetContactList(); c; c = c->GetNext())
    {
        EXPECT_EQ(c->GetFixtureA(), island); // the raster is always fixture A
        EXPECT_EQ(c->GetCellB().x, 0);
        EXPECT_EQ(c->GetCellB().y, 0);
    }
    EXPECT_NEAR(box->GetBody()->GetPosition().y, 2.5f, 0.02f);
    // The lookup finds a contact by its cells whichever fixture is named first.
    const b2RasterCell noCell = {0, 0};
    EXPECT_TRUE(b2ContactManager::HasRasterContact(island, box, {3, 1}, noCell));
    EXPECT_TRUE(b2ContactManager::HasRasterContact(box, island, noCell, {4, 1}));
    EXPECT_FALSE(b2ContactManager::HasRasterContact(island, box, {5, 1}, noCell));
    EXPECT_FALSE(b2ContactManager::HasRasterContact(island, box, noCell, {3, 1}));

    w.recorder.events.clear();
    RasterWorld::Raster(island)->SetCell(3, 1, 0);
    w.Step();
    EXPECT_EQ(w.Cells(island, box), (CellList{{4, 1}}));
    ASSERT_EQ(w.recorder.Count(false), 1);
    EXPECT_EQ(w.recorder.events[0].cellA.x, 3);
    EXPECT_EQ(w.recorder.events[0].cellA.y, 1);
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(RasterContactTest, CellBoxIsTheLibrarysUnrotatedBoxToTheBit)
{
    // Cell contacts collide this box on every step; any difference from the library's own
    // box, even in the last bit, would change where bodies come to rest.
    struct Case
    {
        const char* what;
        b2Vec2 centre, halfExtents;
        float cellSize;
        int32 cols, rows;
    };
    const Case cases[] = {
        {"unit cells", b2Vec2(128.0f, 128.0f), b2Vec2(128.0f, 128.0f), 1.0f, 256, 256},
        {"odd size off centre", b2Vec2(-3.3f, 7.1f), b2Vec2(1.85f, 1.11f), 0.37f, 10, 6},
        {"large cells", b2Vec2(0.1f, -0.2f), b2Vec2(5.0f, 2.5f), 2.5f, 4, 2},
    };
    for (const Case& c : cases)
    {
        b2RasterShape raster;
        raster.Set(c.centre, c.halfExtents, c.cellSize, c.cols, c.rows);
        const int32 xs[] = {0, 1, c.cols / 2, c.cols - 1};
        const int32 ys[] = {0, c.rows / 3, c.rows - 1};
        for (int32 x : xs)
            for (int32 y : ys)
            {
                b2PolygonShape expected;
                expected.SetAsBox(0.5f * c.cellSize, 0.5f * c.cellSize, raster.GetCellCentre(x, y), 0.0f);
                b2PolygonShape box;
                b2MakeCellBox(&box, &raster, x, y);
                ASSERT_EQ(box.m_count, 4) << c.what;
                EXPECT_EQ(box.m_radius, expected.m_radius) << c.what;
                EXPECT_EQ(box.m_rasterMask, 0x19) << c.what;
                EXPECT_EQ(std::memcmp(box.m_vertices, expected.m_vertices, 4 * sizeof(b2Vec2)), 0)
                    << c.what << " cell " << x << ", " << y;
                EXPECT_EQ(std::memcmp(box.m_normals, expected.m_normals, 4 * sizeof(b2Vec2)), 0) << c.what;
                EXPECT_EQ(std::memcmp(&box.m_centroid, &expected.m_centroid, sizeof(b2Vec2)), 0) << c.what;
            }
    }
}

namespace
{
// A cell box (fixture A, at xfA) against a polygon (fixture B, at xfB).
struct Placement
{
    b2Transform xfA, xfB;
    float totalRadius;
};

// How far a manifold point lies beyond the reference face.
float PointSeparation(const b2Manifold& m, int32 i, const Placement& at)
{
    if (m.type == b2Manifold::e_faceA)
    {
        const b2Vec2 q = b2MulT(at.xfA, b2Mul(at.xfB, m.points[i].localPoint));
        return b2Dot(m.localNormal, q - m.localPoint);
    }
    const b2Vec2 q = b2MulT(at.xfB, b2Mul(at.xfA, m.points[i].localPoint));
    return b2Dot(m.localNormal, q - m.localPoint);
}

// The points of a manifold that lie clearly inside the skins: those within the tolerance of
// the skins' edge may be kept by one rounding and dropped by another.
std::vector<int32> ClearPoints(const b2Manifold& m, const Placement& at, float tolerance)
{
    std::vector<int32> points;
    for (int32 i = 0; i < m.pointCount; ++i)
        if (PointSeparation(m, i, at) < at.totalRadius - tolerance)
            points.push_back(i);
    return points;
}

// Empty when two manifolds agree: type and ids exactly, normal and points within tolerance,
// the same points kept but for those on the edge of the skins; otherwise what differs.
std::string ManifoldDifference(const b2Manifold& got, const b2Manifold& expected, const Placement& at,
                               float tolerance)
{
    if (got.pointCount == expected.pointCount && got.pointCount == 0)
        return "";
    const std::vector<int32> gotPoints = ClearPoints(got, at, tolerance);
    const std::vector<int32> expectedPoints = ClearPoints(expected, at, tolerance);
    if (gotPoints.size() != expectedPoints.size())
        return "point count " + std::to_string(got.pointCount) + " for " + std::to_string(expected.pointCount);
    if (gotPoints.empty())
        return ""; // a grazing contact
    if (got.type != expected.type)
        return "type";
    if (b2Distance(got.localNormal, expected.localNormal) > 1e-5f)
        return "normal";
    if (b2Distance(got.localPoint, expected.localPoint) > tolerance)
        return "face point";
    for (size_t k = 0; k < gotPoints.size(); ++k)
    {
        const b2ManifoldPoint& g = got.points[gotPoints[k]];
        const b2ManifoldPoint& e = expected.points[expectedPoints[k]];
        if (g.id.key != e.id.key)
            return "id of point " + std::to_string(k);
        if (b2Distance(g.localPoint, e.localPoint) > tolerance)
            return "point " + std::to_string(k);
    }
    return "";
}

std::string ManifoldText(const b2Manifold& m)
{
    std::string text = std::to_string(m.pointCount) + " points, type " + std::to_string(m.type) + ", normal " +
                       std::to_string(m.localNormal.x) + " " + std::to_string(m.localNormal.y) + ", face point " +
                       std::to_string(m.localPoint.x) + " " + std::to_string(m.localPoint.y);
    for (int32 i = 0; i < m.pointCount; ++i)
        text += "; " + std::to_string(m.points[i].localPoint.x) + " " + std::to_string(m.points[i].localPoint.y) +
                " id " + std::to_string(m.points[i].id.key);
    return text;
}
} // namespace

TEST_F(RasterContactTest, CellCollisionGivesTheLibrarysManifoldNearAndFar)
{
    // A cell collides as its box does in the library's polygon test, whether the polygon
    // touches it, lies just apart or far away, for turned and unturned grids. The cell's own
    // collision works in the grid's frame and the library's in the world's, so the two round
    // differently: points agree within a few steps of float rounding at the grid's distance
    // from the origin, and where the library's own answer changes under a nudge of the
    // polygon by about that much (two faces equally deep, a point on the edge of the skin),
    // the cell's answer must be the library's at one of the nudged placements. Such places
    // are rare. Points within that much of the skins' edge may be kept by one and dropped by
    // the other. The quick test that lets far cells skip the collision never calls a cell far
    // when the library's polygon test would find a point.
    b2PolygonShape box;
    box.SetAsBox(0.4f, 0.3f);
    b2PolygonShape octagon;
    b2Vec2 points[8];
    for (int k = 0; k < 8; ++k)
        points[k].Set(0.35f * std::cos(k * 0.785398f), 0.35f * std::sin(k * 0.785398f));
    octagon.Set(points, 8);
    b2PolygonShape bare; // no skin
    bare.SetAsBox(0.2f, 0.5f);
    bare.m_radius = 0.0f;
    b2PolygonShape wedge; // a large triangle, wider than a cell
    const b2Vec2 wedgePoints[3] = {b2Vec2(-1.2f, -0.3f), b2Vec2(1.1f, -0.5f), b2Vec2(0.1f, 0.9f)};
    wedge.Set(wedgePoints, 3);
    const b2PolygonShape* polygons[] = {&box, &octagon, &bare, &wedge};

    struct Grid
    {
        const char* what;
        b2Vec2 position;
        float angle;
        float cellSize;
    };
    const Grid grids[] = {
        {"unit cells", b2Vec2(0.0f, 0.0f), 0.0f, 1.0f},
        {"far from the origin", b2Vec2(5000.25f, -3000.5f), 0.0f, 1.0f},
        {"small cells", b2Vec2(-7.3f, 2.1f), 0.0f, 0.05f},
        {"turned grid", b2Vec2(3.0f, 4.0f), 0.3f, 1.0f},
    };
    int compared = 0;
    int nudged = 0;
    int far = 0;
    for (const Grid& g : grids)
    {
        b2RasterShape raster;
        raster.Set(b2Vec2(2.0f * g.cellSize, 2.0f * g.cellSize), b2Vec2(2.0f * g.cellSize, 2.0f * g.cellSize),
                   g.cellSize, 4, 4);
        raster.SetCell(1, 2, RasterCellSolid);
        const b2RasterCell cell = {1, 2};
        const b2Transform xfR(g.position, b2Rot(g.angle));
        b2PolygonShape cellBox;
        b2MakeCellBox(&cellBox, &raster, cell.x, cell.y);
        const b2Vec2 centre = b2Mul(xfR, raster.GetCellCentre(cell.x, cell.y));
        const float reach = 3.0f * b2Max(g.cellSize, 0.5f);
        const float scale = b2Max(1.0f, b2Max(std::fabs(centre.x), std::fabs(centre.y)));
        const float tolerance = 1e-5f + 8.0f * FLT_EPSILON * scale;
        const float nudge = 4.0f * tolerance;

        for (const b2PolygonShape* polygon : polygons)
            for (float dx = -reach; dx <= reach; dx += reach / 80.0f)
                for (float dy = -reach; dy <= reach; dy += reach / 80.0f)
                    for (float angle : {0.0f, 0.4f, 1.3f, 2.2f})
                    {
                        const b2Transform xfP(centre + b2Vec2(dx, dy), b2Rot(angle));
                        b2Manifold expected;
                        expected.pointCount = -1;
                        b2CollidePolygons(&expected, &cellBox, xfR, polygon, xfP);
                        b2Manifold got;
                        got.pointCount = -1;
                        b2CollideRasterAndPolygon(&got, &raster, xfR, cell, polygon, xfP);
                        if (expected.pointCount > 0)
                            ++compared;
                        const Placement at = {xfR, xfP, cellBox.m_radius + polygon->m_radius};
                        const std::string difference = ManifoldDifference(got, expected, at, tolerance);
                        if (!difference.empty())
                        {
                            const b2Transform nudges[] = {
                                b2Transform(xfP.p + b2Vec2(nudge, 0.0f), xfP.q),
                                b2Transform(xfP.p - b2Vec2(nudge, 0.0f), xfP.q),
                                b2Transform(xfP.p + b2Vec2(0.0f, nudge), xfP.q),
                                b2Transform(xfP.p - b2Vec2(0.0f, nudge), xfP.q),
                                b2Transform(xfP.p, b2Rot(angle + nudge)),
                                b2Transform(xfP.p, b2Rot(angle - nudge)),
                            };
                            bool matched = false;
                            std::string nudgedText;
                            for (const b2Transform& xfNudged : nudges)
                            {
                                b2Manifold there;
                                b2CollidePolygons(&there, &cellBox, xfR, polygon, xfNudged);
                                const Placement nudgedAt = {xfR, xfNudged, at.totalRadius};
                                matched = matched ||
                                          ManifoldDifference(got, there, nudgedAt, tolerance + 2.0f * nudge).empty();
                                nudgedText += "\n  nudged:  " + ManifoldText(there);
                            }
                            ASSERT_TRUE(matched) << g.what << " at " << dx << ", " << dy << " angle " << angle << ": "
                                                 << difference << "\n  cell:    " << ManifoldText(got)
                                                 << "\n  library: " << ManifoldText(expected) << nudgedText;
                            ++nudged;
                        }
                        if (b2IsPolygonFarFromCell(&raster, xfR, cell, polygon, xfP))
                        {
                            ASSERT_EQ(expected.pointCount, 0)
                                << g.what << " called far at " << dx << ", " << dy << " angle " << angle;
                            EXPECT_EQ(g.angle, 0.0f) << g.what;
                            ++far;
                        }
                    }
    }
    // A polygon whose vertices were never set touches nothing.
    b2RasterShape raster;
    raster.Set(b2Vec2(2.0f, 2.0f), b2Vec2(2.0f, 2.0f), 1.0f, 4, 4);
    raster.SetCell(1, 2, RasterCellSolid);
    const b2PolygonShape unset;
    b2Manifold none;
    none.pointCount = -1;
    b2CollideRasterAndPolygon(&none, &raster, b2Transform(b2Vec2(0.0f, 0.0f), b2Rot(0.0f)), {1, 2}, &unset,
                              b2Transform(b2Vec2(1.5f, 2.5f), b2Rot(0.0f)));
    EXPECT_EQ(none.pointCount, 0);

    EXPECT_GT(compared, 4000); // the sweep did reach touching positions
    EXPECT_GT(far, 20000);     // and far ones
    EXPECT_LT(nudged, compared / 200) << "placements on a boundary of the library's answer";
}

TEST_F(RasterContactTest, SlidingBoxGainsEachCellOnceAndLosesNone)
{
    // A box gliding just above a floor leaves its fat box again and again, so the raster
    // pair is reported many times over cells that already have their contact.
    w.world.SetGravity(b2Vec2(0.0f, 0.0f));
    b2Fixture* island = w.AddRaster(b2_staticBody, b2Vec2(0.0f, 0.0f), 40, 1, RasterCellSolid);
    b2Fixture* box = w.AddBox(b2Vec2(2.0f, 1.5f), 0.45f);
    box->GetBody()->SetLinearVelocity(b2Vec2(8.0f, 0.0f));
    for (int i = 0; i < 150; ++i)
    {
        w.Step();
        const CellList cells = w.Cells(island, box);
        for (size_t k = 1; k < cells.size(); ++k)
            ASSERT_NE(cells[k - 1], cells[k]) << "a cell has two contacts after step " << i;
        ASSERT_FALSE(cells.empty()) << "the box lost the floor after step " << i;
    }
    EXPECT_GT(box->GetBody()->GetPosition().x, 20.0f);
    EXPECT_NEAR(box->GetBody()->GetPosition().y, 1.5f, 0.001f);
    // Cells left behind lose their contacts (none of them touched): what is left lies under
    // the box's fat box.
    const CellList cells = w.Cells(island, box);
    const float x = box->GetBody()->GetPosition().x;
    EXPECT_LE(cells.size(), 4u);
    EXPECT_GE(cells.front().first, static_cast<int32>(x) - 2);
}

// Bodies moved across many cells keep contacts only for the cells under their fat boxes, not
// for every cell they have touched. The boxes are placed on their way each step, so that the
// edges between cells, which catch a box pushed along a floor of cells as they catch one on
// a row of polygons, do not hold them back.
TEST_F(RasterContactTest, CellContactsFollowTheCellsABodyOverlaps)
{
    struct Case
    {
        const char* what;
        b2Vec2 start, velocity;
        float halfSize;
    };
    const Case cases[] = {
        {"along the floor at 1", b2Vec2(3.0f, 2.455f), b2Vec2(1.0f, 0.0f), 0.45f},
        {"along the floor at 16", b2Vec2(3.0f, 2.455f), b2Vec2(16.0f, 0.0f), 0.45f},
        {"a large box along the floor at 4", b2Vec2(4.0f, 4.005f), b2Vec2(4.0f, 0.0f), 2.0f},
        {"down into the floor and along", b2Vec2(3.0f, 2.6f), b2Vec2(8.0f, -0.5f), 0.5f},
    };
    for (const Case& c : cases)
    {
        RasterWorld world;
        world.world.SetGravity(b2Vec2(0.0f, 0.0f));
        b2Fixture* island = world.AddRaster(b2_staticBody, b2Vec2(0.0f, 0.0f), 64, 2, RasterCellSolid);
        b2Fixture* box = world.AddBox(c.start, c.halfSize);
        b2Body* body = box->GetBody();
        body->SetFixedRotation(true);
        // The cells of the top row that the box's fat box can overlap: the box, the margins,
        // and the stretch ahead that the broad phase adds for a moving body.
        const float fatWidth = 2.0f * c.halfSize + 2.0f * b2_aabbExtension +
                               b2_aabbMultiplier * b2Abs(c.velocity.x) / 60.0f;
        const size_t most = static_cast<size_t>(std::ceil(fatWidth)) + 2;
        size_t largest = 0;
        b2Vec2 at = c.start;
        for (int i = 0; i < 150; ++i)
        {
            at += (1.0f / 60.0f) * c.velocity;
            at.y = std::max(at.y, 2.0f + c.halfSize - 0.01f);
            body->SetTransform(at, 0.0f);
            body->SetLinearVelocity(c.velocity);
            world.Step();
            largest = std::max(largest, world.Cells(island, box).size());
        }
        EXPECT_LE(largest, most) << c.what;
        EXPECT_FALSE(world.Cells(island, box, true).empty()) << c.what;
    }
}

TEST_F(RasterContactTest, PlatformCellsHoldOnlyBoxesWhoseMaskHasThem)
{
    b2Fixture* platforms = w.AddRaster(b2_staticBody, b2Vec2(0.0f, 0.0f), 8, 2, RasterCellPlatform);
    b2Fixture* passes = w.AddBox(b2Vec2(2.0f, 2.4f), 0.4f, 0x11);
    b2Fixture* stands = w.AddBox(b2Vec2(6.0f, 2.4f), 0.4f, 0x19);
    w.Step();
    EXPECT_TRUE(w.Cells(platforms, passes).empty());
    EXPECT_FALSE(w.Cells(platforms, stands).empty());

    w.Step(60);
    EXPECT_LT(passes->GetBody()->GetPosition().y, 0.0f);
    EXPECT_NEAR(stands->GetBody()->GetPosition().y, 2.4f, 0.03f);
}

TEST_F(RasterContactTest, CellTurnedToBackgroundKeepsItsContactButStopsHolding)
{
    b2Fixture* island = w.AddRaster(b2_staticBody, b2Vec2(0.0f, 0.0f), 8, 2, RasterCellSolid);
    b2Fixture* box = w.AddBox(b2Vec2(4.5f, 2.4f), 0.4f, 0x19);
    w.Step(5);
    ASSERT_EQ(w.Cells(island, box, true), (CellList{{4, 1}}));

    for (int32 x = 0; x < 8; ++x)
        for (int32 y = 0; y < 2; ++y)
            RasterWorld::Raster(island)->SetCell(x, y, RasterCellBackground);
    w.Step();
    EXPECT_EQ(w.Cells(island, box), (CellList{{3, 1}, {4, 1}, {5, 1}})); // the bytes are not 0
    EXPECT_TRUE(w.Cells(island, box, true).empty());      // but its manifold is empty
    w.Step(60);
    EXPECT_LT(box->GetBody()->GetPosition().y, 0.0f);
}

TEST_F(RasterContactTest, TwoRastersCollideCellByCell)
{
    w.world.SetGravity(b2Vec2(0.0f, 0.0f));
    b2Fixture* ground = w.AddRaster(b2_staticBody, b2Vec2(0.0f, 0.0f), 12, 1, RasterCellSolid);
    b2Fixture* ship = w.AddRaster(b2_dynamicBody, b2Vec2(1.0f, 0.9f), 2, 1, RasterCellSolid);
    w.Step();

    // (ground cell x, ship cell x) of every contact, whichever raster is fixture A.
    auto pairs = [&]() {
        CellList list;
        for (b2Contact* c = w.world.GetContactList(); c; c = c->GetNext())
        {
            const bool groundIsA = c->GetFixtureA() == ground;
            const b2RasterCell& g = groundIsA ? c->GetCellA() : c->GetCellB();
            const b2RasterCell& s = groundIsA ? c->GetCellB() : c->GetCellA();
            EXPECT_EQ(g.y, 0);
            EXPECT_EQ(s.y, 0);
            list.push_back({g.x, s.x});
        }
        std::sort(list.begin(), list.end());
        return list;
    };
    // The ground (created first) is the first raster of the pair: each of its cells under the
    // overlap of the fat boxes pairs with every ship cell that it touches or can reach while
    // both stay inside their fat boxes.
    EXPECT_EQ(pairs(), (CellList{{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 1}}));
    EXPECT_GT(ship->GetBody()->GetPosition().y, 0.9f); // pushed out

    // Six cells along, still over the ground: the old cell contacts, now more than three
    // cells away, are gone at once.
    ship->GetBody()->SetTransform(b2Vec2(7.0f, 0.95f), 0.0f);
    w.Step();
    for (const auto& pair : pairs())
        EXPECT_GE(pair.first, 6);
}

// Grids that overlap over many cells: each cell pair (each cell under a polygon) gets one
// contact, and reporting the pair again, with all of them in place, adds none.
TEST_F(RasterContactTest, DeepOverlapsMakeEachCellContactOnce)
{
    w.world.SetGravity(b2Vec2(0.0f, 0.0f));
    b2Fixture* ground = w.AddRaster(b2_staticBody, b2Vec2(0.0f, 0.0f), 24, 24, RasterCellSolid);
    b2Fixture* ship = w.AddRaster(b2_dynamicBody, b2Vec2(0.5f, 0.5f), 24, 24, RasterCellSolid);
    b2Fixture* box = w.AddBox(b2Vec2(12.0f, 12.0f), 5.0f);

    // Contact keys of one fixture pair: (cell x, cell y) of each side, fixture A first; and
    // whether a key repeats.
    auto keys = [&](b2Fixture* a, b2Fixture* b, bool* repeated) {
        std::vector<std::vector<int32>> list;
        for (b2Contact* c = w.world.GetContactList(); c; c = c->GetNext())
        {
            if ((c->GetFixtureA() == a && c->GetFixtureB() == b) || (c->GetFixtureA() == b && c->GetFixtureB() == a))
                list.push_back({c->GetCellA().x, c->GetCellA().y, c->GetCellB().x, c->GetCellB().y});
        }
        std::sort(list.begin(), list.end());
        *repeated = std::adjacent_find(list.begin(), list.end()) != list.end();
        return list;
    };

    // A time step of zero makes the contacts and moves nothing.
    w.world.Step(0.0f, 6, 2);
    bool repeated = true;
    // Per axis, the first grid's cell 0 lies under one cell of the second and every other
    // cell under two: 47 x 47 pairs.
    const auto rasterPairs = keys(ground, ship, &repeated);
    EXPECT_EQ(rasterPairs.size(), 47u * 47u);
    EXPECT_FALSE(repeated);
    const auto boxCells = keys(ground, box, &repeated);
    EXPECT_FALSE(repeated);
    EXPECT_GE(boxCells.size(), 100u); // the cells under the box, 10 x 10 and its rim

    // Away and back again: the broad phase reports both pairs anew.
    for (b2Fixture* moved : {ship, box})
    {
        const b2Vec2 at = moved->GetBody()->GetPosition();
        moved->GetBody()->SetTransform(at + b2Vec2(100.0f, 0.0f), 0.0f);
        moved->GetBody()->SetTransform(at, 0.0f);
    }
    w.world.Step(0.0f, 6, 2);
    EXPECT_EQ(keys(ground, ship, &repeated), rasterPairs);
    EXPECT_FALSE(repeated);
    EXPECT_EQ(keys(ground, box, &repeated), boxCells);
    EXPECT_FALSE(repeated);
}

TEST_F(RasterContactTest, CirclesMakeNoRasterContacts)
{
    b2Fixture* island = w.AddRaster(b2_staticBody, b2Vec2(0.0f, 0.0f), 4, 2, RasterCellSolid);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(2.0f, 2.4f);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    b2Fixture* ball = w.world.CreateBody(&def)->CreateFixture(&circle, 1.0f);
    w.Step();
    EXPECT_TRUE(w.Cells(island, ball).empty());
    EXPECT_TRUE(ErrorLogHas("The circle-raster combination isn't implemented yet"));
}

TEST_F(RasterContactTest, SensorContactsAreMadePerCellAndTouchTheWholeRectangle)
{
    w.world.SetGravity(b2Vec2(0.0f, 0.0f));
    b2Fixture* island = w.AddRaster(b2_staticBody, b2Vec2(0.0f, 0.0f), 8, 2, 0);
    for (int32 x = 0; x < 4; ++x)
        RasterWorld::Raster(island)->SetCell(x, 1, RasterCellSolid);

    b2Fixture* overEmpty = w.AddBox(b2Vec2(6.0f, 1.5f), 0.4f, 0x19, true);
    b2Fixture* sensor = w.AddBox(b2Vec2(2.0f, 1.5f), 0.45f, 0x19, true);
    w.Step();
    EXPECT_TRUE(w.Cells(island, overEmpty).empty());
    EXPECT_EQ(w.Cells(island, sensor, true), (CellList{{1, 1}, {2, 1}}));
    EXPECT_EQ(w.recorder.Count(true), 2);

    // Over empty cells, still inside the raster's rectangle: both stay touching.
    sensor->GetBody()->SetTransform(b2Vec2(6.5f, 1.5f), 0.0f);
    w.Step();
    EXPECT_EQ(w.Cells(island, sensor, true), (CellList{{1, 1}, {2, 1}}));
    EXPECT_EQ(w.recorder.Count(false), 0);

    RasterWorld::Raster(island)->SetCell(1, 1, 0);
    w.Step();
    EXPECT_EQ(w.Cells(island, sensor, true), (CellList{{2, 1}}));
    EXPECT_EQ(w.recorder.Count(false), 1);
}

TEST_F(RasterContactTest, WorldRayCastsStopAtMaskedCellsAndSkipSensors)
{
    b2Fixture* island = w.AddRaster(b2_staticBody, b2Vec2(0.0f, 0.0f), 4, 4, 0);
    RasterWorld::Raster(island)->SetCell(1, 3, RasterCellPlatform);
    RasterWorld::Raster(island)->SetCell(1, 0, RasterCellSolid);
    RasterWorld::Raster(island)->SetCell(3, 2, RasterCellSolid);
    w.AddBox(b2Vec2(1.5f, 6.0f), 0.5f, 0x19, true, b2_staticBody); // a sensor in the ray's path

    struct Case
    {
        const char* what;
        b2Vec2 p1, p2;
        uint8 mask;
        b2Vec2 point, normal;
    };
    const Case cases[] = {
        {"down through the platform", b2Vec2(1.5f, 8.0f), b2Vec2(1.5f, -2.0f), 0x11, b2Vec2(1.5f, 1.0f),
         b2Vec2(0.0f, 1.0f)},
        {"down onto the platform", b2Vec2(1.5f, 8.0f), b2Vec2(1.5f, -2.0f), 0x19, b2Vec2(1.5f, 4.0f),
         b2Vec2(0.0f, 1.0f)},
        {"from the left", b2Vec2(-2.0f, 2.5f), b2Vec2(6.0f, 2.5f), 0x11, b2Vec2(3.0f, 2.5f), b2Vec2(-1.0f, 0.0f)},
        {"up from below", b2Vec2(1.5f, -3.0f), b2Vec2(1.5f, 3.0f), 0x01, b2Vec2(1.5f, 0.0f), b2Vec2(0.0f, -1.0f)},
    };
    for (const Case& c : cases)
    {
        ClosestHit hit;
        w.world.RayCast(&hit, c.p1, c.p2, c.mask, false);
        ASSERT_EQ(hit.fixture, island) << c.what;
        EXPECT_NEAR(hit.point.x, c.point.x, 1e-4f) << c.what;
        EXPECT_NEAR(hit.point.y, c.point.y, 1e-4f) << c.what;
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-5f) << c.what;
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-5f) << c.what;
    }

    // Starting inside a matching cell is reported at fraction 0 when asked for.
    ClosestHit inside;
    w.world.RayCast(&inside, b2Vec2(3.5f, 2.5f), b2Vec2(3.5f, 9.0f), 0x11, true);
    ASSERT_EQ(inside.fixture, island);
    EXPECT_EQ(inside.fraction, 0.0f);
    EXPECT_EQ(inside.normal.x, 0.0f);
    EXPECT_EQ(inside.normal.y, 0.0f);
    EXPECT_EQ(inside.point.y, 2.5f);
}

TEST_F(RasterContactTest, RaysAndBoxQueriesFindRastersAndOtherFixturesTogether)
{
    // Rasters are kept apart from other fixtures in the broad phase; rays and box queries
    // still see both, a ray reports nothing beyond the nearest hit found so far wherever it
    // was found, and a query the callback ends ends for both.
    b2Fixture* island = w.AddRaster(b2_staticBody, b2Vec2(0.0f, 0.0f), 8, 1, RasterCellSolid);
    b2Fixture* box = w.AddBox(b2Vec2(4.0f, 3.0f), 0.5f, 0x19, false, b2_staticBody);

    struct Case
    {
        const char* what;
        b2Vec2 p1, p2;
        b2Fixture* nearest;
        float y;
    };
    const Case cases[] = {
        {"down: the box, then the raster", b2Vec2(4.0f, 10.0f), b2Vec2(4.0f, -5.0f), box, 3.5f},
        {"up: the raster, then the box", b2Vec2(4.0f, -5.0f), b2Vec2(4.0f, 10.0f), island, 0.0f},
    };
    for (const Case& c : cases)
    {
        ClosestHit hit; // keeps the last fixture reported
        w.world.RayCast(&hit, c.p1, c.p2, RasterCellSolid, false);
        EXPECT_EQ(hit.fixture, c.nearest) << c.what;
        EXPECT_NEAR(hit.point.y, c.y, 1e-4f) << c.what;
    }

    struct Found : public b2QueryCallback
    {
        bool ReportFixture(b2Fixture* fixture) override
        {
            fixtures.push_back(fixture);
            return !stopAtFirst;
        }
        bool stopAtFirst = false;
        std::vector<b2Fixture*> fixtures;
    };
    b2AABB both;
    both.lowerBound.Set(3.0f, 0.5f);
    both.upperBound.Set(5.0f, 3.0f);
    Found all;
    w.world.QueryAABB(&all, both);
    EXPECT_EQ(all.fixtures.size(), 2u);
    EXPECT_NE(std::find(all.fixtures.begin(), all.fixtures.end(), island), all.fixtures.end());
    Found first;
    first.stopAtFirst = true;
    w.world.QueryAABB(&first, both);
    EXPECT_EQ(first.fixtures.size(), 1u);

    // Both kinds move with the world's origin.
    w.world.ShiftOrigin(b2Vec2(2.0f, -1.0f));
    ClosestHit shifted;
    w.world.RayCast(&shifted, b2Vec2(2.0f, -5.0f), b2Vec2(2.0f, 10.0f), RasterCellSolid, false);
    EXPECT_EQ(shifted.fixture, island);
    EXPECT_NEAR(shifted.point.y, 1.0f, 1e-4f);

    // A raster destroyed leaves the other fixtures alone, and a new one is found.
    w.world.DestroyBody(island->GetBody());
    b2AABB shiftedBoth;
    shiftedBoth.lowerBound = both.lowerBound - b2Vec2(2.0f, -1.0f);
    shiftedBoth.upperBound = both.upperBound - b2Vec2(2.0f, -1.0f);
    Found rest;
    w.world.QueryAABB(&rest, shiftedBoth);
    EXPECT_EQ(rest.fixtures, std::vector<b2Fixture*>{box});
    b2Fixture* again = w.AddRaster(b2_staticBody, b2Vec2(-2.0f, 1.0f), 8, 1, RasterCellSolid);
    ClosestHit hit;
    w.world.RayCast(&hit, b2Vec2(2.0f, -5.0f), b2Vec2(2.0f, 10.0f), RasterCellSolid, false);
    EXPECT_EQ(hit.fixture, again);
}

TEST_F(RasterContactTest, ChangingABodyTypeRefiltersItsContacts)
{
    b2Fixture* ground = w.AddBox(b2Vec2(0.0f, 0.0f), 2.0f, 0x19, false, b2_staticBody);
    b2Fixture* box = w.AddBox(b2Vec2(0.0f, 2.5f), 0.5f);
    w.Step(10);
    ASSERT_EQ(w.Cells(ground, box, true).size(), 1u);
    w.recorder.events.clear();

    // Static to kinematic: the pair still collides, so its contact lives on untouched.
    ground->GetBody()->SetType(b2_kinematicBody);
    w.Step();
    EXPECT_EQ(w.Cells(ground, box, true).size(), 1u);
    EXPECT_TRUE(w.recorder.events.empty());

    // Neither dynamic: the contact is filtered away on the next step.
    box->GetBody()->SetType(b2_staticBody);
    w.Step();
    EXPECT_TRUE(w.Cells(ground, box).empty());
    EXPECT_EQ(w.recorder.Count(false), 1);
}

TEST_F(RasterContactTest, LibraryAllocationsGoThroughTheMemoryManager)
{
    MemoryManager& manager = GetMemoryManager();
    MemoryAllocator* previous = manager.GetCurrentAllocator();
    CountingAllocator counting;
    manager.SetCurrentAllocator(&counting);
    {
        RasterWorld world;
        world.AddRaster(b2_staticBody, b2Vec2(0.0f, 0.0f), 16, 4, RasterCellSolid);
        world.AddBox(b2Vec2(3.0f, 4.5f), 0.5f);
        world.Step(5);
    }
    manager.SetCurrentAllocator(previous);
    EXPECT_GT(counting.allocations, 3);

    void* block = b2Alloc(0);
    b2Free(block);
    b2Free(nullptr);
    EXPECT_TRUE(ErrorLogHas("Trying to allocate a block of size 0."));
    EXPECT_TRUE(ErrorLogHas("Cannot free a NULL pointer"));
}

// A raster adds mass but no inertia. Beside a light box, a heavy raster far from the body
// origin moves the centre of mass so far that nothing is left of the box's inertia about
// it: the body must then not turn (a negative inertia spins it against every impulse),
// while a box that keeps inertia enough still turns the right way.
TEST_F(RasterContactTest, BodyWithARasterBesideABoxNeverGetsANegativeInertia)
{
    struct Case
    {
        float boxHalfSize;
        bool turns;
    };
    const Case cases[] = {{0.5f, false}, {5.0f, true}};
    for (const Case& c : cases)
    {
        RasterWorld world;
        b2Body* body = world.AddRaster(b2_dynamicBody, b2Vec2(0.0f, 0.0f), 4, 4, RasterCellSolid)->GetBody();
        b2PolygonShape box;
        box.SetAsBox(c.boxHalfSize, c.boxHalfSize);
        b2FixtureDef def;
        def.shape = &box;
        def.density = 1.0f;
        body->CreateFixture(&def);

        body->ApplyAngularImpulse(1.0f, true);
        if (c.turns)
            EXPECT_GT(body->GetAngularVelocity(), 0.0f) << c.boxHalfSize;
        else
            EXPECT_EQ(body->GetAngularVelocity(), 0.0f) << c.boxHalfSize;
        world.Step(10);
        EXPECT_TRUE(body->GetPosition().IsValid() && std::isfinite(body->GetAngle())) << c.boxHalfSize;
    }
}

// Boxes driven onto and along a floor of cells without gravity: each cell a box reaches must
// already hold it, however the box moved inside its fat box since the pair was last reported.
// A body moving less than half a cell per step sinks in by no more than the solver's slack.
// (Nothing stops a box on its way down ahead of the step that reaches the floor, so the fast
// ones start on it.)
TEST_F(RasterContactTest, BoxesDrivenOntoAFloorOfCellsDoNotSinkIn)
{
    struct Case
    {
        const char* what;
        b2Vec2 velocity;
        b2Vec2 start; // x, and the gap under the box
    };
    const Case cases[] = {
        {"down at 1 from above", b2Vec2(0.0f, -1.0f), b2Vec2(10.0f, 0.3f)},
        {"down at 1 across two cells", b2Vec2(0.0f, -1.0f), b2Vec2(10.5f, 0.3f)},
        {"slanting at 1 from above", b2Vec2(0.7f, -0.7f), b2Vec2(6.3f, 0.3f)},
        {"down at 16 on the floor", b2Vec2(0.0f, -16.0f), b2Vec2(10.25f, 0.005f)},
        {"slanting at 16 on the floor", b2Vec2(11.3f, -11.3f), b2Vec2(3.1f, 0.005f)},
        {"sideways along the floor at 16", b2Vec2(16.0f, -0.5f), b2Vec2(2.6f, 0.005f)},
    };
    for (const Case& c : cases)
    {
        RasterWorld world;
        world.world.SetGravity(b2Vec2(0.0f, 0.0f));
        world.AddRaster(b2_staticBody, b2Vec2(0.0f, 0.0f), 64, 2, RasterCellSolid);
        const float floorTop = 2.0f;
        b2Body* box = world.AddBox(b2Vec2(c.start.x, floorTop + c.start.y + 0.45f), 0.45f)->GetBody();
        box->SetFixedRotation(true);
        float deepest = 0.0f;
        for (int i = 0; i < 120; ++i)
        {
            box->SetLinearVelocity(c.velocity);
            world.Step();
            deepest = std::max(deepest, floorTop - (box->GetPosition().y - 0.45f));
        }
        EXPECT_LE(deepest, 0.05f) << c.what;
        EXPECT_LT(box->GetPosition().y, floorTop + 0.5f) << c.what; // it did reach the floor
    }
}

TEST_F(RasterContactTest, ACellUnderAPlatformIsAFloorToWhatStandsInThePlatform)
{
    // Platforms hold only from above: the game's contact rule lets through what is inside
    // them, as this listener does. A box standing on a solid cell with platforms stacked
    // over it stands inside the lowest platform; the solid cell's top is still its floor,
    // as under open sky (a platform's covering it left the box nothing to stand on).
    struct PlatformsLetThrough : b2ContactListener
    {
        void PreSolve(b2Contact* contact, const b2Manifold*) override
        {
            const bool rasterA = contact->GetFixtureA()->GetType() == b2Shape::e_raster;
            b2Fixture* raster = rasterA ? contact->GetFixtureA() : contact->GetFixtureB();
            const b2RasterCell& cell = rasterA ? contact->GetCellA() : contact->GetCellB();
            if (RasterWorld::Raster(raster)->GetCell(cell.x, cell.y) == RasterCellPlatform)
                contact->SetEnabled(false);
        }
    };
    for (const int32 platforms : {0, 1, 3})
    {
        RasterWorld world;
        PlatformsLetThrough letThrough;
        world.world.SetContactListener(&letThrough);
        b2Fixture* island = world.AddRaster(b2_staticBody, b2Vec2(0.0f, 0.0f), 3, 5, 0);
        for (int32 x = 0; x < 3; ++x)
            RasterWorld::Raster(island)->SetCell(x, 0, RasterCellSolid);
        for (int32 y = 1; y <= platforms; ++y)
            RasterWorld::Raster(island)->SetCell(1, y, RasterCellPlatform);
        b2Body* body = world.AddBox(b2Vec2(1.5f, 1.41f), 0.4f)->GetBody();
        body->SetFixedRotation(true);
        float lowest = body->GetPosition().y;
        for (int i = 0; i < 60; ++i)
        {
            world.Step();
            lowest = std::min(lowest, body->GetPosition().y);
        }
        EXPECT_GT(lowest - 0.4f, 0.97f) << platforms << " platforms: it sank into the floor";
        EXPECT_NEAR(1.5f, body->GetPosition().x, 0.03f) << platforms << " platforms: pushed aside";
        EXPECT_NEAR(1.41f, body->GetPosition().y, 0.03f) << platforms << " platforms: not on the floor";
    }
}

TEST_F(RasterContactTest, ABodyPressedAgainstAWallOfCellsSlidesDownPastItsSeams)
{
    // A cell's top face that the cell above covers lies inside the wall. A frictionless body
    // of two stacked boxes (as a character's is) pushed into the wall must not stand the
    // upper box's bottom corner on that face when it passes a seam between two cells: it
    // slides down, held only sideways, whether the wall's body is turned or not.
    struct Case
    {
        const char* what;
        float angle; // of the wall's body
    };
    const Case cases[] = {
        {"unturned", 0.0f},
        {"turned a little", 0.002f},
    };
    for (const Case& c : cases)
    {
        RasterWorld world;
        b2Fixture* wall = world.AddRaster(b2_staticBody, b2Vec2(0.0f, 0.0f), 2, 12, RasterCellSolid);
        wall->GetBody()->SetTransform(b2Vec2(0.0f, 0.0f), c.angle);
        // Against the wall's right face (x = 2), high up; the origin at the feet.
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(2.6f, 8.0f);
        def.fixedRotation = true;
        b2Body* body = world.world.CreateBody(&def);
        for (const float bottom : {0.0f, 1.4f})
        {
            b2PolygonShape box;
            box.SetAsBox(0.6f, 0.7f, b2Vec2(0.0f, bottom + 0.7f), 0.0f);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.density = 1.0f;
            fixture.friction = 0.0f;
            body->CreateFixture(&fixture);
        }
        const float startY = body->GetPosition().y;
        float lowest = startY;
        for (int i = 0; i < 60; ++i)
        {
            body->SetLinearVelocity(b2Vec2(-1.0f, body->GetLinearVelocity().y));
            world.Step();
            lowest = std::min(lowest, body->GetPosition().y);
        }
        EXPECT_LT(lowest, startY - 3.0f) << c.what << ": it hangs on the wall";
        EXPECT_GT(body->GetPosition().x - 0.6f, 1.95f) << c.what << ": it went into the wall";
    }
}

TEST_F(RasterContactTest, ABoxPressedIntoTheFootOfAWallOnAThinFloorStaysOnTheFloor)
{
    // A wall standing on a floor: the floor cell under the wall is open only below when the
    // floor is one cell thick (the grid's edge). A box pressed into the wall's foot touches
    // that cell only at its corner, within the skins; the floor and the wall hold it, and it
    // must neither sink into the floor nor be pushed anywhere else, however thick the floor.
    for (const int32 floorRows : {1, 2})
    {
        RasterWorld world;
        b2Fixture* island = world.AddRaster(b2_staticBody, b2Vec2(0.0f, 0.0f), 8, floorRows + 1, RasterCellSolid);
        for (int32 x = 2; x < 8; ++x)
            RasterWorld::Raster(island)->SetCell(x, floorRows, 0);
        const float floorTop = float(floorRows);
        b2Fixture* box = world.AddBox(b2Vec2(3.5f, floorTop + 0.41f), 0.4f);
        b2Body* body = box->GetBody();
        body->SetFixedRotation(true);
        float lowest = body->GetPosition().y;
        for (int i = 0; i < 90; ++i)
        {
            body->SetLinearVelocity(b2Vec2(-2.0f, body->GetLinearVelocity().y));
            world.Step();
            lowest = std::min(lowest, body->GetPosition().y);
        }
        EXPECT_GT(lowest - 0.4f, floorTop - 0.03f) << floorRows << " rows: it sank into the floor";
        EXPECT_NEAR(body->GetPosition().x - 0.4f, 2.0f, 0.03f) << floorRows << " rows: not against the wall";
    }
}

TEST_F(RasterContactTest, ARasterPressedIntoTheFootOfAWallOnAThinFloorStaysOnTheFloor)
{
    // As a box does, a grid pressed into the foot of a wall standing on a floor touches the
    // floor cell under the wall only at its corner, within the skins; on a floor one cell
    // thick that cell is open only below. The floor and the wall hold the grid: it must
    // neither sink into the floor nor be pushed through or up the wall, on either side of the
    // wall, for a grid one cell thick (whose cell at the corner is open above and below) as
    // for a thicker one, and whichever grid is the contacts' first.
    struct Case
    {
        int32 cols, rows;   // of the pressed grid
        int32 floorRows;    // of the island
        bool wallOnRight;
        bool pressedFirst;  // the pressed grid is created before the island
        float startOff;     // from the wall, beyond where it rests
    };
    std::vector<Case> cases;
    for (const int32 floorRows : {1, 2})
        for (const bool wallOnRight : {false, true})
            for (const bool pressedFirst : {false, true})
                for (const float startOff : {0.0f, 0.5f})
                {
                    cases.push_back({2, 2, floorRows, wallOnRight, pressedFirst, startOff});
                    cases.push_back({3, 1, floorRows, wallOnRight, pressedFirst, startOff});
                    cases.push_back({1, 1, floorRows, wallOnRight, pressedFirst, startOff});
                }
    const int32 islandCols = 8;
    for (const Case& c : cases)
    {
        const std::string what = std::to_string(c.cols) + "x" + std::to_string(c.rows) + " grid, " +
                                 std::to_string(c.floorRows) + " floor rows, wall on the " +
                                 (c.wallOnRight ? "right" : "left") + (c.pressedFirst ? ", grid first" : "") +
                                 (c.startOff > 0.0f ? ", arriving" : ", at rest");
        const float floorTop = float(c.floorRows);
        // The wall is two cells wide. The grid comes to rest a skin and a half from it and from
        // the floor; it starts there, or on the floor further off.
        const float wallFace = c.wallOnRight ? float(islandCols - 2) : 2.0f;
        const float restX = c.wallOnRight ? wallFace - 0.015f - float(c.cols) : wallFace + 0.015f;
        const float startX = c.wallOnRight ? restX - c.startOff : restX + c.startOff;
        RasterWorld world;
        auto addIsland = [&]() {
            b2Fixture* island =
                world.AddRaster(b2_staticBody, b2Vec2(0.0f, 0.0f), islandCols, c.floorRows + 1, RasterCellSolid);
            for (int32 x = 0; x < islandCols - 2; ++x)
                RasterWorld::Raster(island)->SetCell(c.wallOnRight ? x : x + 2, c.floorRows, 0);
        };
        if (!c.pressedFirst)
            addIsland();
        b2Fixture* grid =
            world.AddRaster(b2_dynamicBody, b2Vec2(startX, floorTop + 0.015f), c.cols, c.rows, RasterCellSolid);
        if (c.pressedFirst)
            addIsland();
        b2Body* body = grid->GetBody();
        body->SetFixedRotation(true);
        const float push = c.wallOnRight ? 2.0f : -2.0f;
        float lowest = body->GetPosition().y;
        float highest = lowest;
        for (int i = 0; i < 90; ++i)
        {
            body->SetLinearVelocity(b2Vec2(push, body->GetLinearVelocity().y));
            world.Step();
            lowest = std::min(lowest, body->GetPosition().y);
            highest = std::max(highest, body->GetPosition().y);
        }
        // At rest the grid stands a skin and a half off the floor; it sinks no more than the
        // library's slop below that.
        EXPECT_GT(lowest, floorTop + 0.015f - b2_linearSlop) << what << ": it sank into the floor";
        EXPECT_LT(highest, floorTop + 0.03f) << what << ": it was lifted up the wall";
        EXPECT_NEAR(body->GetPosition().x, restX, 0.02f) << what << ": not against the wall";
    }
}

TEST_F(RasterContactTest, ARasterPressedAgainstAWallOfCellsSlidesAlongItPastItsSeams)
{
    // A grid pressed sideways into a wall of cells, with a vertical force other than its
    // weight: where its corner comes to a seam of the wall (or a seam of its own comes to the
    // wall's top edge), the face between the two cells lies inside the solid, and a contact
    // through it would hold the grid on the seam. Let go from rest near a seam it slides on,
    // up or down; only ordinary friction holds it, where the push times the friction is more
    // than the net vertical force.
    struct Case
    {
        const char* what;
        int32 wallRows;
        int32 rows;     // of the pressed grid
        float bottom;   // of the pressed grid
        float lift;     // upward force, in weights
        float friction; // of both
        float moved;    // at least this far up (or down, when negative); 0: held
    };
    const Case cases[] = {
        {"up from just under a seam", 12, 2, 4.95f, 1.1f, 0.0f, 1.5f},
        {"up from further under a seam", 12, 2, 4.7f, 1.1f, 0.0f, 1.5f},
        {"up from just under a seam, with friction", 12, 2, 4.95f, 1.3f, 0.6f, 1.5f},
        {"down from just over a seam", 12, 2, 6.05f, 0.9f, 0.0f, -1.5f},
        {"down with its own seams over the wall's top edge", 6, 4, 5.05f, 0.9f, 0.0f, -1.5f},
        {"held by friction", 12, 2, 4.95f, 1.1f, 0.6f, 0.0f},
    };
    const float push = 0.3f; // towards the wall, in weights
    for (const Case& c : cases)
    {
        RasterWorld world;
        world.AddRaster(b2_staticBody, b2Vec2(0.0f, 0.0f), 2, c.wallRows, RasterCellSolid)->SetFriction(c.friction);
        // Against the wall's right face (x = 2), a skin and a half away as when at rest.
        b2Fixture* grid = world.AddRaster(b2_dynamicBody, b2Vec2(2.015f, c.bottom), 3, c.rows, RasterCellSolid);
        grid->SetFriction(c.friction);
        b2Body* body = grid->GetBody();
        const float weight = -world.world.GetGravity().y * body->GetMass();
        const float startY = body->GetPosition().y;
        for (int i = 0; i < 120; ++i)
        {
            body->ApplyForceToCenter(b2Vec2(-push * weight, c.lift * weight), true);
            world.Step();
        }
        const float moved = body->GetPosition().y - startY;
        if (c.moved > 0.0f)
            EXPECT_GT(moved, c.moved) << c.what << ": it hangs on a seam";
        else if (c.moved < 0.0f)
            EXPECT_LT(moved, c.moved) << c.what << ": it hangs on a seam";
        else
            EXPECT_NEAR(moved, 0.0f, 0.01f) << c.what;
        // Held sideways all the way, neither in the wall nor pushed off it.
        EXPECT_NEAR(body->GetPosition().x, 2.015f, 0.01f) << c.what;
    }
}
