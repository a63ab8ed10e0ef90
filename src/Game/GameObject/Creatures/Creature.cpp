#include "Game/GameObject/Creatures/Creature.h"

#include "Game/World/ObjectSpawner.h"

Creature::~Creature()
{
    SetObjectSpawner(nullptr);
}

void Creature::SetObjectSpawner(ObjectSpawner* spawner)
{
    ObjectSpawner::Reassign(m_objectSpawner, spawner);
}
