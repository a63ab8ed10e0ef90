#include "Game/GameObject/Ship/Airship.h"

#include "Game/AI/CaptainAI.h"
#include "Game/World/ObjectSpawner.h"

Airship::~Airship()
{
    SetObjectSpawner(nullptr);
}

void Airship::SetObjectSpawner(ObjectSpawner* spawner)
{
    ObjectSpawner::Reassign(m_objectSpawner, spawner);
}

void Airship::ForgetObject(GameObject* object)
{
    if (m_captain)
        m_captain->RemoveAssignment(object);
}
