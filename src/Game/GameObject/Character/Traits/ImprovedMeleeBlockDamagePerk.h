#pragma once
// Melee weapons do twice their damage to blocks.

#include "Game/GameObject/Character/Traits/CharacterPerk.h"

class ImprovedMeleeBlockDamagePerk : public CharacterPerk
{
public:
    void Apply(Character* character) override;
    void Remove(Character* character) override;
};
