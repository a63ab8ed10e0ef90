#pragma once
// Melee weapons reach twice as far.

#include "Game/GameObject/Character/Traits/CharacterPerk.h"

class MeleeRangeMultPerk : public CharacterPerk
{
public:
    void Apply(Character* character) override;
    void Remove(Character* character) override;
};
