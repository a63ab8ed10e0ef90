#pragma once
// What a pass draws: render objects with their materials, filled by the scene and drawn by
// the pass's task.

#include "Core/RefObject.h"

class GraphicsMaterial;
class RenderObject;

class RenderQueue : public RefObject
{
public:
    ~RenderQueue() override {}

    // The queue holds a reference on the object until the next Clear; material may be null.
    virtual void Add(RenderObject* object, GraphicsMaterial* material) = 0;
    virtual void Render() = 0;
    virtual void Clear() = 0;

    // Every effect of the material brackets the object's Render; a null effect is skipped,
    // reported first ("Effect from material is NULL") when reportNullEffects is set. Also
    // used by drawables that render themselves outside a queue.
    static void RenderWithEffects(RenderObject* object, GraphicsMaterial& material, bool reportNullEffects);

protected:
    // Draws one object: the current world matrix becomes the object's, then every effect of
    // the material brackets the object's Render. Without a material the object draws once
    // with no effect. reportNullEffects: a null effect is reported ("Effect from material
    // is NULL") before it is skipped.
    static void RenderEntry(RenderObject* object, GraphicsMaterial* material, bool reportNullEffects);
};
