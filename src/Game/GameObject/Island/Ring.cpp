/*
 * Tests cells against a circle or ring by squared distance, which needs no square root, and stores
 * rings in an archive.
 */
#include "Game/GameObject/Island/Ring.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"

namespace
{
float SquaredDistance(const IntVector2& cell, const Ring& ring)
{
    const float dx = static_cast<float>(cell.x) - ring.centre.x;
    const float dy = static_cast<float>(cell.y) - ring.centre.y;
    return dx * dx + dy * dy;
}
} // namespace

bool IsPointInCircle(const IntVector2& cell, const Ring& circle)
{
    return SquaredDistance(cell, circle) <= circle.radius * circle.radius;
}

bool IsPointInRing(const IntVector2& cell, const Ring& ring)
{
    const float squared = SquaredDistance(cell, ring);
    // Thickness must not exceed the radius, since squaring drops the sign. Radius 5 and thickness
    // 2 accept squared distances from 9 to 25.
    const float inner = ring.radius - ring.thickness;
    return squared <= ring.radius * ring.radius && squared >= inner * inner;
}

void WriteRing(OutputArchive& archive, const Ring& ring)
{
    archive.WriteVector2(ring.centre);
    archive.WriteFloat(ring.radius);
    archive.WriteFloat(ring.thickness);
}

// Must read in the order WriteRing writes.
void ReadRing(InputArchive& archive, Ring& ring)
{
    archive.ReadVector2(ring.centre);
    ring.radius = archive.ReadFloat();
    ring.thickness = archive.ReadFloat();
}
