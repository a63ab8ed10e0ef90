#include "Game/GameObject/ClosestBlockGridRayCastCallback.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/PhysicalObject.h"

float ClosestBlockGridRayCastCallback::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                                                     float fraction)
{
    BlockGridObject* grid = fixture ? dynamic_cast<BlockGridObject*>(PhysicalObject::GetObjectOfFixture(fixture)) : nullptr;
    if (!grid)
        return 1.0f;
    b2Fixture* before = hitFixture;
    const float result = ClosestObjectRayCastCallback::ReportFixture(fixture, point, normal, fraction);
    if (hitFixture != before)
        hitGrid = grid;
    return result;
}
