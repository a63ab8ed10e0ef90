/*
 * Builds, combines, applies and inverts 4x4 transforms. The setters overwrite the matrix they are
 * called on, while Multiply and Invert change the matrix passed to them. Transform carries the
 * full four-component product, and the point and vector forms differ only in the w they feed it.
 * Inversion comes in two forms: a general elimination, and a direct solution for matrices that
 * keep z apart from x and y.
 */
#include "Core/Math/Matrix44.h"

#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"

#include <cmath>
#include <cstring>
#include <utility>

static_assert(sizeof(Matrix44) == 64, "Matrix44 is sixteen packed floats");

Matrix44::Matrix44(const float elements[16])
{
    std::memcpy(m, elements, sizeof(m));
}

void Matrix44::SetIdentity()
{
    SetDiagonal(1.0f, 1.0f, 1.0f, 1.0f);
}

void Matrix44::SetDiagonal(float x, float y, float z, float w)
{
    std::memset(m, 0, sizeof(m));
    m[0] = x;
    m[5] = y;
    m[10] = z;
    m[15] = w;
}

void Matrix44::Multiply(Matrix44& a, const Matrix44& b)
{
    // Written out, with the sums in the order of the plain loop (the same results).
    const float* x = a.m;
    const float* y = b.m;
    // Elements of a are still needed after the first results are known, so the product goes to a
    // local array and is copied back at the end; a and b may therefore be the same matrix.
    float result[16];
    for (int j = 0; j < 4; ++j)
    {
        const float* column = y + 4 * j;
        for (int i = 0; i < 4; ++i)
            result[4 * j + i] = 0.0f + x[i] * column[0] + x[4 + i] * column[1] + x[8 + i] * column[2] +
                                x[12 + i] * column[3];
    }
    std::memcpy(a.m, result, sizeof(result));
}

Vector4 Matrix44::Transform(const Matrix44& matrix, const Vector4& v)
{
    const float* m = matrix.m;
    return Vector4(m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
                   m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
                   m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
                   m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w);
}

Vector3 Matrix44::TransformPoint(const Matrix44& matrix, const Vector3& point)
{
    // The resulting w is dropped without dividing by it, so a perspective matrix gives clip-space
    // x, y and z here.
    const Vector4 result = Transform(matrix, Vector4(point.x, point.y, point.z, 1.0f));
    return Vector3(result.x, result.y, result.z);
}

Vector3 Matrix44::TransformVector(const Matrix44& matrix, const Vector3& vector)
{
    const Vector4 result = Transform(matrix, Vector4(vector.x, vector.y, vector.z, 0.0f));
    return Vector3(result.x, result.y, result.z);
}

Vector3 Matrix44::GetRow(const Matrix44& matrix, int row)
{
    if (!CHECK(row >= 0 && row < 4, L"Matrix33 index out of bounds"))
        return Vector3();
    return Vector3(matrix.m[4 * row], matrix.m[4 * row + 1], matrix.m[4 * row + 2]);
}

Vector3 Matrix44::GetTranslation(const Matrix44& matrix)
{
    return Vector3(matrix.m[12], matrix.m[13], matrix.m[14]);
}

void Matrix44::SetRotation(char axis, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    switch (axis)
    {
    case 'X':
    case 'x':
        m[0] = 1.0f; m[1] = 0.0f; m[2] = 0.0f;
        m[4] = 0.0f; m[5] = c;    m[6] = s;
        m[8] = 0.0f; m[9] = -s;   m[10] = c;
        break;
    case 'Y':
    case 'y':
        m[0] = c;    m[1] = 0.0f; m[2] = -s;
        m[4] = 0.0f; m[5] = 1.0f; m[6] = 0.0f;
        m[8] = s;    m[9] = 0.0f; m[10] = c;
        break;
    case 'Z':
    case 'z':
        m[0] = c;    m[1] = s;    m[2] = 0.0f;
        m[4] = -s;   m[5] = c;    m[6] = 0.0f;
        m[8] = 0.0f; m[9] = 0.0f; m[10] = 1.0f;
        break;
    default:
        break;
    }
    m[3] = m[7] = m[11] = 0.0f;
    m[12] = m[13] = m[14] = 0.0f;
    m[15] = 1.0f;
}

void Matrix44::SetAxisRotation(const Vector3& axis, float angle)
{
    Vector3 a = axis;
    a.Normalise();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Rodrigues' formula: the t terms keep the part along the axis and the s terms turn the rest.
    // For the axis (0, 0, 1) it gives m[0] = c, m[1] = s, m[4] = -s and m[10] = c + (1 - c) = 1,
    // the same as SetRotation('Z', angle).
    const float t = 1.0f - c;
    const float x = a.x, y = a.y, z = a.z;

    m[0] = c + x * x * t;
    m[1] = x * y * t + z * s;
    m[2] = x * z * t - y * s;
    m[4] = x * y * t - z * s;
    m[5] = c + y * y * t;
    m[6] = y * z * t + x * s;
    m[8] = x * z * t + y * s;
    m[9] = y * z * t - x * s;
    m[10] = c + z * z * t;
    m[3] = m[7] = m[11] = 0.0f;
    m[12] = m[13] = m[14] = 0.0f;
    m[15] = 1.0f;
}

void Matrix44::SetScaleRotationTranslation(const Vector3& scale, const Vector3& translation, const Vector3& axis,
                                           float angle)
{
    SetDiagonal(scale.x, scale.y, scale.z, 1.0f);
    // No turn (every UI element but a few): the rotation would be the identity.
    if (angle != 0.0f)
    {
        Matrix44 rotation;
        rotation.SetAxisRotation(axis, angle);
        // The scale is the first argument, so the rotation acts first and the scale then stretches
        // along the fixed axes, not the turned ones.
        Multiply(*this, rotation);
    }
    // Neither the diagonal nor the rotation has a translation, so the offset can be stored
    // directly and is neither scaled nor turned.
    m[12] = translation.x;
    m[13] = translation.y;
    m[14] = translation.z;
}

void Matrix44::SetPerspective(float fovYDegrees, float aspect, float nearPlane, float farPlane)
{
    // Half the field of view, in radians: 90 degrees gives Pi / 4 and so f = 1.
    const float h = (fovYDegrees * 0.5f) * Pi / 180.0f;
    const float f = std::cos(h) / std::sin(h);
    std::memset(m, 0, sizeof(m));
    m[0] = f / aspect;
    m[5] = f;
    // With near 1 and far 3 this is -2 and m[14] is -3: z = -1 gives -1 with w = 1, and z = -3
    // gives 3 with w = 3, so depth after the division runs from -1 to 1. The planes must differ.
    m[10] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    // Makes the output w equal to -z, the distance in front of the viewer that the perspective
    // division needs.
    m[11] = -1.0f;
    m[14] = -(2.0f * nearPlane * farPlane) / (farPlane - nearPlane);
}

void Matrix44::SetOrthographic(float width, float height, float nearPlane, float farPlane)
{
    std::memset(m, 0, sizeof(m));
    m[0] = 2.0f / width;
    m[5] = 2.0f / height;
    // For near 0 and far 10 this is 0.2 and m[14] is -1, so z = 0 maps to -1 and z = 10 to 1.
    m[10] = 2.0f / (farPlane - nearPlane);
    m[14] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    m[15] = 1.0f;
}

bool Matrix44::Invert(Matrix44& matrix)
{
    // "Row" r below is the set of elements whose index is r modulo 4; its element in
    // column c is at 4c + r.
    float a[16];
    // Elimination works on a copy, turning a into the identity while the same row operations turn
    // b from the identity into the inverse.
    std::memcpy(a, matrix.m, sizeof(a));
    Matrix44 inverse;
    float* b = inverse.m;

    for (int c = 0; c < 4; ++c)
    {
        // Only rows from c down are candidates, since the rows above already hold the pivots of
        // earlier columns. Taking the largest magnitude limits the growth of rounding errors.
        int pivotRow = c;
        float pivotMagnitude = std::fabs(a[4 * c + c]);
        for (int r = c + 1; r < 4; ++r)
        {
            const float magnitude = std::fabs(a[4 * c + r]);
            if (magnitude > pivotMagnitude)
            {
                pivotMagnitude = magnitude;
                pivotRow = r;
            }
        }
        // The largest candidate being zero means the whole rest of the column is zero, so no row
        // can supply a pivot.
        if (a[4 * c + pivotRow] == 0.0f)
        {
            matrix.SetIdentity();
            return false;
        }

        if (pivotRow != c)
        {
            for (int k = 0; k < 4; ++k)
            {
                std::swap(a[4 * k + c], a[4 * k + pivotRow]);
                std::swap(b[4 * k + c], b[4 * k + pivotRow]);
            }
        }

        // Held in a local because the loop overwrites this very element when k reaches c; the
        // later divisions still need the old value.
        const float pivot = a[4 * c + c];
        for (int k = 0; k < 4; ++k)
        {
            a[4 * k + c] /= pivot;
            b[4 * k + c] /= pivot;
        }

        for (int r = 0; r < 4; ++r)
        {
            // Rows above the pivot are cleared as well as those below, so no back substitution is
            // needed afterwards.
            if (r == c)
                continue;
            const float factor = a[4 * c + r];
            if (factor == 0.0f)
                continue;
            for (int k = 0; k < 4; ++k)
            {
                a[4 * k + r] -= factor * a[4 * k + c];
                b[4 * k + r] -= factor * b[4 * k + c];
            }
        }
    }

    matrix = inverse;
    return true;
}

bool Matrix44::InverseTransformPointXY(const Matrix44& matrix, const Vector3& point, Vector3& result)
{
    const float* m = matrix.m;
    // Any m[8] or m[9] would mix z into x and y, and a last column other than (0, 0, 0, 1) would
    // change w. The translation is unrestricted, and m[14] has no effect on the result.
    if (m[2] != 0.0f || m[6] != 0.0f || m[8] != 0.0f || m[9] != 0.0f || m[3] != 0.0f || m[7] != 0.0f ||
        m[11] != 0.0f || m[15] != 1.0f || m[10] == 0.0f)
        return false;
    const float determinant = m[0] * m[5] - m[1] * m[4];
    if (determinant == 0.0f || !std::isfinite(determinant))
        return false;
    // (x, y) x [m0 m1; m4 m5] = point - translation, by Cramer's rule.
    const float u = point.x - m[12];
    const float v = point.y - m[13];
    // With m[0] = m[5] = 2, m[1] = m[4] = 0 and m[12] = 10, a point at x = 14 has u = 4 and gives
    // 4 * 2 / 4 = 2.
    result = Vector3((u * m[5] - v * m[4]) / determinant, (v * m[0] - u * m[1]) / determinant, 0.0f);
    return true;
}
