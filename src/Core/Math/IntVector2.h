#pragma once
// A pair of signed 32-bit integers: block-grid cells and area coordinates.

#include <cstdint>

class IntVector2
{
public:
    int32_t x = 0;
    int32_t y = 0;

    IntVector2() {}
    IntVector2(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    bool operator==(const IntVector2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const IntVector2& o) const { return !(*this == o); }

    IntVector2 operator+(const IntVector2& o) const { return IntVector2(x + o.x, y + o.y); }
    IntVector2 operator-(const IntVector2& o) const { return IntVector2(x - o.x, y - o.y); }
    IntVector2 operator-() const { return IntVector2(-x, -y); }
    IntVector2& operator+=(const IntVector2& o) { x += o.x; y += o.y; return *this; }
    IntVector2& operator-=(const IntVector2& o) { x -= o.x; y -= o.y; return *this; }

    // Components 0..1; any other index reports and gives x.
    int32_t& operator[](int index);
    int32_t operator[](int index) const;
};
