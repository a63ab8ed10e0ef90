#pragma once
// A pending move of the player, and of what travels with the player, to another area. The
// request is made in one frame (the loading page shows) and carried out by the world at
// the end of the next one; the objects that travel are held by id and pointer, since any
// of them may go away in between (a carried pickup collected, a ship destroyed).

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Game/World/GameObjectId.h"

#include <cstdint>
#include <string>

// How an area is left: over one of its four edges, by teleport to a special area, or
// straight to given area coordinates.
enum AreaTransitionKind : int32_t
{
    AreaTransition_Up = 0,
    AreaTransition_Left = 1,
    AreaTransition_Down = 2,
    AreaTransition_Right = 3,
    AreaTransition_Teleport = 4,
    AreaTransition_ToCoords = 5,
};

struct AreaTransitionTraveller
{
    ObjectReference object;
    // From the player at the moment of the request.
    Vector3 offset;
};

struct AreaTransitionRequest
{
    // The player is always the first.
    Vector<AreaTransitionTraveller> travellers;
    Vector3 playerPosition;
    int32_t kind = AreaTransition_Left;
    IntVector2 target = IntVector2(0, 0);
    // The special area a teleport goes to; empty for grid areas.
    std::wstring destinationName;

    bool IsPending() const { return !travellers.empty(); }
    bool HasTraveller(GameObjectId id) const
    {
        for (const AreaTransitionTraveller& traveller : travellers)
            if (traveller.object.id == id)
                return true;
        return false;
    }
    void Reset()
    {
        travellers.clear();
        playerPosition = Vector3();
        kind = AreaTransition_Left;
        target = IntVector2(0, 0);
        destinationName.clear();
    }
};
