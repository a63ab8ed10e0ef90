#pragma once
// One primitive of the physics debug overlay: up to 16 coloured vertices in world
// coordinates in a vertex buffer of their own, drawn with one GL primitive mode.

#include "Render/OpenGL.h"
#include "Render/RenderObject.h"

#include <cstdint>

class Box2DDebugRenderObject : public RenderObject
{
public:
    static constexpr int MaxVertices = 16;

    struct Vertex
    {
        float x, y, z, w;
        // Red in the low byte, then green, blue, and alpha in the high byte.
        uint32_t colour;
    };

    // Generates the buffer when GL is available.
    explicit Box2DDebugRenderObject(GLenum mode);
    ~Box2DDebugRenderObject() override;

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
    GLenum GetMode() const { return m_mode; }

private:
    Vertex m_vertices[MaxVertices] = {};
    GLuint m_buffer = 0;
    int m_vertexCount = 0;
    GLenum m_mode;
};
