/*
 * Collects vertices directly in a mapped GL buffer and draws them as one mesh with one material.
 * VertexAddBegin maps the mesh's buffer, VertexAdd and VertexAddRun write after the vertices
 * already counted and raise the mesh's count, and VertexAddEnd unmaps, which has to happen before
 * the mesh is drawn. Beginning does not reset the count: whoever refills the mesh sets it to 0
 * with SetNumToRender first. The filled mesh then goes to a RenderQueue or is drawn at once by
 * Render.
 */
#include "Render/MaterialVertexBatcher.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Render/Material/GraphicsEffect.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Material/MaterialManager.h"
#include "Render/OpenGL.h"
#include "Render/RenderQueue.h"
#include "Render/Renderer/Renderer.h"

namespace
{
// "Max batch vertices exceeded." is written once per layout and run.
template <typename T>
bool& OverflowLogged()
{
    static bool logged = false;
    return logged;
}

// The mesh's counter is kept separately from the GL buffer so that vertices can be
// counted while it is mapped.
template <typename T>
Mesh<T>* NewDynamicMesh(int32_t capacity)
{
    Mesh<T>* mesh = ENGINE_NEW Mesh<T>(true, capacity, nullptr);
    // A new mesh counts its whole capacity as filled. Without this reset VertexAdd would find no
    // room, and vertices nobody wrote would be drawn.
    if (mesh)
        mesh->SetNumToRender(0);
    return mesh;
}
} // namespace

template <typename T>
MaterialVertexBatcher<T>::MaterialVertexBatcher(const std::wstring& materialFile, int32_t capacity)
    : m_material(MaterialManager::CloneMaterial(materialFile))
{
    m_mesh = NewDynamicMesh<T>(capacity);
}

template <typename T>
MaterialVertexBatcher<T>::MaterialVertexBatcher(GraphicsMaterial* ownedMaterial, int32_t capacity)
    : m_material(ownedMaterial)
{
    m_mesh = NewDynamicMesh<T>(capacity);
}

template <typename T>
MaterialVertexBatcher<T>::~MaterialVertexBatcher()
{
    // Unmapping needs the mesh's buffer name, so it comes before the reference is given up.
    if (m_mappedVertices)
        VertexAddEnd();
    delete m_material;
    if (m_mesh)
        m_mesh->RemoveReference();
}

template <typename T>
void MaterialVertexBatcher<T>::ResizeMesh(int32_t capacity)
{
    if (m_mappedVertices)
        VertexAddEnd();
    // The new mesh stays where the old one was placed.
    Matrix44 world;
    if (m_mesh)
    {
        world = m_mesh->GetWorldMatrix();
        m_mesh->RemoveReference();
    }
    m_mesh = NewDynamicMesh<T>(capacity);
    if (m_mesh)
        m_mesh->SetWorldMatrix(world);
}

template <typename T>
void MaterialVertexBatcher<T>::VertexAddBegin()
{
    if (!m_mesh || !RenderGL::IsGLAvailable() || m_mesh->GetVertexBuffer() == 0 || m_mappedVertices)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, m_mesh->GetVertexBuffer());
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(m_mesh->GetCapacity()) * static_cast<GLsizeiptr>(sizeof(T));
    void* mapped = nullptr;
    if (bytes > 0)
    {
        // Invalidating lets the driver hand out fresh storage instead of waiting for draws that
        // still read the old one. The old contents are lost, so every vertex up to the final count
        // must be written again after each mapping.
        if (GLEW_ARB_map_buffer_range || GLEW_VERSION_3_0)
            mapped = glMapBufferRange(GL_ARRAY_BUFFER, 0, bytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
        else
            mapped = glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY);
    }
    m_mappedVertices = static_cast<T*>(mapped);
}

template <typename T>
void MaterialVertexBatcher<T>::VertexAdd(const T& vertex)
{
    if (!CHECK(m_mappedVertices != nullptr, L"Vertex buffer not mapped.  Did you call VertexAddBegin?"))
        return;
    // The count is also the index of the next free slot: with capacity 6 and count 5 the vertex
    // goes to slot 5, and the one after it is dropped.
    const int32_t count = m_mesh->GetNumToRender();
    if (count < m_mesh->GetCapacity())
    {
        m_mappedVertices[count] = vertex;
        m_mesh->SetNumToRender(count + 1);
        return;
    }
    bool& logged = OverflowLogged<T>();
    if (!logged)
    {
        logged = true;
        LogError(L"Max batch vertices exceeded.\n");
    }
}

template <typename T>
T* MaterialVertexBatcher<T>::VertexAddRun(int32_t count)
{
    if (!CHECK(m_mappedVertices != nullptr, L"Vertex buffer not mapped.  Did you call VertexAddBegin?"))
        return nullptr;
    const int32_t used = m_mesh->GetNumToRender();
    // Comparing with the room left avoids the overflow that used + count could have. With capacity
    // 600 and 590 used, a run of 10 fits; a run of 12 is refused whole and the count stays 590.
    if (count >= 0 && count <= m_mesh->GetCapacity() - used)
    {
        m_mesh->SetNumToRender(used + count);
        return m_mappedVertices + used;
    }
    bool& logged = OverflowLogged<T>();
    if (!logged)
    {
        logged = true;
        LogError(L"Max batch vertices exceeded.\n");
    }
    return nullptr;
}

template <typename T>
void MaterialVertexBatcher<T>::VertexAddEnd()
{
    if (!m_mappedVertices || !m_mesh)
        return;
    // Bound again because another buffer may have been bound since VertexAddBegin, and
    // glUnmapBuffer acts on the bound one.
    glBindBuffer(GL_ARRAY_BUFFER, m_mesh->GetVertexBuffer());
    glUnmapBuffer(GL_ARRAY_BUFFER);
    m_mappedVertices = nullptr;
}

template <typename T>
void MaterialVertexBatcher<T>::AddToRenderQueue(const Frustum&, RenderQueue* queue)
{
    if (queue && m_mesh && m_mesh->GetNumToRender() > 0)
        queue->Add(m_mesh, m_material);
}

template <typename T>
void MaterialVertexBatcher<T>::Render(Renderer* renderer)
{
    if (!m_material || !m_mesh)
        return;
    if (renderer)
        renderer->GetCurrentWorldMatrix() = m_mesh->GetWorldMatrix();
    RenderQueue::RenderWithEffects(m_mesh, *m_material, true);
}

// The member bodies are visible only in this source file, so a further vertex layout needs its
// instantiation here and an extern declaration in the header.
template class MaterialVertexBatcher<PosVertex>;
template class MaterialVertexBatcher<PosTexVertex>;
template class MaterialVertexBatcher<PosTexColorVertex>;
