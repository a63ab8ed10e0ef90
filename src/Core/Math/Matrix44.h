#pragma once
// A 4x4 float matrix, sixteen floats m[0..15] in the memory order OpenGL reads (handed to
// the shaders untransposed).
//
// A vector v = (x, y, z, w) is transformed to v'[i] = m[i]*x + m[4+i]*y + m[8+i]*z + m[12+i]*w:
// m[0..3] is the image of the x axis, m[4..7] of the y axis, m[8..11] of the z axis and
// m[12..14] the translation. Read row by row (element (r, c) at 4r + c) this is the
// row-vector convention p' = p x M; read column by column it is OpenGL's M x p.
//
// Multiply(A, B) turns A into the matrix in which B acts first and A second.

#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"

class Matrix44
{
public:
    float m[16];

    // The identity.
    constexpr Matrix44()
        : m{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}
    {
    }
    explicit Matrix44(const float elements[16]);

    void SetIdentity();
    // m[0] = x, m[5] = y, m[10] = z, m[15] = w, every other element 0.
    void SetDiagonal(float x, float y, float z, float w);

    // a becomes R with R[4j+i] = sum_k a[4k+i] * b[4j+k]: transforming by R is transforming
    // by b first, then by the old a.
    static void Multiply(Matrix44& a, const Matrix44& b);

    static Vector4 Transform(const Matrix44& matrix, const Vector4& v);
    // w = 1: translated.
    static Vector3 TransformPoint(const Matrix44& matrix, const Vector3& point);
    // w = 0: not translated.
    static Vector3 TransformVector(const Matrix44& matrix, const Vector3& vector);

    // (m[4i], m[4i+1], m[4i+2]): the image of axis i for 0..2, the translation for 3. Any
    // other row reports and gives the zero vector.
    static Vector3 GetRow(const Matrix44& matrix, int row);
    static Vector3 GetTranslation(const Matrix44& matrix);

    // A right-handed rotation about the axis named by 'X'/'x', 'Y'/'y' or 'Z'/'z'; the
    // translation and the last column become (0, 0, 0, 1). Any other letter sets only
    // those and leaves the 3x3 part as it was.
    void SetRotation(char axis, float angle);
    // A right-handed rotation about an arbitrary axis (normalised here); no translation.
    void SetAxisRotation(const Vector3& axis, float angle);
    // The rotation acts first, then the scale, then the translation.
    void SetScaleRotationTranslation(const Vector3& scale, const Vector3& translation, const Vector3& axis,
                                     float angle);
    // Looks down -z; fovY in degrees.
    void SetPerspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    // A box centred on the origin; depth grows with z (near maps to -1, far to +1).
    void SetOrthographic(float width, float height, float nearPlane, float farPlane);

    // Gauss-Jordan elimination with partial pivoting. Returns false, leaving the identity
    // in matrix, when the matrix is singular (an exactly-zero pivot).
    static bool Invert(Matrix44& matrix);
    // The x and y of the point in the plane z = 0 that the matrix carries onto point's x and
    // y (result.z is 0), for a matrix that keeps z apart from x and y: m[2], m[6], m[8] and
    // m[9] zero, the last column (0, 0, 0, 1) and m[10] not zero. Solved from the 2x2 part
    // and the translation, it agrees with TransformPoint by the inverse to rounding, at a
    // tenth of the cost. Returns false, leaving result alone, for any other matrix and for
    // a singular one.
    static bool InverseTransformPointXY(const Matrix44& matrix, const Vector3& point, Vector3& result);
};
