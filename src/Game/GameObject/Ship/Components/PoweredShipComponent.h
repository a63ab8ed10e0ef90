#pragma once
// A ship component that draws power from its ship's engines. The ship's network grants it a
// share of what it requires every update; the component turns the granted fraction into a
// status, a percentage and a pulse of its sprites towards an indicator colour that grows
// faster and deeper the more power it lacks.
//
//   powerIndicatorColor = { 2.5, 1.5, 0.5, 1 }  -- optional: the colour of the pulse
//   powerColorMinBlend = 0.2                    -- optional: pulse depth at the least shortage
//   powerColorMaxBlend = 0.5                    -- optional: pulse depth without any power

#include "Core/Math/Vector4.h"
#include "Game/GameObject/Ship/Components/ShipComponent.h"

#include <string>

class PoweredShipComponent : public ShipComponent
{
public:
    ~PoweredShipComponent() override {}

    // The pulse (while the world runs), then the placeable's update.
    void Update(float dt) override;

    // Stores the power clamped to [0, GetRequiredPower].
    virtual void SetPowerReceived(float power);
    virtual float GetPowerReceived() const { return m_powerReceived; }
    // 1 when nothing is required; otherwise received / required within [0, 1].
    virtual float GetPowerFraction() const;
    // The share of the component's work that is blocked (0..1); nothing blocks here.
    virtual float GetObstruction() const { return 0.0f; }
    // "Mass:  %.2f\n", "\n", "Power Required:  %d\n", "Power Received:  %d\n", "\n".
    virtual void AppendExamineText(std::wstring& text) const;

    // "Obstructed", "No Power", "UnderPowered" or empty, in that order of precedence.
    std::wstring GetStatusName() const;
    // 100 at full power, 0 without any, otherwise 1..99 (rounded).
    int32_t GetPowerPercentage() const;
    // Advances the pulse and colours the sprites; only while intact and on a grid.
    void UpdatePowerIndicator(float dt);

    float GetPulseSpeed() const { return m_pulseSpeed; }
    float GetPulsePhase() const { return m_pulsePhase; }

protected:
    PoweredShipComponent(ScriptTableAccessor& table, int32_t componentType);
    PoweredShipComponent(const wchar_t* name, int32_t componentType) : ShipComponent(name, componentType) {}
    PoweredShipComponent(const PoweredShipComponent& other) = default;

private:
    PoweredShipComponent& operator=(const PoweredShipComponent&) = delete;

    float m_powerReceived = 0.0f;
    float m_pulseSpeed = 0.5f;
    float m_pulsePhase = 0.0f;
    Vector4 m_powerIndicatorColor = Vector4(2.5f, 1.5f, 0.5f, 1.0f);
    float m_powerColorMinBlend = 0.2f;
    float m_powerColorMaxBlend = 0.5f;
};
