/*
 * Draws one object once for each usable effect of its material. A queue entry first makes the
 * object's world matrix the current one; a direct call to RenderWithEffects leaves that matrix
 * alone, so its caller must have set it where an effect needs it.
 */
#include "Render/RenderQueue.h"

#include "Core/Assert.h"
#include "Render/Material/GraphicsEffect.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/RenderObject.h"
#include "Render/Renderer/Renderer.h"

void RenderQueue::RenderEntry(RenderObject* object, GraphicsMaterial* material, bool reportNullEffects)
{
    if (Renderer* renderer = Renderer::GetInstance())
        renderer->GetCurrentWorldMatrix() = object->GetWorldMatrix();
    if (!material)
    {
        object->Render(nullptr);
        return;
    }
    RenderWithEffects(object, *material, reportNullEffects);
}

void RenderQueue::RenderWithEffects(RenderObject* object, GraphicsMaterial& material, bool reportNullEffects)
{
    const Vector<GraphicsEffect*>& effects = material.GetEffects();
    for (size_t i = 0; i < effects.size(); ++i)
    {
        GraphicsEffect* effect = effects[i];
        if (!effect)
        {
            if (reportNullEffects)
                ASSERT(false, L"Effect from material is NULL");
            continue;
        }
        // The calls nest: the object draws innermost because its Render expects an effect that is
        // already applied.
        effect->Begin();
        effect->BeginObject();
        object->Render(effect);
        effect->EndObject();
        effect->End();
    }
}
