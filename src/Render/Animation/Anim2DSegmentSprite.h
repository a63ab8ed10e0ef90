#pragma once
// The drawing side of a model segment: the sprite that shows the segment's current image
// (the unit quad of the segment material, placed by the segment's world matrix).
// Kept apart from the segment's timing and sampling, which need no graphics.

#include "Core/STL/STLTypes.h"

#include <cstdint>

class BoolParameter;
class Frustum;
class GraphicsMaterial;
class RenderQueue;
class Sprite;
class Texture;
class TextureParameter;
class Matrix44;
class Vec3Parameter;
class Vec4Parameter;
class Vector3;
class Vector4;

namespace Anim2DSegmentSprite
{
// The segment material's parameters that change every frame, found by name once per
// sprite (and again only when its material's effects are rebuilt). The texture slots
// hold one entry per effect, null where an effect lacks the parameter.
struct Parameters
{
    const GraphicsMaterial* material = nullptr;
    uint32_t generation = 0;
    Vector<TextureParameter*> colorMaps;
    Vector<TextureParameter*> colorizeMaps;
    Vec4Parameter* primaryColor = nullptr;
    Vec4Parameter* secondaryColor = nullptr;
    Vec4Parameter* color = nullptr;
    BoolParameter* colorize = nullptr;
    Vec3Parameter* characterCenter = nullptr;
    BoolParameter* enableSkew = nullptr;
};

// A unit sprite of the segment material; null when it cannot be made.
Sprite* Create();
Sprite* Copy(const Sprite* source);
void Destroy(Sprite* sprite);
// Shows colorMap, colorised through mask (may be null) with the segment's colours.
void ApplyImage(Sprite* sprite, Parameters& parameters, Texture* colorMap, Texture* mask,
                const Vector4& primaryColor, const Vector4& secondaryColor, const Vector4& color);
void SetTransform(Sprite* sprite, const Matrix44& world);
void AddToRenderQueue(Sprite* sprite, const Frustum& frustum, RenderQueue* queue);
void SetRenderObjectData(Sprite* sprite, void* data);
void SetCharacterCenter(Sprite* sprite, Parameters& parameters, const Vector3& center);
void SetSkewEnabled(Sprite* sprite, Parameters& parameters, bool enabled);
// Both of the above with one look at the parameters.
void SetCharacterCenterAndSkew(Sprite* sprite, Parameters& parameters, const Vector3& center, bool skewEnabled);
} // namespace Anim2DSegmentSprite
