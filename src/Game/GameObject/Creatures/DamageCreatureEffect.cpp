/*
 * Adds timed damage to a particle effect: each Update ages the effect and passes a slice of its
 * damage per second to the owner. The elapsed time alone decides when the hurting stops, and it is
 * also the only value saved; damage and duration come from the prototype the effect was cloned
 * from. The two free functions at the end read the effects of a list for display.
 */
#include "Game/GameObject/Creatures/DamageCreatureEffect.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Lua/ScriptTableAccessor.h"

#include <cmath>

namespace
{
// The longest description line.
constexpr size_t DescriptionLineLength = 100;
} // namespace

DamageCreatureEffect::DamageCreatureEffect(CreatureEffectType type, ScriptTableAccessor& table)
    : ParticleCreatureEffect(type, table)
{
    m_damagePerSecond.attackType = AttackType_Poison;
    ScriptTableAccessor damage;
    if (table.GetTable("damagePerSec", damage))
        m_damagePerSecond.Load(damage);
    m_duration = table.GetFloat("effectDuration", 0.0f, true);
}

CreatureEffect* DamageCreatureEffect::Clone() const
{
    return ENGINE_NEW DamageCreatureEffect(*this);
}

void DamageCreatureEffect::Update(float dt)
{
    ParticleCreatureEffect::Update(dt);
    // Time is added before the test, so the update that reaches the duration does no damage. With
    // a duration of 1 and dt 0.25, the updates at 0.25, 0.5 and 0.75 hurt and the fourth does not.
    m_elapsed += dt;
    Creature* owner = GetOwner();
    if (m_elapsed >= m_duration || !owner)
        return;
    DamageDesc tick = ScaleDamageDesc(m_damagePerSecond, dt);
    tick.creatureEffect = NoEffect;
    HitInfo hit;
    hit.hitPosition = owner->GetPosition();
    owner->ApplyDamage(tick, hit);
}

bool DamageCreatureEffect::IsFinished() const
{
    return ParticleCreatureEffect::IsFinished() && m_elapsed >= m_duration;
}

void DamageCreatureEffect::Serialize(OutputArchive& archive) const
{
    archive.WriteFloat(m_elapsed);
}

void DamageCreatureEffect::Unserialize(InputArchive& archive)
{
    const float elapsed = archive.ReadFloat();
    // A failed read leaves the time as it was; the handler sees the same archive status and
    // discards the clone.
    if (archive.GetStatus() != ArchiveOk)
        return;
    // Time only runs forward from 0: anything else would keep the effect hurting for ever.
    if (!std::isfinite(elapsed) || elapsed < 0.0f)
    {
        LogError(L"Creature effect %d: the saved elapsed time %f is not a time; the effect is over.",
                 static_cast<int32_t>(GetType()), static_cast<double>(elapsed));
        // Setting the time to the full duration stops the damage at once, while IsFinished still
        // waits for the particles.
        m_elapsed = m_duration;
        return;
    }
    m_elapsed = elapsed;
}

bool HasDamageCreatureEffect(const Vector<CreatureEffect*>& effects)
{
    for (const CreatureEffect* effect : effects)
    {
        const DamageCreatureEffect* damage = dynamic_cast<const DamageCreatureEffect*>(effect);
        if (damage && damage->GetDamagePerSecond().chemicalDamage > 0.0f)
            return true;
    }
    return false;
}

void AppendCreatureEffectDescriptions(std::wstring& text, const Vector<CreatureEffect*>& effects)
{
    for (const CreatureEffect* effect : effects)
    {
        const DamageCreatureEffect* damage = dynamic_cast<const DamageCreatureEffect*>(effect);
        if (!damage)
            continue;
        std::wstring line = FormatWide(L"\n%g damage per second.", damage->GetDamagePerSecond().chemicalDamage);
        if (line.size() > DescriptionLineLength)
            line.resize(DescriptionLineLength);
        text += line;
    }
}
