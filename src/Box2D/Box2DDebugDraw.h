#pragma once
// The physics world's debug drawing: each primitive becomes a small render object queued
// with the vertex-colour material. Drawing is culled against the frustum of the orthographic
// camera the world draws for; any other camera draws nothing.

#include "Core/Math/Frustum.h"
#include "Render/VertexColorBuffer.h"

#include <cstdint>

#include <box2d/b2_draw.h>

class GraphicsMaterial;
class RenderQueue;

class Box2DDebugDraw : public b2Draw
{
public:
    static const wchar_t* const MaterialFile;

    // The material is asked of the material manager when the world first draws for a camera,
    // so that a game that never shows the overlay never loads it.
    explicit Box2DDebugDraw(RenderQueue* queue);
    ~Box2DDebugDraw() override {}

    Box2DDebugDraw(const Box2DDebugDraw&) = delete;
    Box2DDebugDraw& operator=(const Box2DDebugDraw&) = delete;

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color, float alpha) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color,
                         float alpha) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    // Points are not part of the overlay.
    void DrawPoint(const b2Vec2&, float, const b2Color&) override {}

    // False unless the camera is orthographic; builds the frustum of its view.
    bool BeginDraw(const Camera* camera) override;
    bool IsVisible(const b2Vec2& centre, float radius) const override;

    GraphicsMaterial* GetMaterial() const { return m_material; }
    void SetMaterial(GraphicsMaterial* material)
    {
        m_material = material;
        m_materialRequested = true;
    }

private:
    // A polygon of 1 to 16 vertices; more are cut to 16 after the report.
    void AddPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color, float alpha,
                    VertexColorBuffer::Primitive mode);
    void AddCircle(const b2Vec2& center, float radius, const b2Color& color, float alpha,
                   VertexColorBuffer::Primitive mode);
    void AddLine(const b2Vec2& p1, const b2Vec2& p2, uint32_t colour);

    RenderQueue* m_queue;
    GraphicsMaterial* m_material = nullptr;
    bool m_materialRequested = false;
    Frustum m_frustum;
};
