#pragma once
// Half a falling resistance more, through the perk record of the character's trait
// handler.

#include "Game/GameObject/Character/Traits/CharacterPerk.h"

class ReducedFallingDamagePerk : public CharacterPerk
{
public:
    static constexpr float FallingResistance = 0.5f;

    void Apply(Character* character) override;
    void Remove(Character* character) override;
};
