#include "Render/Animation/Anim2DSegmentSprite.h"

// Segments are sampled and timed without a sprite; until the sprite class is part of the
// build these are empty and a segment has no sprite to draw.

namespace Anim2DSegmentSprite
{
Sprite* Create()
{
    return nullptr;
}

Sprite* Copy(const Sprite*)
{
    return nullptr;
}

void Destroy(Sprite*) {}

void ApplyImage(Sprite*, Texture*, Texture*, const Vector4&, const Vector4&, const Vector4&) {}

void SetTransform(Sprite*, const Matrix44&) {}

void AddToRenderQueue(Sprite*, const Frustum&, RenderQueue*) {}

void SetRenderObjectData(Sprite*, void*) {}

void SetCharacterCenter(Sprite*, const Vector3&) {}

void SetSkewEnabled(Sprite*, bool) {}
} // namespace Anim2DSegmentSprite
