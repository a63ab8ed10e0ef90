#pragma once
// The temporary widening of the current area's bounds after an arrival left travellers
// outside them (a ship wider than the area's margin). It lasts until every listed
// traveller and the camera's view are back inside the area's own bounds with border.

#include "Core/STL/STLTypes.h"
#include "Game/World/GameObjectId.h"

struct AreaOverhang
{
    bool active = false;
    // The arrivals that stood outside the area's bounds.
    Vector<GameObjectId> objects;

    void Reset()
    {
        active = false;
        objects.clear();
    }
};
