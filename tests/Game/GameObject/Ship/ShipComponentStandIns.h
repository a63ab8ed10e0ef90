#pragma once
// Ship components for the tests of the power and flight network: a consumer of a set
// requirement, a propulsion part of a set axis, lift and thrust, and a bare component of
// any type. Each is made from a small placeable file written into the test's folder.

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Ship/Components/PropulsionShipComponent.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <string>

namespace ShipStandIns
{
// A one-cell placeable with an empty sprite set.
inline std::string PartFile(const std::string& name)
{
    return "name = \"" + name +
           "\"\nnumCellsX = 1\nnumCellsY = 1\nplacementMap = \"1\"\nisRotatable = false\n"
           "isBuildingObject = true\nsprites = {}\n";
}
} // namespace ShipStandIns

// Requires a set power while intact, nothing otherwise.
class StandInConsumer : public PoweredShipComponent
{
public:
    StandInConsumer(ScriptTableAccessor& table, float required, int32_t type = ShipComponent_Grinder)
        : PoweredShipComponent(table, type), m_required(required)
    {
    }
    GameObject* Clone() const override { return ENGINE_NEW StandInConsumer(*this); }
    float GetRequiredPower() const override { return GetHealthState() == Intact ? m_required : 0.0f; }

private:
    StandInConsumer(const StandInConsumer& other) = default;
    float m_required;
};

// Delivers a set thrust whatever the steering, which it records; carries a set lift.
class StandInPropulsion : public PropulsionShipComponent
{
public:
    StandInPropulsion(ScriptTableAccessor& table, const Vector2& axis, float maxForce, float required, float lift,
                      float thrust, int32_t type = ShipComponent_Propeller)
        : PropulsionShipComponent(table, type), m_required(required), m_lift(lift), m_thrust(thrust)
    {
        SetAxis(axis);
        SetMaxForce(maxForce);
    }
    GameObject* Clone() const override { return ENGINE_NEW StandInPropulsion(*this); }
    float GetRequiredPower() const override { return GetHealthState() == Intact ? m_required : 0.0f; }
    float GetLift() const override { return m_lift; }
    float UpdateThrust(float dt, const Vector2& control) override
    {
        (void)dt;
        lastControl = control;
        ++thrustUpdates;
        return m_thrust;
    }
    float GetChopStrength() const override { return 0.0f; }
    float GetForceFieldStrength() const override { return 0.0f; }

    Vector2 lastControl;
    int thrustUpdates = 0;

private:
    StandInPropulsion(const StandInPropulsion& other) = default;
    float m_required;
    float m_lift;
    float m_thrust;
};

// A component of any type number.
class StandInComponent : public ShipComponent
{
public:
    StandInComponent(ScriptTableAccessor& table, int32_t type) : ShipComponent(table, type) {}
    GameObject* Clone() const override { return ENGINE_NEW StandInComponent(*this); }

private:
    StandInComponent(const StandInComponent& other) = default;
};
