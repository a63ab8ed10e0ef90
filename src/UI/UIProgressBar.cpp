/*
 * Shows the part of a textured sprite that lies between two UV bounds. SetProgress moves only the
 * current bounds; the next Update turns them into shader bounds and writes those to the sprite's
 * material, so a change is drawn once an Update has run. The bounds read at construction stay
 * fixed as the full range that progress is measured against.
 */
#include "UI/UIProgressBar.h"

#include "Core/Math/MathUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Quad.h"
#include "Render/Sprite.h"
#include "Render/Texture/Image.h"
#include "Render/Texture/Texture.h"
#include "Render/Texture/TextureDescription.h"
#include "Render/Texture/TextureManager.h"

#include <typeinfo>

#include <cmath>

UIProgressBar::UIProgressBar(ScriptTableAccessor& table) : UIElement(table)
{
    TextureDescription description;
    {
        ScriptTableAccessor textureDesc;
        if (table.GetTable("textureDesc", textureDesc))
            description = TextureDescription(textureDesc);
    }
    Texture* texture = nullptr;
    if (TextureManager* textures = TextureManager::Find())
        texture = textures->GetTexture(description);
    // An explicit size wins over the image's pixel size. With neither, the sprite is built 0 by 0.
    if (table.IsTable("spriteSize"))
    {
        Vector2 size = table.GetVector2("spriteSize", Vector2(0.0f, 0.0f), true);
        m_spriteWidth = size.x;
        m_spriteHeight = size.y;
    }
    else if (texture && texture->GetImage())
    {
        m_spriteWidth = static_cast<float>(texture->GetImage()->GetWidth());
        m_spriteHeight = static_cast<float>(texture->GetImage()->GetHeight());
    }
    m_sprite = ENGINE_NEW Sprite(L"../Data/Materials/MeterMaterial.lua", Vector3(0.0f, 0.0f, 0.0f), m_spriteWidth,
                                 m_spriteHeight, 1.0f, 1.0f);
    if (m_sprite && texture)
        m_sprite->SetTextureParameter("uColorMap", texture);
    // Gives back the reference from GetTexture, after the sprite has been handed the texture.
    if (texture)
        texture->RemoveReference();
    m_startUV = table.GetVector2("startUV", Vector2(0.0f, 0.0f), false);
    m_endUV = table.GetVector2("endUV", Vector2(1.0f, 1.0f), false);
    m_currentStartUV = m_startUV;
    m_currentEndUV = m_endUV;
    m_shaderStartUV = m_startUV;
    m_shaderEndUV = m_endUV;
}

UIProgressBar::~UIProgressBar()
{
    delete m_sprite;
    m_sprite = nullptr;
}

void UIProgressBar::SetProgress(float value, int32_t direction)
{
    if (value < 0.0f || value > 1.0f)
        return;
    // Value 1 puts the moved bound at its full-range place, 0 brings it onto the opposite one.
    // With u from 0 to 1 and value 0.25, direction 0 gives a start u of 1 + 0.25 * (0 - 1) = 0.75
    // and direction 1 an end u of 0.25. The other three bounds keep what earlier calls left.
    switch (direction)
    {
    case 0: m_currentStartUV.x = m_endUV.x + value * (m_startUV.x - m_endUV.x); break;
    case 1: m_currentEndUV.x = m_startUV.x + value * (m_endUV.x - m_startUV.x); break;
    case 2: m_currentStartUV.y = m_endUV.y + value * (m_startUV.y - m_endUV.y); break;
    case 3: m_currentEndUV.y = m_startUV.y + value * (m_endUV.y - m_startUV.y); break;
    default: LogError(L"Invalid change direction %i specified for progress bar.", direction); break;
    }
    // startUV is the lower limit and endUV the upper, so startUV is expected not to exceed endUV
    // on either axis.
    m_currentStartUV.x = Clamp(m_currentStartUV.x, m_startUV.x, m_endUV.x);
    m_currentEndUV.x = Clamp(m_currentEndUV.x, m_startUV.x, m_endUV.x);
    m_currentStartUV.y = Clamp(m_currentStartUV.y, m_startUV.y, m_endUV.y);
    m_currentEndUV.y = Clamp(m_currentEndUV.y, m_startUV.y, m_endUV.y);
}

void UIProgressBar::Update(float dt)
{
    UIElement::Update(dt);
    if (m_sprite)
        m_sprite->SetTransform(m_worldMatrix);
    // An empty range would draw a sliver: push both bounds outside the meter instead.
    Vector2 start = m_currentStartUV, end = m_currentEndUV;
    // Only the local copies change, so the current bounds still hold the real progress. Progress 0
    // in direction 1 from a start u of 0 gives the range 0 to 0, sent as -0.1 to 1.1.
    if (std::fabs(start.x - end.x) < 1e-6f)
    {
        start.x = -0.1f;
        end.x = 1.1f;
    }
    if (std::fabs(start.y - end.y) < 1e-6f)
    {
        start.y = -0.1f;
        end.y = 1.1f;
    }
    m_shaderStartUV = start;
    m_shaderEndUV = end;
    if (m_sprite && m_sprite->GetMaterial())
    {
        if (Vec2Parameter* parameter = m_sprite->GetParameter<Vec2Parameter>("uStartUV"))
            parameter->SetValue(start);
        if (Vec2Parameter* parameter = m_sprite->GetParameter<Vec2Parameter>("uEndUV"))
            parameter->SetValue(end);
    }
}

void UIProgressBar::UpdateTransform()
{
    UIElement::UpdateTransform();
    if (m_sprite)
        m_sprite->SetTransform(m_worldMatrix);
}

void UIProgressBar::AddSelfToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    if (m_visible && m_sprite)
        m_sprite->AddToRenderQueue(frustum, queue);
}

AABB UIProgressBar::GetBoundingBox(bool includeChildren)
{
    AABB box = UICentredBox(GetWorldPosition(), m_spriteWidth * 0.5f, m_spriteHeight * 0.5f);
    if (includeChildren)
        MergeChildBoxes(box);
    return box;
}
