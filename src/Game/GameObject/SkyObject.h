#pragma once
// The sky: a quad over the whole view, far behind everything, drawn with a texture
// through the full-screen material, always (no frustum test). It also holds the two sky
// colours that the background placement reads for its fog. Not saved and not placed: its
// position is the origin and it does not move.

#include "Core/Math/Vector4.h"
#include "Game/GameObject/GameObject.h"

class GraphicsMaterial;
class Quad;

class SkyObject : public GameObject
{
public:
    // "skyColor1", "skyColor2" and "skyTexture" (all required); the texture goes into
    // every "uColorMap" of a clone of the full-screen material.
    explicit SkyObject(ScriptTableAccessor& table);
    // A copy of the quad, a clone of the material and the two colours.
    SkyObject(const SkyObject& other);
    ~SkyObject() override;

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    GameObject* Clone() const override;
    void Update(float dt) override { (void)dt; }
    Vector3 GetPosition() const override { return Vector3(0.0f, 0.0f, 0.0f); }
    void SetPosition(const Vector3& position) override { (void)position; }
    float GetRotation() const override { return 0.0f; }
    void SetRotation(float rotation) override { (void)rotation; }
    // The unbounded box.
    AABB GetAABB() const override;

    const Vector4& GetSkyColor1() const { return m_skyColor1; }
    const Vector4& GetSkyColor2() const { return m_skyColor2; }
    Quad* GetQuad() const { return m_quad; }
    GraphicsMaterial* GetMaterial() const { return m_material; }

    static const wchar_t* const MaterialFile;

private:
    SkyObject& operator=(const SkyObject&) = delete;

    Quad* m_quad = nullptr;
    GraphicsMaterial* m_material = nullptr;
    Vector4 m_skyColor1;
    Vector4 m_skyColor2;
};
