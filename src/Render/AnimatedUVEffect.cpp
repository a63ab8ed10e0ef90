/*
 * Register puts a factory under "animatedUV" that builds the effect from a script table; that path
 * and Clone both end in CacheParameters, so the getters return stored pointers without a lookup by
 * name.
 */
#include "Render/AnimatedUVEffect.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/BlueprintMap.h"
#include "Render/Material/EffectParameters/TextureParameter.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/MaterialManager.h"

namespace
{
GraphicsEffect* CreateAnimatedUVEffect(ScriptTableAccessor& table)
{
    return ENGINE_NEW AnimatedUVEffect(table);
}
} // namespace

AnimatedUVEffect::AnimatedUVEffect(ScriptTableAccessor& table) : GraphicsEffect(table, AnimatedUVKind)
{
    CacheParameters();
}

AnimatedUVEffect::AnimatedUVEffect(const AnimatedUVEffect& other) : GraphicsEffect(other)
{
    // The pointers held by other are not copied: they would bypass this object's own lookup, so
    // each name is looked up again here.
    CacheParameters();
}

GraphicsEffect* AnimatedUVEffect::Clone() const
{
    return ENGINE_NEW AnimatedUVEffect(*this);
}

void AnimatedUVEffect::CacheParameters()
{
    m_uvTransform = GetParameter<Matrix33Parameter>("uUVTransform");
    ASSERT(m_uvTransform != nullptr, L"Could not find parameter: %S", "uUVTransform");
    m_colorMapParameter = GetParameter<TextureParameter>("uColorMap");
    ASSERT(m_colorMapParameter != nullptr, L"Could not find parameter: %S", "uColorMap");
    // No assertion covers these last three, so their getters can return null and callers must
    // check.
    m_colorizeMapParameter = GetParameter<TextureParameter>("uColorizeMap");
    m_heightMapParameter = GetParameter<TextureParameter>("uHeightMap");
    m_vertexScaleParameter = GetParameter<Vec2Parameter>("uVertexScale");
}

void AnimatedUVEffect::Register(MaterialManager& manager)
{
    RegisterBlueprint(manager.GetEffectKinds(), "animatedUV", &CreateAnimatedUVEffect);
}
