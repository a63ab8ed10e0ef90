#pragma once
// A ship this character pilots brakes harder: its linear damping while piloted is 1.4
// instead of 0.6.

#include "Game/GameObject/Character/Traits/CharacterPerk.h"

class AirBreaksPerk : public CharacterPerk
{
public:
    void Apply(Character* character) override;
    void Remove(Character* character) override;
};
