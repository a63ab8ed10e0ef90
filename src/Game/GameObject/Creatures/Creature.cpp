#include "Game/GameObject/Creatures/Creature.h"

#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/GameWorld.h"
#include "Game/World/ObjectSpawner.h"

Creature::~Creature()
{
    SetObjectSpawner(nullptr);
}

void Creature::SetObjectSpawner(ObjectSpawner* spawner)
{
    ObjectSpawner::Reassign(m_objectSpawner, spawner);
}

bool Creature::ShouldSerialize(bool fullSave)
{
    // A protected area rebuilds the creatures of its table each time it is entered: caching
    // them as well would bring them back twice.
    if (m_placedByArea && !fullSave)
    {
        GameWorld* world = GetWorld();
        WorldArea* area = world ? world->GetCurrentArea() : nullptr;
        if (area && area->IsProtected())
            return false;
    }
    return PhysicalObject::ShouldSerialize(fullSave);
}
