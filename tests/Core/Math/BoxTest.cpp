/*
 * Checks axis-aligned boxes, line and plane intersection and view frustums against values worked
 * out by hand, plus one randomised check. The box tests build their input through Box and mostly
 * compare corners exactly through SameBox, which pins down the edge rules: inverted bounds for an
 * empty box, faces that count as inside, and flat boxes that Merge ignores. The intersection
 * functions hand back a hit point and a parameter t through reference arguments, and both are
 * checked on hits and on misses. The frustum tests take their planes from a projection matrix and
 * then probe them with spheres.
 */
#include "Core/Math/AABB.h"
#include "Core/Math/Frustum.h"
#include "Core/Math/Random.h"
#include "MathTestHelpers.h"
#include "TestSupport.h"

#include <cfloat>

namespace
{
// Takes the min corner first, then the max corner, and passes both on as given, so a test can also
// build a flat box such as Box(5, 5, 5, 5, 9, 9).
AABB Box(float x0, float y0, float z0, float x1, float y1, float z1)
{
    return AABB(Vector3(x0, y0, z0), Vector3(x1, y1, z1));
}

// A tolerance of 0 makes this an exact comparison, which suits corners that are picked from the
// input rather than calculated.
bool SameBox(const AABB& a, const AABB& b)
{
    return Near(a.min, b.min, 0.0f) && Near(a.max, b.max, 0.0f);
}
} // namespace

TEST(AABBTest, EmptyAndUnboundedBoxes)
{
    // The bounds start inverted, min at FLT_MAX and max at -FLT_MAX, so the first point added
    // becomes both corners. Starting from zeros would pull the origin into the box.
    const AABB empty;
    EXPECT_EQ(empty.min.x, FLT_MAX);
    EXPECT_EQ(empty.max.z, -FLT_MAX);
    EXPECT_FALSE(empty.IsValid());
    EXPECT_FALSE(empty.Contains(Vector3()));

    const AABB unbounded = AABB::Unbounded();
    EXPECT_EQ(unbounded.min.y, -FLT_MAX);
    EXPECT_EQ(unbounded.max.y, FLT_MAX);
    EXPECT_TRUE(unbounded.IsValid());
    EXPECT_TRUE(unbounded.Contains(Vector3(1e30f, -1e30f, 0)));

    AABB box;
    box.AddPoint(Vector3(1, 2, 3));
    EXPECT_TRUE(SameBox(box, Box(1, 2, 3, 1, 2, 3)));
    box.AddPoint(Vector3(-1, 5, 0));
    EXPECT_TRUE(SameBox(box, Box(-1, 2, 0, 1, 5, 3)));
    EXPECT_TRUE(Near(box.GetCentre(), Vector3(0, 3.5f, 1.5f)));
    EXPECT_TRUE(Near(box.GetSize(), Vector3(2, 3, 3)));
}

TEST(AABBTest, Merge)
{
    const AABB unit = Box(0, 0, 0, 1, 1, 1);
    struct Case
    {
        const char* what;
        AABB target, other, expected;
    };
    // A box with no extent in x or y counts as empty in Merge, on either side, and the other box
    // wins. Extent in z is not asked for: a box at z = 4..4 merged into the unit box still raises
    // max.z to 4.
    const Case cases[] = {
        {"into the empty box copies", AABB(), unit, unit},
        {"into a flat box copies", Box(5, 5, 5, 5, 9, 9), unit, unit},
        {"an empty box changes nothing", unit, AABB(), unit},
        {"a box flat in x changes nothing", unit, Box(3, 0, 0, 3, 5, 5), unit},
        {"a box flat in y changes nothing", unit, Box(0, 3, 0, 5, 3, 5), unit},
        {"a box flat in z still merges", unit, Box(2, 2, 4, 3, 3, 4), Box(0, 0, 0, 3, 3, 4)},
        {"two boxes grow to hold both", unit, Box(-1, 0.5f, 0.5f, 0.5f, 2, 0.75f), Box(-1, 0, 0, 1, 2, 1)},
    };
    for (const Case& c : cases)
    {
        AABB box = c.target;
        box.Merge(c.other);
        EXPECT_TRUE(SameBox(box, c.expected)) << c.what;
    }
}

TEST(AABBTest, ContainmentAndIntersectionIncludeTheFaces)
{
    const AABB box = Box(0, 0, 0, 2, 2, 2);
    EXPECT_TRUE(box.Contains(Vector3(0, 2, 1)));
    EXPECT_FALSE(box.Contains(Vector3(0, 2, 2.001f)));

    // The inner box comes first and the outer one second; shared faces still count as contained.
    EXPECT_TRUE(AABB::ContainsBox(Box(0, 0, 0, 2, 1, 1), box));
    EXPECT_FALSE(AABB::ContainsBox(Box(0, 0, 0, 2.5f, 1, 1), box));
    EXPECT_FALSE(AABB::ContainsBox(box, Box(0, 0, 0, 2, 1, 1)));

    EXPECT_TRUE(AABB::Intersects(box, Box(2, 2, 2, 3, 3, 3)));    // touching at a corner
    EXPECT_TRUE(AABB::Intersects(box, Box(-1, -1, -1, 3, 3, 3))); // enclosing
    EXPECT_FALSE(AABB::Intersects(box, Box(2.01f, 0, 0, 3, 1, 1)));
    // A gap on one axis is enough to separate the boxes: x and y overlap here, but z ends at -0.5,
    // below 0.
    EXPECT_FALSE(AABB::Intersects(box, Box(0, 0, -3, 1, 1, -0.5f)));
}

TEST(AABBTest, DistanceToPoint)
{
    const AABB box = Box(0, 0, 0, 2, 2, 2);
    EXPECT_EQ(AABB::DistanceToPoint(Vector3(1, 1, 1), box), 0.0f);
    EXPECT_EQ(AABB::DistanceToPoint(Vector3(2, 0, 1), box), 0.0f);
    EXPECT_FLOAT_EQ(AABB::DistanceToPoint(Vector3(5, 1, 1), box), 3.0f);
    // The nearest box point is (0, 2, 1), so offsets of 3 and 4 give 5; in the next case 2, 2 and
    // 1 give 3.
    EXPECT_FLOAT_EQ(AABB::DistanceToPoint(Vector3(-3, 6, 1), box), 5.0f);
    EXPECT_FLOAT_EQ(AABB::DistanceToPoint(Vector3(4, 4, 3), box), 3.0f);
}

TEST(AABBTest, IntersectLinePlane)
{
    const Vector4 plane(0, 1, 0, -2); // y = 2
    Vector3 point;
    float t = 0.0f;
    EXPECT_TRUE(IntersectLinePlane(Vector3(1, 4, 0), plane, Vector3(1, 0, 0), point, t));
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_TRUE(Near(point, Vector3(1, 2, 0)));

    // The line continues past its end points.
    EXPECT_TRUE(IntersectLinePlane(Vector3(0, 1, 0), plane, Vector3(0, 0, 0), point, t));
    // t runs from the third argument to the first: y = 0 + 1 * t reaches 2 at t = 2. The case
    // above, with t = 0.5, cannot tell the two directions apart.
    EXPECT_FLOAT_EQ(t, 2.0f);

    // Parallel: no hit, and everything set to -FLT_MAX.
    EXPECT_FALSE(IntersectLinePlane(Vector3(5, 3, 0), plane, Vector3(0, 3, 0), point, t));
    EXPECT_EQ(t, -FLT_MAX);
    EXPECT_TRUE(Near(point, Vector3(-FLT_MAX, -FLT_MAX, -FLT_MAX), 0.0f));
}

TEST(AABBTest, IntersectRay)
{
    const AABB box = Box(0, 0, 0, 2, 2, 2);
    Vector3 point;
    float t = 0.0f;

    // From outside through the -x face.
    EXPECT_TRUE(AABB::IntersectRay(Vector3(-2, 1, 1), box, Vector3(2, 1, 1), point, t));
    // Here t runs from the first argument to the third, in units of the segment: x = -2 + 4 * t
    // reaches 0 at t = 0.5.
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_TRUE(Near(point, Vector3(0, 1, 1)));

    // From above, down through the +y face.
    EXPECT_TRUE(AABB::IntersectRay(Vector3(1, 6, 1), box, Vector3(1, 2, 1), point, t));
    EXPECT_FLOAT_EQ(t, 1.0f);
    EXPECT_TRUE(Near(point, Vector3(1, 2, 1)));

    // Starting inside.
    EXPECT_TRUE(AABB::IntersectRay(Vector3(1, 1, 1), box, Vector3(9, 9, 9), point, t));
    EXPECT_EQ(t, 0.0f);
    EXPECT_TRUE(Near(point, Vector3(1, 1, 1)));

    // The whole line counts: a box behind the start is hit where the line enters it, at a
    // negative t.
    EXPECT_TRUE(AABB::IntersectRay(Vector3(4, 1, 1), box, Vector3(6, 1, 1), point, t));
    // x = 4 + 2 * t gives 0 at t = -2, so a caller that wants a hit on the segment itself must
    // also check that t lies in 0..1.
    EXPECT_FLOAT_EQ(t, -2.0f);
    EXPECT_TRUE(Near(point, Vector3(0, 1, 1)));

    // A miss leaves the start and FLT_MAX.
    EXPECT_FALSE(AABB::IntersectRay(Vector3(-2, 3, 1), box, Vector3(4, 3, 1), point, t));
    EXPECT_EQ(t, FLT_MAX);
    EXPECT_TRUE(Near(point, Vector3(-2, 3, 1)));
}

TEST(AABBTest, IntersectRayFindsEverySegmentThatEndsInsideTheBox)
{
    // Awkward coordinates: the face point start + direction * t must still count as on the box.
    RandomSeed(1234u);
    const AABB box = Box(-0.37f, 1.13f, -2.9f, 0.71f, 2.47f, -1.3f);
    int misses = 0;
    for (int i = 0; i < 2000; ++i)
    {
        const Vector3 start(RandomRange(-5, 5), RandomRange(-5, 5), RandomRange(-5, 5));
        // A start inside the box is its own hit at t = 0 and would not exercise the face point.
        if (box.Contains(start))
            continue;
        // A start outside and an end inside guarantee a crossing between t = 0 and t = 1, so a
        // false result, a t beyond that range or a point off the box counts as a miss.
        const Vector3 end(RandomRange(box.min.x, box.max.x), RandomRange(box.min.y, box.max.y),
                          RandomRange(box.min.z, box.max.z));
        Vector3 point;
        float t = 0.0f;
        if (!AABB::IntersectRay(start, box, end, point, t) || t < 0.0f || t > 1.0f || !box.Contains(point))
            ++misses;
    }
    EXPECT_EQ(misses, 0);
}

TEST(FrustumTest, PlanesOfAnOrthographicProjection)
{
    Matrix44 projection;
    // Width 4, height 2 and depth 1 to 3 give a view box of x in -2..2, y in -1..1 and z in 1..3.
    projection.SetOrthographic(4.0f, 2.0f, 1.0f, 3.0f);
    Frustum frustum;
    frustum.SetFromMatrix(projection);

    // Left plane: x >= -2, with a unit normal.
    EXPECT_TRUE(Near(frustum.planes[Frustum::LeftPlane], Vector4(1, 0, 0, 2)));
    // Normals point inwards, so a point inside gives a positive value: -x + 2 is 0 on the right
    // face. The projection scales x by 0.5, which yields -0.5 * x + 1 >= 0, and dividing by the
    // normal's length 0.5 gives (-1, 0, 0, 2).
    EXPECT_TRUE(Near(frustum.planes[Frustum::RightPlane], Vector4(-1, 0, 0, 2)));
    EXPECT_TRUE(Near(frustum.planes[Frustum::TopPlane], Vector4(0, -1, 0, 1)));
    EXPECT_TRUE(Near(frustum.planes[Frustum::BottomPlane], Vector4(0, 1, 0, 1)));

    struct Case
    {
        Vector3 centre;
        float radius;
        bool expected;
    };
    // A sphere is refused once its centre lies a full radius or more outside a plane. The centre
    // at x = -3 is 1 outside the left plane, so radius 1 fails and 1.5 passes; z = 5 is 2 beyond
    // far, so 1.9 fails and 2.1 passes.
    const Case cases[] = {
        {Vector3(0, 0, 2), 0.1f, true},    // inside
        {Vector3(-3, 0, 2), 0.5f, false},  // left of the box
        {Vector3(-3, 0, 2), 1.0f, false},  // touching the left plane from outside
        {Vector3(-3, 0, 2), 1.5f, true},   // reaching in
        {Vector3(0, 0, 5), 1.9f, false},   // beyond far
        {Vector3(0, 0, 5), 2.1f, true},
        {Vector3(0, 1.5f, 2), 0.6f, true}, // across the top
    };
    for (const Case& c : cases)
        EXPECT_EQ(Frustum::IntersectsSphere(frustum, c.centre, c.radius), c.expected)
            << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << " r " << c.radius;
}

TEST(FrustumTest, PerspectiveFrustumSeesOnlyInFront)
{
    Matrix44 projection;
    projection.SetPerspective(90.0f, 1.0f, 1.0f, 100.0f);
    Frustum frustum;
    frustum.SetFromMatrix(projection);
    // The sphere test weighs plane distances against a radius, which needs normals of unit length.
    for (const Vector4& plane : frustum.planes)
        EXPECT_FLOAT_EQ(plane.x * plane.x + plane.y * plane.y + plane.z * plane.z, 1.0f);

    EXPECT_TRUE(Frustum::IntersectsSphere(frustum, Vector3(0, 0, -10), 1.0f));
    // This projection looks along -z, unlike the orthographic one. At z = -10 the half width is
    // 10, so x = 9 is inside, while x = 20 lies about 7.1 outside the right plane.
    EXPECT_TRUE(Frustum::IntersectsSphere(frustum, Vector3(9, 0, -10), 0.5f));
    EXPECT_FALSE(Frustum::IntersectsSphere(frustum, Vector3(0, 0, 10), 1.0f));     // behind
    EXPECT_FALSE(Frustum::IntersectsSphere(frustum, Vector3(20, 0, -10), 1.0f));   // outside the 90 degrees
    EXPECT_FALSE(Frustum::IntersectsSphere(frustum, Vector3(0, 0, -200), 10.0f));  // beyond far
}
