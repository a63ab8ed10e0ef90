#include "Game/GameObject/Ship/Components/ArtilleryShipComponent.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Lua/ScriptTableAccessor.h"

ArtilleryShipComponent::ArtilleryShipComponent(ScriptTableAccessor& table)
    : InteractiveShipComponent(table, ShipComponent_Artillery)
{
    m_usesGrenades = table.GetBool("usesGrenades", false, false);
}

ArtilleryShipComponent::ArtilleryShipComponent(const ArtilleryShipComponent& other)
    : InteractiveShipComponent(other), m_usesGrenades(other.m_usesGrenades)
{
}

GameObject* ArtilleryShipComponent::Clone() const
{
    return ENGINE_NEW ArtilleryShipComponent(*this);
}

void ArtilleryShipComponent::StartInteraction(GameObject* interactor)
{
    if (GetLivingInteractor())
        return;
    if (Character* character = dynamic_cast<Character*>(interactor))
        character->UseArtillery(this);
    InteractiveShipComponent::StartInteraction(interactor);
}
