/*
 * Carries the player's ship over area changes by passing the world's calls on to the dock manager.
 * LeaveArea has the active ship registered again and, when it is not among the kept objects,
 * leaves a parked note with its area, position and dock id. ArriveInArea reads that note to bring
 * the ship back on a return to the same coordinates, while a town goes by the ship records
 * instead. The dock manager holds all this state; the class keeps none.
 */
#include "Game/Dock/DockWorldLink.h"

#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Ship/Airship.h"

#include <algorithm>

namespace
{
// A null list holds nothing, so the answer for it is false.
bool Contains(const Vector<GameObject*>* list, const GameObject* object)
{
    return list && std::find(list->begin(), list->end(), object) != list->end();
}
} // namespace

BlockGridObject* DockWorldLink::GetActiveShip()
{
    DockManager* docks = DockManager::Find();
    return docks ? docks->GetActiveShip() : nullptr;
}

void DockWorldLink::TakeActiveShip(BlockGridObject* ship)
{
    DockManager* docks = DockManager::Find();
    if (!docks || !ship || !ship->IsAirship())
        return;
    // The cast is unchecked and relies on the IsAirship test above.
    Airship* airship = static_cast<Airship*>(ship);
    DockShipRecord record;
    if (!docks->FindRecordByDockId(airship->GetDockId(), record))
        docks->RegisterShip(airship, true);
    docks->SetActiveShip(airship);
}

void DockWorldLink::LeaveArea(const IntVector2& from, const Vector<GameObject*>& keep)
{
    DockManager* docks = DockManager::Find();
    Airship* ship = docks ? docks->GetActiveShip() : nullptr;
    if (!ship)
        return;
    // The record exists already: only the ship's file is written anew.
    docks->RegisterShip(ship, false);
    // A ship that is not kept stays behind, so its place is noted before it stops being the active
    // one.
    if (!Contains(&keep, ship))
    {
        ParkedShipInfo parked;
        parked.areaCoords = from;
        parked.position = ship->GetPosition();
        parked.dockId = ship->GetDockId();
        docks->SetParkedShip(parked);
        docks->SetActiveShipId(-1);
    }
}

void DockWorldLink::ArriveInArea(const IntVector2& coords, const Vector<GameObject*>* keep, bool town)
{
    DockManager* docks = DockManager::Find();
    if (!docks)
        return;
    docks->RestoreActiveShip();
    Airship* ship = docks->GetActiveShip();
    if (!town)
    {
        // Held by value, so the position and dock id used below do not depend on what the manager
        // does to its own note.
        const ParkedShipInfo parked = docks->GetParkedShip();
        if (ship && coords == parked.areaCoords)
        {
            // The ship came along.
            docks->ResetDockInfo();
        }
        else if (coords == parked.areaCoords)
        {
            // No ship came along, but one was parked here: left at (3, 4), it is loaded on arrival
            // at (3, 4) and not at (3, 5). When loading gives null, the parked note is not reset.
            if (Airship* parkedShip = docks->LoadShipByDockId(parked.dockId))
            {
                parkedShip->SetPosition(parked.position);
                parkedShip->SetVelocity(Vector3());
                docks->ResetDockInfo();
                docks->SetActiveShip(parkedShip);
            }
        }
        return;
    }
    if (!ship)
    {
        // Only the first record marked active is loaded.
        for (const DockShipRecord& record : docks->GetShipRecords())
            if (record.isActive)
            {
                docks->LoadShipBySlot(record.slot);
                break;
            }
    }
    else if (keep && !Contains(keep, ship))
    {
        // The ship is not among the kept objects, so it gets a place at the dock. With a null keep
        // list it is not moved.
        docks->PlaceShipAtDockSpawnPoint(ship);
    }
}

void DockWorldLink::ShipDestroyed(BlockGridObject* ship)
{
    DockManager* docks = DockManager::Find();
    if (docks && ship && ship->IsAirship())
        docks->OnShipDestroyed(static_cast<Airship*>(ship));
}
