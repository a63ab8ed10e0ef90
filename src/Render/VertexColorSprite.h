#pragma once
// A sprite drawn from a mesh of coloured vertices in place of a quad; no animations.

#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"
#include "Render/Mesh.h"
#include "Render/SceneObject.h"

#include <string>

class GraphicsMaterial;
class Renderer;

class VertexColorSprite : public SceneObject
{
public:
    VertexColorSprite(const std::wstring& materialFile, float width, float height, float uMax, float vMax);
    ~VertexColorSprite() override;

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    virtual void Update(float) {}
    virtual void Render(Renderer* renderer);

    // Sets "uColor" on every effect; the blend mode is left alone.
    void SetColor(const Vector4& color);
    void SetTransform(const Matrix44& transform);

    GraphicsMaterial* GetMaterial() const { return m_material; }
    Mesh<PosTexColorVertex>* GetMesh() const { return m_mesh; }
    const Vector3& GetPosition() const { return m_position; }
    float GetBoundingRadius() const { return m_boundingRadius; }
    // The six vertices the mesh was built with.
    static void BuildVertices(float width, float height, float uMax, float vMax, PosTexColorVertex out[6]);

private:
    VertexColorSprite(const VertexColorSprite&) = delete;
    VertexColorSprite& operator=(const VertexColorSprite&) = delete;

    GraphicsMaterial* m_material = nullptr;
    Mesh<PosTexColorVertex>* m_mesh = nullptr;
    Vector3 m_position;
    float m_boundingRadius = 0.0f;
    bool m_frustumCull = true;
    // The size and texture extent the mesh was built from, kept with the sprite.
    [[maybe_unused]] float m_width;
    [[maybe_unused]] float m_height;
    [[maybe_unused]] float m_uMax;
    [[maybe_unused]] float m_vMax;
};
