// The movement states: standing and running, jumping and air jumps, free flight, hanging
// on the hook, dying and the corpse.

#include "Game/GameObject/Character/Character.h"

void Character::SetMovementState(int32_t next)
{
    m_movementState = next;
}
void Character::EnterJumpingState()
{
    m_movementState = CharacterState_Jumping;
}
void Character::EnterFallingState()
{
    if (!IsDyingOrDead())
        m_movementState = CharacterState_Jumping;
}
void Character::TryEnterFallingState()
{
    EnterFallingState();
}
void Character::EnterFreeFlyingState()
{
    m_movementState = CharacterState_FreeFlying;
}
void Character::EnterFadingOutState()
{
    m_movementState = CharacterState_FadingOut;
}
void Character::Die()
{
    Creature::Die();
}
void Character::Jump(const Vector3&, float, float) {}
void Character::ExitState(int32_t) {}
void Character::UpdateOnGround(float) {}
void Character::UpdateJumping(float) {}
void Character::UpdateFreeFlying(float) {}
void Character::UpdateHangingOnHook(float) {}
void Character::UpdateDying(float) {}
void Character::UpdateDeathAnimation(float) {}
void Character::UpdateCorpse(float) {}
void Character::UpdateUIDisplay(float) {}
void Character::UpdateJumpBoost(float) {}
void Character::ApplyFallDamage() {}
void Character::TryAirJump() {}
bool Character::ProbeWall(bool) const
{
    return false;
}
