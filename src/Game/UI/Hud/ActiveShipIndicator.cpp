/*
 * Gives the arrow a single point, the centre of the ship's box. The caller's box is added to, not
 * reset, and stays untouched unless the docks, an active id, the world and the ship are all found.
 */
#include "Game/UI/Hud/ActiveShipIndicator.h"

#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"

bool ActiveShipIndicator::GetTargetBounds(AABB& box)
{
    DockManager* docks = DockManager::Find();
    if (!docks || docks->GetActiveShipId() == -1)
        return false;
    GameWorld* world = ActiveWorld::Get();
    Airship* ship = world ? world->GetObjectAs<Airship>(docks->GetActiveShipId(), true) : nullptr;
    if (!ship)
        return false;
    box.AddPoint(ship->GetWorldAABB().GetCentre());
    return true;
}
