/*
 * Pins down the matrix conventions and checks the builders, products and inverses that depend on
 * them. The axes of a transform lie in elements 0-2, 4-6 and 8-10 and its translation in 12-14, so
 * a point becomes x * row 0 + y * row 1 + z * row 2 + row 3. Multiply changes its first argument
 * into a matrix that applies the second one first. Invert works in place and falls back to the
 * identity, while InverseTransformPointXY is a shortcut that refuses what it cannot handle. The
 * fixture's error log is used to check bad row indices.
 */
#include "Core/Math/MathUtils.h"
#include "Core/Math/Matrix33.h"
#include "Core/Math/Matrix44.h"
#include "MathTestHelpers.h"
#include "TestSupport.h"

#include <algorithm>
#include <cmath>
#include <limits>

using MatrixTest = AppDataTest;

namespace
{
// Relies on a new Matrix44 being the identity, so just the three translation elements need
// setting.
Matrix44 Translation(float x, float y, float z)
{
    Matrix44 m;
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    return m;
}

// An affine matrix, with 0 in elements 3, 7 and 11 and 1 in element 15. Its rows all differ, so a
// transposed or swapped result cannot pass for the right one.
Matrix44 Sample()
{
    const float e[16] = {2, 1, 0, 0, -1, 3, 0.5f, 0, 0, 0.25f, 4, 0, 7, -2, 5, 1};
    return Matrix44(e);
}
} // namespace

TEST_F(MatrixTest, TranslationLivesInElementsTwelveToFourteen)
{
    const Matrix44 t = Translation(1, 2, 3);
    EXPECT_TRUE(Near(Matrix44::TransformPoint(t, Vector3(10, 20, 30)), Vector3(11, 22, 33)));
    // A vector is a direction, so the translation does not touch it.
    EXPECT_TRUE(Near(Matrix44::TransformVector(t, Vector3(10, 20, 30)), Vector3(10, 20, 30)));
    // w scales the translation: 1 + 2 * 1 = 3, 1 + 2 * 2 = 5 and 1 + 2 * 3 = 7, with w itself kept
    // at 2.
    EXPECT_TRUE(Near(Matrix44::Transform(t, Vector4(1, 1, 1, 2)), Vector4(3, 5, 7, 2)));
    EXPECT_TRUE(Near(Matrix44::GetTranslation(t), Vector3(1, 2, 3)));

    const Matrix44 s = Sample();
    EXPECT_TRUE(Near(Matrix44::GetRow(s, 0), Vector3(2, 1, 0)));
    EXPECT_TRUE(Near(Matrix44::GetRow(s, 1), Vector3(-1, 3, 0.5f)));
    EXPECT_TRUE(Near(Matrix44::GetRow(s, 3), Vector3(7, -2, 5)));
    // The log must be empty before the bad index, or the message found below could come from an
    // earlier call.
    EXPECT_TRUE(ErrorLogMessages().empty());
    // An index past the last row gives a zero vector and a report, whose text names Matrix33 for
    // this class too.
    EXPECT_TRUE(Near(Matrix44::GetRow(s, 4), Vector3()));
    EXPECT_TRUE(ErrorLogHas("Matrix33 index out of bounds"));
}

TEST_F(MatrixTest, MultiplyByTheIdentityChangesNothing)
{
    // The identity is tried on both sides, since a mistake in the order of the product could show
    // up on one side alone.
    Matrix44 a = Sample();
    Matrix44::Multiply(a, Matrix44());
    EXPECT_TRUE(Near(a, Sample()));

    Matrix44 identity;
    Matrix44::Multiply(identity, Sample());
    EXPECT_TRUE(Near(identity, Sample()));
}

TEST_F(MatrixTest, MultiplyAppliesTheSecondMatrixFirst)
{
    Matrix44 rotation;
    rotation.SetRotation('Z', Pi / 2.0f);

    // (1, 0, 0) turns to (0, 1, 0) and then moves to (10, 1, 0).
    Matrix44 rotateThenTranslate = Translation(10, 0, 0);
    Matrix44::Multiply(rotateThenTranslate, rotation);
    EXPECT_TRUE(Near(Matrix44::TransformPoint(rotateThenTranslate, Vector3(1, 0, 0)), Vector3(10, 1, 0)));

    // With the order reversed, (1, 0, 0) moves to (11, 0, 0) and then turns to (0, 11, 0).
    Matrix44 translateThenRotate = rotation;
    Matrix44::Multiply(translateThenRotate, Translation(10, 0, 0));
    EXPECT_TRUE(Near(Matrix44::TransformPoint(translateThenRotate, Vector3(1, 0, 0)), Vector3(0, 11, 0)));

    // The product is computed aside: multiplying a matrix by itself squares it.
    Matrix44 squared = rotation;
    Matrix44::Multiply(squared, squared);
    EXPECT_TRUE(Near(Matrix44::TransformPoint(squared, Vector3(1, 0, 0)), Vector3(-1, 0, 0)));
}

TEST_F(MatrixTest, RotationsAreRightHanded)
{
    struct Case
    {
        char axis;
        Vector3 from, to;
    };
    // A positive quarter turn takes x to y about Z, y to z about X and z to x about Y. The axis
    // letter is accepted in either case.
    const Case cases[] = {
        {'Z', Vector3(1, 0, 0), Vector3(0, 1, 0)}, {'z', Vector3(0, 1, 0), Vector3(-1, 0, 0)},
        {'X', Vector3(0, 1, 0), Vector3(0, 0, 1)}, {'x', Vector3(0, 0, 1), Vector3(0, -1, 0)},
        {'Y', Vector3(0, 0, 1), Vector3(1, 0, 0)}, {'y', Vector3(1, 0, 0), Vector3(0, 0, -1)},
    };
    for (const Case& c : cases)
    {
        // The matrix starts with a translation and a stray element 3, so the checks fail unless
        // SetRotation clears both.
        Matrix44 m = Translation(5, 5, 5);
        m.m[3] = 9.0f;
        m.SetRotation(c.axis, Pi / 2.0f);
        EXPECT_TRUE(Near(Matrix44::TransformPoint(m, c.from), c.to)) << "axis " << c.axis;
        EXPECT_EQ(m.m[3], 0.0f);
        EXPECT_EQ(m.m[15], 1.0f);

        // An arbitrary axis along the same direction, not of unit length, gives the same matrix.
        Vector3 axis;
        // Setting bit 0x20 turns an ASCII capital into its small letter, so 'Z' and 'z' both give
        // index 2 and 'X' gives 0.
        axis[(c.axis | 0x20) - 'x'] = 3.0f;
        Matrix44 general;
        general.SetAxisRotation(axis, Pi / 2.0f);
        EXPECT_TRUE(Near(general, m)) << "axis " << c.axis;
    }
}

TEST_F(MatrixTest, RotationWithAnUnknownAxisOnlyResetsTheTranslationColumn)
{
    Matrix44 m = Sample();
    m.m[3] = 4.0f;
    m.SetRotation('Q', 1.0f);
    // The 3x3 part of Sample must survive, while the translation and the 4 put into element 3 go
    // back to 0.
    Matrix44 expected = Sample();
    expected.m[12] = expected.m[13] = expected.m[14] = 0.0f;
    EXPECT_TRUE(Near(m, expected));
}

TEST_F(MatrixTest, ScaleRotationTranslationRotatesThenScalesThenTranslates)
{
    Matrix44 m;
    // The arguments are scale, translation, axis and angle. (1, 0, 0) turns to (0, 1, 0), is
    // scaled by 3 in y and moves to (5, 3, 0); scaling before the turn would give (5, 2, 0).
    m.SetScaleRotationTranslation(Vector3(2, 3, 1), Vector3(5, 0, 0), Vector3(0, 0, 1), Pi / 2.0f);
    EXPECT_TRUE(Near(Matrix44::TransformPoint(m, Vector3(1, 0, 0)), Vector3(5, 3, 0)));
    EXPECT_TRUE(Near(Matrix44::TransformPoint(m, Vector3(0, 1, 0)), Vector3(3, 0, 0)));
}

TEST_F(MatrixTest, PerspectiveMapsNearAndFarToTheDepthRange)
{
    Matrix44 m;
    // A 90 degree view angle gives 1 in y and, with aspect 2, 0.5 in x. Depth uses -(3 + 1) / (3 -
    // 1) = -2 and -2 * 3 * 1 / (3 - 1) = -3, and element 11 makes w equal to -z.
    m.SetPerspective(90.0f, 2.0f, 1.0f, 3.0f);
    float expected[16] = {};
    expected[0] = 0.5f;
    expected[5] = 1.0f;
    expected[10] = -2.0f;
    expected[11] = -1.0f;
    expected[14] = -3.0f;
    EXPECT_TRUE(Near(m, Matrix44(expected)));

    // z = -1 gives 2 - 3 = -1 over w = 1, and z = -3 gives 6 - 3 = 3 over w = 3, so near maps to
    // -1 and far to 1.
    const Vector4 nearPoint = Matrix44::Transform(m, Vector4(0, 0, -1, 1));
    const Vector4 farPoint = Matrix44::Transform(m, Vector4(0, 0, -3, 1));
    EXPECT_FLOAT_EQ(nearPoint.z / nearPoint.w, -1.0f);
    EXPECT_FLOAT_EQ(farPoint.z / farPoint.w, 1.0f);
}

TEST_F(MatrixTest, OrthographicIsCentredAndDepthGrowsWithZ)
{
    Matrix44 m;
    m.SetOrthographic(4.0f, 2.0f, 1.0f, 3.0f);
    // Depth here is z - 2, so near lies at z = 1 and far at z = 3, on the positive side where the
    // perspective matrix looks along -z.
    EXPECT_TRUE(Near(Matrix44::TransformPoint(m, Vector3(2, 1, 1)), Vector3(1, 1, -1)));
    EXPECT_TRUE(Near(Matrix44::TransformPoint(m, Vector3(-2, -1, 3)), Vector3(-1, -1, 1)));
    EXPECT_EQ(m.m[15], 1.0f);
}

TEST_F(MatrixTest, InvertUndoesTheTransform)
{
    Matrix44 m;
    m.SetScaleRotationTranslation(Vector3(2, 0.5f, 3), Vector3(4, -5, 6), Vector3(1, 2, 3), 0.7f);
    Matrix44 inverse = m;
    EXPECT_TRUE(Matrix44::Invert(inverse));
    Matrix44 product = m;
    Matrix44::Multiply(product, inverse);
    EXPECT_TRUE(Near(product, Matrix44(), 1e-5f));

    const Vector3 p(0.3f, -7.0f, 2.5f);
    // The tolerance is looser than above because the rounding of two transforms adds up.
    EXPECT_TRUE(Near(Matrix44::TransformPoint(inverse, Matrix44::TransformPoint(m, p)), p, 1e-4f));

    // A zero on the diagonal needs a row swap.
    const float swapXY[16] = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1};
    Matrix44 swapped(swapXY);
    EXPECT_TRUE(Matrix44::Invert(swapped));
    EXPECT_TRUE(Near(Matrix44::TransformPoint(swapped, Vector3(3, 4, 5)), Vector3(0, 0, 0)));
    // Taking off the translation (3, 4, 5) leaves (1, -1, 0), and swapping x and y gives (-1, 1,
    // 0).
    EXPECT_TRUE(Near(Matrix44::TransformPoint(swapped, Vector3(4, 3, 5)), Vector3(-1, 1, 0)));
}

TEST_F(MatrixTest, InvertOfASingularMatrixGivesTheIdentity)
{
    Matrix44 zeroColumn = Sample();
    // With these elements at 0 the y of a transformed point is lost, so no inverse exists.
    zeroColumn.m[1] = zeroColumn.m[5] = zeroColumn.m[9] = zeroColumn.m[13] = 0.0f;
    EXPECT_FALSE(Matrix44::Invert(zeroColumn));
    // On failure the argument is overwritten with the exact identity, so a caller that still needs
    // the matrix must keep a copy.
    EXPECT_TRUE(Near(zeroColumn, Matrix44(), 0.0f));

    // Rank 3: the third axis is the sum of the first two, so a pivot vanishes after elimination.
    const float dependent[16] = {1, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1};
    Matrix44 m(dependent);
    EXPECT_FALSE(Matrix44::Invert(m));
    EXPECT_TRUE(Near(m, Matrix44(), 0.0f));

    // A tiny pivot is still a pivot.
    Matrix44 tiny;
    tiny.SetDiagonal(1e-30f, 1.0f, 1.0f, 1.0f);
    // A cut-off such as 1e-6 would refuse this matrix, although its inverse, 1e30, still fits a
    // float.
    EXPECT_TRUE(Matrix44::Invert(tiny));
    EXPECT_FLOAT_EQ(tiny.m[0], 1e30f);
}

TEST_F(MatrixTest, Matrix33FollowsTheSameConvention)
{
    EXPECT_TRUE(Near(Matrix33::Transform(Matrix33::Identity, Vector3(1, 2, 3)), Vector3(1, 2, 3)));

    Matrix33 rotation;
    rotation.SetRotation(Pi / 2.0f);
    EXPECT_TRUE(Near(Matrix33::Transform(rotation, Vector3(1, 0, 0)), Vector3(0, 1, 0)));

    // A two-dimensional transform: translation in the third row.
    Matrix33 translation;
    // The third component of the input plays the part of w: with 1 there, the row (10, 0, 1) adds
    // 10 to x.
    translation.SetRow(2, Vector3(10, 0, 1));
    Matrix33 rotateThenTranslate = translation;
    Matrix33::Multiply(rotateThenTranslate, rotation);
    EXPECT_TRUE(Near(Matrix33::Transform(rotateThenTranslate, Vector3(1, 0, 1)), Vector3(10, 1, 1)));

    Matrix33 scale;
    scale.SetScale(2, 3, 4);
    EXPECT_TRUE(Near(Matrix33::Transform(scale, Vector3(1, 1, 1)), Vector3(2, 3, 4)));

    Matrix33 copy = rotateThenTranslate;
    EXPECT_TRUE(Near(copy.GetRow(2), Vector3(10, 0, 1)));
    EXPECT_TRUE(ErrorLogMessages().empty());
    EXPECT_TRUE(Near(copy.GetRow(3), Vector3()));
    // A bad index must leave the matrix as it was; the loop below compares all nine elements
    // exactly.
    copy.SetRow(-1, Vector3(9, 9, 9));
    EXPECT_EQ(ErrorLogCount("Matrix33 index out of bounds"), 2);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(copy.m[i], rotateThenTranslate.m[i]);
}

TEST_F(MatrixTest, InverseTransformPointXYAgreesWithTheFullInverseOnPlanePlacements)
{
    // Plane placements (rotation, uneven scale, mirror, skew, depth in z) against the
    // full inverse, at points near and far.
    const float skew[16] = {1.2f, 0.3f, 0, 0, -0.8f, 0.9f, 0, 0, 0, 0, 2, 0, 5, -3, 0.41f, 1};
    Matrix44 placements[5];
    placements[0].SetScaleRotationTranslation(Vector3(1, 1, 1), Vector3(12, -40, 0.3f), Vector3(0, 0, 1), 0.4f);
    placements[1].SetScaleRotationTranslation(Vector3(1.5f, 0.7f, 1), Vector3(-3, 2, 0), Vector3(0, 0, 1), -2.9f);
    placements[2] = placements[0];
    // Negating the first axis turns the determinant's sign, which makes this placement a mirror.
    for (int i = 0; i < 4; ++i)
        placements[2].m[i] = -placements[2].m[i];
    placements[3] = Matrix44(skew);
    placements[4].SetScaleRotationTranslation(Vector3(1e-3f, 1e-3f, 1), Vector3(1e4f, 2e4f, 0), Vector3(0, 0, 1), 1.0f);
    // Each answer is checked against the solution worked out in double precision and
    // against the full inverse; the last placement (a tiny scale far from the origin) is
    // one the full inverse answers only to within its large translation's rounding.
    for (int k = 0; k < 5; ++k)
    {
        const Matrix44& m = placements[k];
        Matrix44 inverse = m;
        ASSERT_TRUE(Matrix44::Invert(inverse));
        for (const Vector3& p : {Vector3(0, 0, 0), Vector3(13, -39, 0), Vector3(-250, 75, 0), Vector3(1e4f, 2e4f, 0)})
        {
            // The point satisfies u = x * m[0] + y * m[4] and v = x * m[1] + y * m[5]; Cramer's
            // rule gives x and y. Working in double keeps the reference more accurate than either
            // float result.
            const double u = static_cast<double>(p.x) - m.m[12], v = static_cast<double>(p.y) - m.m[13];
            const double determinant = static_cast<double>(m.m[0]) * m.m[5] - static_cast<double>(m.m[1]) * m.m[4];
            const double x = (u * m.m[5] - v * m.m[4]) / determinant, y = (v * m.m[0] - u * m.m[1]) / determinant;
            // The start value 7 differs from the expected z of 0, so the check on plane.z shows
            // that z was written.
            Vector3 plane(7, 7, 7);
            ASSERT_TRUE(Matrix44::InverseTransformPointXY(m, p, plane));
            // The tolerance grows with the answer, but not below a base of 1, where a relative
            // bound would shrink to nothing.
            const double scale = std::max(1.0, std::max(std::fabs(x), std::fabs(y)));
            EXPECT_NEAR(x, plane.x, 1e-6 * scale) << k;
            EXPECT_NEAR(y, plane.y, 1e-6 * scale) << k;
            // z is 0 whatever the placement's depth, so the full inverse is compared in x and y
            // alone: for the skewed placement it gives z = -0.41 / 2.
            EXPECT_EQ(0.0f, plane.z);
            const Vector3 full = Matrix44::TransformPoint(inverse, p);
            // Both round the inputs' magnitudes, which can dwarf a small answer.
            const double magnitude = std::fabs(p.x) + std::fabs(p.y) + std::fabs(m.m[12]) + std::fabs(m.m[13]);
            // In the last placement a translation of 2e4 divided by the scale 1e-3 gives terms
            // near 2e7, so the full inverse is allowed an error of 40 there.
            const double fullTolerance = 2e-6 * (k == 4 ? 2e7 : std::max(scale, magnitude));
            EXPECT_NEAR(full.x, plane.x, fullTolerance) << k;
            EXPECT_NEAR(full.y, plane.y, fullTolerance) << k;
        }
    }

    // Anything that mixes z with x and y, has a projective column, or is singular is left
    // to the full inverse.
    const Vector3 untouched(7, 8, 9);
    // Elements 2 and 6 feed x and y into z, 8 and 9 feed z into x and y, and 3, 7 and 11 belong to
    // the projective column.
    for (int element : {2, 3, 6, 7, 8, 9, 11})
    {
        Matrix44 mixed;
        mixed.m[element] = 0.5f;
        Vector3 result = untouched;
        EXPECT_FALSE(Matrix44::InverseTransformPointXY(mixed, Vector3(1, 2, 0), result)) << element;
        // A refusal must leave the result alone, so that the caller can go on to the full inverse.
        EXPECT_TRUE(Near(result, untouched, 0.0f)) << element;
    }
    // x and y could still be solved here, but a zero z scale leaves the full matrix without an
    // inverse, and the shortcut refuses it too.
    Matrix44 flat;
    flat.m[10] = 0.0f;
    Matrix44 projective;
    projective.m[15] = 2.0f;
    // The determinant in x and y is 2 * 2 - 1 * 4 = 0.
    Matrix44 singular;
    singular.m[0] = 2.0f;
    singular.m[1] = 1.0f;
    singular.m[4] = 4.0f;
    singular.m[5] = 2.0f;
    Matrix44 notFinite;
    notFinite.m[0] = std::numeric_limits<float>::infinity();
    for (const Matrix44& refused : {flat, projective, singular, notFinite})
    {
        Vector3 result = untouched;
        EXPECT_FALSE(Matrix44::InverseTransformPointXY(refused, Vector3(1, 2, 0), result));
        EXPECT_TRUE(Near(result, untouched, 0.0f));
    }
}
