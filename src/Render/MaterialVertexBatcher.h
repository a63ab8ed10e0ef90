#pragma once
// A scene object that owns a copy of a material and a dynamic mesh refilled every frame
// through a mapped buffer: VertexAddBegin, VertexAdd for each vertex, VertexAddEnd.

#include "Render/Mesh.h"
#include "Render/SceneObject.h"

#include <cstdint>
#include <string>

class GraphicsMaterial;
class Renderer;

template <typename T>
class MaterialVertexBatcher : public SceneObject
{
public:
    // material: a clone of the manager's prototype of the file.
    MaterialVertexBatcher(const std::wstring& materialFile, int32_t capacity);
    // Takes ownership of an already cloned material.
    MaterialVertexBatcher(GraphicsMaterial* ownedMaterial, int32_t capacity);
    ~MaterialVertexBatcher() override;

    // Replaces the mesh with an empty one of the new capacity and the same world matrix.
    void ResizeMesh(int32_t capacity);
    void VertexAddBegin();
    void VertexAdd(const T& vertex);
    // Room for count vertices after those added, counted as added: the caller writes every
    // one of them. Null (the overflow logged once, as VertexAdd does) when they do not fit.
    T* VertexAddRun(int32_t count);
    void VertexAddEnd();

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    // Draws without a queue.
    void Render(Renderer* renderer);

    GraphicsMaterial* GetMaterial() const { return m_material; }
    Mesh<T>* GetMesh() const { return m_mesh; }
    int32_t GetNumToRender() const { return m_mesh ? m_mesh->GetNumToRender() : 0; }
    void SetNumToRender(int32_t n)
    {
        if (m_mesh)
            m_mesh->SetNumToRender(n);
    }
    bool IsMapped() const { return m_mappedVertices != nullptr; }

private:
    MaterialVertexBatcher(const MaterialVertexBatcher&) = delete;
    MaterialVertexBatcher& operator=(const MaterialVertexBatcher&) = delete;

    GraphicsMaterial* m_material = nullptr;
    Mesh<T>* m_mesh = nullptr;
    T* m_mappedVertices = nullptr;
};

extern template class MaterialVertexBatcher<PosVertex>;
extern template class MaterialVertexBatcher<PosTexVertex>;
extern template class MaterialVertexBatcher<PosTexColorVertex>;
