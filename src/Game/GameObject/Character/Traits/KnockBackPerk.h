#pragma once
// Melee hits push twice as hard.

#include "Game/GameObject/Character/Traits/CharacterPerk.h"

class KnockBackPerk : public CharacterPerk
{
public:
    void Apply(Character* character) override;
    void Remove(Character* character) override;
};
