/*
 * Follows one object by a stored reference, whose pointer is read here only after the world has
 * confirmed that the object is alive.
 */
#include "Game/UI/Hud/GameObjectIndicator.h"

#include "Game/GameObject/GameObject.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"

bool GameObjectIndicator::IsTrackedAlive() const
{
    GameWorld* world = ActiveWorld::Get();
    return world && world->IsObjectAlive(m_tracked);
}

bool GameObjectIndicator::GetTargetBounds(AABB& box)
{
    if (!IsTrackedAlive())
        return false;
    box.AddPoint(m_tracked.object->GetAABB().GetCentre());
    return true;
}

bool GameObjectIndicator::IsValid() const
{
    // With the object gone, an alpha of 0.3 still gives true and 0 gives false.
    return m_alpha > 0.0f || IsTrackedAlive();
}
