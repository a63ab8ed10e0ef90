#pragma once
// What the world's area loading and transitions need of the docks that keep the player's
// ships: the active ship, a ship an area file hands the player, and the ship's place when
// an area is left and another is entered. The docks implement it and the flow registers it
// with the world; a world without one has no active ship.

#include "Core/Math/IntVector2.h"
#include "Core/STL/STLTypes.h"

class BlockGridObject;
class GameObject;

class WorldDocks
{
public:
    virtual ~WorldDocks() {}

    // The player's live active ship; null when there is none.
    virtual BlockGridObject* GetActiveShip() = 0;
    // A ship the area file marks as the player's: registered with the docks and made the
    // active ship.
    virtual void TakeActiveShip(BlockGridObject* ship) = 0;
    // The area at from is being left by the objects in keep: the active ship is registered
    // and, unless it travels along, parked there.
    virtual void LeaveArea(const IntVector2& from, const Vector<GameObject*>& keep) = 0;
    // The area at coords (a town or not) has been loaded, with the travellers in keep (null
    // for a new or loaded game): the active ship is found again, a ship parked here is
    // taken back, and a town gives the player a ship or places the one that stayed.
    virtual void ArriveInArea(const IntVector2& coords, const Vector<GameObject*>* keep, bool town) = 0;
    // An airship is being destroyed (before it leaves the world): the player's active ship
    // is written to the docks once more.
    virtual void ShipDestroyed(BlockGridObject* ship) { (void)ship; }
};
