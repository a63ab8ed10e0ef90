#include "UI/UIImage.h"

#include "Core/Assert.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Texture/Texture.h"
#include "Render/Texture/TextureDescription.h"
#include "Render/Texture/TextureManager.h"

#include <cmath>
#include <typeinfo>

AABB UIScaledQuadBox(const Vector3& centre, const Vector3& scale, float w, float h)
{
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
            m_hasSprite = true;
            m_quadWidth = sprite.GetFloat("width", 0.0f, true);
            m_quadHeight = sprite.GetFloat("height", 0.0f, true);
        }
    }
    m_color = imageType.GetVector4("color", Vector4(1.0f, 1.0f, 1.0f, 1.0f), false);
}

UIImage::~UIImage() {}

void UIImage::Update(float dt)
{
    UIElement::Update(dt);
}

void UIImage::UpdateTransform()
{
    UIElement::UpdateTransform();
}

void UIImage::AddSelfToRenderQueue(const Frustum&, RenderQueue*)
{
    // Sprites are not drawn yet: the image has its extent but puts nothing into the queue.
}

AABB UIImage::GetBoundingBox(bool includeChildren)
{
    AABB box = UIEmptyBox();
    if (m_hasSprite)
        box = UIScaledQuadBox(GetWorldPosition(), GetWorldScale(), m_quadWidth, m_quadHeight);
    if (includeChildren)
        MergeChildBoxes(box);
    return box;
}

void UIImage::SetColor(const Vector4& color)
{
    if (m_hasSprite)
        m_color = color;
}

void UIImage::SetTexture(const std::wstring& name)
{
    if (!SingletonManager::Exists() || !SingletonManager::Find(typeid(TextureManager).name()))
    {
        LogError(L"Could not load texture: %s", name);
        return;
    }
    TextureManager* textures = TextureManager::GetInstance();
    Texture* texture = textures->FindTexture(name);
    if (!texture)
        texture = textures->GetTexture(TextureDescription(name));
    if (!texture)
    {
        LogError(L"Could not load texture: %s", name);
        return;
    }
    texture->RemoveReference();
}
