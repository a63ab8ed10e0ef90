/*
 * Keeps a primitive's vertices on the CPU until Upload copies them to the buffer that Render
 * draws.
 */
#include "Box2D/Box2DDebugRenderObject.h"

Box2DDebugRenderObject::Box2DDebugRenderObject(Primitive mode) : m_mode(mode) {}

uint32_t Box2DDebugRenderObject::SetVertexColour(float red, float green, float blue, float alpha)
{
    const auto byte = [](float value) { return static_cast<uint32_t>(static_cast<int>(value * 255.0f)) & 0xFFu; };
    // Red is the lowest byte and alpha the highest: opaque red is 0xFF0000FF, and a component of
    // 0.5 becomes 127.
    return byte(red) | (byte(green) << 8) | (byte(blue) << 16) | (byte(alpha) << 24);
}

void Box2DDebugRenderObject::SetVertex(int index, float x, float y, uint32_t colour)
{
    if (index < 0 || index >= MaxVertices)
        return;
    m_vertices[index] = {x, y, 0.0f, 1.0f, colour};
}

void Box2DDebugRenderObject::SetVertexCount(int count)
{
    // The clamp keeps Upload within the 16 vertices of the array.
    m_vertexCount = count < 0 ? 0 : (count > MaxVertices ? MaxVertices : count);
}

void Box2DDebugRenderObject::Upload()
{
    m_buffer.Upload(m_vertices, m_vertexCount);
}

void Box2DDebugRenderObject::Render(GraphicsEffect* effect)
{
    m_buffer.Draw(effect, m_mode, m_vertexCount);
}
