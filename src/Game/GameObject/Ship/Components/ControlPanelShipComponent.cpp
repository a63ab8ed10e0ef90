#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"

GameObject* ControlPanelShipComponent::Clone() const
{
    return ENGINE_NEW ControlPanelShipComponent(*this);
}

Character* ControlPanelShipComponent::GetOperator() const
{
    Character* character = dynamic_cast<Character*>(GetLivingInteractor());
    if (!character || character->IsDyingOrDead())
        return nullptr;
    return character;
}

void ControlPanelShipComponent::StartInteraction(GameObject* interactor)
{
    Character* character = dynamic_cast<Character*>(interactor);
    // A dying character takes no station: the station's state would stand him up again.
    if (GetOperator() || GetHealthState() != Intact || (character && character->IsDyingOrDead()))
        return;
    if (character)
        character->UseControlPanel(this);
    InteractiveShipComponent::StartInteraction(interactor);
    if (ConnectedComponentCluster* cluster = ConnectedComponentCluster::Of(this))
        cluster->SetController(character);
}

void ControlPanelShipComponent::StopInteraction()
{
    if (!GetOperator())
    {
        // A pilot that died or left may still hold the lever: it comes back, and the
        // panel is free for the next one.
        InteractiveShipComponent::StopInteraction();
        return;
    }
    InteractiveShipComponent::StopInteraction();
    if (ConnectedComponentCluster* cluster = ConnectedComponentCluster::Of(this))
        cluster->ReleaseController();
}
