// The checks made on shapes before the physics library sees them, with the library as the
// referee: where it takes a polygon, the checks build the same hull and the same mass data,
// to the bit; where it would stop, they refuse.

#include "TestSupport.h"

#include "Box2D/Box2DShapeChecks.h"

#include <box2d/b2_polygon_shape.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// Runs tables of polygons through Box2DShapeChecks and compares the answers with b2PolygonShape.
// Vertices go to BuildPolygonHull first, and the hull and count it fills in are what
// PolygonMassData works on, so the calls must keep that order. Accepted polygons also go through
// the library's own Set and ComputeMass; the refused ones do not, because the library asserts on
// such input. The last test covers winding, corrected in place on a plain array.
class Box2DShapeChecksTest : public AppDataTest
{
};

TEST_F(Box2DShapeChecksTest, HullAndMassAreTheLibrarysOwn)
{
    std::vector<b2Vec2> octagon;
    // The angles run from 0.1 to 5.0 radians, short of a full turn, so the eight points are
    // distinct corners on an ellipse and all stay in the hull.
    for (int i = 0; i < 8; ++i)
        octagon.push_back(b2Vec2(3.0f * std::cos(0.7f * i + 0.1f), 2.0f * std::sin(0.7f * i + 0.1f)));
    struct Case
    {
        const char* name;
        std::vector<b2Vec2> vertices;
    };
    const Case cases[] = {
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        {"triangle far from the origin", {{2053, 2053}, {2060, 2053.5f}, {2055, 2060}}},
        {"near-duplicate vertex is welded", {{0, 0}, {1, 0}, {1, 1}, {1, 1.001f}, {0, 1}}},
        {"point inside is dropped", {{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}},
        {"point on an edge is dropped", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"eight vertices in no order", octagon},
    };
    const float density = 2.5f;
    for (const Case& c : cases)
    {
        const int count = static_cast<int>(c.vertices.size());
        b2Vec2 hull[b2_maxPolygonVertices];
        int hullCount = 0;
        ASSERT_TRUE(Box2DShapeChecks::BuildPolygonHull(c.vertices.data(), count, hull, hullCount)) << c.name;
        b2PolygonShape shape;
        shape.Set(c.vertices.data(), count);
        ASSERT_EQ(hullCount, shape.m_count) << c.name;
        // Compared index by index: the hull must start at the same vertex and run the same way
        // round, not just hold the same points.
        for (int i = 0; i < hullCount; ++i)
            EXPECT_TRUE(hull[i] == shape.m_vertices[i]) << c.name << " vertex " << i;

        b2MassData ours;
        b2MassData theirs;
        ASSERT_TRUE(Box2DShapeChecks::PolygonMassData(hull, hullCount, density, ours)) << c.name;
        shape.ComputeMass(&theirs, density);
        // Exact comparison of floats, with no tolerance, so a change in the order of the
        // arithmetic can be enough to fail here.
        EXPECT_EQ(ours.mass, theirs.mass) << c.name;
        EXPECT_TRUE(ours.center == theirs.center) << c.name;
        EXPECT_EQ(ours.I, theirs.I) << c.name;
        EXPECT_TRUE(Box2DShapeChecks::ShapeMassIsSound(&shape, density)) << c.name;
    }
}

TEST_F(Box2DShapeChecksTest, PolygonsTheLibraryWouldStopOnAreRefused)
{
    struct Case
    {
        const char* name;
        std::vector<b2Vec2> vertices;
        bool hull; // whether a hull is still built (the mass check refuses it)
    };
    // The last triangle has area 0.5 * 1 * 1e-7 = 5e-8, below b2_epsilon (about 1.2e-7): it keeps
    // three corners for a hull, but its area is too small to divide by for a centre.
    const Case cases[] = {
        {"two points left after welding", {{0, 0}, {0.001f, 0}, {1, 1}}, false},
        {"all on one line", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"a vertex that is not a number", {{0, 0}, {NAN, 0}, {0, 1}}, false},
        {"too many vertices", std::vector<b2Vec2>(b2_maxPolygonVertices + 1, b2Vec2(1, 1)), false},
        {"an area not above the library's epsilon", {{0, 0}, {1, 0}, {0.5f, 1e-7f}}, true},
    };
    for (const Case& c : cases)
    {
        const int count = static_cast<int>(c.vertices.size());
        b2Vec2 hull[b2_maxPolygonVertices];
        int hullCount = 0;
        EXPECT_EQ(Box2DShapeChecks::BuildPolygonHull(c.vertices.data(), count, hull, hullCount), c.hull) << c.name;
        if (!c.hull)
            continue;
        b2MassData mass;
        EXPECT_FALSE(Box2DShapeChecks::PolygonMassData(hull, hullCount, 1.0f, mass)) << c.name;
    }
}

TEST_F(Box2DShapeChecksTest, ClockwiseSquareIsRewound)
{
    b2Vec2 square[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    EXPECT_FALSE(Box2DShapeChecks::IsPolygonWindingValid(square, 4));
    EXPECT_TRUE(Box2DShapeChecks::FixPolygonWinding(square, 4));
    // The signed area starts at -1, and reversing the whole array makes it +1; the first vertex
    // ends up last.
    const b2Vec2 expected[4] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(square[i], expected[i]) << i;
    EXPECT_TRUE(Box2DShapeChecks::IsPolygonWindingValid(square, 4));
    // Already counter-clockwise: nothing to swap.
    EXPECT_FALSE(Box2DShapeChecks::FixPolygonWinding(square, 4));
}
