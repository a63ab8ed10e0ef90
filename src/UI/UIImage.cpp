/*
 * Draws one sprite that the element owns, and keeps its transform, tint and texture in step with
 * the element. Construction reads the sprite and caches its quad size, from which the bounding box
 * is later computed with the current world position and scale. Without a sprite the image draws
 * nothing and its own box stays empty.
 */
#include "UI/UIImage.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Quad.h"
#include "Render/Sprite.h"
#include "Render/Texture/Texture.h"
#include "Render/Texture/TextureDescription.h"
#include "Render/Texture/TextureManager.h"

#include <cmath>
#include <typeinfo>

AABB UIScaledQuadBox(const Vector3& centre, const Vector3& scale, float w, float h)
{
    // A scale of zero or less counts as 1, and the sign of the size is ignored: w -64 with scale.x
    // 0.5 gives hx 16, with scale.x -2 it gives 32.
    float hx = std::fabs(w) * 0.5f * (scale.x > 0.0f ? scale.x : 1.0f);
    float hy = std::fabs(h) * 0.5f * (scale.y > 0.0f ? scale.y : 1.0f);
    return UICentredBox(centre, hx, hy);
}

UIImage::UIImage(ScriptTableAccessor& table) : UIElement(table)
{
    ScriptTableAccessor imageType;
    if (!table.GetTable("imageType", imageType))
        return;
    {
        ScriptTableAccessor sprite;
        if (imageType.GetTable("sprite", sprite))
        {
            m_sprite = ENGINE_NEW Sprite(sprite);
            if (m_sprite && m_sprite->GetQuad())
            {
                m_quadWidth = m_sprite->GetQuad()->GetWidth();
                m_quadHeight = m_sprite->GetQuad()->GetHeight();
            }
        }
    }
    m_color = imageType.GetVector4("color", Vector4(1.0f, 1.0f, 1.0f, 1.0f), false);
    if (m_sprite && m_sprite->GetMaterial())
        m_sprite->GetMaterial()->SetParameter<Vec4Parameter>("uColor", m_color, false);
}

UIImage::UIImage(const UIImage& other)
    : UIElement(other), m_quadWidth(other.m_quadWidth), m_quadHeight(other.m_quadHeight), m_color(other.m_color)
{
    // Each image needs its own Sprite, because the destructor deletes it.
    if (other.m_sprite)
        m_sprite = ENGINE_NEW Sprite(*other.m_sprite);
}

UIImage* UIImage::Clone() const
{
    // A derived class that doesn't override Clone would be cut down to a plain UIImage here, so it
    // reports null instead.
    if (typeid(*this) != typeid(UIImage))
        return nullptr;
    UIImage* copy = ENGINE_NEW UIImage(*this);
    // A copy that could not make its sprite would draw nothing: none at all then.
    if (copy && m_sprite && !copy->m_sprite)
    {
        delete copy;
        return nullptr;
    }
    return copy;
}

UIImage::~UIImage()
{
    delete m_sprite;
    m_sprite = nullptr;
}

void UIImage::Update(float dt)
{
    UIElement::Update(dt);
    if (m_visible && m_sprite)
        m_sprite->Update(dt);
    // Done for hidden images too, so the sprite is already in place when shown again.
    if (m_sprite)
        m_sprite->SetTransform(m_worldMatrix);
}

void UIImage::UpdateTransform()
{
    UIElement::UpdateTransform();
    // Passes the new matrix on at once, without waiting for the next Update.
    if (m_sprite)
        m_sprite->SetTransform(m_worldMatrix);
}

void UIImage::AddSelfToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    if (m_visible && m_sprite)
        m_sprite->AddToRenderQueue(frustum, queue);
}

AABB UIImage::GetBoundingBox(bool includeChildren)
{
    AABB box = AABB::Empty();
    if (m_sprite)
        box = UIScaledQuadBox(GetWorldPosition(), GetWorldScale(), m_quadWidth, m_quadHeight);
    // Without a sprite the result then covers just the visible children.
    if (includeChildren)
        MergeChildBoxes(box);
    return box;
}

void UIImage::SetColor(const Vector4& color)
{
    // Returning early leaves m_color as it was, so GetColor doesn't report a tint that was never
    // applied.
    if (!m_sprite || !m_sprite->GetMaterial())
        return;
    m_color = color;
    m_sprite->GetMaterial()->SetParameter<Vec4Parameter>("uColor", color, false);
}

void UIImage::SetTexture(const std::wstring& name)
{
    TextureManager* textures = TextureManager::Find();
    if (!textures)
    {
        LogError(L"Could not load texture: %s", name);
        return;
    }
    Texture* texture = textures->FindTexture(name);
    if (!texture)
        texture = textures->GetTexture(TextureDescription(name));
    if (!texture)
    {
        LogError(L"Could not load texture: %s", name);
        return;
    }
    if (m_sprite)
        m_sprite->SetTextureParameter("uColorMap", texture);
    // Reached from both lookups, with or without a sprite; it must stay after SetTextureParameter,
    // which still uses the texture.
    texture->RemoveReference();
}
