// Aiming, facing, the torso's and the legs' animations, and standing at ship stations.

#include "Game/GameObject/Character/Character.h"

#include "Game/GameObject/Character/CharacterModel.h"

Vector3 Character::GetAimDirection() const
{
    return Vector3(1.0f, 0.0f, 0.0f);
}

void Character::GetAimAnimation(const Vector3&, std::wstring& name, bool& wholeBody)
{
    name = L"Knife_Aiming";
    wholeBody = false;
}

Airship* Character::GetControlledAirship() const
{
    return nullptr;
}

bool Character::IsUsingShipComponent() const
{
    return m_movementState == CharacterState_AtControlPanel || m_movementState == CharacterState_AtArtillery;
}

float Character::GetHeldItemMaxRange() const
{
    return 0.065f;
}

void Character::SetLegAnimationOverride(const Vector3&, float, bool) {}
void Character::UpdateLegAnimation(const Vector3&, bool) {}
float Character::GetMoveAnimationSpeed() const
{
    return 1.0f;
}
void Character::PlayRunAnimation(float, bool) {}
void Character::ClearHeldItemAnimation()
{
    if (m_model)
        m_model->ClearItemAnimation();
}
void Character::SetModelTint(float r, float g, float b, float a)
{
    if (m_model)
        m_model->SetTint(r, g, b, a);
}
void Character::UseControlPanel(PlaceableObject*) {}
void Character::UseArtillery(PlaceableObject*) {}
void Character::ReleaseControlPanel() {}
void Character::ReleaseArtillery(bool) {}
void Character::ToggleCharacterCollision() {}
void Character::UpdateAtControlPanel(float) {}
void Character::UpdateAtArtillery(float) {}
void Character::UpdateFacingAndTorso(const Vector3&, bool) {}
void Character::UpdateModelAimPoint() {}
void Character::UpdateModel(float) {}
