#pragma once
// The ship component where a character stands to fly the ship. Using it puts the character
// into its control-panel state; letting go hands it back.
//
// So far the panel steers nothing: the ship's network and its controller come with the
// propulsion.

#include "Game/GameObject/Ship/InteractiveShipComponent.h"

class ControlPanelShipComponent : public InteractiveShipComponent
{
public:
    explicit ControlPanelShipComponent(ScriptTableAccessor& table) : InteractiveShipComponent(table) {}
    ControlPanelShipComponent(const ControlPanelShipComponent& other) : InteractiveShipComponent(other) {}
    ~ControlPanelShipComponent() override {}

    GameObject* Clone() const override;

    // Free while nobody alive operates it.
    bool CanInteract() const override { return GetLivingInteractor() == nullptr; }
    // Nothing while somebody alive operates it or while it is not intact; otherwise a
    // character goes to the panel, and the interaction is recorded.
    void StartInteraction(GameObject* interactor) override;
    // Only while a living operator is recorded.
    void StopInteraction() override;

private:
    ControlPanelShipComponent& operator=(const ControlPanelShipComponent&) = delete;
};
