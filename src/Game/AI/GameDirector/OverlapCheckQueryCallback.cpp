#include "Game/AI/GameDirector/OverlapCheckQueryCallback.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/PhysicalObject.h"

OverlapCheckQueryCallback::OverlapCheckQueryCallback(const AABB& box) : m_cellBox(box)
{
}

bool OverlapCheckQueryCallback::ReportFixture(b2Fixture* fixture)
{
    GameObject* object = PhysicalObject::GetObjectOfFixture(fixture);
    if (!object)
        return true;
    // A grid's body covers its whole box: only its solid cells are in the way.
    if (BlockGridObject* grid = dynamic_cast<BlockGridObject*>(object))
    {
        if (!grid->IsAreaBlocked(m_cellBox))
            return true;
    }
    m_overlapping = true;
    return false;
}
