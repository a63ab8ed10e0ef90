#pragma once
// The basic drawable: one textured quad drawn with a private copy of a material,
// optionally animated as a sprite sheet. Built from a sprite table in Lua data or in code
// from a material file and a size.

#include "Core/Math/AABB.h"
#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/SceneObject.h"

#include <cstdint>
#include <string>

class MaterialAnimController;
class Quad;
class Renderer;
class ScriptTableAccessor;
class Texture;
class TextureDescription;

// The blend-mode value of a name ("BlendAlpha" -> 2); any other name logs "Blend mode not
// found for: %S" and gives BlendDisable.
int32_t BlendModeFromName(const std::string& name);

class Sprite : public SceneObject
{
public:
    Sprite(const std::wstring& materialFile, const Vector3& position, float width, float height, float uMax,
           float vMax);
    explicit Sprite(ScriptTableAccessor& table);
    Sprite(const Sprite& other);
    ~Sprite() override;

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    virtual void Update(float dt);
    // Draws without a queue, with the override's effects when one is given.
    virtual void Render(Renderer* renderer, GraphicsMaterial* materialOverride);

    void SetTransform(const Matrix44& transform);
    void GetBoundingBox(AABB& out) const;
    void SetColor(const Vector4& color);
    void SetAlpha(float alpha);
    void SetAlphaRef(float alphaRef);
    void SetTextureParameter(const std::string& name, Texture* texture);
    void SetColorMap(const TextureDescription& description);

    // The first effect's per-object parameter of kind T and that name; a miss is reported
    // unless optional.
    template <typename T>
    T* GetParameter(const std::string& name, bool optional = false) const
    {
        if (m_material)
        {
            const Vector<GraphicsEffect*>& effects = m_material->GetEffects();
            for (size_t i = 0; i < effects.size(); ++i)
            {
                if (!effects[i])
                    continue;
                if (T* parameter = effects[i]->template GetParameter<T>(name))
                    return parameter;
            }
        }
        ASSERT(optional, L"Could not find param:  %S", name);
        return nullptr;
    }

    GraphicsMaterial* GetMaterial() const { return m_material; }
    Quad* GetQuad() const { return m_quad; }
    MaterialAnimController* GetAnimationController() const { return m_animationController; }
    const Vector3& GetPosition() const { return m_position; }
    void SetPosition(const Vector3& position) { m_position = position; }
    float GetBoundingRadius() const { return m_boundingRadius; }
    bool GetFrustumCull() const { return m_frustumCull; }
    void SetFrustumCull(bool cull) { m_frustumCull = cull; }
    bool GetAutoChangeBlendModeWithColor() const { return m_autoChangeBlendModeWithColor; }
    void SetAutoChangeBlendModeWithColor(bool value) { m_autoChangeBlendModeWithColor = value; }
    // The culling flag is clear, or the bounding sphere meets the frustum.
    bool IsVisibleIn(const Frustum& frustum) const;

private:
    Sprite& operator=(const Sprite&) = delete;

    void ApplyBlendModeForAlpha(float alpha);
    void ApplyTextureTable(ScriptTableAccessor& table);
    void ApplyParameterOverrides(ScriptTableAccessor& overrides);

    GraphicsMaterial* m_material = nullptr;
    Quad* m_quad = nullptr;
    MaterialAnimController* m_animationController = nullptr;
    Vector3 m_position;
    float m_boundingRadius = 0.0f;
    bool m_frustumCull = true;
    bool m_autoChangeBlendModeWithColor = true;
};
