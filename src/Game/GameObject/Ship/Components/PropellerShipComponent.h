#pragma once
// A ship's propeller: it pushes along its mounting's normal. Its speed (-1..1) follows the
// pilot's input on its axis at responsiveness per second, closing gaps below SnapGap at
// once; short of power it cannot reach full speed. Its thrust is the force at its speed,
// less the share its force field finds obstructed by the own ship. The blades spin
// slowly (animation 1) or fast (animation 2), reversed when it turns backwards, and stand
// still where they were when it stops; the look changes only after the speed has kept
// rising or falling for AnimationDelay seconds. Its wind blows against the steering and
// its blades chop harder the faster they turn.
//
//   objectType = "ShipPropeller"

#include "Game/GameObject/Ship/Components/PropulsionShipComponent.h"

#include <string>

class PropellerShipComponent : public PropulsionShipComponent
{
public:
    static constexpr float SnapGap = 0.1f;
    static constexpr float AnimationDelay = 0.1f;
    static constexpr float FastSpeed = 0.65f;
    static constexpr float SlowSpeed = 0.05f;

    // A new propeller's blades stand still, as do a still one's copy's.
    explicit PropellerShipComponent(ScriptTableAccessor& table);
    PropellerShipComponent(const PropellerShipComponent& other);
    ~PropellerShipComponent() override {}

    GameObject* Clone() const override;
    // Examining opens the examine screen on this component.
    bool CanBeExamined() const override { return true; }
    void Examine(GameObject*) override { RequestExamine(); }
    // The ray origins, and the blades stop turning.
    void Activate() override;
    // The propulsion update, then the spin animation (while the world runs).
    void Update(float dt) override;
    // The powered lines, the thrust on its axis and any obstruction warning.
    void AppendExamineText(std::wstring& text) const override;

    float UpdateThrust(float dt, const Vector2& control) override;
    float GetChopStrength() const override;
    float GetForceFieldStrength() const override;

    // The target speed for an input: the available share of the force, within [-1, 1].
    void SetTargetSpeed(float input);
    float GetSpeed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    float GetTargetSpeed() const { return m_targetSpeed; }
    int32_t GetAnimationMode() const { return m_animationMode; }

private:
    PropellerShipComponent& operator=(const PropellerShipComponent&) = delete;

    void UpdateAnimation(float dt);
    // The spin animation stops where it is.
    void StopSpin();

    float m_speed = 0.0f;
    float m_targetSpeed = 0.0f;
    int32_t m_animationMode = 0;
    float m_lastAnimationSpeed = 0.0f;
    bool m_speedRising = false;
    float m_animationTimer = 0.0f;
};
