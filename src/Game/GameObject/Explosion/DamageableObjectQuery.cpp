#include "Game/GameObject/Explosion/DamageableObjectQuery.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/PhysicalObject.h"

#include <box2d/b2_fixture.h>

#include <typeinfo>

bool DamageableObjectQuery::ReportFixture(b2Fixture* fixture)
{
    GameObject* owner = fixture ? PhysicalObject::GetObjectOfFixture(fixture) : nullptr;
    if (!owner)
        return true;
    // A body's further fixtures (an island's many) are settled by its first, with no casts.
    for (const GridRecord& record : m_grids)
        if (static_cast<GameObject*>(record.grid) == owner)
            return true;
    for (const ObjectRecord& record : m_objects)
        if (static_cast<GameObject*>(record.object) == owner)
            return true;

    BlockGridObject* grid = nullptr;
    PhysicalObject* object = nullptr;
    Classify(owner, grid, object);
    const int32_t fixtureId = static_cast<int16_t>(fixture->GetUserData().pointer & 0xFFFFu);
    if (grid)
        m_grids.push_back(GridRecord{grid, fixtureId});
    else if (object)
        m_objects.push_back(ObjectRecord{object, fixture, fixtureId});
    return true;
}

void DamageableObjectQuery::Classify(GameObject* owner, BlockGridObject*& grid, PhysicalObject*& object)
{
    // What an object is follows from its class alone, and a blast box often holds many
    // objects of one class (a herd, a pile of pick-ups): the casts, which search the whole
    // class tree, are made once per class and the answer kept for the query.
    const std::type_info* type = &typeid(*owner);
    for (int32_t i = 0; i < m_kindCount; ++i)
    {
        if (m_kinds[i].type != type)
            continue;
        if (m_kinds[i].kind == Kind_Grid)
            grid = static_cast<BlockGridObject*>(owner);
        else if (m_kinds[i].kind == Kind_Object)
            object = static_cast<PhysicalObject*>(owner);
        return;
    }
    grid = dynamic_cast<BlockGridObject*>(owner);
    object = grid ? nullptr : dynamic_cast<PhysicalObject*>(owner);
    // Kept only where the plain conversion lands on the same object as the search did.
    const bool plain = grid ? static_cast<BlockGridObject*>(owner) == grid
                            : !object || static_cast<PhysicalObject*>(owner) == object;
    if (plain && m_kindCount < MaxKinds)
        m_kinds[m_kindCount++] = KindRecord{type, grid ? Kind_Grid : object ? Kind_Object : Kind_Neither};
}
