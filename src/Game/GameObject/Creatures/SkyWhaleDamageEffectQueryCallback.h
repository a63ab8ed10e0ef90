#pragma once
// Which damage effect a whale's charge shows on the creature it strikes: the creature's
// destroy effect when the blow killed it, its hit effect for the first 0.03 s of the charge's
// contact, and nothing after that (a whale pressing a creature does not spray it every step).

#include "Game/GameEffects/DamageEffectInfo.h"

#include <string>

class Creature;
class SkyWhale;

class SkyWhaleDamageEffectQueryCallback : public DamageGameEffectQueryCallback
{
public:
    // The charge time up to which a strike still shows the hit effect.
    static constexpr float HitEffectTime = 0.03f;

    SkyWhaleDamageEffectQueryCallback(const SkyWhale* whale, const Creature* struck) : m_whale(whale), m_struck(struck)
    {
    }
    std::wstring GetEffectFile(const DamageDesc* damage, bool destroyed) const override;

private:
    const SkyWhale* m_whale;
    const Creature* m_struck;
};
