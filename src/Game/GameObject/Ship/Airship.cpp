#include "Game/GameObject/Ship/Airship.h"

#include "Game/World/ObjectSpawner.h"

Airship::~Airship()
{
    SetObjectSpawner(nullptr);
}

void Airship::SetObjectSpawner(ObjectSpawner* spawner)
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
        previous->RemoveReference();
    }
}
