#pragma once
// A jump with the up-dash request takes twice the jump impulse.

#include "Game/GameObject/Character/Traits/CharacterPerk.h"

class DashPerk : public CharacterPerk
{
public:
    void Apply(Character* character) override;
    void Remove(Character* character) override;
};
