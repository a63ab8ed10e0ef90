/*
 * Keeps a few coloured vertices in one GL buffer and draws them through the position and colour
 * attributes the effect offers. The constructor makes the buffer name, Upload fills it and Draw
 * reads it back, so Upload has to come before Draw. Without GL or a buffer name both calls do
 * nothing. Otherwise Upload and a completed Draw leave GL_ARRAY_BUFFER unbound.
 */
#include "Render/VertexColorBuffer.h"

#include "Core/Assert.h"
#include "Render/Material/GraphicsEffect.h"
#include "Render/OpenGL.h"

#include <cstddef>
#include <type_traits>

static_assert(sizeof(VertexColorBuffer::Vertex) == 20, "a coloured vertex is 20 bytes");
static_assert(std::is_same<GLuint, uint32_t>::value, "the buffer name is kept as a GLuint");

namespace
{
// Indexed by Primitive, so the entries follow the order of that enum.
const GLenum PrimitiveModes[VertexColorBuffer::PrimitiveCount] = {GL_LINES, GL_LINE_LOOP, GL_TRIANGLE_FAN};
}

VertexColorBuffer::VertexColorBuffer()
{
    if (RenderGL::IsGLAvailable())
        glGenBuffers(1, &m_buffer);
}

VertexColorBuffer::~VertexColorBuffer()
{
    if (m_buffer != 0 && RenderGL::IsGLAvailable())
        glDeleteBuffers(1, &m_buffer);
}

void VertexColorBuffer::Upload(const Vertex* vertices, int32_t count)
{
    if (m_buffer == 0 || !RenderGL::IsGLAvailable())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glBufferData(GL_ARRAY_BUFFER, count * sizeof(Vertex), vertices, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void VertexColorBuffer::Draw(GraphicsEffect* effect, Primitive primitive, int32_t count)
{
    if (m_buffer == 0 || count <= 0 || !RenderGL::IsGLAvailable())
        return;
    if (primitive < 0 || primitive >= PrimitiveCount)
    {
        LogError(L"Invalid primitive: %d", static_cast<int>(primitive));
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    // -1 stands for no effect or no such attribute, and that attribute is then skipped.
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
        // Normalised, so a byte of 255 reaches the shader as 1.0; the colour starts 16 bytes in,
        // after four floats.
        glVertexAttribPointer(colour, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, colour)));
    }
    glDrawArrays(PrimitiveModes[primitive], 0, count);
    if (position >= 0)
        glDisableVertexAttribArray(position);
    if (colour >= 0)
        glDisableVertexAttribArray(colour);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}
