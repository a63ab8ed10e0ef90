// The ladder grab and the Climbing state.

#include "Game/GameObject/Character/Character.h"

void Character::UpdateLadderGrab(float dt)
{
    m_ladderCooldown = m_ladderCooldown - dt > 0.0f ? m_ladderCooldown - dt : 0.0f;
}
PlaceableObject* Character::GetLadder() const
{
    return m_ladder.placeable;
}
void Character::UpdateClimbing(float) {}
