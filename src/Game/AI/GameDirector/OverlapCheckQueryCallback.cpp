#include "Game/AI/GameDirector/OverlapCheckQueryCallback.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/PhysicalObject.h"

#include <cmath>

namespace
{
// The grid's area test takes the cells from the one holding the box's minimum up to, not
// including, the one holding its maximum: a box that ends part-way into a cell would leave
// that cell out. The box handed to it ends one cell further (less a hair, so that a box
// ending on a cell edge does not take in the next cell).
AABB ReachingEveryTouchedCell(const AABB& box)
{
    const float reach = 1.0f - 1e-3f;
    AABB widened = box;
    widened.max.x += reach;
    widened.max.y += reach;
    return widened;
}
} // namespace

OverlapCheckQueryCallback::OverlapCheckQueryCallback(const AABB& box) : m_cellBox(ReachingEveryTouchedCell(box))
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
