#pragma once
// The drawing side of a model segment: the sprite that shows the segment's current image
// (the unit quad of the segment material, placed by the segment's world matrix).
// Kept apart from the segment's timing and sampling, which need no graphics.

class Frustum;
class RenderQueue;
class Sprite;
class Texture;
class Matrix44;
class Vector3;
class Vector4;

namespace Anim2DSegmentSprite
{
// A unit sprite of the segment material; null when it cannot be made.
Sprite* Create();
Sprite* Copy(const Sprite* source);
void Destroy(Sprite* sprite);
// Shows colorMap, colorised through mask (may be null) with the segment's colours.
void ApplyImage(Sprite* sprite, Texture* colorMap, Texture* mask, const Vector4& primaryColor,
                const Vector4& secondaryColor, const Vector4& color);
void SetTransform(Sprite* sprite, const Matrix44& world);
void AddToRenderQueue(Sprite* sprite, const Frustum& frustum, RenderQueue* queue);
void SetRenderObjectData(Sprite* sprite, void* data);
void SetCharacterCenter(Sprite* sprite, const Vector3& center);
void SetSkewEnabled(Sprite* sprite, bool enabled);
} // namespace Anim2DSegmentSprite
