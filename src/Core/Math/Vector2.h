#pragma once
// Two floats. A plain value: copied freely, no allocation.

class Vector2
{
public:
    float x = 0.0f;
    float y = 0.0f;

    Vector2() {}
    Vector2(float x_, float y_) : x(x_), y(y_) {}

    Vector2 operator+(const Vector2& o) const { return Vector2(x + o.x, y + o.y); }
    Vector2 operator-(const Vector2& o) const { return Vector2(x - o.x, y - o.y); }
    Vector2 operator-() const { return Vector2(-x, -y); }
    Vector2 operator*(float s) const { return Vector2(x * s, y * s); }
    Vector2 operator/(float s) const { return Vector2(x / s, y / s); }
    Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    Vector2& operator/=(float s) { x /= s; y /= s; return *this; }

    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    float LengthSquared() const { return x * x + y * y; }
    float Length() const;
    // Divides by the length when it is not 0 and returns the length (a zero vector stays zero).
    float Normalise();
};

inline Vector2 operator*(float s, const Vector2& v)
{
    return v * s;
}

// Length of b - a.
float Distance(const Vector2& a, const Vector2& b);
// |b - a|^2 <= d^2.
bool IsWithinDistance(const Vector2& a, const Vector2& b, float distance);
// a + (b - a) * t, t not clamped.
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
// A non-zero vector shorter than minLength is lengthened to minLength; one longer than
// maxLength is shortened to maxLength; anything else comes back unchanged.
Vector2 ClampLength(const Vector2& v, float minLength, float maxLength);
// The projection of v on the line of n (the zero vector when n is zero).
Vector2 ProjectOnto(const Vector2& v, const Vector2& n);
// The point of the segment a-b nearest to p (a when the segment has no length).
Vector2 ClosestPointOnSegment(const Vector2& p, const Vector2& a, const Vector2& b);
// Counter-clockwise for a positive angle.
Vector2 RotateVector2(const Vector2& v, float angle);
