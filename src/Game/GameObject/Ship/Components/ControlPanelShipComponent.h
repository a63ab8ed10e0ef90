#pragma once
// The ship component where a character stands to fly the ship. Using it puts the character
// into its control-panel state and makes it the pilot of the ship's network; letting go
// hands the controls back. It draws no power.

#include "Game/GameObject/Ship/Components/InteractiveShipComponent.h"

class ControlPanelShipComponent : public InteractiveShipComponent
{
public:
    explicit ControlPanelShipComponent(ScriptTableAccessor& table)
        : InteractiveShipComponent(table, ShipComponent_ControlPanel)
    {
    }
    ControlPanelShipComponent(const ControlPanelShipComponent& other) : InteractiveShipComponent(other) {}
    ~ControlPanelShipComponent() override {}

    GameObject* Clone() const override;

    // Free while nobody alive operates it.
    bool CanInteract() const override { return GetLivingInteractor() == nullptr; }
    // Nothing while somebody alive operates it or while it is not intact; otherwise a
    // character goes to the panel, the interaction is recorded and the character takes
    // the controls of the panel's network.
    void StartInteraction(GameObject* interactor) override;
    // Only while a living operator is recorded; the network's controls are released.
    void StopInteraction() override;

private:
    ControlPanelShipComponent& operator=(const ControlPanelShipComponent&) = delete;
};
