#pragma once
// The drill does half as much again to blocks.

#include "Game/GameObject/Character/Traits/CharacterPerk.h"

class ImprovedMiningBlockDamagePerk : public CharacterPerk
{
public:
    void Apply(Character* character) override;
    void Remove(Character* character) override;
};
