#pragma once
// The creature's regeneration burst: while health is below the cap fraction of the maximum
// it grows by the rate per second, up to that cap. A second perk of the kind overwrites
// the first one's numbers.

#include "Game/GameObject/Character/Traits/CharacterPerk.h"

class HealthRegenPerk : public CharacterPerk
{
public:
    HealthRegenPerk(float rate, float cap) : m_rate(rate), m_cap(cap) {}
    void Apply(Character* character) override;
    void Remove(Character* character) override;

    float GetRate() const { return m_rate; }
    float GetCap() const { return m_cap; }

private:
    float m_rate;
    float m_cap;
};
