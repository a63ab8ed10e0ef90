/*
 * Creates, updates and deletes the sprite of a segment for a caller that keeps the pointer and a
 * Parameters cache beside it. Functions that set shader values first run Bind, which refills the
 * cache when the sprite's material or its layout generation has changed, and then write through
 * the cached pointers. Create gives null when there is no material manager, so the other functions
 * accept a null sprite and do nothing with it.
 */
#include "Render/Animation/Anim2DSegmentSprite.h"

#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/Singleton/SingletonManager.h"
#include "Core/Assert.h"
#include "Render/Material/EffectParameters/TextureParameter.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/MaterialManager.h"
#include "Render/Quad.h"
#include "Render/Sprite.h"

#include <typeinfo>

namespace
{
const wchar_t SegmentMaterialFile[] = L"..\\Data\\Materials\\GradientColorizeTexturedMaterial.lua";

// Sprites take their material from the material manager; without one (a program or test
// that draws nothing) segments are timed and sampled without a sprite.
bool MaterialsAvailable()
{
    return MaterialManager::Find() != nullptr;
}

// Looks the parameters up when the sprite's material is not the one they were found on,
// or its effects were rebuilt since.
void Bind(const Sprite* sprite, Anim2DSegmentSprite::Parameters& parameters)
{
    const GraphicsMaterial* material = sprite->GetMaterial();
    if (parameters.material == material && material && parameters.generation == material->GetLayoutGeneration())
        return;
    // Everything cached is dropped before the new lookup, so no pointer from the earlier material
    // or layout survives, even when the sprite now has no material.
    parameters = Anim2DSegmentSprite::Parameters();
    parameters.material = material;
    if (!material)
        return;
    parameters.generation = material->GetLayoutGeneration();
    for (GraphicsEffect* effect : material->GetEffects())
    {
        // One entry per effect, null included: SetTextures needs the gap to log the effect that
        // lacks the parameter.
        parameters.colorMaps.push_back(effect ? effect->GetParameter<TextureParameter>("uColorMap") : nullptr);
        parameters.colorizeMaps.push_back(effect ? effect->GetParameter<TextureParameter>("uColorizeMap") : nullptr);
    }
    parameters.primaryColor = sprite->GetParameter<Vec4Parameter>("uPrimaryColor", true);
    parameters.secondaryColor = sprite->GetParameter<Vec4Parameter>("uSecondaryColor", true);
    parameters.color = sprite->GetParameter<Vec4Parameter>("uColor", true);
    parameters.colorize = sprite->GetParameter<BoolParameter>("uColorize", true);
    parameters.characterCenter = sprite->GetParameter<Vec3Parameter>("uCharacterCenter", true);
    parameters.enableSkew = sprite->GetParameter<BoolParameter>("uEnableSkew", true);
}

// The texture on every effect's parameter; an effect without one is logged, every time,
// as setting it by name would.
void SetTextures(const Vector<TextureParameter*>& slots, const char* name, Texture* texture)
{
    for (TextureParameter* parameter : slots)
    {
        if (!parameter)
        {
            LogError(L"Could not find texture param:  %S", name);
            continue;
        }
        // A texture already in place is not set again.
        if (parameter->GetTexture() != texture)
            parameter->SetTexture(texture);
    }
}
} // namespace

namespace Anim2DSegmentSprite
{
Sprite* Create()
{
    if (!MaterialsAvailable())
        return nullptr;
    return ENGINE_NEW Sprite(SegmentMaterialFile, Vector3(0.0f, 0.0f, 0.0f), 1.0f, 1.0f, 1.0f, 1.0f);
}

Sprite* Copy(const Sprite* source)
{
    // The copy is a separate allocation and needs its own Destroy.
    return source ? ENGINE_NEW Sprite(*source) : nullptr;
}

void Destroy(Sprite* sprite)
{
    delete sprite;
}

void ApplyImage(Sprite* sprite, Parameters& parameters, Texture* colorMap, Texture* mask,
                const Vector4& primaryColor, const Vector4& secondaryColor, const Vector4& color)
{
    if (!sprite)
        return;
    Bind(sprite, parameters);
    // A null colour map leaves the texture of the previous call in place.
    if (colorMap)
        SetTextures(parameters.colorMaps, "uColorMap", colorMap);
    if (parameters.primaryColor)
        parameters.primaryColor->SetValue(primaryColor);
    if (parameters.secondaryColor)
        parameters.secondaryColor->SetValue(secondaryColor);
    if (parameters.color)
        parameters.color->SetValue(color);
    if (mask)
        SetTextures(parameters.colorizeMaps, "uColorizeMap", mask);
    // Written with or without a mask: going from a masked image to one without leaves the old mask
    // on uColorizeMap but turns uColorize to false.
    if (parameters.colorize)
        parameters.colorize->SetValue(mask != nullptr);
}

void SetTransform(Sprite* sprite, const Matrix44& world)
{
    if (sprite)
        sprite->SetTransform(world);
}

void AddToRenderQueue(Sprite* sprite, const Frustum& frustum, RenderQueue* queue)
{
    if (sprite)
        sprite->AddToRenderQueue(frustum, queue);
}

void SetRenderObjectData(Sprite* sprite, void* data)
{
    // The data goes to the sprite's quad, so nothing is stored while the sprite has none.
    if (sprite && sprite->GetQuad())
        sprite->GetQuad()->SetRenderObjectData(data);
}

void SetCharacterCenter(Sprite* sprite, Parameters& parameters, const Vector3& center)
{
    if (!sprite)
        return;
    // Bind has to come before the pointer is read, since a rebuild of the material's effects may
    // have made the cached one stale.
    Bind(sprite, parameters);
    if (parameters.characterCenter)
        parameters.characterCenter->SetValue(center);
}

void SetSkewEnabled(Sprite* sprite, Parameters& parameters, bool enabled)
{
    if (!sprite)
        return;
    Bind(sprite, parameters);
    if (parameters.enableSkew)
        parameters.enableSkew->SetValue(enabled);
}

void SetCharacterCenterAndSkew(Sprite* sprite, Parameters& parameters, const Vector3& center, bool skewEnabled)
{
    if (!sprite)
        return;
    // One Bind serves both values, where separate calls to the two setters would compare material
    // and generation twice.
    Bind(sprite, parameters);
    if (parameters.characterCenter)
        parameters.characterCenter->SetValue(center);
    if (parameters.enableSkew)
        parameters.enableSkew->SetValue(skewEnabled);
}
} // namespace Anim2DSegmentSprite
