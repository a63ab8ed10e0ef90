// What the character stands on and rides: the ground probe and the support check, the
// feet contacts, crouching, riding airships, the surface under the feet and the sounds it
// makes, gasping in gas and taming a hooked beast.

#include "Game/GameObject/Character/Character.h"

bool Character::ProbeGround()
{
    return false;
}
bool Character::ShouldFall() const
{
    return m_groundContacts.GetContacts().empty();
}
void Character::SetCrouching(bool crouch, bool)
{
    m_crouching = crouch;
}
int32_t Character::UpdateSurfaceType()
{
    return 0;
}
void Character::SetRidingShip(Airship*) {}
void Character::UpdateRiding(float) {}
void Character::UpdateGroundObject(float) {}
void Character::UpdateBeastTaming(float) {}
void Character::PlayJumpSound() {}
void Character::PlayLandingSound() {}
void Character::PlayFootstepSound() {}
void Character::PlayCrawlingSound() {}
void Character::ApplyGasExposure(float dt, bool hasAir)
{
    Creature::ApplyGasExposure(dt, hasAir);
}
void Character::OnContactBegin(const ContactReport& report)
{
    Creature::OnContactBegin(report);
}
void Character::OnContactEnd(const ContactReport& report)
{
    Creature::OnContactEnd(report);
}
void Character::RegisterSoundEvents() {}
