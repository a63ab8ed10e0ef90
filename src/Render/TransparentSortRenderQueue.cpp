/*
 * Collects render objects and draws them in three passes: those marked first, then opaque ones,
 * then blended ones sorted by depth. Add picks the list and takes a reference on the object;
 * Render draws the lists without emptying them, and Clear gives the references back.
 */
#include "Render/TransparentSortRenderQueue.h"

#include "Core/Assert.h"
#include "Render/Camera.h"
#include "Render/Material/GraphicsEffect.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/OpenGL.h"
#include "Render/RenderObject.h"
#include "Render/Renderer/BlendMode.h"
#include "Render/Renderer/Renderer.h"

#include <algorithm>

namespace
{
// Only the first effect decides. Without a material or effects the object counts as opaque, and
// alpha-tested ones do too, so they are drawn unsorted.
bool IsOpaque(GraphicsMaterial* material)
{
    if (!material || material->GetEffects().empty())
        return true;
    GraphicsEffect* first = material->GetEffects()[0];
    // A material whose first effect is missing cannot blend.
    if (!first)
        return true;
    int32_t mode = first->GetBlendMode();
    return mode == BlendDisable || mode == BlendAlphaRef;
}

bool IsFarther(const TransparentSortRenderQueue::Entry& a, const TransparentSortRenderQueue::Entry& b)
{
    return a.depth > b.depth;
}

bool IsNearer(const TransparentSortRenderQueue::Entry& a, const TransparentSortRenderQueue::Entry& b)
{
    return a.depth < b.depth;
}
} // namespace

TransparentSortRenderQueue::~TransparentSortRenderQueue()
{
    Clear();
}

void TransparentSortRenderQueue::Add(RenderObject* object, GraphicsMaterial* material)
{
    if (!object)
    {
        ASSERT(false, L"renderObject is NULL.  Ignoring...");
        return;
    }
    Vector<Entry>* list = nullptr;
    int32_t type = object->GetRenderOrderType();
    if (type == RenderObject::RenderOrderFirst)
        list = &m_first;
    else if (type == RenderObject::RenderOrderNormal)
        list = IsOpaque(material) ? &m_opaque : &m_blended;
    else
    {
        LogError(L"Invalid render order type: %d", type);
        return;
    }
    // Keeps the object alive until ReleaseAll drops this reference.
    object->AddReference();
    Entry entry = {material, object, 0.0f};
    list->push_back(entry);
}

void TransparentSortRenderQueue::Render()
{
    for (size_t i = 0; i < m_first.size(); ++i)
        RenderEntry(m_first[i].object, m_first[i].material, false);
    for (size_t i = 0; i < m_opaque.size(); ++i)
        RenderEntry(m_opaque[i].object, m_opaque[i].material, false);

    if (m_blended.empty())
        return;
    Renderer* renderer = Renderer::GetInstance();
    Camera* camera = renderer ? renderer->GetCurrentCamera() : nullptr;
    // Without a camera every depth is 0 and the blended objects keep their order.
    Matrix44 view = camera ? camera->GetView() : Matrix44();
    for (size_t i = 0; i < m_blended.size(); ++i)
    {
        // Depth is the view-space z of the object's origin alone; its extent plays no part.
        Matrix44 world = m_blended[i].object->GetWorldMatrix();
        Vector3 position = Matrix44::TransformPoint(view, Matrix44::GetTranslation(world));
        m_blended[i].depth = position.z;
    }
    // Depths 5, 2, 9 are drawn as 9, 5, 2, or as 2, 5, 9 when m_sortDirection is set. The sort is
    // stable, so equal depths keep the order in which they were added.
    std::stable_sort(m_blended.begin(), m_blended.end(), m_sortDirection ? IsNearer : IsFarther);

    GLboolean depthWrites = GL_TRUE;
    bool gl = RenderGL::IsGLAvailable();
    if (gl)
    {
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        // Blended objects must not write depth, or one could hide another drawn after it that
        // should show through. The caller's setting is saved above and restored after the loop.
        glDepthMask(GL_FALSE);
    }
    for (size_t i = 0; i < m_blended.size(); ++i)
        RenderEntry(m_blended[i].object, m_blended[i].material, false);
    if (gl)
        glDepthMask(depthWrites);
}

void TransparentSortRenderQueue::ReleaseAll(Vector<Entry>& entries)
{
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i].object->RemoveReference();
    entries.clear();
}

void TransparentSortRenderQueue::Clear()
{
    ReleaseAll(m_blended);
    ReleaseAll(m_opaque);
    ReleaseAll(m_first);
}
