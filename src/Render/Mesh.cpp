/*
 * Keeps vertices of one layout in a GL buffer of fixed size and draws the first m_numToRender of
 * them as triangles. Render asks the effect for its attribute locations, points them at fixed byte
 * offsets inside the vertex, draws, and disables them again. LayoutTraits says which attributes
 * the layout can feed. While GL is unavailable, construction and drawing skip their GL calls, but
 * the capacity and count still work.
 */
#include "Render/Mesh.h"

#include "Core/Assert.h"
#include "Render/DrawCallCounter.h"
#include "Render/Material/GraphicsEffect.h"
#include "Render/OpenGL.h"
#include "Render/Renderer/Renderer.h"

#include <cstddef>

namespace
{
// What each layout carries, for the once-per-layout attribute check.
template <typename T>
struct LayoutTraits;

// The general template has no body, so a mesh of a layout without its own specialisation does not
// compile.
template <>
struct LayoutTraits<PosVertex>
{
    static constexpr bool hasTexCoord = false;
    static constexpr bool hasColor = false;
};

template <>
struct LayoutTraits<PosTexVertex>
{
    static constexpr bool hasTexCoord = true;
    static constexpr bool hasColor = false;
};

template <>
struct LayoutTraits<PosTexColorVertex>
{
    static constexpr bool hasTexCoord = true;
    static constexpr bool hasColor = true;
};

template <typename T>
bool& AttributesChecked()
{
    static bool checked = false;
    return checked;
}

void Disable(GLint location)
{
    // GL reports -1 for an attribute the shader does not use; cast to unsigned it would be an
    // invalid index.
    if (location != -1)
        glDisableVertexAttribArray(static_cast<GLuint>(location));
}
} // namespace

template <typename T>
Mesh<T>::Mesh(bool dynamic, int32_t capacity, const T* data)
    : m_capacity(capacity < 0 ? 0 : capacity), m_numToRender(capacity < 0 ? 0 : capacity)
{
    if (!RenderGL::IsGLAvailable())
        return;
    glGenBuffers(1, &m_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // With null data this only reserves the storage, and its contents stay undefined until they
    // are written.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_capacity) * static_cast<GLsizeiptr>(sizeof(T)), data,
                 dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    Renderer::CheckGLError(L"Mesh::Mesh");
}

template <typename T>
Mesh<T>::~Mesh()
{
    if (m_vertexBuffer != 0 && RenderGL::IsGLAvailable())
        glDeleteBuffers(1, &m_vertexBuffer);
}

template <typename T>
void Mesh<T>::SetNumToRender(int32_t n)
{
    if (!CHECK(n >= 0 && n <= m_capacity, L"Invalid numToRender"))
        return;
    m_numToRender = n;
}

template <typename T>
void Mesh<T>::Render(GraphicsEffect* effect)
{
    if (m_numToRender < 1 || !effect || !RenderGL::IsGLAvailable())
        return;
    const GLint position = effect->GetPositionAttribute();
    const GLint texCoord = effect->GetTexCoordAttribute();
    const GLint color = effect->GetColorAttribute();
    bool& checked = AttributesChecked<T>();
    if (!checked)
    {
        // Set before the assertion, so that a mismatch is reported at the first draw of the layout
        // and not again every frame.
        checked = true;
        ASSERT(position != -1 && (texCoord != -1) == LayoutTraits<T>::hasTexCoord &&
                   (color != -1) == LayoutTraits<T>::hasColor,
               L"Effect attrib locations don't match the mesh");
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    const GLsizei stride = sizeof(T);
    if (position != -1)
    {
        glEnableVertexAttribArray(static_cast<GLuint>(position));
        // Four floats fill bytes 0 to 15, which is why the texture coordinates start at 16. These
        // offsets must follow any change to the vertex structs.
        glVertexAttribPointer(static_cast<GLuint>(position), 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(0));
    }
    if (texCoord != -1 && LayoutTraits<T>::hasTexCoord)
    {
        glEnableVertexAttribArray(static_cast<GLuint>(texCoord));
        // Two normalised shorts, so 32767 reaches the shader as 1.0. They take 4 bytes, which puts
        // the colour at byte 20.
        glVertexAttribPointer(static_cast<GLuint>(texCoord), 2, GL_SHORT, GL_TRUE, stride,
                              reinterpret_cast<const void*>(16));
    }
    if (color != -1 && LayoutTraits<T>::hasColor)
    {
        glEnableVertexAttribArray(static_cast<GLuint>(color));
        // Normalised bytes: 255 becomes 1.0 in the shader.
        glVertexAttribPointer(static_cast<GLuint>(color), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(20));
    }
    glDrawArrays(GL_TRIANGLES, 0, m_numToRender);
    DrawCallCounter::Add();
    // An array left enabled would still be fetched by the next draw, whose effect may not set a
    // pointer for it.
    Disable(position);
    Disable(texCoord);
    Disable(color);
}

template class Mesh<PosVertex>;
template class Mesh<PosTexVertex>;
template class Mesh<PosTexColorVertex>;
