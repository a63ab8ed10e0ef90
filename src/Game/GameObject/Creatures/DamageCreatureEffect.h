#pragma once
// A creature effect that hurts its creature every frame for a while (poison, burning),
// with particles like ParticleCreatureEffect. It is over once its duration has passed and
// its particles have died out.
//
// Its table adds to the particle effect's: "damagePerSec" (a damage table, the damages per
// second; Poison with no damage when absent) and "effectDuration" (seconds, required).

#include "Core/STL/STLTypes.h"
#include "Game/GameObject/Creatures/ParticleCreatureEffect.h"

#include <string>

class DamageCreatureEffect : public ParticleCreatureEffect
{
public:
    DamageCreatureEffect(CreatureEffectType type, ScriptTableAccessor& table);

    // Copies the damage, the duration and the time elapsed too.
    CreatureEffect* Clone() const override;
    // Runs the particles, then, while the duration lasts, hurts the owner by the damage per
    // second times dt. A tick lays no creature effect of its own: one would be added to the
    // list being walked, and a stackable one would multiply every frame.
    void Update(float dt) override;
    bool IsFinished() const override;
    // The time elapsed, float32.
    void Serialize(OutputArchive& archive) const override;
    void Unserialize(InputArchive& archive) override;

    const DamageDesc& GetDamagePerSecond() const { return m_damagePerSecond; }
    float GetDuration() const { return m_duration; }
    float GetElapsed() const { return m_elapsed; }

protected:
    DamageCreatureEffect(const DamageCreatureEffect& other) = default;

private:
    DamageCreatureEffect& operator=(const DamageCreatureEffect&) = delete;

    DamageDesc m_damagePerSecond;
    float m_duration = 0.0f;
    float m_elapsed = 0.0f;
};

// Whether some damage effect of the list does chemical damage (the poisoned state of the
// character statistics).
bool HasDamageCreatureEffect(const Vector<CreatureEffect*>& effects);
// Appends "\n%g damage per second." with its chemical damage per second for each damage
// effect of the list.
void AppendCreatureEffectDescriptions(std::wstring& text, const Vector<CreatureEffect*>& effects);
