/*
 * Checks the vector types and their free helper functions against small values worked out by hand.
 * Each test builds its own vectors, and computed floats are compared through Near or
 * EXPECT_FLOAT_EQ because they may be off in the last bits. Several helpers get matching two- and
 * three-component cases, so that the overloads keep the same behaviour. The fixture's error log
 * matters only to the index test, which counts the reports left by bad subscripts.
 */
#include "Core/Math/IntVector2.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"
#include "MathTestHelpers.h"
#include "TestSupport.h"

using VectorTest = AppDataTest;

TEST_F(VectorTest, NormaliseReturnsTheLengthAndLeavesAZeroVectorZero)
{
    // A 3-4-5 triangle: the length is sqrt(9 + 16) = 5, and dividing by it gives 0.6 and 0.8. The
    // value returned is the length before scaling, not the new length of 1.
    Vector3 v(3.0f, 0.0f, 4.0f);
    EXPECT_FLOAT_EQ(v.Normalise(), 5.0f);
    EXPECT_TRUE(Near(v, Vector3(0.6f, 0.0f, 0.8f)));

    // A zero vector has no direction, and dividing by its length would give NaN. The separate
    // isnan check keeps the test independent of how Near treats NaN.
    Vector3 zero;
    EXPECT_EQ(zero.Normalise(), 0.0f);
    EXPECT_TRUE(Near(zero, Vector3()));
    EXPECT_FALSE(std::isnan(zero.x) || std::isnan(zero.y) || std::isnan(zero.z));

    Vector2 v2(-3.0f, 4.0f);
    EXPECT_FLOAT_EQ(v2.Normalise(), 5.0f);
    EXPECT_TRUE(Near(v2, Vector2(-0.6f, 0.8f)));
    Vector2 zero2;
    EXPECT_EQ(zero2.Normalise(), 0.0f);
    EXPECT_TRUE(Near(zero2, Vector2()));
}

TEST_F(VectorTest, ArithmeticIsComponentWise)
{
    const Vector3 a(1.0f, 2.0f, 3.0f), b(4.0f, -5.0f, 6.0f);
    EXPECT_TRUE(Near(a + b, Vector3(5.0f, -3.0f, 9.0f)));
    EXPECT_TRUE(Near(a - b, Vector3(-3.0f, 7.0f, -3.0f)));
    EXPECT_TRUE(Near(-a, Vector3(-1.0f, -2.0f, -3.0f)));
    EXPECT_TRUE(Near(a * 2.0f, Vector3(2.0f, 4.0f, 6.0f)));
    EXPECT_TRUE(Near(b / 2.0f, Vector3(2.0f, -2.5f, 3.0f)));
    // The scaling binds first: (4, 3, 2, 1) * 0.5 is (2, 1.5, 1, 0.5), which is then subtracted
    // from (1, 2, 3, 4).
    EXPECT_TRUE(Near(Vector4(1, 2, 3, 4) - Vector4(4, 3, 2, 1) * 0.5f, Vector4(-1.0f, 0.5f, 2.0f, 3.5f)));
    EXPECT_TRUE(Near(Vector2(1, 2) + Vector2(3, 4) / 2.0f, Vector2(2.5f, 4.0f)));
}

TEST_F(VectorTest, CrossFollowsTheRightHandRule)
{
    EXPECT_TRUE(Near(Vector3::Cross(Vector3(1, 0, 0), Vector3(0, 1, 0)), Vector3(0, 0, 1)));
    // Swapping the operands must flip the sign, so an implementation with the wrong handedness
    // fails both unit cases.
    EXPECT_TRUE(Near(Vector3::Cross(Vector3(0, 1, 0), Vector3(1, 0, 0)), Vector3(0, 0, -1)));
    // By components: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3.
    EXPECT_TRUE(Near(Vector3::Cross(Vector3(1, 2, 3), Vector3(4, 5, 6)), Vector3(-3, 6, -3)));
}

TEST_F(VectorTest, IndexOutOfRangeReportsAndDoesNotTouchOtherMemory)
{
    Vector3 v(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[1], 2.0f);
    EXPECT_EQ(v[2], 3.0f);
    v[2] = 7.0f;
    EXPECT_EQ(v.z, 7.0f);
    EXPECT_TRUE(ErrorLogMessages().empty());

    (void)v[3];
    (void)v[-1];
    // One report for each bad subscript, one past the end and one below zero. The valid accesses
    // above left the log empty, so they add nothing to this count.
    EXPECT_EQ(ErrorLogCount("Vector3 index out of bounds"), 2);

    IntVector2 cell(4, -9);
    EXPECT_EQ(cell[0], 4);
    EXPECT_EQ(cell[1], -9);
    cell[1] = 2;
    EXPECT_EQ(cell.y, 2);
    EXPECT_EQ(ErrorLogCount("IntVector2 index out of bounds"), 0);
    (void)cell[2];
    (void)cell[-1];
    EXPECT_EQ(ErrorLogCount("IntVector2 index out of bounds"), 2);
}

TEST_F(VectorTest, IntVector2EqualityComparesBothComponents)
{
    EXPECT_TRUE(IntVector2(1, 2) == IntVector2(1, 2));
    EXPECT_FALSE(IntVector2(1, 2) == IntVector2(1, 3));
    EXPECT_FALSE(IntVector2(1, 2) == IntVector2(0, 2));
    EXPECT_TRUE(IntVector2(1, 2) != IntVector2(2, 1));
    EXPECT_EQ(IntVector2(1, 2) - IntVector2(-2, 5), IntVector2(3, -3));
}

TEST_F(VectorTest, DistanceAndIsWithinDistanceIncludeTheBoundary)
{
    EXPECT_FLOAT_EQ(Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
    EXPECT_FLOAT_EQ(Distance(Vector2(1, 1), Vector2(4, 5)), 5.0f);
    EXPECT_TRUE(IsWithinDistance(Vector3(0, 0, 0), Vector3(0, 3, 4), 5.0f));
    // The offset (0, 3, 4) has length 5, so a limit of 5 still counts as within, while 4.999 falls
    // just short.
    EXPECT_FALSE(IsWithinDistance(Vector3(0, 0, 0), Vector3(0, 3, 4), 4.999f));
    EXPECT_TRUE(IsWithinDistance(Vector2(0, 0), Vector2(3, 4), 5.0f));
    EXPECT_FALSE(IsWithinDistance(Vector2(0, 0), Vector2(3, 4), 4.999f));
}

TEST_F(VectorTest, LerpIsNotClamped)
{
    EXPECT_TRUE(Near(Lerp(Vector2(0, 0), Vector2(2, 4), 0.5f), Vector2(1, 2)));
    // A factor of 2 goes as far beyond the second point as that lies from the first: 1 + 2*1 = 3,
    // 1 + 2*2 = 5, 1 + 2*3 = 7. A factor of -1 extends the line the other way.
    EXPECT_TRUE(Near(Lerp(Vector3(1, 1, 1), Vector3(2, 3, 4), 2.0f), Vector3(3, 5, 7)));
    EXPECT_TRUE(Near(Lerp(Vector4(0, 0, 0, 1), Vector4(1, 1, 1, 0), -1.0f), Vector4(-1, -1, -1, 2)));
}

TEST_F(VectorTest, ClampLength)
{
    struct Case
    {
        Vector3 v;
        float minLength, maxLength;
        Vector3 expected;
    };
    // The first vector has length 0.5 and is doubled to reach 1; the second has length 50 and is
    // multiplied by 0.2 to come down to 10.
    const Case cases[] = {
        {Vector3(0.3f, 0.0f, 0.4f), 1.0f, 10.0f, Vector3(0.6f, 0.0f, 0.8f)}, // too short: lengthened
        {Vector3(0.0f, 30.0f, 40.0f), 1.0f, 10.0f, Vector3(0.0f, 6.0f, 8.0f)}, // too long: shortened
        {Vector3(3.0f, 4.0f, 0.0f), 1.0f, 10.0f, Vector3(3.0f, 4.0f, 0.0f)},  // inside: unchanged
        {Vector3(), 1.0f, 10.0f, Vector3()},                                 // zero stays zero
        {Vector3(1.0f, 0.0f, 0.0f), 1.0f, 1.0f, Vector3(1.0f, 0.0f, 0.0f)},  // at both limits
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(Near(ClampLength(c.v, c.minLength, c.maxLength), c.expected));
        const Vector2 v2(c.v.x, c.v.z), expected2(c.expected.x, c.expected.z);
        // The Vector2 is made from x and z, so it has the same length as the Vector3 only when y
        // is 0. Without this condition (0, 30, 40) would become (0, 40) and clamp to (0, 10), not
        // to the (0, 8) taken from the table.
        if (c.v.y == 0.0f)
        {
            EXPECT_TRUE(Near(ClampLength(v2, c.minLength, c.maxLength), expected2));
        }
    }
}

TEST_F(VectorTest, ProjectOntoGivesTheProjectionOnTheLineOfN)
{
    EXPECT_TRUE(Near(ProjectOnto(Vector3(3, 4, 5), Vector3(0, 1, 0)), Vector3(0, 4, 0)));
    EXPECT_TRUE(Near(ProjectOnto(Vector2(3, 4), Vector2(1, 0)), Vector2(3, 0)));
    // A direction that is not of unit length projects the same way.
    EXPECT_TRUE(Near(ProjectOnto(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(0, 4, 0)));
    // The dot product 12 divided by the squared length 18 is 2/3, and 2/3 of (3, 3) is (2, 2).
    EXPECT_TRUE(Near(ProjectOnto(Vector2(2, 2), Vector2(3, 3)), Vector2(2, 2)));
    // A zero direction has no line: the result is zero, not NaN.
    EXPECT_TRUE(Near(ProjectOnto(Vector3(3, 4, 5), Vector3()), Vector3()));
}

TEST_F(VectorTest, ClosestPointOnSegment)
{
    const Vector3 a(0, 0, 0), b(10, 0, 0);
    struct Case
    {
        Vector3 p, expected;
    };
    const Case cases[] = {
        {Vector3(-5, 3, 0), a},             // before a
        {Vector3(15, -3, 1), b},            // beyond b
        {Vector3(4, 7, -2), Vector3(4, 0, 0)}, // between
        {Vector3(0, 5, 0), a},              // exactly level with a
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(Near(ClosestPointOnSegment(c.p, a, b), c.expected));
        // Dropping z is sound here because the segment lies on the x axis: the z of p does not
        // change which of its points is nearest.
        EXPECT_TRUE(Near(ClosestPointOnSegment(Vector2(c.p.x, c.p.y), Vector2(a.x, a.y), Vector2(b.x, b.y)),
                         Vector2(c.expected.x, c.expected.y)));
    }

    // A segment without length gives its one point, never NaN.
    const Vector3 single = ClosestPointOnSegment(Vector3(3, 3, 3), Vector3(1, 2, 3), Vector3(1, 2, 3));
    EXPECT_TRUE(Near(single, Vector3(1, 2, 3)));
    EXPECT_TRUE(Near(ClosestPointOnSegment(Vector2(5, 5), Vector2(1, 1), Vector2(1, 1)), Vector2(1, 1)));
}

TEST_F(VectorTest, RotateVector2IsCounterClockwiseForAPositiveAngle)
{
    // Near is needed because the cosine of a float Pi / 2 is a tiny number rather than exactly 0.
    EXPECT_TRUE(Near(RotateVector2(Vector2(1, 0), Pi / 2.0f), Vector2(0, 1)));
    EXPECT_TRUE(Near(RotateVector2(Vector2(0, 1), Pi / 2.0f), Vector2(-1, 0)));
    EXPECT_TRUE(Near(RotateVector2(Vector2(2, 0), -Pi / 2.0f), Vector2(0, -2)));
}
