#pragma once
// A few coloured vertices in a GL vertex buffer of their own, drawn as one primitive with the
// position and colour attributes of the effect being applied. Debug drawing builds a handful
// of these every frame; nothing else needs GL to use one.

#include <cstdint>

class GraphicsEffect;

class VertexColorBuffer
{
public:
    enum Primitive : int32_t
    {
        Primitive_Lines = 0,
        Primitive_LineLoop,
        Primitive_TriangleFan,
        PrimitiveCount
    };

    struct Vertex
    {
        float x, y, z, w;
        // Red in the low byte, then green, blue, and alpha in the high byte.
        uint32_t colour;
    };

    // Generates the buffer when GL is available.
    VertexColorBuffer();
    ~VertexColorBuffer();

    VertexColorBuffer(const VertexColorBuffer&) = delete;
    VertexColorBuffer& operator=(const VertexColorBuffer&) = delete;

    // Replaces the buffer's contents with count vertices.
    void Upload(const Vertex* vertices, int32_t count);
    // Draws the first count vertices uploaded; an unknown primitive is reported and not drawn.
    void Draw(GraphicsEffect* effect, Primitive primitive, int32_t count);

    bool HasBuffer() const { return m_buffer != 0; }

private:
    uint32_t m_buffer = 0;
};
