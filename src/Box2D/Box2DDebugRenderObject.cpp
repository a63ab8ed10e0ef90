#include "Box2D/Box2DDebugRenderObject.h"

#include "Render/Material/GraphicsEffect.h"

#include <cstddef>

static_assert(sizeof(Box2DDebugRenderObject::Vertex) == 20, "a debug vertex is 20 bytes");

Box2DDebugRenderObject::Box2DDebugRenderObject(GLenum mode) : m_mode(mode)
{
    if (RenderGL::IsGLAvailable())
        glGenBuffers(1, &m_buffer);
}

Box2DDebugRenderObject::~Box2DDebugRenderObject()
{
    if (m_buffer != 0 && RenderGL::IsGLAvailable())
        glDeleteBuffers(1, &m_buffer);
}

uint32_t Box2DDebugRenderObject::SetVertexColour(float red, float green, float blue, float alpha)
{
    const auto byte = [](float value) { return static_cast<uint32_t>(static_cast<int>(value * 255.0f)) & 0xFFu; };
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
    m_vertexCount = count < 0 ? 0 : (count > MaxVertices ? MaxVertices : count);
}

void Box2DDebugRenderObject::Upload()
{
    if (m_buffer == 0 || !RenderGL::IsGLAvailable())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glBufferData(GL_ARRAY_BUFFER, m_vertexCount * sizeof(Vertex), m_vertices, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void Box2DDebugRenderObject::Render(GraphicsEffect* effect)
{
    if (m_buffer == 0 || m_vertexCount == 0 || !RenderGL::IsGLAvailable())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    const GLint position = effect ? effect->GetPositionAttribute() : -1;
    const GLint colour = effect ? effect->GetColorAttribute() : -1;
    if (position >= 0)
    {
        glEnableVertexAttribArray(position);
        glVertexAttribPointer(position, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(0));
    }
    if (colour >= 0)
    {
        glEnableVertexAttribArray(colour);
        glVertexAttribPointer(colour, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, colour)));
    }
    glDrawArrays(m_mode, 0, m_vertexCount);
    if (position >= 0)
        glDisableVertexAttribArray(position);
    if (colour >= 0)
        glDisableVertexAttribArray(colour);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}
