#include "Render/Animation/Anim2DSegmentSprite.h"

#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/Singleton/SingletonManager.h"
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
    return source ? ENGINE_NEW Sprite(*source) : nullptr;
}

void Destroy(Sprite* sprite)
{
    delete sprite;
}

void ApplyImage(Sprite* sprite, Texture* colorMap, Texture* mask, const Vector4& primaryColor,
                const Vector4& secondaryColor, const Vector4& color)
{
    if (!sprite)
        return;
    if (colorMap)
        sprite->SetTextureParameter("uColorMap", colorMap);
    if (Vec4Parameter* parameter = sprite->GetParameter<Vec4Parameter>("uPrimaryColor", true))
        parameter->SetValue(primaryColor);
    if (Vec4Parameter* parameter = sprite->GetParameter<Vec4Parameter>("uSecondaryColor", true))
        parameter->SetValue(secondaryColor);
    if (Vec4Parameter* parameter = sprite->GetParameter<Vec4Parameter>("uColor", true))
        parameter->SetValue(color);
    if (mask)
        sprite->SetTextureParameter("uColorizeMap", mask);
    if (BoolParameter* parameter = sprite->GetParameter<BoolParameter>("uColorize", true))
        parameter->SetValue(mask != nullptr);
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
    if (sprite && sprite->GetQuad())
        sprite->GetQuad()->SetRenderObjectData(data);
}

void SetCharacterCenter(Sprite* sprite, const Vector3& center)
{
    if (!sprite)
        return;
    if (Vec3Parameter* parameter = sprite->GetParameter<Vec3Parameter>("uCharacterCenter", true))
        parameter->SetValue(center);
}

void SetSkewEnabled(Sprite* sprite, bool enabled)
{
    if (!sprite)
        return;
    if (BoolParameter* parameter = sprite->GetParameter<BoolParameter>("uEnableSkew", true))
        parameter->SetValue(enabled);
}
} // namespace Anim2DSegmentSprite
