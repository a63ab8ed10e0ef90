#pragma once
// A powered ship component that clears poison gas: while it runs it takes gas out of every
// gas cell of the current area under its pictures, as much per second as its file says at
// full power and less when the ship's engines fall short. A character switches it off and
// on by using it; the running and the switched-off looks are animations 1 and 2 of its
// first sprite. It starts running, also after a load (the switch is not saved).
//
//   objectType = "AirPurifier"
//   gasToRemovePerSec = 0.1   -- required: gas taken from each covered cell per second

#include "Game/GameObject/Ship/Components/PoweredShipComponent.h"

class AirPurifierShipComponent : public PoweredShipComponent
{
public:
    // The modes, also the animations shown in them.
    static constexpr int32_t Running = 1;
    static constexpr int32_t SwitchedOff = 2;

    explicit AirPurifierShipComponent(ScriptTableAccessor& table);
    AirPurifierShipComponent(const AirPurifierShipComponent& other);
    ~AirPurifierShipComponent() override {}

    GameObject* Clone() const override;
    // Examining opens the examine screen on this component.
    bool CanBeExamined() const override { return true; }
    void Examine(GameObject*) override { RequestExamine(); }
    // The power pulse and the placeable's update while the world runs, then the gas.
    void Update(float dt) override;
    float GetObstruction() const override { return 0.0f; }
    // The powered component's lines, then "Gas removal efficiency: %d%%\n".
    void AppendExamineText(std::wstring& text) const override;

    // While intact: switches between running and off and shows the mode's animation from
    // its start. The user is not recorded as the purifier's operator.
    void StartInteraction(GameObject* interactor) override;

    // Takes gasToRemovePerSec x power fraction x dt from every gas cell under the purifier
    // in the current area, when that area has gas and the purifier is placed, running and
    // intact.
    void RemoveGas(float dt);

    int32_t GetMode() const { return m_mode; }
    float GetGasToRemovePerSec() const { return m_gasToRemovePerSec; }

private:
    AirPurifierShipComponent& operator=(const AirPurifierShipComponent&) = delete;

    int32_t m_mode = Running;
    float m_gasToRemovePerSec = 0.1f;
};
