#include "Game/GameObject/Creatures/Creature.h"

#include "Game/World/ObjectSpawner.h"

Creature::~Creature()
{
    SetObjectSpawner(nullptr);
}

void Creature::SetObjectSpawner(ObjectSpawner* spawner)
{
    if (spawner == m_objectSpawner)
        return;
    if (spawner)
    {
        spawner->AddReference();
        spawner->AddLiveObject();
    }
    ObjectSpawner* previous = m_objectSpawner;
    m_objectSpawner = spawner;
    if (previous)
    {
        previous->RemoveLiveObject();
        // May be the last reference: the spawner goes with it.
        previous->RemoveReference();
    }
}
