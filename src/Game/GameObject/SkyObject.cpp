/*
 * Builds a quad and a material, from a script table or from another sky, and hands the pair to the
 * render queue on request. The quad is reference counted and released, while the material belongs
 * to this object alone and is deleted. If either could not be made, the sky stays valid but is not
 * drawn.
 */
#include "Game/GameObject/SkyObject.h"

#include "Core/Math/Matrix44.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Material/EffectParameters/TextureParameter.h"
#include "Render/Material/GraphicsEffect.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Material/MaterialManager.h"
#include "Render/Quad.h"
#include "Render/RenderQueue.h"
#include "Render/Texture/Texture.h"
#include "Render/Texture/TextureDescription.h"
#include "Render/Texture/TextureManager.h"

const wchar_t* const SkyObject::MaterialFile = L"../Data/Materials/SkyMaterial.lua";

namespace
{
// The whole clip-space square, far behind everything.
Quad* MakeSkyQuad()
{
    Quad* quad = ENGINE_NEW Quad(2.0f, 2.0f, 1.0f, 1.0f);
    if (quad)
    {
        Matrix44 world;
        world.SetIdentity();
        // Element 14 is the z translation, so the quad lies at z = -999. The bounding box is
        // updated after the matrix is set, so that it matches this place.
        world.m[14] = -999.0f;
        quad->SetWorldMatrix(world);
        quad->UpdateBoundingBox();
        // Behind everything whatever the queue's depth order: drawn before the rest.
        quad->SetRenderOrderType(RenderObject::RenderOrderFirst);
    }
    return quad;
}
} // namespace

SkyObject::SkyObject(ScriptTableAccessor& table) : GameObject(table)
{
    m_skyColor1 = table.GetVector4("skyColor1", Vector4(0.0f, 0.0f, 0.0f, 0.0f), true);
    m_skyColor2 = table.GetVector4("skyColor2", Vector4(0.0f, 0.0f, 0.0f, 0.0f), true);
    std::wstring skyTexture = table.GetWString("skyTexture", std::wstring(), true);
    m_quad = MakeSkyQuad();
    m_material = MaterialManager::CloneMaterial(MaterialFile);
    // With no texture name the cloned material keeps the textures it came with; quad and material
    // are already set, so the sky can still be drawn.
    if (!m_material || skyTexture.empty())
        return;

    TextureManager* textures = TextureManager::Find();
    Texture* texture = textures ? textures->GetTexture(TextureDescription(skyTexture)) : nullptr;
    if (!texture)
        return;
    for (GraphicsEffect* effect : m_material->GetEffects())
    {
        // Null effects and effects without the parameter are skipped, so a material may mix
        // effects that use the texture with ones that do not.
        TextureParameter* colorMap = effect ? effect->GetParameter<TextureParameter>("uColorMap") : nullptr;
        if (colorMap)
            colorMap->SetTexture(texture);
    }
    // The parameters hold their own references.
    texture->RemoveReference();
}

SkyObject::SkyObject(const SkyObject& other)
    : GameObject(other), m_skyColor1(other.m_skyColor1), m_skyColor2(other.m_skyColor2)
{
    if (other.m_quad)
    {
        m_quad = ENGINE_NEW Quad(*other.m_quad);
        if (m_quad)
        {
            m_quad->UpdateBoundingBox();
            m_quad->SetRenderOrderType(other.m_quad->GetRenderOrderType());
        }
    }
    // A clone, not a shared pointer, because each sky deletes its own material.
    if (other.m_material)
        m_material = other.m_material->Clone();
}

SkyObject::~SkyObject()
{
    // Drops only this object's reference; the quad lives on while another holder still has one.
    if (m_quad)
        m_quad->RemoveReference();
    m_quad = nullptr;
    delete m_material;
    m_material = nullptr;
}

void SkyObject::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    (void)frustum;
    if (m_quad && m_material && queue)
        queue->Add(m_quad, m_material);
}

GameObject* SkyObject::Clone() const
{
    return ENGINE_NEW SkyObject(*this);
}

AABB SkyObject::GetAABB() const
{
    return AABB::Unbounded();
}
