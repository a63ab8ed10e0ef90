#pragma once
// Food restores more health: the factor multiplies what it gives.

#include "Game/GameObject/Character/Traits/CharacterPerk.h"

class FoodIncreaseHealthPerk : public CharacterPerk
{
public:
    explicit FoodIncreaseHealthPerk(float factor) : m_factor(factor) {}
    void Apply(Character* character) override;
    void Remove(Character* character) override;

    float GetFactor() const { return m_factor; }

private:
    float m_factor;
};
