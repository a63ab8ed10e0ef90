#pragma once
// The ship component where a character stands to fly the ship. Using it puts the character
// into its control-panel state and makes it the pilot of the ship's network; letting go
// hands the controls back. It draws no power: whatever the network grants is ignored, and
// it is never obstructed.
//
//   objectType = "ShipControlPanel"
//   anchorPosition = { 0, 0, 0 }          -- where the pilot stands, from the panel
//   characterControlledSegment = "R_arm"  -- the lever the pilot's arm takes
//   baseAnimationPath = "..."             -- the arm's own animations
//   segmentAnimationPath = "..."          -- the arm's animations while it holds the lever
//
// One pilot at a time. A pilot that died or left the world no longer holds the panel: the
// next character may take it, and the lever comes back to the panel first.

#include "Game/GameObject/Ship/Components/InteractiveShipComponent.h"

class Character;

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

    // The panel takes no power.
    void SetPowerReceived(float power) override { (void)power; }
    float GetPowerReceived() const override { return 0.0f; }
    float GetObstruction() const override { return 0.0f; }

    // Free while nobody living operates it (a dying or dead pilot counts as nobody).
    bool CanInteract() const override { return GetOperator() == nullptr; }
    // Nothing while somebody living operates it or while it is not intact; otherwise the
    // character goes to the panel, the interaction is recorded and the character takes
    // the controls of the panel's network.
    void StartInteraction(GameObject* interactor) override;
    // With a living operator: the interaction ends and the network's controls are
    // released (the operator falls off). Without one only the lever comes back.
    void StopInteraction() override;

    // The character operating the panel, while it lives; null otherwise.
    Character* GetOperator() const;

private:
    ControlPanelShipComponent& operator=(const ControlPanelShipComponent&) = delete;
};
