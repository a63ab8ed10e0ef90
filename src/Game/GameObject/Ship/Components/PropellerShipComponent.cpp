/*
 * Moves a propeller's speed towards the pilot's input and derives thrust, chopping, wind and spin
 * from it. UpdateThrust sets the target, steps the speed and returns the force; the base update
 * reads the same speed through GetChopStrength and GetForceFieldStrength. The obstruction which
 * that update finds lowers later thrust. UpdateAnimation runs after the base update and follows
 * the speed with a delay.
 */
#include "Game/GameObject/Ship/Components/PropellerShipComponent.h"

#include "Core/Math/MathUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/World/GameWorld.h"
#include "Render/MaterialAnimController.h"
#include "Render/MaterialAnimation.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

#include <cmath>

namespace
{
MaterialAnimController* SpinAnimation(const SpriteCollection* sprites)
{
    Sprite* first = sprites ? sprites->GetFirstSprite() : nullptr;
    return first ? first->GetAnimationController() : nullptr;
}

// Shows the frame the current animation has reached (-1 without one), standing still.
void HoldFrame(MaterialAnimController& controller)
{
    MaterialAnimation* current = controller.GetCurrentAnimation();
    controller.ShowFrame(current ? current->currentFrame : -1);
}
} // namespace

PropellerShipComponent::PropellerShipComponent(ScriptTableAccessor& table)
    : PropulsionShipComponent(table, ShipComponent_Propeller)
{
    StopSpin();
}

PropellerShipComponent::PropellerShipComponent(const PropellerShipComponent& other)
    : PropulsionShipComponent(other), m_speed(other.m_speed), m_targetSpeed(other.m_targetSpeed),
      m_animationMode(other.m_animationMode), m_lastAnimationSpeed(other.m_lastAnimationSpeed),
      m_speedRising(other.m_speedRising), m_animationTimer(other.m_animationTimer)
{
    // A copy made in mode 1 or 2 is left alone, since UpdateAnimation calls SetAnimation only when
    // the mode changes.
    if (m_animationMode == 0)
        StopSpin();
}

void PropellerShipComponent::StopSpin()
{
    if (MaterialAnimController* controller = SpinAnimation(GetCurrentSprites()))
        if (MaterialAnimation* current = controller->GetCurrentAnimation())
            current->playing = false;
}

GameObject* PropellerShipComponent::Clone() const
{
    return ENGINE_NEW PropellerShipComponent(*this);
}

void PropellerShipComponent::Activate()
{
    PropulsionShipComponent::Activate();
    StopSpin();
}

void PropellerShipComponent::Update(float dt)
{
    PropulsionShipComponent::Update(dt);
    GameWorld* world = GetWorld();
    // The base update tests for a pause too, but its return only leaves the base, so the animation
    // needs its own test.
    if (world && world->IsPaused())
        return;
    UpdateAnimation(dt);
}

void PropellerShipComponent::SetTargetSpeed(float input)
{
    const float maxForce = GetMaxForce();
    if (std::fabs(maxForce) < 1e-6f)
    {
        m_targetSpeed = 0.0f;
        return;
    }
    // With 50 of 100 force available, full input gives a target of 0.5.
    m_targetSpeed = Clamp(GetAvailableForce() * input / maxForce, -1.0f, 1.0f);
}

float PropellerShipComponent::UpdateThrust(float dt, const Vector2& control)
{
    if (GetHealthState() != Intact)
        return 0.0f;
    const Vector2& axis = GetAxis();
    // The input's sign is kept whichever way the normal points, so the speed is signed along the
    // world axis. With neither part set, the old target stays.
    if (axis.x != 0.0f)
        SetTargetSpeed(control.x);
    else if (axis.y != 0.0f)
        SetTargetSpeed(control.y);
    const float gap = m_targetSpeed - m_speed;
    if (std::fabs(gap) < SnapGap)
        m_speed = m_targetSpeed;
    else
    {
        float step = (gap > 0.0f ? 1.0f : -1.0f) * GetSetupInfo().responsiveness * dt;
        // At responsiveness 2 and a dt of 0.1 the step is 0.2; over a gap of 0.15 it is cut to
        // 0.15, so the speed never swings past its target.
        if (std::fabs(step) > std::fabs(gap))
            step = gap;
        m_speed = Clamp(m_speed + step, -1.0f, 1.0f);
    }
    // Only the magnitude is returned; the direction remains in the sign of m_speed.
    return std::fabs(GetMaxForce() * m_speed * (1.0f - GetObstruction()));
}

float PropellerShipComponent::GetChopStrength() const
{
    return GetHealthState() == Intact ? std::fabs(m_speed) : 0.0f;
}

float PropellerShipComponent::GetForceFieldStrength() const
{
    // UpdateThrust leaves m_speed as it was on a damaged propeller, so the health test is needed
    // here as well.
    return GetHealthState() == Intact ? -m_speed : 0.0f;
}

void PropellerShipComponent::UpdateAnimation(float dt)
{
    if (GetHealthState() != Intact)
        return;
    // Compared with the speed at the last completed refresh, not the last frame. A steady speed
    // counts as not rising, and a change of trend restarts the delay.
    const bool rising = m_lastAnimationSpeed < m_speed;
    if (rising != m_speedRising)
    {
        m_speedRising = rising;
        m_animationTimer = 0.0f;
        return;
    }
    m_animationTimer += dt;
    if (m_animationTimer < AnimationDelay)
        return;
    m_animationTimer = 0.0f;
    MaterialAnimController* controller = SpinAnimation(GetCurrentSprites());
    if (!controller)
        return;
    const float magnitude = std::fabs(m_speed);
    const int32_t mode = magnitude > FastSpeed ? 2 : (magnitude > SlowSpeed ? 1 : 0);
    if (mode != m_animationMode)
    {
        if (MaterialAnimation* current = controller->GetCurrentAnimation())
            current->playing = false;
        if (mode != 0)
            controller->SetAnimation(mode, true);
        else
            HoldFrame(*controller);
        m_animationMode = mode;
    }
    MaterialAnimation* current = controller->GetCurrentAnimation();
    if (m_animationMode != 0)
    {
        // Set on every refresh because a swing from 0.3 to -0.3 stays in mode 1 and would
        // otherwise keep the old direction.
        if (current && m_speed != 0.0f)
            current->reverse = m_speed < 0.0f;
    }
    else
    {
        HoldFrame(*controller);
        if ((current = controller->GetCurrentAnimation()) != nullptr)
            current->playing = false;
    }
    m_lastAnimationSpeed = m_speed;
}

void PropellerShipComponent::AppendExamineText(std::wstring& text) const
{
    PropulsionShipComponent::AppendExamineText(text);
    // This is the thrust available at present, whatever the current speed: 100 available and 0.25
    // obstructed shows 75.
    const int thrust = static_cast<int>(GetAvailableForce() * (1.0f - GetObstruction()));
    if (GetNormal().y == 0.0f)
        text += FormatWide(L"Horizontal Thrust:  %d\n", thrust);
    else
        text += FormatWide(L"Vertical Thrust:  %d\n", thrust);
    // Truncated, so an obstruction below one percent gives no warning.
    const int obstructed = static_cast<int>(GetObstruction() * 100.0f);
    if (obstructed > 0)
    {
        text += L"\n";
        text += FormatWide(L"Warning: \nPropeller is %d%% obstructed.\n", obstructed);
    }
}
