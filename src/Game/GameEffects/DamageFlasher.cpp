/*
 * Runs a short tint pulse: StartFlash picks the colour and fills the timer, then Update drains the
 * timer and blends the current tint, which returns to the base tint once the timer has run out.
 */
#include "Game/GameEffects/DamageFlasher.h"

#include "Game/DamageModelling/DamageDesc.h"

#include <cmath>

void DamageFlasher::StartFlash(const DamageDesc& damage)
{
    Vector4 colour(1.0f, 0.0f, 0.0f, 1.0f);
    // Chemical is tested first, so it wins when a hit has both kinds.
    if (damage.chemicalDamage > 0.0f)
        colour = Vector4(1.0f, 2.0f, 0.5f, 1.0f);
    else if (damage.elementalDamage > 0.0f)
        colour = Vector4(2.0f, 1.0f, 0.5f, 1.0f);
    m_flashColour = Vector4(colour.x * 0.8f, colour.y * 0.8f, colour.z * 0.8f, 1.0f);
    m_flashTimer = FlashTime;
}

void DamageFlasher::Update(float dt)
{
    if (m_flashTimer > 0.0f)
    {
        m_flashTimer -= dt;
        // Pulses between the flash and the base tint, the phase running with the time left.
        const float t = (std::sin(m_flashTimer * 50.0f) + 1.0f) * 0.5f;
        // At t = 0 this is the flash colour, at t = 1 the base tint, alpha included.
        m_currentTint = Vector4(m_flashColour.x + (m_baseTint.x - m_flashColour.x) * t,
                                m_flashColour.y + (m_baseTint.y - m_flashColour.y) * t,
                                m_flashColour.z + (m_baseTint.z - m_flashColour.z) * t,
                                m_flashColour.w + (m_baseTint.w - m_flashColour.w) * t);
        return;
    }
    m_currentTint = m_baseTint;
}
