#pragma once
// Heavy weapons aim in every direction: the character's aim-angle constraints are off and
// the model's aim limits are opened to the whole circle while the perk is held.

#include "Game/GameObject/Character/Traits/CharacterPerk.h"

class AimHeavyAnyWherePerk : public CharacterPerk
{
public:
    void Apply(Character* character) override;
    void Remove(Character* character) override;
};
