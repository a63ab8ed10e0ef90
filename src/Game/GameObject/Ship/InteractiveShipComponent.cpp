/*
 * Reads the operator's standing offset from the script table and checks the recorded operator
 * against the world.
 */
#include "Game/GameObject/Ship/InteractiveShipComponent.h"

#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

InteractiveShipComponent::InteractiveShipComponent(ScriptTableAccessor& table) : PlaceableObject(table)
{
    m_anchorPosition = table.GetVector3("anchorPosition", Vector3(), true);
}

InteractiveShipComponent::InteractiveShipComponent(const InteractiveShipComponent& other)
    : PlaceableObject(other), m_anchorPosition(other.m_anchorPosition)
{
}

GameObject* InteractiveShipComponent::GetLivingInteractor() const
{
    const ObjectReference& interactor = GetInteractor();
    // The world judges the whole reference, not just its pointer; a component outside a world
    // reports no operator even if one is recorded.
    if (!interactor.object || !GetWorld() || !GetWorld()->IsObjectAlive(interactor))
        return nullptr;
    return interactor.object;
}
