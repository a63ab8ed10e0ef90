#include "Game/GameObject/Ship/Airship.h"

#include "Game/World/ObjectSpawner.h"

Airship::~Airship()
{
    SetObjectSpawner(nullptr);
}

void Airship::SetObjectSpawner(ObjectSpawner* spawner)
{
    ObjectSpawner::Reassign(m_objectSpawner, spawner);
}
