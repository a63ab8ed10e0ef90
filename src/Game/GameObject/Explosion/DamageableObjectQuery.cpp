#include "Game/GameObject/Explosion/DamageableObjectQuery.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/PhysicalObject.h"

#include <box2d/b2_fixture.h>

bool DamageableObjectQuery::ReportFixture(b2Fixture* fixture)
{
    GameObject* owner = fixture ? PhysicalObject::GetObjectOfFixture(fixture) : nullptr;
    if (!owner)
        return true;
    const int32_t fixtureId = static_cast<int16_t>(fixture->GetUserData().pointer & 0xFFFFu);
    if (BlockGridObject* grid = dynamic_cast<BlockGridObject*>(owner))
    {
        for (const GridRecord& record : m_grids)
            if (record.grid == grid)
                return true;
        m_grids.push_back(GridRecord{grid, fixtureId});
        return true;
    }
    if (PhysicalObject* object = dynamic_cast<PhysicalObject*>(owner))
    {
        for (const ObjectRecord& record : m_objects)
            if (record.object == object)
                return true;
        m_objects.push_back(ObjectRecord{object, fixture, fixtureId});
    }
    return true;
}
