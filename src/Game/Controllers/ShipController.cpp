/*
 * Keeps the pilot as an id-and-pointer reference, which GetPilot checks against the owner's world
 * on every call, and turns held movement keys into the per-frame acceleration it hands to derived
 * controllers.
 */
#include "Game/Controllers/ShipController.h"

#include "Engine/Input/InputSystem.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/World/GameWorld.h"

InputSystem* ShipController::s_input = nullptr;

void ShipController::SetPilot(Character* pilot)
{
    m_pilot = pilot ? ObjectReference(pilot->GetId(), pilot) : ObjectReference();
}

Character* ShipController::GetPilot() const
{
    if (!m_pilot.object)
        return nullptr;
    GameWorld* world = m_owner ? m_owner->GetWorld() : nullptr;
    if (!world || !world->IsObjectAlive(m_pilot))
        return nullptr;
    return static_cast<Character*>(m_pilot.object);
}

bool ShipController::IsActionActive(int32_t action)
{
    return s_input && s_input->FindActiveEvent(action) != nullptr;
}

Vector2 ShipController::StartSteering(bool up, bool down, bool left, bool right, float rate, float dt,
                                      const Vector2& base, Vector2& steerVelocity, Vector2& moveDirection)
{
    Vector2 acceleration;
    if (right)
        acceleration.x += rate * dt;
    if (left)
        acceleration.x -= rate * dt;
    if (up)
        acceleration.y += rate * dt;
    if (down)
        acceleration.y -= rate * dt;
    // A product of zero or less covers a reversal, no net key and a start from rest. At rate 2 and
    // dt 0.5, holding right gives 1: a steerVelocity.x of -3 restarts from 0, while 0.4 is kept.
    if (steerVelocity.x * acceleration.x <= 0.0f)
    {
        steerVelocity.x = 0.0f;
        moveDirection.x = base.x;
    }
    if (steerVelocity.y * acceleration.y <= 0.0f)
    {
        steerVelocity.y = 0.0f;
        moveDirection.y = base.y;
    }
    return acceleration;
}
