#include "Game/UI/Hud/DockMasterIndicator.h"

#include "Game/GameObject/GameObject.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"

bool DockMasterIndicator::GetTargetBounds(AABB& box)
{
    GameWorld* world = ActiveWorld::Get();
    if (!world)
        return false;
    // A name search walks every object of the world: done only while the one found last
    // time is not alive any more.
    if (!world->IsObjectAlive(m_target))
    {
        GameObject* found = world->FindAnyObjectByName(TargetName);
        m_target = found ? ObjectReference(found->GetId(), found) : ObjectReference();
        if (!found)
            return false;
    }
    const AABB bounds = m_target.object->GetAABB();
    box.AddPoint(bounds.min);
    box.AddPoint(bounds.max);
    return true;
}
