#pragma once
// One primitive of the physics debug overlay: up to 16 coloured vertices in world
// coordinates in a vertex buffer of their own, drawn as lines, a line loop or a fan.

#include "Render/RenderObject.h"
#include "Render/VertexColorBuffer.h"

#include <cstdint>

class Box2DDebugRenderObject : public RenderObject
{
public:
    static constexpr int MaxVertices = 16;

    typedef VertexColorBuffer::Vertex Vertex;
    typedef VertexColorBuffer::Primitive Primitive;

    // Generates the buffer when GL is available.
    explicit Box2DDebugRenderObject(Primitive mode);
    ~Box2DDebugRenderObject() override {}

    Box2DDebugRenderObject(const Box2DDebugRenderObject&) = delete;
    Box2DDebugRenderObject& operator=(const Box2DDebugRenderObject&) = delete;

    void Render(GraphicsEffect* effect) override;
    // The vertices are in world coordinates.
    Matrix44 GetWorldMatrix() override { return Matrix44(); }

    // Stores a vertex (z 0, w 1); an index outside 0 to 15 is ignored.
    void SetVertex(int index, float x, float y, uint32_t colour);
    void SetVertexCount(int count);
    // Sends the vertices to the buffer.
    void Upload();

    // Components 0 to 1, each times 255 and truncated.
    static uint32_t SetVertexColour(float red, float green, float blue, float alpha);

    const Vertex& GetVertex(int index) const { return m_vertices[index]; }
    int GetVertexCount() const { return m_vertexCount; }
    Primitive GetMode() const { return m_mode; }

private:
    Vertex m_vertices[MaxVertices] = {};
    VertexColorBuffer m_buffer;
    int m_vertexCount = 0;
    Primitive m_mode;
};
