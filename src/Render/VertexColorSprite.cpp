/*
 * Builds a rectangle of two white triangles centred on the origin and draws it with a material
 * cloned for this sprite. The sprite is either filed in a render queue, after a sphere test
 * against the frustum, or drawn at once through Render. SetTransform keeps the mesh's matrix and
 * the centre used for culling in step.
 */
#include "Render/VertexColorSprite.h"

#include "Core/Assert.h"
#include "Core/Math/Frustum.h"
#include "Core/Memory/MemoryManager.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Material/MaterialManager.h"
#include "Render/RenderQueue.h"
#include "Render/Renderer/Renderer.h"

#include <cmath>

VertexColorSprite::VertexColorSprite(const std::wstring& materialFile, float width, float height, float uMax,
                                     float vMax)
    : m_material(MaterialManager::CloneMaterial(materialFile)), m_width(width), m_height(height), m_uMax(uMax),
      m_vMax(vMax)
{
    PosTexColorVertex vertices[6];
    BuildVertices(width, height, uMax, vMax, vertices);
    m_mesh = ENGINE_NEW Mesh<PosTexColorVertex>(false, 6, vertices);
    // Half the diagonal, the smallest sphere round the centre that holds all corners: 6 by 8 gives
    // 5.
    m_boundingRadius = std::sqrt((width / 2.0f) * (width / 2.0f) + (height / 2.0f) * (height / 2.0f));
}

VertexColorSprite::~VertexColorSprite()
{
    // The cloned material belongs to this sprite alone, while the mesh is counted and just loses
    // one reference.
    delete m_material;
    if (m_mesh)
        m_mesh->RemoveReference();
}

void VertexColorSprite::BuildVertices(float width, float height, float uMax, float vMax, PosTexColorVertex out[6])
{
    const float hw = width / 2.0f;
    const float hh = height / 2.0f;
    // Top-left, bottom-left, bottom-right, top-right.
    const float xs[4] = {-hw, -hw, hw, hw};
    const float ys[4] = {hh, -hh, -hh, hh};
    const float us[4] = {0.0f, 0.0f, uMax, uMax};
    const float vs[4] = {vMax, 0.0f, 0.0f, vMax};
    // Both triangles share the edge from bottom-left to top-right and run anticlockwise with y up.
    const int order[6] = {0, 1, 3, 1, 2, 3};
    for (int i = 0; i < 6; ++i)
    {
        const int c = order[i];
        out[i].x = xs[c];
        out[i].y = ys[c];
        out[i].z = 0.0f;
        out[i].w = 1.0f;
        out[i].u = VertexEncoding::EncodeTexCoord(us[c]);
        out[i].v = VertexEncoding::EncodeTexCoord(vs[c]);
        VertexEncoding::SetColor(out[i], Vector4(1.0f, 1.0f, 1.0f, 1.0f));
    }
}

void VertexColorSprite::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    if (!m_material || !m_mesh || !queue)
        return;
    if (m_frustumCull && !Frustum::IntersectsSphere(frustum, m_position, m_boundingRadius))
        return;
    queue->Add(m_mesh, m_material);
}

void VertexColorSprite::Render(Renderer* renderer)
{
    if (!m_material || !m_mesh)
        return;
    // The immediate path has no queue to set the object's matrix, so it is handed to the renderer
    // before drawing.
    if (renderer)
        renderer->GetCurrentWorldMatrix() = m_mesh->GetWorldMatrix();
    RenderQueue::RenderWithEffects(m_mesh, *m_material, true);
}

void VertexColorSprite::SetColor(const Vector4& color)
{
    if (m_material)
        m_material->SetParameter<Vec4Parameter>("uColor", color, false);
}

void VertexColorSprite::SetTransform(const Matrix44& transform)
{
    if (m_mesh)
        m_mesh->SetWorldMatrix(transform);
    m_position = Matrix44::GetTranslation(transform);
}
