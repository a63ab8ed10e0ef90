#pragma once
// The character carries more before it is encumbered: the amount goes into the perk
// record of its trait handler, which the total takes in.

#include "Game/GameObject/Character/Traits/CharacterPerk.h"

class IncreasedPackCapacityPerk : public CharacterPerk
{
public:
    explicit IncreasedPackCapacityPerk(float amount) : m_amount(amount) {}
    void Apply(Character* character) override;
    void Remove(Character* character) override;

    float GetAmount() const { return m_amount; }

private:
    float m_amount;
};
