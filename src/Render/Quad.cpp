/*
 * Builds a rectangle as six vertices, keeps them in memory beside a GL buffer and draws them as
 * two triangles. Each constructor creates the buffer before filling it, because an upload without
 * a buffer name does nothing. The bounding box is derived from the vertices, the size and the
 * world matrix: at once when the vertices change, on the next read when only the matrix does.
 * Drawing is split into bind, draw and finish, and both outer steps need the same effect so that
 * the attribute arrays switched on are the ones switched off again.
 */
#include "Render/Quad.h"

#include "Core/Assert.h"
#include "Render/DrawCallCounter.h"
#include "Render/Material/GraphicsEffect.h"
#include "Render/OpenGL.h"
#include "Render/Renderer/Renderer.h"

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <cstring>

namespace
{
// Half of FLT_MAX, so that max minus min over the z range stays finite instead of overflowing to
// infinity.
const float HalfLargestFloat = 1.7014117e38f;
// Shared by all quads: only the first effect bound through any of them has its attribute locations
// checked.
bool s_attributesChecked = false;
} // namespace

Quad::Quad(float width, float height, float uMax, float vMax) : m_width(width), m_height(height)
{
    CreateBuffer();
    SetVertices(Vector3(), width, height, 0.0f, 0.0f, uMax, vMax);
}

Quad::Quad(float width, float height, float uMin, float vMin, float uMax, float vMax) : m_width(width), m_height(height)
{
    CreateBuffer();
    SetVertices(Vector3(), width, height, uMin, vMin, uMax, vMax);
}

Quad::Quad(const Vector3& centre, float width, float height, float uMin, float vMin, float uMax, float vMax)
    : m_width(width), m_height(height)
{
    CreateBuffer();
    SetVertices(centre, width, height, uMin, vMin, uMax, vMax);
}

Quad::Quad(const Quad& other)
    : RenderObject(), m_width(other.m_width), m_height(other.m_height), m_worldMatrix(other.m_worldMatrix)
{
    // The vertices are copied in their encoded form, so the texture coordinates are not rounded a
    // second time.
    std::memcpy(m_vertices, other.m_vertices, sizeof(m_vertices));
    CreateBuffer();
    Upload();
}

Quad::~Quad()
{
    if (m_vertexBuffer != 0 && RenderGL::IsGLAvailable())
        glDeleteBuffers(1, &m_vertexBuffer);
}

void Quad::CreateBuffer()
{
    if (RenderGL::IsGLAvailable())
        glGenBuffers(1, &m_vertexBuffer);
}

void Quad::Upload()
{
    // Name 0 means that the quad was built without GL; its vertices then exist only in m_vertices,
    // which the box and texture coordinate getters read.
    if (m_vertexBuffer == 0 || !RenderGL::IsGLAvailable())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(m_vertices), m_vertices, GL_STATIC_DRAW);
}

void Quad::SetVertices(const Vector3& centre, float width, float height, float uMin, float vMin, float uMax,
                       float vMax)
{
    m_width = width;
    m_height = height;
    const float hw = width / 2.0f;
    const float hh = height / 2.0f;
    // Two triangles sharing the diagonal from vertex 1 to vertex 2: vertices 3 and 5 repeat
    // 1 and 2, which the sprite batch relies on to transform only the four corners.
    const float xs[6] = {centre.x - hw, centre.x - hw, centre.x + hw, centre.x - hw, centre.x + hw, centre.x + hw};
    // A 4 by 2 quad about the origin gives (-2, 1), (-2, -1), (2, 1) and then (-2, -1), (2, -1),
    // (2, 1). Both triangles run counter-clockwise, so face culling treats them alike.
    const float ys[6] = {centre.y + hh, centre.y - hh, centre.y + hh, centre.y - hh, centre.y - hh, centre.y + hh};
    const float us[6] = {uMin, uMin, uMax, uMin, uMax, uMax};
    // The upper edge gets vMax and the lower edge vMin, so v grows upwards together with y.
    const float vs[6] = {vMax, vMin, vMax, vMin, vMin, vMax};
    for (int i = 0; i < 6; ++i)
    {
        m_vertices[i].x = xs[i];
        m_vertices[i].y = ys[i];
        m_vertices[i].z = centre.z;
        m_vertices[i].w = 1.0f;
        m_vertices[i].u = VertexEncoding::EncodeTexCoord(us[i]);
        m_vertices[i].v = VertexEncoding::EncodeTexCoord(vs[i]);
    }
    Upload();
    // Must come after the size and the vertices are written, since the box is computed from both.
    UpdateBoundingBox();
}

void Quad::SetWorldMatrix(const Matrix44& world)
{
    m_worldMatrix = world;
    m_boundingBoxStale = true;
}

void Quad::UpdateBoundingBox()
{
    // Only the x and y parts of the matrix count here. Example: a 4 by 2 quad centred on (1, 0),
    // scaled by 2 and moved to (10, 5), has its centre at (12, 5) and half extents 4 and 2, so its
    // box runs from (8, 3) to (16, 7).
    const float* m = m_worldMatrix.m;
    const float hw = m_width / 2.0f;
    const float hh = m_height / 2.0f;
    // The quad's own centre (it may be built away from its origin) through the world matrix.
    const float cx = 0.5f * (m_vertices[0].x + m_vertices[2].x);
    // Vertices 0 and 2 are the ends of the upper edge, 0 and 1 those of the left edge, so their
    // means give the centre.
    const float cy = 0.5f * (m_vertices[0].y + m_vertices[1].y);
    const float tx = m[12] + cx * m[0] + cy * m[4];
    const float ty = m[13] + cx * m[1] + cy * m[5];
    // The corners c -+ a hw +- b hh, with a and b the first two rows and c that centre.
    const float ax = m[0] * hw, ay = m[1] * hw, bx = m[4] * hh, by = m[5] * hh;
    const float xs[4] = {tx - ax + bx, tx + ax + bx, tx + ax - bx, tx - ax - bx};
    const float ys[4] = {ty - ay + by, ty + ay + by, ty + ay - by, ty - ay - by};
    m_boundingBox = AABB::Empty();
    // A rotation or a mirroring can make any corner the extreme one, so all four are compared.
    for (int i = 0; i < 4; ++i)
    {
        m_boundingBox.min.x = std::min(m_boundingBox.min.x, xs[i]);
        m_boundingBox.max.x = std::max(m_boundingBox.max.x, xs[i]);
        m_boundingBox.min.y = std::min(m_boundingBox.min.y, ys[i]);
        m_boundingBox.max.y = std::max(m_boundingBox.max.y, ys[i]);
    }
    // The depth of the quad is not computed; the range is practically endless, so the box limits x
    // and y only.
    m_boundingBox.min.z = -HalfLargestFloat;
    m_boundingBox.max.z = HalfLargestFloat;
    m_boundingBoxStale = false;
}

float Quad::GetUMax() const
{
    // Starts below every finite coordinate, so that negative ones are found too. The result is
    // decoded from the stored vertices and carries the rounding of their encoding.
    float result = -FLT_MAX;
    for (int i = 0; i < 6; ++i)
    {
        float u = VertexEncoding::DecodeTexCoord(m_vertices[i].u);
        result = u > result ? u : result;
    }
    return result;
}

float Quad::GetVMax() const
{
    float result = -FLT_MAX;
    for (int i = 0; i < 6; ++i)
    {
        float v = VertexEncoding::DecodeTexCoord(m_vertices[i].v);
        result = v > result ? v : result;
    }
    return result;
}

void Quad::BindForEffect(GraphicsEffect* effect)
{
    if (!effect || !RenderGL::IsGLAvailable())
        return;
    // The buffer has to be bound before the attribute pointers are set: each pointer call records
    // the buffer bound at that moment, and its last argument is an offset into it.
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    if (!s_attributesChecked)
    {
        // Set before the check, so a mismatch is reported once and not on every draw.
        s_attributesChecked = true;
        ASSERT(effect->GetPositionAttribute() != -1 && effect->GetTexCoordAttribute() != -1 &&
                   effect->GetColorAttribute() == -1,
               L"Effect attrib locations don't match the mesh");
    }
    const GLint position = effect->GetPositionAttribute();
    const GLint texCoord = effect->GetTexCoordAttribute();
    // A location of -1 means that the shader has no such active attribute; cast to unsigned it
    // would be an invalid index for GL.
    if (position != -1)
    {
        glEnableVertexAttribArray(static_cast<GLuint>(position));
        glVertexAttribPointer(static_cast<GLuint>(position), 4, GL_FLOAT, GL_FALSE, sizeof(PosTexVertex),
                              reinterpret_cast<const void*>(0));
    }
    if (texCoord != -1)
    {
        glEnableVertexAttribArray(static_cast<GLuint>(texCoord));
        // The coordinates are stored as 16-bit integers, and GL_TRUE makes GL scale them to the
        // range -1 to 1 for the shader.
        glVertexAttribPointer(static_cast<GLuint>(texCoord), 2, GL_SHORT, GL_TRUE, sizeof(PosTexVertex),
                              reinterpret_cast<const void*>(offsetof(PosTexVertex, u)));
    }
}

void Quad::FinishRender(GraphicsEffect* effect)
{
    if (!effect || !RenderGL::IsGLAvailable())
        return;
    // Checked before the arrays are disabled, so that errors from the binding and the draws are
    // reported here.
    Renderer::CheckGLError(L"Quad::FinishRender");
    if (effect->GetPositionAttribute() != -1)
        glDisableVertexAttribArray(static_cast<GLuint>(effect->GetPositionAttribute()));
    if (effect->GetTexCoordAttribute() != -1)
        glDisableVertexAttribArray(static_cast<GLuint>(effect->GetTexCoordAttribute()));
}

void Quad::Render(GraphicsEffect* effect)
{
    if (!effect || !RenderGL::IsGLAvailable())
        return;
    BindForEffect(effect);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    DrawCallCounter::Add();
    FinishRender(effect);
}
