/*
 * Lifts the aim limits in two places, the character's constraint flag and the model's angle range,
 * so both must be switched together.
 */
#include "Game/GameObject/Character/Traits/AimHeavyAnyWherePerk.h"

#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterModel.h"

namespace
{
const float Pi = 3.14159265f;
} // namespace

void AimHeavyAnyWherePerk::Apply(Character* character)
{
    if (!character)
        return;
    character->SetAllowAimAngleConstraints(false);
    // From -Pi to Pi is the full circle in radians.
    if (CharacterModel* model = character->GetModel())
        model->SetAimAngleLimits(-Pi, Pi, false);
}

void AimHeavyAnyWherePerk::Remove(Character* character)
{
    if (!character)
        return;
    character->SetAllowAimAngleConstraints(true);
    // The range comes from the character, which Apply left unchanged.
    if (CharacterModel* model = character->GetModel())
        model->SetAimAngleLimits(character->GetAimAngleMin(), character->GetAimAngleMax(),
                                 character->AreAimLimitsEnabled());
}
