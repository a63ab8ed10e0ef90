/*
 * Builds, multiplies and applies 3x3 matrices stored as nine consecutive floats. The element at 3
 * * row + column is the one rule that the row accessors, the product and the transform share, so a
 * change of layout has to reach all of them.
 */
#include "Core/Math/Matrix33.h"

#include "Core/Assert.h"

#include <cmath>
#include <cstring>

static_assert(sizeof(Matrix33) == 36, "Matrix33 is nine packed floats");

const Matrix33 Matrix33::Identity;

Matrix33::Matrix33(const float elements[9])
{
    std::memcpy(m, elements, sizeof(m));
}

void Matrix33::SetIdentity()
{
    SetScale(1.0f, 1.0f, 1.0f);
}

Vector3 Matrix33::GetRow(int row) const
{
    if (!CHECK(row >= 0 && row < 3, L"Matrix33 index out of bounds"))
        return Vector3();
    return Vector3(m[3 * row], m[3 * row + 1], m[3 * row + 2]);
}

void Matrix33::SetRow(int row, const Vector3& value)
{
    if (!CHECK(row >= 0 && row < 3, L"Matrix33 index out of bounds"))
        return;
    m[3 * row] = value.x;
    m[3 * row + 1] = value.y;
    m[3 * row + 2] = value.z;
}

void Matrix33::Multiply(Matrix33& a, const Matrix33& b)
{
    // The product is collected apart from a, because each element of a is read for three results;
    // this also lets a and b be the same matrix.
    float result[9];
    for (int j = 0; j < 3; ++j)
    {
        for (int i = 0; i < 3; ++i)
        {
            float sum = 0.0f;
            for (int k = 0; k < 3; ++k)
                sum += a.m[3 * k + i] * b.m[3 * j + k];
            result[3 * j + i] = sum;
        }
    }
    std::memcpy(a.m, result, sizeof(result));
}

Vector3 Matrix33::Transform(const Matrix33& matrix, const Vector3& v)
{
    const float* m = matrix.m;
    // With r2 = (5, 7, 1), the point (2, 3, 1) moves to (7, 10, 1) when r0 and r1 are the unit
    // axes.
    return Vector3(m[0] * v.x + m[3] * v.y + m[6] * v.z,
                   m[1] * v.x + m[4] * v.y + m[7] * v.z,
                   m[2] * v.x + m[5] * v.y + m[8] * v.z);
}

void Matrix33::SetRotation(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    m[0] = c;
    m[1] = s;
    m[2] = 0.0f;
    m[3] = -s;
    m[4] = c;
    m[5] = 0.0f;
    m[6] = 0.0f;
    m[7] = 0.0f;
    m[8] = 1.0f;
}

void Matrix33::SetScale(float x, float y, float z)
{
    std::memset(m, 0, sizeof(m));
    m[0] = x;
    m[4] = y;
    m[8] = z;
}
