/*
 * Resolves the tracked reference afresh on every call, so both the aim and the lifetime follow the
 * ship's current state.
 */
#include "Game/UI/Hud/OtherShipIndicator.h"

#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"

Airship* OtherShipIndicator::GetOtherShip() const
{
    GameWorld* world = ActiveWorld::Get();
    if (!world || !world->IsObjectAlive(m_tracked))
        return nullptr;
    Airship* ship = dynamic_cast<Airship*>(m_tracked.object);
    return ship && !ship->IsPlayerActiveShip() ? ship : nullptr;
}

bool OtherShipIndicator::GetTargetBounds(AABB& box)
{
    Airship* ship = GetOtherShip();
    if (!ship)
        return false;
    box.AddPoint(ship->GetWorldAABB().GetCentre());
    return true;
}

bool OtherShipIndicator::IsValid() const
{
    // The second test keeps a new indicator, whose alpha is still 0, and one whose ship is in
    // view.
    return m_alpha > 0.0f || GetOtherShip() != nullptr;
}
