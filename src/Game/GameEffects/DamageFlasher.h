#pragma once
// Tints a character's or creature's sprites for a moment when it is hit, in a colour that
// tells the kind of damage: green-yellow for chemical, orange for elemental, red for the
// rest. The flash pulses between its colour and the owner's base tint for 0.1 s. It also
// holds the owner's hit and destroy effect files.
//
//   flasher.Load(damageGameEffectsTable);  // "hitEffect", "destroyEffect"
//   flasher.StartFlash(damage);            // on a hit that took health
//   flasher.Update(dt);                    // every frame
//   model->SetColour(flasher.GetCurrentTint());

#include "Core/Math/Vector4.h"
#include "Game/GameEffects/DamageGameEffects.h"

class DamageDesc;
class ScriptTableAccessor;

class DamageFlasher
{
public:
    static constexpr float FlashTime = 0.1f;

    DamageFlasher() {}
    virtual ~DamageFlasher() {}

    // Reads the hit and destroy effect files.
    void Load(ScriptTableAccessor& table) { m_effects.Load(table); }
    const DamageGameEffects& GetEffects() const { return m_effects; }
    DamageGameEffects& GetEffects() { return m_effects; }

    void StartFlash(const DamageDesc& damage);
    void Update(float dt);

    const Vector4& GetCurrentTint() const { return m_currentTint; }
    const Vector4& GetBaseTint() const { return m_baseTint; }
    void SetBaseTint(const Vector4& tint) { m_baseTint = tint; }
    const Vector4& GetFlashColour() const { return m_flashColour; }
    float GetFlashTimer() const { return m_flashTimer; }

private:
    Vector4 m_flashColour = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    float m_flashTimer = 0.0f;
    Vector4 m_baseTint = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    Vector4 m_currentTint = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    DamageGameEffects m_effects;
};
