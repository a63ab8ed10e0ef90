#pragma once
// The temporary widening of the current area's bounds after an arrival left travellers
// outside them (a ship wider than the area's margin): the area's own bounds are kept here
// until every listed traveller and the camera's view are back inside them.

#include "Core/Math/AABB.h"
#include "Core/STL/STLTypes.h"
#include "Game/World/GameObjectId.h"

struct AreaOverhang
{
    bool active = false;
    // The arrivals that stood outside the area's bounds.
    Vector<GameObjectId> objects;
    // The area's bounds with border before the widening; empty after a reset.
    AABB savedBounds;

    void Reset()
    {
        active = false;
        objects.clear();
        savedBounds = AABB();
    }
};
