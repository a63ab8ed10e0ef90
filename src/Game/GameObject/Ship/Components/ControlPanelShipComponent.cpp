#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"

GameObject* ControlPanelShipComponent::Clone() const
{
    return ENGINE_NEW ControlPanelShipComponent(*this);
}

void ControlPanelShipComponent::StartInteraction(GameObject* interactor)
{
    if (GetLivingInteractor() || GetHealthState() != Intact)
        return;
    Character* character = dynamic_cast<Character*>(interactor);
    if (character)
        character->UseControlPanel(this);
    InteractiveShipComponent::StartInteraction(interactor);
    if (ConnectedComponentCluster* cluster = ConnectedComponentCluster::Of(this))
        cluster->SetController(character);
}

void ControlPanelShipComponent::StopInteraction()
{
    if (!GetLivingInteractor())
        return;
    InteractiveShipComponent::StopInteraction();
    if (ConnectedComponentCluster* cluster = ConnectedComponentCluster::Of(this))
        cluster->ReleaseController();
}
