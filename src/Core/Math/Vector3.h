#pragma once
// Three floats. A plain value: copied freely, no allocation.

class Vector3
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3() {}
    Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    Vector3 operator+(const Vector3& o) const { return Vector3(x + o.x, y + o.y, z + o.z); }
    Vector3 operator-(const Vector3& o) const { return Vector3(x - o.x, y - o.y, z - o.z); }
    Vector3 operator-() const { return Vector3(-x, -y, -z); }
    Vector3 operator*(float s) const { return Vector3(x * s, y * s, z * s); }
    Vector3 operator/(float s) const { return Vector3(x / s, y / s, z / s); }
    Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    // Components 0..2; any other index reports and gives x.
    float& operator[](int index);
    float operator[](int index) const;

    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(const Vector3& a, const Vector3& b)
    {
        return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    }
    float LengthSquared() const { return x * x + y * y + z * z; }
    float Length() const;
    // No component is infinite or not a number.
    bool IsFinite() const;
    // Divides by the length when it is not 0 and returns the length (a zero vector stays zero).
    float Normalise();
};

inline Vector3 operator*(float s, const Vector3& v)
{
    return v * s;
}

// Length of b - a.
float Distance(const Vector3& a, const Vector3& b);
// |b - a|^2 <= d^2.
bool IsWithinDistance(const Vector3& a, const Vector3& b, float distance);
// a + (b - a) * t, t not clamped.
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
// A non-zero vector shorter than minLength is lengthened to minLength; one longer than
// maxLength is shortened to maxLength; anything else comes back unchanged.
Vector3 ClampLength(const Vector3& v, float minLength, float maxLength);
// The projection of v on the line of n (the zero vector when n is zero).
Vector3 ProjectOnto(const Vector3& v, const Vector3& n);
// The point of the segment a-b nearest to p (a when the segment has no length).
Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b);
