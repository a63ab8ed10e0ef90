/*
 * Death is tested before contact time, so a killing blow late in a charge still shows the destroy
 * effect; a missing whale or creature gives an empty name.
 */
#include "Game/GameObject/Creatures/SkyWhaleDamageEffectQueryCallback.h"

#include "Game/GameObject/Creatures/SkyWhale.h"

std::wstring SkyWhaleDamageEffectQueryCallback::GetEffectFile(const DamageDesc*, bool) const
{
    if (!m_whale || !m_struck)
        return std::wstring();
    const DamageGameEffects& effects = m_struck->GetDamageGameEffects();
    if (m_struck->GetHealth() <= 0.0f)
        return effects.destroyEffect;
    if (m_whale->GetChargeTime() <= HitEffectTime)
        return effects.hitEffect;
    return std::wstring();
}
