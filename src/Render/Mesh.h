#pragma once
// A GL vertex buffer of up to a fixed number of vertices of one layout (PosVertex,
// PosTexVertex or PosTexColorVertex), drawn as triangles with an effect. Dynamic meshes
// are refilled every frame by a vertex batcher; static ones move only by their world
// matrix.

#include "Core/Math/Matrix44.h"
#include "Render/RenderObject.h"
#include "Render/VertexTypes.h"

#include <cstdint>

class GraphicsEffect;

template <typename T>
class Mesh : public RenderObject
{
public:
    // data may be null; the number to render starts at the capacity.
    Mesh(bool dynamic, int32_t capacity, const T* data);
    ~Mesh() override;

    // Reports and keeps the old value unless 0 <= n <= capacity.
    void SetNumToRender(int32_t n);
    int32_t GetNumToRender() const { return m_numToRender; }
    int32_t GetCapacity() const { return m_capacity; }
    uint32_t GetVertexBuffer() const { return m_vertexBuffer; }

    void Render(GraphicsEffect* effect) override;
    Matrix44 GetWorldMatrix() override { return m_worldMatrix; }
    void SetWorldMatrix(const Matrix44& world) { m_worldMatrix = world; }

private:
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    int32_t m_capacity;
    int32_t m_numToRender;
    uint32_t m_vertexBuffer = 0;
    Matrix44 m_worldMatrix;
};

extern template class Mesh<PosVertex>;
extern template class Mesh<PosTexVertex>;
extern template class Mesh<PosTexColorVertex>;
