// The ladder grab and the Climbing state.
//
// A character grabs the nearest ladder in reach when its controller asks to climb, on the
// side it stands on (the front when it is left of the ladder), and is then held on the
// ladder's column: moved up and down by the climb input, stopped at the top, and let go
// when it jumps, is asked to, steps off at the bottom or loses the ladder. The ladder is
// kept as a handle, so a ladder that is broken or whose grid is gone is simply no ladder.

#include "Game/GameObject/Character/Character.h"

#include "Box2D/PhysicsController.h"
#include "Core/Assert.h"
#include "Game/GameObject/Character/CharacterController.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Character/LadderQueries.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"

#include <cmath>

namespace
{
// Climbing speed per unit of climb input.
constexpr float ClimbSpeed = 10.0f;
// Closer than this below the top, climbing up stops.
constexpr float TopStopDistance = 0.05f;
// Closer than this above the bottom, pressing down steps off where the ground allows.
constexpr float BottomExitHeight = 0.1f;
} // namespace

void Character::UpdateLadderGrab(float dt)
{
    m_ladderCooldown = m_ladderCooldown - dt > 0.0f ? m_ladderCooldown - dt : 0.0f;
    if (m_movementState != CharacterState_OnGround && m_movementState != CharacterState_Jumping &&
        m_movementState != CharacterState_FreeFlying)
        return;
    PhysicsController* body = PhysicalObject::GetController();
    if (!body || !m_model || !m_controller)
        return;
    const bool facingRight = !m_model->IsLegsFacingLeft();

    // The cooldown only keeps the character off the ladder it just left: it ends at once
    // when no ladder near is connected to that one.
    PlaceableObject* found = nullptr;
    bool searched = false;
    if (m_ladderCooldown > 0.0f)
    {
        PlaceableObject* left = GetLadder();
        if (left)
        {
            found = FindClosestLadder(body->GetBoundingBox(), facingRight);
            searched = true;
        }
        if (!found || !IsLadderConnected(found, left))
            m_ladderCooldown = 0.0f;
    }
    if (!m_controller->GetClimbRequest() || m_ladderCooldown > 0.0f)
        return;

    if (!searched)
        found = FindClosestLadder(body->GetBoundingBox(), facingRight);
    if (!found || !found->GetGrid())
        return;
    const Vector3 reference = found->GetPosition() + found->GetGrid()->GetCollisionOffset();
    const Vector3 position = GetPosition();
    if (!IsLadderInReach(found, position.y))
        return;
    m_ladder = PlaceableHandle::Of(found);
    m_climbingFrontSide = position.x < reference.x;
    m_ladderFrontDepth = m_model->GetModelOffset().z;
    ClearGroundContacts();
    SetMovementState(CharacterState_Climbing);
}

PlaceableObject* Character::GetLadder() const
{
    return m_ladder.IsValid(GetWorld()) ? m_ladder.placeable : nullptr;
}

void Character::UpdateClimbing(float dt)
{
    CharacterController* controller = m_controller;
    if (controller && controller->GetJumpPressed())
    {
        Jump(Vector3(0.0f, 1.0f, 0.0f), m_jumpImpulse, m_groundVelocity.y);
        EnterFallingState();
        return;
    }
    if (controller && controller->GetReleaseLadderRequest())
    {
        EnterFallingState();
        return;
    }

    // Follow the stack to the segment level with the body; a ladder that is gone or out of
    // reach lets go.
    Vector3 position = GetPosition();
    PlaceableObject* ladder = GetLadder();
    if (ladder)
    {
        PlaceableObject* nearest = GetNearestLadderSegment(position, ladder);
        ASSERT(nearest != nullptr,
               L"GetNearestLadderSegment should never return NULL if we are giving it a valid ladder object");
        ladder = nearest;
        m_ladder = PlaceableHandle::Of(ladder);
    }
    if (!ladder || !IsLadderInReach(ladder, position.y))
    {
        SetMovementState(CharacterState_Jumping);
        return;
    }

    if (controller)
    {
        if (!m_climbingFrontSide && controller->GetLadderToFrontRequest() && IsLadderInReach(ladder, position.y))
            m_climbingFrontSide = true;
        else if (m_climbingFrontSide && controller->GetLadderToBackRequest())
            m_climbingFrontSide = false;
    }
    if (m_model)
    {
        m_model->SetDepth(m_climbingFrontSide ? m_ladderFrontDepth : m_characterReverseClimbingDepth);
        m_model->PlayAnimation(m_climbingFrontSide ? L"Climb_Front" : L"Climb_Back", 0, false, 1.0f, m_facingLeft);
    }

    position = GetLadderClimbPosition(ladder, position.y, m_climbingFrontSide);
    SetPosition(position);

    float climbInput = controller ? controller->GetClimbInput().y : 0.0f;
    if (std::fabs(climbInput) < InputDeadZone)
        climbInput = 0.0f;
    float speed = climbInput * ClimbSpeed;
    if (climbInput > 0.0f)
    {
        if (m_model)
            m_model->SetAnimationDirection(true);
        const float top = GetLadderTop(ladder).y;
        if (top - position.y < TopStopDistance)
            speed = 0.0f;
        else if (dt > 0.0f && top < position.y + dt * speed)
            speed = (top - position.y) / dt;
    }
    else if (GetMoveInput().y < 0.0f)
    {
        if (m_model)
            m_model->SetAnimationDirection(false);
        if (position.y - GetLadderBottom(ladder).y < BottomExitHeight && CanStepOffLadderBottom(ladder, m_climbingFrontSide))
        {
            SetMovementState(CharacterState_Jumping);
            return;
        }
    }
    if (m_model)
        m_model->SetAnimationPaused(std::fabs(speed) <= InputDeadZone);

    Vector3 velocity(0.0f, 0.0f, 0.0f);
    if (Airship* ship = dynamic_cast<Airship*>(ladder->GetGrid()))
    {
        velocity = ship->GetVelocity();
        SetRidingShip(ship);
    }
    SetVelocity(velocity + Vector3(0.0f, speed, 0.0f));
}
