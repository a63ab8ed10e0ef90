#pragma once
// The base of the components that move a ship (propellers, balloons, rockets): a powered
// component with a thrust axis, taken from how it is mounted, and the force it delivers
// for the power it receives. The ship's network sums the force of all of them into its
// vertical and horizontal capacity, adds their lift and asks each for its thrust along
// the steering direction every update.
//
// So far the shared part the network uses; the force field, chopping and the kinds come
// with the propulsion parts.

#include "Core/Math/Vector2.h"
#include "Game/GameObject/Ship/Components/PoweredShipComponent.h"

class PropulsionShipComponent : public PoweredShipComponent
{
public:
    ~PropulsionShipComponent() override {}

    // Mounting sets the thrust axis: the normal it is placed with, or the stored one.
    void PlaceOnGrid(const IntVector2& coords, const Vector2& normal, BlockGridObject* grid, float depth,
                     bool allowResize) override;
    bool RestoreOnGrid(BlockGridObject* grid) override;
    float GetObstruction() const override { return m_obstruction; }

    // 0 when not intact; the full force when nothing is required; else the force scaled
    // by the share of the required power received.
    virtual float GetAvailableForce() const;
    virtual float GetMaxForce() const { return m_maxForce; }
    // What the component carries without thrust.
    virtual float GetLift() const { return 0.0f; }
    // Moves the component's own state towards the steering input (x horizontal, y
    // vertical, each in [-1, 1]) and answers the thrust it delivers now (>= 0).
    virtual float UpdateThrust(float dt, const Vector2& control) = 0;

    const Vector2& GetAxis() const { return m_axis; }
    void SetAxis(const Vector2& axis) { m_axis = axis; }
    void SetMaxForce(float maxForce) { m_maxForce = maxForce; }
    void SetObstruction(float obstruction) { m_obstruction = obstruction; }

protected:
    PropulsionShipComponent(ScriptTableAccessor& table, int32_t componentType)
        : PoweredShipComponent(table, componentType)
    {
    }
    PropulsionShipComponent(const wchar_t* name, int32_t componentType) : PoweredShipComponent(name, componentType) {}
    PropulsionShipComponent(const PropulsionShipComponent& other) = default;

private:
    PropulsionShipComponent& operator=(const PropulsionShipComponent&) = delete;

    Vector2 m_axis = Vector2(0.0f, 1.0f);
    float m_maxForce = 1.0f;
    float m_obstruction = 0.0f;
};
