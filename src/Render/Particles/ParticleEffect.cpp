/*
 * Looks up the shader parameters that differ from particle to particle and keeps pointers to them,
 * so that the drawing loop needs no search by name. Register ties the kind's name to a factory
 * function, through which the effect is created from a script table.
 */
#include "Render/Particles/ParticleEffect.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/BlueprintMap.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/MaterialManager.h"

namespace
{
GraphicsEffect* CreateParticleEffect(ScriptTableAccessor& table)
{
    return ENGINE_NEW ParticleEffect(table);
}
} // namespace

ParticleEffect::ParticleEffect(ScriptTableAccessor& table) : GraphicsEffect(table, ParticleKind)
{
    CacheParameters();
}

ParticleEffect::ParticleEffect(const ParticleEffect& other) : GraphicsEffect(other)
{
    // Looked up again in this effect, since the pointers held by other belong to the other effect.
    CacheParameters();
}

GraphicsEffect* ParticleEffect::Clone() const
{
    return ENGINE_NEW ParticleEffect(*this);
}

void ParticleEffect::CacheParameters()
{
    m_position = GetParameter<Vec3Parameter>("uPosition");
    ASSERT(m_position != nullptr, L"%S not found for ParticleEffect", "uPosition");
    // Not asserted, as with the angle below: a shader may do without it, so users of the getter
    // check for null.
    m_prevPosition = GetParameter<Vec3Parameter>("uPrevPosition");
    m_scale = GetParameter<Vec3Parameter>("uScale");
    ASSERT(m_scale != nullptr, L"%S not found for ParticleEffect", "uScale");
    m_color = GetParameter<Vec4Parameter>("uColor");
    ASSERT(m_color != nullptr, L"%S not found for ParticleEffect", "uColor");
    m_angle = GetParameter<FloatParameter>("uAngle");
}

void ParticleEffect::Register(MaterialManager& manager)
{
    RegisterBlueprint(manager.GetEffectKinds(), "particle", &CreateParticleEffect);
}
