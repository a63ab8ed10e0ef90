/*
 * Tests polygon vertices, shapes and whole bodies for numbers the physics library cannot use, with
 * plain float arithmetic and no stored state. Raw vertices can be counted, reordered or wrapped
 * into a hull, and the mass functions then judge a polygon, a single shape or a body with one more
 * fixture. Results come back as return values and out parameters, so the caller decides what to do
 * on a refusal. The order of the float operations matters, because a regrouped sum can round
 * differently and disagree with the library near a limit.
 */
#include "Box2D/Box2DShapeChecks.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>

namespace
{
bool IsFinite(const b2Vec2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}
} // namespace

// Shoelace sum: (0,0), (2,0), (0,2) gives cross terms 0, 4, 0 and so area 2; the reverse order
// gives -2.
float Box2DShapeChecks::SignedArea(const b2Vec2* vertices, int count)
{
    float area = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const b2Vec2& a = vertices[i];
        const b2Vec2& b = vertices[(i + 1) % count];
        area += a.x * b.y - b.x * a.y;
    }
    return 0.5f * area;
}

int Box2DShapeChecks::CountDistinctVertices(const b2Vec2* vertices, int count)
{
    const float weld = 0.5f * b2_linearSlop;
    int distinct = 0;
    for (int i = 0; i < count; ++i)
    {
        bool unique = true;
        // Compares squared distances, which avoids a square root; the inner loop stops at the
        // first earlier vertex that is too close.
        for (int j = 0; j < i && unique; ++j)
            unique = b2DistanceSquared(vertices[i], vertices[j]) >= weld * weld;
        distinct += unique ? 1 : 0;
    }
    return distinct;
}

// hull needs room for b2_maxPolygonVertices points. hullCount stays 0 on failure, even where hull
// has already been written.
bool Box2DShapeChecks::BuildPolygonHull(const b2Vec2* vertices, int count, b2Vec2* hull, int& hullCount)
{
    hullCount = 0;
    if (count < 3 || count > b2_maxPolygonVertices)
        return false;
    b2Vec2 points[b2_maxPolygonVertices];
    int n = 0;
    for (int i = 0; i < count; ++i)
    {
        if (!IsFinite(vertices[i]))
            return false;
        bool unique = true;
        for (int j = 0; j < n && unique; ++j)
            unique = !(b2DistanceSquared(vertices[i], points[j]) < ((0.5f * b2_linearSlop) * (0.5f * b2_linearSlop)));
        if (unique)
            points[n++] = vertices[i];
    }
    if (n < 3)
        return false;

    // The rightmost point, the lower one on a tie, is certain to be a hull corner, so the wrap can
    // start and end there.
    int first = 0;
    float firstX = points[0].x;
    for (int i = 1; i < n; ++i)
    {
        const float x = points[i].x;
        if (x > firstX || (x == firstX && points[i].y < points[first].y))
        {
            first = i;
            firstX = x;
        }
    }

    int order[b2_maxPolygonVertices];
    int m = 0;
    int current = first;
    for (;;)
    {
        // Stops before order overflows if rounding keeps the wrap from returning to its first
        // point.
        if (m >= b2_maxPolygonVertices)
            return false;
        order[m] = current;
        int next = 0;
        for (int j = 1; j < n; ++j)
        {
            if (next == current)
            {
                next = j;
                continue;
            }
            // A negative cross product puts j to the right of the candidate edge, so j replaces
            // next; the hull comes out counter-clockwise. For the square (0,0), (1,0), (1,1),
            // (0,1) it starts at (1,0) and goes on to (1,1). On a straight line the farther point
            // wins, which drops the points between.
            const b2Vec2 r = points[next] - points[order[m]];
            const b2Vec2 v = points[j] - points[order[m]];
            const float c = b2Cross(r, v);
            if (c < 0.0f)
                next = j;
            if (c == 0.0f && v.LengthSquared() > r.LengthSquared())
                next = j;
        }
        ++m;
        current = next;
        if (next == first)
            break;
    }
    if (m < 3)
        return false;

    for (int i = 0; i < m; ++i)
        hull[i] = points[order[i]];
    for (int i = 0; i < m; ++i)
    {
        const b2Vec2 edge = hull[i + 1 < m ? i + 1 : 0] - hull[i];
        if (!(edge.LengthSquared() > b2_epsilon * b2_epsilon))
            return false;
    }
    hullCount = m;
    return true;
}

bool Box2DShapeChecks::PolygonMassData(const b2Vec2* vertices, int count, float density, b2MassData& out)
{
    if (count < 3)
        return false;
    b2Vec2 center(0.0f, 0.0f);
    float area = 0.0f;
    float I = 0.0f;
    const b2Vec2 s = vertices[0];
    const float inv3 = 1.0f / 3.0f;
    for (int i = 0; i < count; ++i)
    {
        // Splits the polygon into triangles that share vertex s. Measuring from s keeps the
        // numbers small when the polygon lies far from the origin.
        const b2Vec2 e1 = vertices[i] - s;
        const b2Vec2 e2 = i + 1 < count ? vertices[i + 1] - s : vertices[0] - s;
        const float D = b2Cross(e1, e2);
        const float triangleArea = 0.5f * D;
        area += triangleArea;
        center += triangleArea * inv3 * (e1 + e2);
        const float intx2 = e1.x * e1.x + e2.x * e1.x + e2.x * e2.x;
        const float inty2 = e1.y * e1.y + e2.y * e1.y + e2.y * e2.y;
        I += (0.25f * inv3 * D) * (intx2 + inty2);
    }
    // Written as a negated comparison so that NaN fails too; clockwise vertices give a negative
    // area and are also refused.
    if (!(area > b2_epsilon) || !std::isfinite(area))
        return false;
    out.mass = density * area;
    center *= 1.0f / area;
    out.center = center + s;
    out.I = density * I;
    // Parallel axis shift from s to the origin. A unit square with its first corner at (1,0) and
    // density 2 has mass 2 and inertia 4/3 about that corner; its centre is (1.5,0.5), so 2 * (2.5
    // - 0.5) = 4 is added.
    out.I += out.mass * (b2Dot(out.center, out.center) - b2Dot(center, center));
    return std::isfinite(out.mass) && IsFinite(out.center) && std::isfinite(out.I);
}

bool Box2DShapeChecks::ShapeMassIsSound(const b2Shape* shape, float density)
{
    b2MassData data;
    // Polygons avoid ComputeMass here, since the library asserts on their area inside it.
    if (shape->GetType() == b2Shape::e_polygon)
    {
        const b2PolygonShape* polygon = static_cast<const b2PolygonShape*>(shape);
        return PolygonMassData(polygon->m_vertices, polygon->m_count, density, data);
    }
    shape->ComputeMass(&data, density);
    return std::isfinite(data.mass) && IsFinite(data.center) && std::isfinite(data.I);
}

bool Box2DShapeChecks::BodyMassIsFinite(const b2Body* body, const b2Shape* extraShape, float extraDensity,
                                        bool fixedRotation)
{
    float mass = 0.0f;
    float I = 0.0f;
    b2Vec2 localCenter(0.0f, 0.0f);
    const auto add = [&](const b2Shape* shape, float density) {
        if (density == 0.0f)
            return;
        b2MassData data;
        shape->ComputeMass(&data, density);
        mass += data.mass;
        localCenter += data.mass * data.center;
        I += data.I;
    };
    // The extra shape is added first because a new fixture heads the list, and float sums depend
    // on order.
    if (extraShape)
        add(extraShape, extraDensity);
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        add(fixture->GetShape(), fixture->GetDensity());
    if (mass > 0.0f)
    {
        const float inverse = 1.0f / mass;
        // A positive mass can still be too small: 1 / 1e-39 exceeds the float range and becomes
        // infinite.
        if (!std::isfinite(inverse))
            return false;
        localCenter *= inverse;
    }
    if (!std::isfinite(mass) || !IsFinite(localCenter) || !std::isfinite(I))
        return false;
    if (I > 0.0f && !fixedRotation)
    {
        // Moves the inertia from the body origin to the centre of mass, about which the body
        // turns. A body with fixed rotation skips this, as its inertia is not used.
        I -= mass * b2Dot(localCenter, localCenter);
        if (I > 0.0f && !std::isfinite(1.0f / I))
            return false;
    }
    return true;
}

// Swaps the last two vertices of a triple that turns right. The clockwise square (0,0), (0,1),
// (1,1), (1,0) is swapped at i = 0 and i = 2 and ends as (1,0), (1,1), (0,1), (0,0). The result
// reports swaps only; IsPolygonWindingValid tests the order.
bool Box2DShapeChecks::FixPolygonWinding(b2Vec2* vertices, int count)
{
    if (count < 3)
        return false;
    bool swapped = false;
    // The three extra steps wrap round to triples that later swaps may have changed.
    for (int i = 0; i < count + 3; ++i)
    {
        b2Vec2& a = vertices[i % count];
        b2Vec2& b = vertices[(i + 1) % count];
        b2Vec2& c = vertices[(i + 2) % count];
        if (b2Cross(b - a, c - a) < 0.0f)
        {
            const b2Vec2 held = b;
            b = c;
            c = held;
            swapped = true;
        }
    }
    return swapped;
}

// Looks at local turns only, so fewer than three vertices also give true.
bool Box2DShapeChecks::IsPolygonWindingValid(const b2Vec2* vertices, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const b2Vec2& a = vertices[i];
        const b2Vec2& b = vertices[(i + 1) % count];
        const b2Vec2& c = vertices[(i + 2) % count];
        if (b2Cross(b - a, c - a) < 0.0f)
            return false;
    }
    return true;
}
