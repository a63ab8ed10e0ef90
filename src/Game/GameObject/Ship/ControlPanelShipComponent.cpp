/*
 * Guards both ends of a character's turn at the panel. The two gates ask for a living operator, so
 * a record left by a dead one does not block a newcomer.
 */
#include "Game/GameObject/Ship/ControlPanelShipComponent.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/Character.h"

GameObject* ControlPanelShipComponent::Clone() const
{
    return ENGINE_NEW ControlPanelShipComponent(*this);
}

void ControlPanelShipComponent::StartInteraction(GameObject* interactor)
{
    if (GetLivingInteractor() || GetHealthState() != Intact)
        return;
    // An interactor that is no character skips this step but is still recorded below.
    if (Character* character = dynamic_cast<Character*>(interactor))
        character->UseControlPanel(this);
    InteractiveShipComponent::StartInteraction(interactor);
}

void ControlPanelShipComponent::StopInteraction()
{
    if (!GetLivingInteractor())
        return;
    InteractiveShipComponent::StopInteraction();
}
