#pragma once
// A ring of cells: a circle (centre and radius) with a thickness, the ring lying between
// radius - thickness and radius, with its cell tests and archive form.

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"

class InputArchive;
class OutputArchive;

struct Ring
{
    Vector2 centre;
    float radius = 0.0f;
    float thickness = 0.0f;
};

// The cell's integer coordinates taken as a point: squared distance to the centre at most
// radius squared.
bool IsPointInCircle(const IntVector2& cell, const Ring& circle);
// The same, and at least (radius - thickness) squared.
bool IsPointInRing(const IntVector2& cell, const Ring& ring);
// Centre as a Vector2, then radius and thickness as 32-bit floats.
void WriteRing(OutputArchive& archive, const Ring& ring);
void ReadRing(InputArchive& archive, Ring& ring);
