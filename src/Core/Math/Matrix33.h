#pragma once
// A 3x3 float matrix with the convention of Matrix44 in one dimension less: nine floats
// m[0..8] held as three rows r0 = m[0..2], r1 = m[3..5], r2 = m[6..8], and a vector
// v = (x, y, z) transformed to v'[i] = m[i]*x + m[3+i]*y + m[6+i]*z. For a
// two-dimensional transform r0 and r1 are the images of the x and y axes and r2 holds
// the translation (tx, ty, 1).

#include "Core/Math/Vector3.h"

class Matrix33
{
public:
    float m[9];

    static const Matrix33 Identity;

    // The identity (constant-initialised, so Identity is usable during static start-up).
    constexpr Matrix33() : m{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f} {}
    explicit Matrix33(const float elements[9]);

    void SetIdentity();
    // Rows 0..2; any other row reports and gives the zero vector (or is not written).
    Vector3 GetRow(int row) const;
    void SetRow(int row, const Vector3& value);

    // a becomes the product in which b acts first: R[3j+i] = sum_k a[3k+i] * b[3j+k].
    static void Multiply(Matrix33& a, const Matrix33& b);
    static Vector3 Transform(const Matrix33& matrix, const Vector3& v);

    // Counter-clockwise rotation about z: r0 = (c, s, 0), r1 = (-s, c, 0), r2 = (0, 0, 1).
    void SetRotation(float angle);
    // The diagonal (x, y, z), zero elsewhere.
    void SetScale(float x, float y, float z);
};
