/*
 * Turns the power granted to a ship part into a fraction, and that fraction into a status, a
 * percentage and a pulsing sprite colour. SetPowerReceived stores the grant and GetPowerFraction
 * weighs it against the requirement; an obstruction takes precedence over that fraction in both
 * the status and the pulse. Pulse speed and phase carry over between updates.
 */
#include "Game/GameObject/Ship/Components/PoweredShipComponent.h"

#include "Core/Math/MathUtils.h"
#include "Core/WideFormat.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float RestingPulseSpeed = 0.5f;
} // namespace

PoweredShipComponent::PoweredShipComponent(ScriptTableAccessor& table, int32_t componentType)
    : ShipComponent(table, componentType)
{
    m_powerIndicatorColor = table.GetVector4("powerIndicatorColor", m_powerIndicatorColor, false);
    m_powerColorMinBlend = table.GetFloat("powerColorMinBlend", m_powerColorMinBlend, false);
    m_powerColorMaxBlend = table.GetFloat("powerColorMaxBlend", m_powerColorMaxBlend, false);
}

void PoweredShipComponent::Update(float dt)
{
    GameWorld* world = GetWorld();
    if (world && world->IsPaused())
        return;
    UpdatePowerIndicator(dt);
    PlaceableObject::Update(dt);
}

void PoweredShipComponent::SetPowerReceived(float power)
{
    // The inner max keeps the upper bound from falling below zero when the requirement is
    // negative.
    m_powerReceived = Clamp(power, 0.0f, std::max(GetRequiredPower(), 0.0f));
}

float PoweredShipComponent::GetPowerFraction() const
{
    const float required = GetRequiredPower();
    if (required <= 0.0f)
        return 1.0f;
    // Clamped again because the stored power was limited by the requirement at that moment, not by
    // the present one.
    return Clamp(m_powerReceived / required, 0.0f, 1.0f);
}

std::wstring PoweredShipComponent::GetStatusName() const
{
    if (GetObstruction() > 0.0f)
        return L"Obstructed";
    const float fraction = GetPowerFraction();
    if (fraction == 0.0f)
        return L"No Power";
    if (fraction < 1.0f)
        return L"UnderPowered";
    return std::wstring();
}

int32_t PoweredShipComponent::GetPowerPercentage() const
{
    const float fraction = GetPowerFraction();
    if (fraction == 1.0f)
        return 100;
    if (fraction == 0.0f)
        return 0;
    // Rounding must not claim full or no power: 0.997 rounds to 100 but shows 99, 0.002 rounds to
    // 0 but shows 1.
    return Clamp(static_cast<int>(std::floor(fraction * 100.0f + 0.5f)), 1, 99);
}

void PoweredShipComponent::UpdatePowerIndicator(float dt)
{
    if (GetHealthState() != Intact || !GetGrid())
        return;
    const float obstruction = GetObstruction();
    // Any obstruction hides the power level: 0.25 obstructed gives 0.75 even at half power.
    const float value = 1.0f - obstruction < 1.0f ? 1.0f - obstruction : GetPowerFraction();
    Vector4 healthColour(1.0f, 1.0f, 1.0f, 1.0f);
    GetHealthStateColour(GetHealthState(), IsHighlighted(), healthColour);
    if (value == 1.0f)
    {
        m_pulseSpeed = RestingPulseSpeed;
        SetSpritesColour(healthColour);
        return;
    }
    const float shortage = 1.0f - value;
    // Speed and depth climb quickly at first and flatten towards full shortage: 0.5 gives a speed
    // of 4.625, 1 gives 6.
    const float targetSpeed = 11.0f * shortage - 5.5f * shortage * shortage + RestingPulseSpeed;
    const float depth =
        m_powerColorMinBlend + (m_powerColorMaxBlend - m_powerColorMinBlend) * (2.0f * shortage - shortage * shortage);
    const float step = 40.0f * dt * dt;
    if (m_pulseSpeed <= targetSpeed)
        m_pulseSpeed = std::min(m_pulseSpeed + step, targetSpeed);
    else
        m_pulseSpeed = std::max(m_pulseSpeed - step, targetSpeed);
    m_pulsePhase = std::fmod(m_pulsePhase + m_pulseSpeed * dt, TwoPi);
    if (m_pulsePhase < 0.0f)
        m_pulsePhase += TwoPi;
    // The negative half of the sine is cut off, so the sprites rest in the health colour for half
    // of each cycle.
    const float blend = Clamp(std::sin(m_pulsePhase), 0.0f, 1.0f) * depth;
    SetSpritesColour(Lerp(healthColour, m_powerIndicatorColor, blend));
}

void PoweredShipComponent::AppendExamineText(std::wstring& text) const
{
    text += FormatWide(L"Mass:  %.2f\n", GetMass());
    text += L"\n";
    text += FormatWide(L"Power Required:  %d\n", static_cast<int>(GetRequiredPower()));
    text += FormatWide(L"Power Received:  %d\n", static_cast<int>(GetPowerReceived()));
    text += L"\n";
}
