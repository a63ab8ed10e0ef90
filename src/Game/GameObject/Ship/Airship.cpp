#include "Game/GameObject/Ship/Airship.h"

#include "Game/AI/CaptainAI.h"
#include "Game/Dock/DockManager.h"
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

bool Airship::IsPlayerActiveShip() const
{
    const DockManager* docks = DockManager::Find();
    return docks && docks->IsActiveDockId(m_dockId);
}
