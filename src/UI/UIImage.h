#pragma once
// Shows a sprite ("imageType" = { sprite = {...}, color = {r, g, b, a} }). Its extent is
// the sprite's quad, scaled by the element's world scale where that is positive.

#include "Core/Math/Vector4.h"
#include "UI/UIElement.h"

class Sprite;

class UIImage : public UIElement
{
public:
    explicit UIImage(ScriptTableAccessor& table);
    ~UIImage() override;
    UIImage* Clone() const override;

    void Update(float dt) override;
    void AddSelfToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    AABB GetBoundingBox(bool includeChildren) override;
    void UpdateTransform() override;

    void SetColor(const Vector4& color);
    void SetTexture(const std::wstring& name);
    // The diagonal of the world matrix.
    Vector3 GetScale() const { return GetWorldScale(); }

    bool HasSprite() const { return m_sprite != nullptr; }
    Sprite* GetSprite() const { return m_sprite; }
    float GetQuadWidth() const { return m_quadWidth; }
    float GetQuadHeight() const { return m_quadHeight; }
    const Vector4& GetColor() const { return m_color; }

protected:
    UIImage(const UIImage& other);

private:
    Sprite* m_sprite = nullptr;
    float m_quadWidth = 0.0f;
    float m_quadHeight = 0.0f;
    Vector4 m_color = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
};

// The box of a quad of size (w, h) centred on centre, each half extent scaled by the scale
// of its axis when that is positive.
AABB UIScaledQuadBox(const Vector3& centre, const Vector3& scale, float w, float h);
