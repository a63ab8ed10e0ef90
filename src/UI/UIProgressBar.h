#pragma once
// A meter whose visible part is cut by two UV bounds ("textureDesc", "spriteSize",
// "startUV", "endUV"). SetProgress moves one bound by a direction: 0 start u, 1 end u,
// 2 start v, 3 end v.

#include "UI/UIElement.h"

class Sprite;

class UIProgressBar : public UIElement
{
public:
    explicit UIProgressBar(ScriptTableAccessor& table);
    ~UIProgressBar() override;

    void Update(float dt) override;
    void AddSelfToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    AABB GetBoundingBox(bool includeChildren) override;
    void UpdateTransform() override;

    // value 0..1 (others are ignored).
    void SetProgress(float value, int32_t direction);

    const Vector2& GetCurrentStartUV() const { return m_currentStartUV; }
    const Vector2& GetCurrentEndUV() const { return m_currentEndUV; }
    // The bounds the meter's shader gets ("uStartUV", "uEndUV"), refreshed by Update.
    const Vector2& GetShaderStartUV() const { return m_shaderStartUV; }
    const Vector2& GetShaderEndUV() const { return m_shaderEndUV; }

    Sprite* GetSprite() const { return m_sprite; }

private:
    Sprite* m_sprite = nullptr;
    float m_spriteWidth = 0.0f;
    float m_spriteHeight = 0.0f;
    Vector2 m_startUV = Vector2(0.0f, 0.0f);
    Vector2 m_endUV = Vector2(1.0f, 1.0f);
    Vector2 m_currentStartUV;
    Vector2 m_currentEndUV;
    Vector2 m_shaderStartUV;
    Vector2 m_shaderEndUV;
};
